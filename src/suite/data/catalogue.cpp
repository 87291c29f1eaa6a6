/*
 * Searches the procedures in the order they were added, so the first of two equal names wins.
 */
#include "suite/data/catalogue.h"

#include <algorithm>

namespace zelvor::suite {

const Procedure* Catalogue::find(std::string_view name) const {
  const auto found =
      std::ranges::find_if(procedures_, [&](const Procedure& one) { return equal_ignoring_case(one.name, name); });
  // The pointer lasts only until the next add(), which may move the elements.
  return found == procedures_.end() ? nullptr : &*found;
}

}  // namespace zelvor::suite
