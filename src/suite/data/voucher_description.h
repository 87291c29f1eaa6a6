#pragma once

#include <string>

namespace zelvor {
struct Cbtes;
struct CbtesTipos;
}  // namespace zelvor

namespace zelvor::suite {

class Context;

// "0001-00000123": branch and number.
std::string voucher_number(const Cbtes& voucher);
// "FAC A 0001-00000123": short description, letter, branch and number.
std::string cbtes_descrip(const Cbtes& voucher, const CbtesTipos& type);
// The same, reading the voucher's type.
std::string cbtes_descrip(Context& context, const Cbtes& voucher);

}  // namespace zelvor::suite
