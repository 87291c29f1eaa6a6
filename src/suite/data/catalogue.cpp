#include "suite/data/catalogue.h"

#include <algorithm>
#include <ranges>

namespace zelvor::suite {

const Procedure* Catalogue::find(std::string_view name) const {
  const auto found = std::ranges::find_if(procedures_ | std::views::reverse,
                                          [&](const Procedure& one) { return equal_ignoring_case(one.name, name); });
  return found == procedures_.rend() ? nullptr : &*found;
}

}  // namespace zelvor::suite
