/*
 * Checks on a voucher, each independent of the others and answering an empty verdict when it
 * passes or a refusal that says what to show the user. None of them changes the voucher, so the
 * caller chooses which to run and in what order. Many are switched on or off by a parameter and
 * pass at once when it is off. Those that go through the lines stop at the first one at fault, so
 * the user hears of one problem at a time.
 */
#include "sales/voucher_rules/save_checks.h"

#include <algorithm>

#include "runtime/percentages.h"
#include "sales/voucher_rules/instalments.h"
#include "suite/data/periods.h"
#include "suite/data/products.h"
#include "suite/data/validation.h"
#include "suite/data/voucher_words.h"

namespace zelvor::sales {
namespace {

using suite::emails_validar;
using suite::hoyfecha;
using ui::Icon;

// Text made only of spaces and line breaks counts as empty, so pressing Enter in a field does not
// pass for a reason.
bool says_something(const std::string& text) { return text.find_first_not_of(" \r\n") != std::string::npos; }

// The common condition of the stock and price checks: credit notes, and types with any other
// compromete_stock, skip both.
bool sells_from_stock(const Voucher& voucher) { return voucher.sign() == 1 && voucher.type.compromete_stock == -1; }

}  // namespace

// A product that names no type fits every voucher. Two products that name different types cannot
// share one, since whichever type is used, one of them refuses it.
Verdict products_allow_type(const Voucher& voucher, const LineProducts& products) {
  if (voucher.sign() != 1) return {};
  for (const VoucherLine& line : voucher.lines) {
    const std::string required = trim(products.of(line).id_tipo_cbte_fac);
    if (required.empty() || voucher.cbt.id_tipo_cbte == required) continue;
    return Refusal{"El Tipo de Cbte utilizado no corresponde al Producto seleccionado. Debe utilizar: " + required,
                   "ATENCIÓN", Icon::stop};
  }
  return {};
}

// The value of required picks where the reason is looked for; any value other than the two
// constants asks for none.
Verdict credit_note_has_reason(const Voucher& voucher, int required) {
  if (voucher.sign() != -1) return {};
  if (required == reason_in_observation && !says_something(voucher.cbt.observacion)) {
    return Refusal{"Debe especificar el motivo del la nota de crédito", "ATENCIÓN", Icon::stop};
  }
  // One line with a reason is enough for the whole voucher. A voucher without lines is refused, as
  // none_of holds for an empty range.
  if (required == reason_in_a_line && std::ranges::none_of(voucher.lines, says_something, &VoucherLine::observacion)) {
    return Refusal{"Debe especificar el motivo del la nota de crédito en el Item del cbte", "ATENCIÓN", Icon::stop};
  }
  return {};
}

Verdict stock_suffices(suite::Context& context, const Voucher& voucher, const LineProducts& products) {
  if (context.param_int("Validar_Stk_Factura") != 1 || !sells_from_stock(voucher)) return {};
  for (const VoucherLine& line : voucher.lines) {
    // The product's flag is tested first, so stock is not computed for products that do not keep
    // it. It is taken as of today, whatever the voucher's date, and selling exactly what is left
    // passes.
    if (products.of(line).flag_stock != 0 && produc_stock(context, line.id_producto, today()) < line.cantidad) {
      return Refusal{"Producto " + line.id_producto + " sin Stock suficiente.", "Error"};
    }
  }
  return {};
}

Verdict prices_cover_cost(suite::Context& context, const Voucher& voucher, const LineProducts& products) {
  if (context.param_int("Validar_Precio_Min") != 1 || !sells_from_stock(voucher)) return {};
  // The parameter names one customer who may buy at any price.
  if (context.param_int("Val_Costo_Cliente") == voucher.cbt.id_cliente) return {};
  const Decimal margin = context.param("Porcentaje_Utilidad").decimal();
  for (const VoucherLine& line : voucher.lines) {
    // The price must reach the cost plus the margin: with a cost of 100 and a margin of 20, a
    // price of 120 passes and 119.99 is refused.
    if (plus_percent(products.of(line).costo, margin) > line.precio_grav) {
      return Refusal{"Producto " + line.id_producto + " con precio inválido.", "Error"};
    }
  }
  return {};
}

Verdict email_is_valid(const Cbtes& cbt) {
  // The validator answers true for a faulty address, so the test is the reverse of what its name
  // suggests.
  if (!emails_validar(cbt.email)) return {};
  return Refusal{"Se detecto un error en el campo email.", "Error", Icon::information, true, "?CBT:EMAIL"};
}

// The validator answers the text of the fault, which is shown as it comes, or nothing when the
// card is in order.
Verdict card_is_valid(suite::Context& context, const Cbtes& cbt) {
  const auto fault = tarjeta_validar(context, trim(cbt.id_tarjeta), trim(cbt.tarjeta_nro));
  if (!fault) return {};
  return Refusal{*fault, "Validación de N° de Tarjeta / CBU"};
}

// A voucher dated today passes; one dated tomorrow is refused.
Verdict date_is_not_future(suite::Context& context, const Cbtes& cbt) {
  if (context.param_int("Val_Fecha_Proc") != 1 || cbt.fecha_d <= hoyfecha()) return {};
  return Refusal{"La fecha del Cbte. debe ser menor o igual a hoy.", "ATENCION: Fecha inválida", Icon::stop, false};
}

Verdict lots_are_complete(const Voucher& voucher, const LineProducts& products) {
  for (const VoucherLine& line : voucher.lines) {
    const Productos& product = products.of(line);
    // This flag governs the three requirements below: without it, the product's other flags are
    // not looked at.
    if (product.flag_control_lote == 0) continue;
    const std::string code = trim(line.id_producto);
    const auto refusal = [&](std::string_view what) {
      return Refusal{"Producto " + code + std::string(what), "Error", Icon::warning};
    };
    if (product.flag_requiere_lote != 0 && line.lote.empty()) return refusal(" sin LOTE asigando.");
    // Measured against the voucher's date and not today's, so a lot that expires on that very day
    // may still go out.
    if (product.flag_control_vto != 0 && line.fecha_venc_d < voucher.cbt.fecha_d) {
      return refusal(" sin Fecha Vto o Vencido.");
    }
    if (product.flag_requiere_despacho != 0 && line.despacho.empty()) return refusal(" sin Despacho asigando.");
  }
  return {};
}

// The voucher's own id_trans is left out of the search, or a stored voucher would find itself and
// could not be saved again. A voucher without a lot number has nothing to compare and passes.
Verdict batch_is_not_invoiced(suite::Context& context, const Cbtes& cbt) {
  if (!context.param_on("Val_Duplic_Lote") || cbt.lote.empty()) return {};
  if (!context.sql.exists<Cbtes>(col(&Cbtes::id_cliente) == cbt.id_cliente && col(&Cbtes::lote) == cbt.lote &&
                                 col(&Cbtes::id_trans) != cbt.id_trans)) {
    return {};
  }
  return Refusal{"Nro de Lote / Ord/Compra ya facturado para dicho cliente.|Verifíquelo por favor.", "Atención"};
}

// Applies only to a voucher tied to a cheque. The subtotal may equal its amount: for a cheque of
// 1000, items of 1000 pass and 999.99 are refused.
Verdict items_cover_cheque(const Cbtes& cbt, const Decimal& importe_valor) {
  if (cbt.id_valor == 0 || cbt.imp_subtotal >= importe_valor) return {};
  return Refusal{"El total de los items no puede ser menor al importe del valor rechazado.", "Error", ui::Icon::stop};
}

// Only a total of exactly zero is refused, unless the parameter allows it.
Verdict total_is_not_zero(suite::Context& context, const Cbtes& cbt) {
  if (!cbt.imp_total.is_zero() || context.param_on("Importe_cero_Fact")) return {};
  return Refusal{"El total del comprobante no puede ser 0(cero).", "Error"};
}

Verdict within_final_consumer_limit(suite::Context& context, const Cbtes& cbt) {
  const int limit = context.param_int("Cant_Max_Fac_CF");
  // A limit of 0 means no limit, and then neither the category nor the count is read.
  if (limit == 0 || !suite::is_final_consumer(context, cbt.id_iva.str())) return {};
  // Counts the vouchers of this VAT category, whoever the customer, in the month of the voucher's
  // date, leaving out voided ones. The upper bound is the day after the month's last, excluded, so
  // a time of day in fecha loses none of the last day: for 15 March it runs from 1 March up to but
  // not including 1 April.
  const int issued = context.sql.value<int>(
      "select count(*) from cbtes where id_iva = ? and fecha >= ? and fecha < ? and id_estado_cbte <> ?", cbt.id_iva,
      cbt.fecha_d.first_of_month(), cbt.fecha_d.last_of_month() + 1, suite::Est_Cbte_Anulado);
  // With a limit of 10, the voucher passes while 9 are counted and is refused at 10.
  if (issued < limit) return {};
  return Refusal{"Cantida máxima de comprobantes a consumidor final superada.", "Error", Icon::warning, false};
}

Verdict instalments_match_total(const Voucher& voucher) {
  if (voucher.is_cash() || voucher.instalments.empty()) return {};
  // The sign of the sum is ignored, so instalments of -300 match a total of 300. Otherwise the
  // match is exact: three instalments of 33.33 make 99.99 and do not cover 100.
  if (total_cuotas(voucher.instalments).abs() == voucher.cbt.imp_total) return {};
  return Refusal{"El importe total de las cuotas no concuerda con el total del comprobante, verifíquelo.", "Atención",
                 Icon::warning, false};
}

// The refusal carries no text, only the field that the caller passed in; a missing type and an
// unpaid cash sale are answered the same way.
Verdict has_cash_period(const Voucher& voucher, std::string_view payment_field) {
  if (!voucher.is_cash() || voucher.id_periodo_caja != 0) return {};
  return Refusal{.beeps = false, .field = std::string(payment_field)};
}

Verdict preview_was_seen(suite::Context& context, bool seen) {
  if (context.param_int("Val_Factor_Zelvor") != 1 || seen) return {};
  return Refusal{"Verifique la vista previa de los items.", "Error", Icon::stop};
}

Verdict within_customer_maximum(suite::Context& context, const Cbtes& cbt, const Decimal& maximum,
                                const MaximumOptions& options) {
  // When the options name the voucher's own customer as the stored one, the maximum is not applied
  // again; changing the customer brings it back.
  if (options.stored_customer == cbt.id_cliente) return {};
  // A maximum of zero means none, and a total equal to the maximum passes.
  if (context.param_int("Val_Imp_Max_Fact") != 1 || maximum.is_zero() || cbt.imp_total <= maximum) return {};
  return Refusal{
      "El importe de la factura supera el máximo permitido de $ " + maximum.to_string() + " para este Cliente",
      "ATENCION...", Icon::stop};
}

Verdict seller_is_customers(suite::Context& context, const Cbtes& cbt, const Text<10>& customers_seller,
                            bool occasional) {
  if (context.param_on("Ignorar_Cam_Vend") || occasional || cbt.id_vendedor == customers_seller) return {};
  // The refusal comes with two answers, which makes it a question to the user and not a plain no.
  return Refusal{.text = "Está seguro que quiere cambiar el Vendedor?",
                 .title = "Atención: Verifique el vendedor ",
                 .icon = Icon::question,
                 .beeps = false,
                 .answers = {"Aceptar", "Cancelar"}};
}

Verdict has_type(const Cbtes& cbt, std::string_view type_field) {
  if (!cbt.id_tipo_cbte.empty()) return {};
  return Refusal{.beeps = false, .field = std::string(type_field)};
}

// Any difference counts, not only money that is missing: a negative shortfall is refused as well.
Verdict cash_is_paid(const Voucher& voucher, const Decimal& shortfall, std::string_view payment_field) {
  if (!voucher.is_cash() || shortfall.is_zero()) return {};
  return Refusal{.beeps = false, .field = std::string(payment_field)};
}

}  // namespace zelvor::sales
