/*
 * Builds a new invoice from other vouchers, either whole tagged ones or single chosen lines. Both
 * entries settle the price list and header first, then gather the lines in a local list, and hand
 * them to the voucher through set_lines at the very end. A refusal for a narcotic without stock
 * therefore leaves the voucher's lines as they were, though its header has already changed. The
 * header has to come first because discounts need the customer's data and the stock check for
 * tagged vouchers needs the first origin's number.
 */
#include "sales/invoice_form/invoice_sources.h"

#include <algorithm>
#include <map>

#include "runtime/concat.h"
#include "sales/voucher_dialogs/generic_breakdown.h"
#include "sales/voucher_dialogs/selected_lines.h"
#include "sales/voucher_forms/customer_terms.h"
#include "sales/voucher_forms/lot_checks.h"
#include "sales/voucher_forms/voucher_customer.h"
#include "sales/voucher_rules/source_header.h"
#include "sales/voucher_rules/source_lines.h"
#include "suite/data/products.h"
#include "suite/data/tags.h"
#include "suite/data/voucher_words.h"
#include "suite/lookups/products.h"

namespace zelvor::sales {
namespace {

// "Fac_Bonif_Conserv": what becomes of the source's discounts.
enum SourceDiscounts { unless_sale_condition = 0, ask_the_clerk = 1 };

// Answers whether the lines take their prices from the lists; the clerk may also choose the voucher's list.
bool ask_to_reprice(InvoiceState& state, std::string_view title) {
  Context& context = state.context;
  const auto agrees = [&](std::string_view question, std::string_view its_title) {
    // The first button, "&Si", answers 1; every other answer counts as no.
    return context.screen.ask(question, its_title, Icon::question, {"&Si", "&No"}) == 1;
  };
  // With the parameter off nothing is asked, and neither the prices nor the list change.
  if (!context.param_on("Actual_Pcios_Remitos")) return false;
  if (!agrees("Desea actualizar los precios según última Lista de Precios?", title)) return false;
  if (agrees("Desea seleccionar una nueva Lista de Precios?", "Cambio de Lista de Precios")) {
    // The chooser starts from the voucher's present list, so a caller that wants the source's list
    // offered sets cbt.id_lista beforehand. The voucher changes only when a list was really
    // chosen.
    ProdListasPrecios list{.id_lista_precio = state.cbt.id_lista};
    if (prod_listas_precios_elegir(context, list)) state.cbt.id_lista = list.id_lista_precio;
  }
  return true;
}

// A customer who is refused for a debt may be picked again, so the lines are built for their VAT category.
void take_customer(InvoiceState& state) {
  // datos_cli() stands first so that it runs even when the voucher already has a VAT category; a
  // category that is already there is kept.
  if (!state.customer.datos_cli() && state.cbt.id_iva.empty()) state.cbt.id_iva = state.customer.cli.id_iva;
}

// Has to be the last step on the discounts, since it overwrites the bonus that the origin or the
// sale condition gave. The special discount, porc_descespecial, stays as it was.
void force_customer_bonus(InvoiceState& state) {
  if (state.cbt.id_cliente != 0 && state.context.param_on("Forzar_bonif_clie")) {
    state.cbt.porc_bonificacion = state.customer.cli.bonif;
  }
}

// Today's stock, less what other orders had reserved when the origin was made.
Decimal free_stock(Context& context, const std::string& product, const Cbtes& origin, int except_id_trans) {
  // Can be negative: 10 in stock less 12 reserved gives -2. Callers therefore test for <= 0 or
  // raise the result to 0 before they use it as a quantity.
  return produc_stock(context, product, today()) -
         produc_stock_reserva_ped(context, product, origin.fecha_d, except_id_trans);
}

// Both the product's flag and the parameter must be 1; otherwise the product is treated like any
// other.
bool is_controlled(Context& context, const Productos& product) {
  return product.flag_estupefaciente == 1 && context.param_int("Val_Prod_Estupefa") == 1;
}

void report_missing_narcotic(Context& context) {
  context.screen.message("Producto estupefaciente sin Stock, no se podrá completar la operación", "ATENCIÓN",
                         Icon::stop);
}

// Drops the lines beyond the type's limit, where the company enforces it, and answers whether it does.
bool cut_to_line_limit(InvoiceState& state, VoucherLines& lines) {
  // A limit of 0 means no limit. With a limit of 20, 25 lines become 20 and 12 lines stay 12, and
  // both cases answer true, so armar_cola leaves out the lots whenever a limit exists, not just
  // when lines were dropped.
  const int limit = suite::imported_lines_cap(state.context, suite::words_of(state.voucher.type));
  if (limit == 0) return false;
  if (std::ssize(lines) > limit) lines.resize(limit);
  return true;
}

// The totals run once, after the last line.
void set_lines(InvoiceState& state, VoucherLines lines) {
  // Old lines go first, so the voucher ends up with exactly the lines given here.
  state.voucher.lines.clear();
  for (VoucherLine& line : lines) append_line(state.voucher, std::move(line));
  state.amounts.calcular_totales();
}

bool is_for_insurer(Context& context, const Cbtes& origin) {
  return origin.id_cliente == context.param_int("Id_Cliente_Pami");
}

// Names one voucher at most, the first that is not fulfilled and has a number, but takes the text
// of the first origin, which may be another. With 10 fulfilled and 11 pending the result is
// "Cbtes: 11", four spaces and the observation of 10. The list must not be empty, because front()
// is read.
std::string observation_from(const std::vector<Cbtes>& origins) {
  const auto named = std::ranges::find_if(origins, [](const Cbtes& origin) {
    return origin.id_estado_cbte != Est_Cbte_Cumplido && origin.comprobante_nro != 0;
  });
  return concat(named == origins.end() ? "" : concat("Cbtes: ", named->comprobante_nro), "    ",
                origins.front().observacion);
}

// Rule 1 leaves the choice to the clerk. Rule 0 keeps the origin's discounts only if the invoice
// has no sale condition, so cbt.id_cond_zlv must be settled before this runs. Any other value
// takes the sale condition's discount.
void settle_discounts(InvoiceState& state, const Cbtes& origin) {
  Context& context = state.context;
  Cbtes& cbt = state.cbt;
  const int rule = context.param_int("Fac_Bonif_Conserv");
  const bool keeps_them =
      rule == ask_the_clerk
          ? context.screen.ask("Desea conservar la bonificaciones definidas en el Pedido/Remito original?", "ATENCION",
                               Icon::question, {"Si", "No"}) == 1
          : rule == unless_sale_condition && cbt.id_cond_zlv.empty();
  if (keeps_them) {
    cbt.porc_bonificacion = origin.porc_bonificacion;
    cbt.porc_descespecial = origin.porc_descespecial;
  } else {
    take_sale_condition_discount(context.sql, cbt);
  }
  force_customer_bonus(state);
}

// What an invoice takes of the voucher that it invoices, all of its open lines or those chosen: the customer, the
// terms and where the goods go, the numbers by which the customer knows it, and its discounts.
void take_header_of(InvoiceState& state, const Cbtes& origin) {
  const bool origin_is_order = state.context.sql.find_or_blank<CbtesTipos>(origin.id_tipo_cbte).compromete_pedido != 0;
  Context& context = state.context;
  Cbtes& cbt = state.cbt;
  take_terms_of(context, cbt, origin);
  take_references_of(context, cbt, origin, origin_is_order);
  take_sale_condition_discount(context.sql, cbt);
  cbt.fecha_d = today();
  // Emptied because only an empty due date is worked out afresh from the payment condition; the
  // invoice's date is set before that.
  cbt.fecha_venc_d = {};
  state.fill_due_date();
  // Must come before settle_discounts, which may read the customer's own bonus.
  take_customer(state);
  settle_discounts(state, origin);
}

void take_header(InvoiceState& state, const std::vector<Cbtes>& origins) {
  Context& context = state.context;
  const Cbtes& first = origins.front();
  // invoice_types later compares this value with the sign of the voucher types: 1 or -1 narrows
  // the choice to that sign, anything else admits both.
  state.origen_pedido = context.sql.find_or_blank<CbtesTipos>(first.id_tipo_cbte).compromete_pedido;
  state.id_trans_orig_valor = state.id_trans_primer_orig = first.id_trans;
  context.trace(concat("Loc:Id_trans_Orig_Valor: ", first.id_trans));
  take_header_of(state, first);
  // With the parameter off, an observation that came along with the origin's header is cleared.
  state.cbt.observacion = context.param_on("Acumula_Pedi_Obse") ? observation_from(origins) : "";
}

// Procesar Items. False when the invoice is refused.
bool procesar_items(InvoiceState& state, LineCopier& copier, const Cbtes& origin, VoucherLines& lines) {
  Context& context = state.context;
  for (const CbtesItems& source : open_lines_of(context.sql, origin.id_trans)) {
    context.trace("Éntro a Procesar Items: CBTI:Id_Producto " + source.id_producto);
    // Stock is looked up only for controlled products, and exactly 0 free already refuses. The
    // exempted voucher is the first origin, which take_header must have recorded by now.
    if (is_controlled(context, copier.product(source.id_producto)) &&
        free_stock(context, source.id_producto, origin, state.id_trans_primer_orig) <= 0) {
      report_missing_narcotic(context);
      return false;
    }
    lines.push_back(copier.open_part(origin, source));
  }
  context.trace(concat("Antes de los vendedores : CBT2:Id_Trans ", origin.id_trans));
  take_sellers_of(context, state.voucher, origin.id_trans);
  return true;
}

// Expects an amount that is not negative. A request for 5 with 3 available warns and becomes 3;
// with 0 available it becomes 0, and lines_of then drops the line.
void cut_to_stock(Context& context, CbtesItems& source, const Decimal& available) {
  if (source.cantidad <= available) return;
  const std::string shortage = available.is_zero()
                                   ? " no tiene Stock."
                                   : concat(" tiene Stock insuficiente de ", available.to_string(),
                                            " para la cantidad solicitada de ", source.cantidad.value().to_string());
  context.screen.message(concat("El Producto ", source.id_producto, shortage), "ATENCIÓN", Icon::warning);
  source.cantidad = available;
}

// Agregar_Item_Seleccionado for each. Nothing when the invoice is refused.
std::optional<VoucherLines> lines_of(InvoiceState& state, const SelectedLines& selection, bool reprice) {
  Context& context = state.context;
  const bool checks_stock = context.param_int("Fac_Ped_Val_Stk") == 1;
  LineCopier copier(context, state.voucher, reprice);
  // What earlier lines of this selection claimed of each product, which the stored stock does not
  // show yet. With 10 free and two lines of 7 from the same order, the first keeps 7 and the
  // second is cut to 3.
  std::map<std::string, Decimal> taken;
  VoucherLines lines;
  for (const SelectedLine& chosen : selection) {
    const auto origin = context.sql.find_or_blank<Cbtes>(chosen.id_trans);
    if (context.param_on("Acumula_Pedi_Obse")) state.cbt.observacion += concat("/", chosen.cbte_nro);

    CbtesItems source = source_line_of(chosen);
    const bool controlled = is_controlled(context, copier.product(chosen.id_producto));
    if (checks_stock || controlled) {
      const Decimal left = free_stock(context, chosen.id_producto, origin, chosen.id_trans) - taken[chosen.id_producto];
      if (checks_stock) cut_to_stock(context, source, max(left, 0));
      // Uses the amount before it is raised to 0. One controlled product without stock refuses the
      // whole invoice, where an ordinary one only loses its line.
      if (controlled && left <= 0) {
        report_missing_narcotic(context);
        return std::nullopt;
      }
      // Counted after the cut, so that only the quantity really invoiced is claimed.
      if (checks_stock) taken[chosen.id_producto] += source.cantidad;
    }
    if (!source.cantidad.is_zero()) lines.push_back(copier.chosen_part(origin, source));
  }
  return lines;
}

}  // namespace

bool armar_cola(InvoiceState& state, bool with_lots) {
  Context& context = state.context;
  context.trace("Éntro a Armar_cola");
  std::vector<Cbtes> origins;
  for (const int id_trans : tagged_vouchers(context).keys()) {
    // A tag whose voucher cannot be found is passed over.
    if (auto origin = context.sql.find<Cbtes>(id_trans)) origins.push_back(std::move(*origin));
  }
  // Without origins the form still opens, and nothing of the invoice has been touched.
  if (origins.empty()) return true;

  // Set before the question, so that the clerk's choice of a list starts from the first origin's.
  state.cbt.id_lista = origins.front().id_lista;
  const bool reprice = ask_to_reprice(state, "Confirmación de Lista de Precios");
  take_header(state, origins);

  LineCopier copier(context, state.voucher, reprice);
  VoucherLines lines;
  for (const Cbtes& origin : origins) {
    context.trace(concat("Éntro a Procesar Items: CBT2:Id_Trans ", origin.id_trans));
    if (is_for_insurer(context, origin)) {
      // The insurer's vouchers bypass procesar_items, and with it the narcotic check and the
      // taking of sellers; the copier receives the lines gathered so far.
      state.cbt.suc_destina = 0;
      copier.count_for_insurer(origin, lines);
    } else if (!procesar_items(state, copier, origin, lines)) {
      return false;
    }
    context.trace(concat("Fin de Procesar items : CBT2:Id_Trans ", origin.id_trans));
  }
  // Splitting would take the lines beyond the limit again.
  if (!cut_to_line_limit(state, lines) && with_lots) lines = copied_lines_in_lots(context, state.cbt, lines);
  set_lines(state, std::move(lines));
  return true;
}

bool armar_cola_seleccion(InvoiceState& state) {
  Context& context = state.context;
  Cbtes& cbt = state.cbt;
  const SelectedLines& selection = context.state<GqDetalle>();
  if (!selection.empty() && context.param_int("Reasig_Generico") == 1) productos_desglosar_genericos(context);
  // The selection is a reference to the shared queue and not a copy, so it is tested again after
  // the breakdown, which works on that queue.
  if (selection.empty()) return true;

  context.trace("Éntro a Armar_cola");
  cbt.id_cliente = selection.front().id_cliente;
  // The header is the first line's order's, as "Facturar" takes the first order's; the observation holds only the
  // chosen lines' order numbers.
  if (cbt.id_cliente != 0) {
    const Cbtes first = context.sql.find_or_blank<Cbtes>(selection.front().id_trans);
    cbt.id_lista = first.id_lista;
    take_header_of(state, first);
  } else {
    take_customer(state);
  }
  // lines_of appends to this text, so it must start empty: lines from orders 15 and 16 give
  // "/15/16", and two lines of one order name it twice.
  cbt.observacion.clear();
  // Needed for a selection without a customer, which does not pass through take_header_of.
  cbt.fecha_d = today();

  std::optional<VoucherLines> lines =
      lines_of(state, selection, ask_to_reprice(state, "Confirmación de Listas de Precios"));
  if (!lines) return false;
  cut_to_line_limit(state, *lines);
  set_lines(state, std::move(*lines));
  return true;
}

}  // namespace zelvor::sales
