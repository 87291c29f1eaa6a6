#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "runtime/date.h"
#include "runtime/decimal.h"
#include "runtime/text.h"

namespace zelvor {
struct Productos;
}

// Prices, stock and codes of products.
namespace zelvor::suite {

class Context;

struct PriceLists {
  // The voucher's.
  int list = 0;
  int customer_list = 0;
};

struct ListPrice {
  // Net of VAT, before the discount. A list may hold more than a voucher line's price does: the line refuses it.
  Decimal precio;
  // Per cent.
  Decimal bonif;
  Text<3> id_moneda;
};

// From the customer's list if it has the product, even at price 0; else from the voucher's list if its price is not
// 0; else the product's own. In the currency asked for, at the current rates. All 0 for an unknown product.
ListPrice produc_precio(Context& context, std::string_view product, PriceLists lists, std::string_view currency);
// The same, in whichever currency it is kept.
ListPrice price_as_listed(Context& context, const Productos& product, PriceLists lists);

// QF_Produc_Precio_Lista: today's price in that list, not converted; 0 when it has none.
Price produc_precio_lista(Context& context, int list, std::string_view product);
// The same for several products at once, by product, in one statement for every sixteen of them.
std::map<std::string, Price> list_prices(Context& context, int list, const std::set<std::string>& products);

// No stock movements are kept: stock is the sum of the approved lines of the vouchers that are not void, up to the
// end of that day. An empty date sets no limit.
Decimal produc_stock(Context& context, std::string_view product, Date date);
// A blank warehouse does not restrict.
Decimal produc_stock_deposito(Context& context, std::string_view product, Date date, std::string_view physical,
                              std::string_view logical);
// What pending orders up to that day have yet to deliver, leaving one of them out.
Decimal produc_stock_reserva_ped(Context& context, std::string_view product, Date date, int except_id_trans = 0);

// The product that a typed or scanned text names: by its id, or else by one of its barcodes.
std::optional<Productos> product_by_code(Context& context, std::string_view code);
// Its id.
std::optional<std::string> produc_buscarcod(Context& context, std::string_view code);

}  // namespace zelvor::suite
