/*
 * Works out the perceptions a voucher carries, in two stages: the rules are read from the database
 * first, and the rows are then computed from them and the voucher alone. A customer's rules give
 * at most one row each, and the internal taxes of the products follow, one row for each tax. The
 * bases come from the amounts that the totals leave in the voucher, so the totals must be current
 * before any row is computed, and must run again afterwards to take the new rows in. The products
 * read on the way can be lent by the caller and handed back.
 */
#include "sales/voucher_rules/perceptions.h"

#include <algorithm>

#include "runtime/concat.h"
#include "runtime/percentages.h"
#include "sales/voucher_rules/totals.h"
#include "tables/clientes_reten_exclusiones.h"
#include "tables/imp_internos.h"
#include "tables/productos_reten.h"

namespace zelvor::sales {
namespace {

// Each letter in reten_sobre adds its own part to the base, in whatever order they stand: "GI"
// levies on the taxed net and on the VAT. The comparison is case sensitive.
bool is_levied_on(const CbtesRetenTipos& type, char letter) {
  return type.reten_sobre.str().find(letter) != std::string::npos;
}

// A withholding is made by whoever pays, never on a sale.
bool applies_to(const CbtesRetenTipos& type, const Voucher& voucher, const PerceptionKind& kind) {
  // A signo_cbte of 0 fits vouchers of both signs. Only the customer's perceptions pass through
  // here; internal taxes do not ask it.
  return voucher.type.compromete_impuestos != 0 && type.clase != "R" &&
         (!kind.checks_sign || type.signo_cbte == 0 || type.signo_cbte == voucher.sign());
}

// Sums imp_gravado, in the voucher's currency, over the lines that the predicate accepts; zero
// when it accepts none.
Decimal net_of_lines(const Voucher& voucher, const auto& counts) {
  Decimal net;
  for (const VoucherLine& line : voucher.lines) {
    if (counts(line)) net += line.imp_gravado;
  }
  return net;
}

// In the voucher's currency. The letters "P" and "R" add nothing: there are no perceptions yet to levy on.
Decimal taxable_base(const CbtesRetenTipos& type, const Voucher& voucher, const PerceptionRules& rules) {
  const Cbtes& cbt = voucher.cbt;
  Decimal base;
  if (rules.kind.levies_on_products && is_levied_on(type, 'X')) {
    base += net_of_lines(voucher, [&](const VoucherLine& line) {
      const auto listed = rules.product_types.find(line.id_producto);
      return listed != rules.product_types.end() && type.id_tipo_reten == listed->second;
    });
  }
  // The letters add up: with "GI", a taxed net of 1000 and VAT of 210 give a base of 1210.
  if (is_levied_on(type, 'E')) base += cbt.imp_exento;
  if (is_levied_on(type, 'N')) base += cbt.imp_nogravado;
  if (is_levied_on(type, 'G')) base += cbt.imp_gravado + cbt.imp_gravado2 + cbt.imp_gravado3;
  if (is_levied_on(type, 'I')) base += cbt.imp_iva + cbt.imp_iva2 + cbt.imp_iva3;
  // Products flagged as excluded come off after the letters have been added: with "G", a taxed net
  // of 1000 that includes an excluded line of 200 leaves 800.
  return base -
         net_of_lines(voucher, [&](const VoucherLine& line) { return rules.products.of(line).flag_excl_percep == 1; });
}

// A positive minimo_retener decides alone, by the amount and not the base. The comparison is
// strict: with a minimum of 50, an amount of 50 gives no row and 50.01 does.
bool reaches_minimum(const CbtesRetenTipos& type, const Decimal& base, const Decimal& amount) {
  if (type.minimo_retener > 0) return amount > type.minimo_retener;
  return type.flag_minimo == 1 ? type.minimo_imp > 0 : base > type.minimo_imp;
}

Perception new_row(const CbtesRetenTipos& type, const Voucher& voucher) {
  Perception row;
  row.id_trans = voucher.cbt.id_trans;
  row.fecha_d = voucher.cbt.fecha_d;
  row.set_type(type);
  return row;
}

// Answers nothing when the type does not apply to the voucher or the result stays below the type's
// minimum, so the caller adds only rows that count.
std::optional<Perception> agregar_percepcion(const PerceptionRules::OfCustomer& rule, const Voucher& voucher,
                                             const PerceptionRules& rules, const Trace& trace) {
  const auto& [setting, type] = rule;
  if (!applies_to(type, voucher, rules.kind)) return std::nullopt;

  Perception row = new_row(type, voucher);
  // A customer's rate of zero means that none was set, and the type's own rate applies. A zero
  // there therefore cannot free a customer from the perception.
  row.porc = setting.porc.is_zero() ? type.porc : setting.porc;
  Decimal base;
  // With "K" the rate is an amount for each unit sold.
  if (is_levied_on(type, 'K') &&
      (rules.kind.units_on_every_voucher || (voucher.type.letra != "E" && voucher.sign() == 1))) {
    // Here the base is a number of units, not money: 12 units at 3.50 give 42. Neither the
    // exchange rate nor the customer's coefficient touches it.
    base = counted_quantity(voucher.lines, rules.products);
    row.importe = base * row.porc;
  } else {
    // Converted before the minimums are compared, so these are in national currency. The
    // coefficient scales the base and not the rate: 1000 with a coefficient of 0.5 at 3 percent
    // gives 15, and the row shows a base of 500. A type with "K" that failed the test above also
    // comes here, with whatever its other letters add.
    base = voucher.national(taxable_base(type, voucher, rules));
    if (!setting.coeficiente.is_zero()) base *= setting.coeficiente;
    row.importe = percent_of(base, row.porc);
  }
  row.imp_base_imponible = base;
  // Traced before the minimum is tested, so a perception that is then dropped still shows in the
  // trace.
  if (trace) {
    trace(concat("Entro,CBTRET:Id_Tipo_Reten:", type.id_tipo_reten, " CBTRetT:Reten_Sobre:", type.reten_sobre,
                 " BaseImp$: ", base, " CBTRetT:Minimo_Retener:", type.minimo_retener,
                 " ChildList:Queue:3.CBTRET:Importe", row.importe));
  }
  return reaches_minimum(type, base, row.importe) ? std::optional(row) : std::nullopt;
}

// One row for each tax, in the order in which the lines first bring it up.
void add_internal_taxes(std::vector<Perception>& rows, const Voucher& voucher, const PerceptionRules& rules) {
  std::set<std::string> seen;
  for (const VoucherLine& first : voucher.lines) {
    const Text<10>& id = rules.products.of(first).id_imp_internos;
    const auto tax = rules.internal_taxes.find(id);
    // The first line of a tax gathers the net of all its lines, so later lines of the same tax
    // must be passed over or it would be charged twice. With lines of 100 for A, 50 for B and 200
    // for A, the rows are A on 300 and then B on 50.
    if (tax == rules.internal_taxes.end() || !seen.insert(id).second) continue;

    const Decimal net =
        net_of_lines(voucher, [&](const VoucherLine& line) { return rules.products.of(line).id_imp_internos == id; });
    Perception row = new_row(tax->second.listed_as, voucher);
    row.importe = percent_of(voucher.national(net), tax->second.porc);
    // No minimum applies to internal taxes, but a row that comes to zero or less is left out.
    if (row.importe > 0) rows.push_back(row);
  }
}

// Both ends of the period count: an exemption that ends on the voucher's date still holds on it.
bool is_exempt(db::Sql& sql, const ClientesReten& setting, Date fecha) {
  using Exemption = ClientesRetenExclusiones;
  return sql.exists<Exemption>(col(&Exemption::id_cliente) == setting.id_cliente &&
                               col(&Exemption::id_tipo_reten) == setting.id_tipo_reten &&
                               col(&Exemption::fecha_desde) <= fecha && col(&Exemption::fecha_hasta) >= fecha);
}

// Reads each tax once, however many lines share it. A tax whose type is not named or does not
// exist is left out without a warning, and its lines then bring no row.
std::map<std::string, PerceptionRules::InternalTax> read_internal_taxes(db::Sql& sql, const Voucher& voucher,
                                                                        const LineProducts& products) {
  std::set<std::string> ids;
  for (const VoucherLine& line : voucher.lines) ids.insert(products.of(line).id_imp_internos);
  ids.erase("");

  std::map<std::string, PerceptionRules::InternalTax> taxes;
  for (const std::string& id : ids) {
    const auto tax = sql.find_or_blank<ImpInternos>(id);
    if (tax.id_tipo_reten.empty()) continue;
    if (const auto type = sql.find<CbtesRetenTipos>(tax.id_tipo_reten)) taxes[id] = {tax.porc, *type};
  }
  return taxes;
}

}  // namespace

PerceptionRules read_perception_rules(db::Sql& sql, const Voucher& voucher, const PerceptionKind& kind) {
  return read_perception_rules(sql, voucher, kind, LineProducts{});
}

PerceptionRules read_perception_rules(db::Sql& sql, const Voucher& voucher, const PerceptionKind& kind,
                                      LineProducts known) {
  PerceptionRules rules{.kind = kind};
  bool by_product = false;
  // The type is looked up before the exemption, so a setting with a missing type is reported even
  // if the customer is exempt. The remaining settings are still read.
  for (const auto& setting : sql.select<ClientesReten>(col(&ClientesReten::id_cliente) == voucher.cbt.id_cliente)) {
    const auto type = sql.find<CbtesRetenTipos>(setting.id_tipo_reten);
    if (!type) {
      rules.warnings.push_back("Error en al leer la retencion: " + setting.id_tipo_reten);
    } else if (!kind.honours_exemptions || !is_exempt(sql, setting, voucher.cbt.fecha_d)) {
      rules.of_customer.push_back({setting, *type});
      // The products' own types are read only if some rule that survived the exemptions has an "X"
      // base to fill.
      by_product |= kind.levies_on_products && is_levied_on(*type, 'X');
    }
  }
  if (by_product) {
    for (const auto& row : rows_of_products<ProductosReten>(sql, voucher.lines)) {
      // Where a product has several rows, the first one read stands, so it enters the "X" base of
      // a single type.
      rules.product_types.try_emplace(row.id_producto, row.id_tipo_reten);
    }
  }
  // The products must be complete before the internal taxes are read, since those are found
  // through each line's product.
  known.read_missing(sql, voucher.lines);
  rules.products = std::move(known);
  rules.internal_taxes = read_internal_taxes(sql, voucher, rules.products);
  return rules;
}

std::vector<Perception> perceptions_of(const Voucher& voucher, const PerceptionRules& rules, const Trace& trace) {
  std::vector<Perception> rows;
  for (const auto& rule : rules.of_customer) {
    if (const auto row = agregar_percepcion(rule, voucher, rules, trace)) rows.push_back(*row);
  }
  add_internal_taxes(rows, voucher, rules);
  return rows;
}

std::vector<std::string> calcular_percepciones(suite::Context& context, Voucher& voucher,
                                               const PerceptionOptions& options) {
  db::Sql& sql = context.sql;
  // Settled once and used for both runs of the totals, so the two agree on VAT and the category is
  // read at most once.
  const TotalsOptions totals{.charges_vat = options.charges_vat ? *options.charges_vat : charges_vat(sql, voucher.cbt),
                             .keep_line_vat = options.keep_line_vat,
                             .charges_internal_taxes = options.kind.charges_internal_taxes,
                             .needs_lines = options.needs_lines};
  // Fills the amounts from which the bases are taken. It stands before the early return so that
  // the totals are current also when the rows are kept.
  apply_totals(voucher, totals);
  if (options.keep_rows || (options.kind.keeps_rows_without_lines && voucher.lines.empty())) return {};

  context.trace(concat("Entro a calcular las reten. Id_Cliente: ", voucher.cbt.id_cliente));
  // The products kept for the voucher lend themselves to the rules, and come back with those of the new lines.
  PerceptionRules rules = read_perception_rules(
      sql, voucher, options.kind, options.known_products ? std::move(*options.known_products) : LineProducts{});
  voucher.cbt.cantidad = counted_quantity(voucher.lines, rules.products);
  voucher.perceptions = perceptions_of(voucher, rules, trace_to(context));
  // The caller's products were moved out above and hold nothing dependable until this line. It has
  // to come after the last use of the rules' products.
  if (options.known_products) *options.known_products = std::move(rules.products);
  apply_totals(voucher, totals);
  if (options.kind.reports_missing_types) return rules.warnings;
  for (const std::string& warning : rules.warnings) context.trace(warning);
  return {};
}

}  // namespace zelvor::sales
