#pragma once

#include <string>
#include <string_view>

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

// Where the company keeps the order's number in the first note ("Guardar_ped_dp1"), a voucher taken from an order
// says it there, "Nro.Pedido: 123", before what `follows` it; otherwise its note is left as it is.
void note_order_number(Context& context, Cbtes& voucher, std::string_view number, std::string_view follows = {});

}  // namespace zelvor::suite
