/*
 * Joins the pieces' texts in order; no pieces give an empty string.
 */
#include "runtime/concat.h"

namespace zelvor {

std::string concat_values(std::initializer_list<Value> pieces) {
  std::string whole;
  for (const Value& piece : pieces) whole += piece.text();
  return whole;
}

}  // namespace zelvor
