#pragma once

#include "db/sql.h"
#include "tables/cbtes.h"
#include "tables/cbtes_items.h"
#include "tables/iva.h"
#include "tables/productos.h"

namespace zelvor::suite {

class Context;

// What working out a line's amounts does to its period (its quality date and time).
enum class LinePeriod {
  // An empty one takes the first day of the voucher's month and the voucher's time; one that is set stays.
  month_when_empty,
  // The voucher's date and time, every time.
  voucher_date,
  // It stays as it is, set or empty.
  kept,
};

// How a line's final amount and VAT follow its net amount.
enum class LineVat {
  // From the net as worked out, before it is stored at its places: the invoice's and the counter's.
  on_exact_net,
  // From the net as stored, each amount at its field's places before the next: the order's, for one.
  on_stored_net,
};

// How a form works out its lines' amounts.
struct LineRules {
  LinePeriod period = LinePeriod::month_when_empty;
  LineVat vat = LineVat::on_exact_net;

  // Not explicit: most forms differ only in the period.
  LineRules(LinePeriod line_period = LinePeriod::month_when_empty, LineVat line_vat = LineVat::on_exact_net)
      : period(line_period), vat(line_vat) {}
};

// The period of the forms that follow parameter "Zlv_Item_Periodo": non-zero, month_when_empty; 0, voucher_date.
LinePeriod line_period_by_parameter(Context& context);

// Whether the voucher's VAT category carries VAT. A voucher without a category charges none, as one whose category
// is not on file: its totals count its lines as exempt, whatever rate a stored line carries.
bool charges_vat(db::Sql& sql, const Cbtes& cbt);
// The same, of the voucher's category as read: blank when the voucher has none.
bool charges_vat(const Iva& category);

// A voucher's VAT category as its lines are rated. Every line that a form writes, of a product or taken from a
// source, takes its rate through rate(), so that a voucher that charges no VAT holds lines at 0 and its header is
// what its lines come to. Make it once the voucher has its category: a form that takes lines before it reads its
// customer rates them for no category.
class VatCategory {
 public:
  VatCategory(db::Sql& sql, const Cbtes& cbt) : charges_vat_(suite::charges_vat(sql, cbt)) {}
  explicit VatCategory(const Iva& category) : charges_vat_(suite::charges_vat(category)) {}

  bool charges_vat() const { return charges_vat_; }
  // Rates the line at `rate` (its product's, or its source's) where the category charges VAT, else at 0.
  void rate(CbtesItems& line, const Decimal& rate) const { line.porc_iva = charges_vat_ ? rate : Decimal(0); }

 private:
  bool charges_vat_;
};

// Whether the product's price multiplies a line's packages.
bool is_priced_by_packages(const Productos& product);
// What the price multiplies: the quantity, the packages or both.
Decimal priced_units(const CbtesItems& line, const Productos& product);

// Sets a line's net amount, and its final amount and VAT from the net as given before it is rounded, or from the net
// as stored.
void set_net_amount(CbtesItems& line, const Decimal& net, LineVat vat = LineVat::on_exact_net);

// Calcular_Item: the discounted price and the amounts of a line. The product says whether the price multiplies the
// quantity, the packages or both. The line's period and VAT follow `rules`.
void calcular_item(CbtesItems& line, const Productos& product, const Cbtes& cbt, LineRules rules = {});
void calcular_item(db::Sql& sql, CbtesItems& line, const Cbtes& cbt, LineRules rules = {});

// The product's own VAT rate.
Decimal vat_rate(db::Sql& sql, const Productos& product);
// The rate that the product's line carries on `cbt`, as VatCategory rates it: 0 under a category that charges none.
Decimal vat_rate(db::Sql& sql, const Productos& product, const Cbtes& cbt);

}  // namespace zelvor::suite
