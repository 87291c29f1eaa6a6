/*
 * Fills in what the lines of a voucher need before they are stored. complete_lines drops the empty
 * lines, makes sure that each remaining product has been read, and then runs its steps over the
 * same LineProducts, so they agree on the product data. Lines are numbered and opened on every
 * call, while costs, list prices and dates are recorded only for a new voucher. The voucher must
 * already have its id, since the lines copy it.
 */
#include "sales/voucher_rules/line_completion.h"

#include <map>
#include <set>

#include "runtime/concat.h"
#include "runtime/percentages.h"
#include "sales/voucher_rules/transitions.h"
#include "suite/data/products.h"
#include "tables/imp_internos.h"

namespace zelvor::sales {
namespace {

constexpr std::size_t card_digits = 8;

void open_line(VoucherLine& line, const Cbtes& cbt, int item) {
  line.id_trans = cbt.id_trans;
  line.item = item;
  // The whole quantity starts out open, whatever balance the line brought along.
  line.cantidad_saldo = line.cantidad;
  transitions::born_pending(line);
  line.flag_qa = suite::transitions::born_with_mark(suite::transitions::mark_approved);
  if (line.id_cond_pago == 0) line.id_cond_pago = cbt.id_cond_pago;
}

void set_miles(VoucherLine& line, const Productos& product) {
  // Miles per unit win over a percentage: 3 units at 5 miles give 15, and otherwise 2% of a final
  // 1000 gives 20. A product with neither leaves the line's miles alone.
  if (product.millas != 0) {
    line.millas = (line.cantidad * product.millas).to_int();
  } else if (!product.porc_millas.is_zero()) {
    line.millas = percent_of(line.imp_final, product.porc_millas).to_int();
  }
}

void set_internal_tax_rates(db::Sql& sql, Voucher& voucher, const LineProducts& products) {
  // The empty code starts at 0, so products without an internal tax cause no query; any other code
  // is read once per voucher.
  std::map<std::string, Decimal> rates{{"", 0}};
  for (VoucherLine& line : voucher.lines) {
    const Text<10>& tax = products.of(line).id_imp_internos;
    if (!rates.contains(tax)) rates[tax] = sql.find_or_blank<ImpInternos>(tax).porc;
    line.porc_imp_int = rates[tax];
  }
}

// What the product cost and was listed at on the day of the sale, which no later change touches.
void record_conditions_of_sale(suite::Context& context, Voucher& voucher, const LineProducts& products,
                               const CompletionOptions& options) {
  const bool with_comparative_cost = context.param_on("G_COST0_COMPA_FC");
  // Keeping dates protects only those that are filled in: a line with an empty date still takes
  // the voucher's.
  const bool keep_dates = !options.dates_lines || context.param_int("GRAB_FECHA_QA_REM") == 1;
  std::map<std::string, Price> prices;
  if (options.records_list_prices) {
    std::set<std::string> products_listed;
    for (const VoucherLine& line : voucher.lines) products_listed.insert(line.id_producto);
    prices = suite::list_prices(context, voucher.cbt.id_lista, products_listed);
  }
  for (VoucherLine& line : voucher.lines) {
    const Productos& product = products.of(line);
    // Only a zero cost is filled in, so one that the line already carries stays.
    if (line.costo.is_zero()) line.costo = product.costo;
    if (line.costo_mo.is_zero()) line.costo_mo = product.costo_mo;
    if (with_comparative_cost && line.costo_comparativo.is_zero()) line.costo_comparativo = product.costo_comparativo;
    if (options.records_list_prices) line.precio_lista = prices[line.id_producto];
    if (!keep_dates || line.fecha_qa_d.empty()) {
      line.fecha_qa_d = voucher.cbt.fecha_d;
      line.fecha_qa_t = voucher.cbt.fecha_t;
    }
  }
}

// PRODUC:ULTIMONROCAJA. A card's number is kept in the analysis field of the line that sold it.
int last_card_number(db::Sql& sql) {
  // The field is text, and its maximum follows the order of the numbers only among values of one
  // length, hence the pattern of eight characters.
  return sql.value<int>(
      "select max(i.analisis) from productos p join cbtes_items i on i.id_producto = p.id_producto "
      "where p.flag_carnet <> 0 and i.analisis between '00000000' and '99999999' "
      "and i.analisis like '________'");
}

void number_cards(db::Sql& sql, Voucher& voucher, const LineProducts& products) {
  std::optional<int> number;
  for (VoucherLine& line : voucher.lines) {
    if (products.of(line).flag_carnet == 0 || !line.analisis.empty()) continue;
    // The stored maximum is read once, at the first card that needs a number, and then counted on
    // here, as the query cannot see numbers given to lines not yet stored. After 00000041, two
    // cards get 00000042 and 00000043.
    number = (number ? *number : last_card_number(sql)) + 1;
    line.analisis = pad_left(concat(*number), card_digits, '0');
  }
}

}  // namespace

void complete_lines(suite::Context& context, Voucher& voucher, bool is_new, const CompletionOptions& options,
                    const LineProducts* read) {
  // Done before the numbering, so that the items run on without gaps. A line goes only when both
  // its quantity and its taxed amount are zero.
  std::erase_if(voucher.lines,
                [](const VoucherLine& line) { return line.cantidad.is_zero() && line.imp_gravado.is_zero(); });
  // A copy, so products read here do not reach the caller's set.
  LineProducts products = read ? *read : LineProducts{};
  products.read_missing(context.sql, voucher.lines);
  for (int item = 1; VoucherLine & line : voucher.lines) {
    open_line(line, voucher.cbt, item++);
    set_miles(line, products.of(line));
  }
  voucher.cbt.cantidad = counted_quantity(voucher.lines, products);
  set_internal_tax_rates(context.sql, voucher, products);
  if (is_new) record_conditions_of_sale(context, voucher, products, options);
  if (context.param_int("Numerar_Carnets") == 1) number_cards(context.sql, voucher, products);
}

}  // namespace zelvor::sales
