#pragma once

#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "sales/voucher_rules/voucher.h"
#include "tables/productos.h"

// The lines that a product gives, and their place among a voucher's lines.
namespace zelvor::sales {

using VoucherLines = std::vector<VoucherLine>;

// Adds the line at the end, with a provisional number; the save gives the final ones.
void append_line(Voucher& voucher, VoucherLine line);
// Moves a line one place up (-1) or down (1), as far as there is room, and answers where it is then.
int move_line(VoucherLines& lines, int index, int step);
// Removes a line together with the components of its product that follow it.
void remove_line(VoucherLines& lines, int index);

// The names of customers, each read once.
class CustomerNames {
 public:
  explicit CustomerNames(db::Sql& sql) : sql_(sql) {}
  const Text<100>& of(int id_cliente);

 private:
  db::Sql& sql_;
  std::map<int, Text<100>> names_{{0, {}}};
};

// Fills what the grid shows beside a line of that product: long description, internal tax and the customer's name.
void describe_line(db::Sql& sql, VoucherLine& line, const Productos& product);

// A line of the product, with its description and its VAT rate on that voucher, but no quantity and no price.
VoucherLine line_of_product(db::Sql& sql, const Cbtes& cbt, const Productos& product);

// What brings an amount of that currency to the voucher's: the currency's current rate over the voucher's own.
// Nothing for a currency that is not on file.
std::optional<Decimal> conversion_factor(suite::Context& context, std::string_view currency, const Voucher& voucher);

// Importar_Producto: a line that waits for its quantity. Its price is `given_price`, in the product's currency, or
// else that of the lists.
VoucherLine importar_producto(suite::Context& context, const Cbtes& cbt, const Productos& product, int customer_list,
                              const Decimal& given_price);

// A product that is billed by the month: one line for each whole unit, a month apart, at the voucher's list price.
VoucherLines monthly_lines(suite::Context& context, const Cbtes& cbt, const VoucherLine& line);

// One unit of the line at a net price of its own, which is already discounted.
VoucherLine unit_at(VoucherLine line, const Decimal& price);

// The formulas of a product that hold on that day.
Condition formulas_valid_on(std::string_view product, Date date);
// What `quantity` of the line's product is made of. These lines move stock and carry no price.
VoucherLines component_lines(db::Sql& sql, const VoucherLine& parent, const Decimal& quantity,
                             std::string_view id_formula);

// That many more of the line's product, for nothing: the same packages, rate, texts, mark and dates.
VoucherLine free_line(const VoucherLine& line, const Decimal& quantity);

// One unit of a product that goes with the line, at a final price of its own, VAT included at the line's rate. A
// product that is not on file still gets its line.
VoucherLine accompanying_line(db::Sql& sql, const VoucherLine& line, std::string_view product, const Decimal& price);

}  // namespace zelvor::sales
