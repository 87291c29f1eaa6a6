/*
 * Puts lines into the voucher: one from the item form, or a batch built from marked products,
 * places, a formula's components or an earlier voucher. The item form's line goes through
 * add_entered and append, which can split it over lots and answers how much went in; the batches
 * build their lines and hand them straight to append_line. Entries made here then have the amounts
 * calculated, while add_made_line leaves that step out. asigno_lote is kept between entries.
 */
#include "sales/voucher_forms/item_entry.h"

#include <utility>

#include "runtime/concat.h"
#include "sales/voucher_dialogs/item_complements.h"
#include "sales/voucher_dialogs/voucher_picker.h"
#include "sales/voucher_forms/customer_terms.h"
#include "sales/voucher_forms/lot_checks.h"
#include "sales/voucher_rules/line_amounts.h"
#include "sales/voucher_rules/source_lines.h"
#include "suite/lookups/products.h"
#include "tables/productos_comp.h"

namespace zelvor::sales {
namespace {

// The line itself, unless its units have prices and customers of their own.
VoucherLines billed_lines(const VoucherLine& line, const std::vector<DiscountedUnit>& discounts) {
  // With discounts, the result has one line per discounted unit, with that unit's price and
  // customer, and the entered line itself is not among them. Three discounts give three lines.
  if (discounts.empty()) return {line};
  VoucherLines lines;
  for (const DiscountedUnit& discount : discounts) {
    VoucherLine& unit = lines.emplace_back(unit_at(line, discount.precio));
    unit.id_cliente = discount.id_cliente;
    unit.razon_social = discount.razon_social;
  }
  return lines;
}

}  // namespace

void ItemEntry::add() {
  if (amounts_.refuses_entered_line()) return;
  // Clears the member itself, not a local copy, so lot assignment stays off for later entries
  // until it is set again.
  if (!takes_stock_out()) asigno_lote = false;

  const std::optional<EnteredItem> entered = facturas_items_ficha(
      context_, voucher_.cbt, options_.line_rules(), {.accompanying_product = options_.adds_accompanying_product});
  if (!entered) return;
  // A refused analysis number just skips the adding; the grid and the amounts are still brought up
  // to date below.
  if (accepts_analysis_number(context_, voucher_, entered->line)) add_entered(*entered);
  grid_.go_to_last();
  finish_entry();
}

void ItemEntry::change() {
  if (!grid_.has_selection()) return;
  const std::optional<EnteredItem> entered =
      facturas_items_ficha(context_, voucher_.cbt, *grid_.selected(), options_.line_rules());
  if (!entered) return;

  VoucherLine& line = *grid_.selected();
  // Assigns the CbtesItems part alone, so what VoucherLine adds to it keeps its value. The whole
  // line must not be replaced by a new VoucherLine here.
  static_cast<CbtesItems&>(line) = entered->line;
  // Has to follow the assignment, since it checks the quantity that was just entered and may lower
  // it.
  grid_.keep_to_open_quantity(line);
  describe_line(context_.sql, line, entered->product);
  finish_entry();
}

bool ItemEntry::add_made_line(VoucherLine line) {
  // A line that already names a lot keeps it, and goods that do not leave stock are not split.
  const bool with_lots = asigno_lote && takes_stock_out() && line.lote.empty();
  return !append({std::move(line)}, with_lots).is_zero();
}

void ItemEntry::finish_entry() {
  amounts_.calcular_percepciones();
  hooks_.entered();
}

bool ItemEntry::takes_stock_out() const { return voucher_.type.compromete_stock == -1; }

void ItemEntry::add_entered(const EnteredItem& entered) {
  const Productos& product = entered.product;
  amounts_.keep_product(product);
  VoucherLine line{entered.line};
  // The form hands over the free quantity and the accompanying product inside the line. They are
  // taken out and cleared before the line is copied, or the billed lines below would carry them
  // too; further down they become lines of their own.
  const Decimal free_quantity = std::exchange(line.cantidad_equiv, 0);
  const Text<14> accompanying = std::exchange(line.id_producto_acomp, {});
  const Decimal accompanying_price = std::exchange(line.precio_acomp, 0);
  describe_line(context_.sql, line, product);

  const bool is_periodic = product.flag_periodo != 0;
  // A traced line already says which goods it takes, so it is not split over lots. For a periodic
  // product the analysis number does not count as such a trace; a lot still does.
  const bool is_traced = !line.lote.empty() || (!is_periodic && !line.analisis.empty());
  // A periodic product is split by monthly_lines and its discounts are not used; other products go
  // through billed_lines.
  const Decimal added =
      append(is_periodic ? monthly_lines(context_, voucher_.cbt, line) : billed_lines(line, entered.discounts),
             asigno_lote && !is_traced);
  // When no lot could be found for the line, its components, free units and accompanying product
  // stay out as well.
  if (added.is_zero()) return;
  // Components follow the quantity that really went in: if 10 were entered and the lots held 6,
  // they are made for 6.
  if (product.flag_compuesto == 1) add_components(line, added);
  if (!free_quantity.is_zero()) append({free_line(line, free_quantity)}, takes_stock_out());
  if (!accompanying.empty()) append({accompanying_line(context_.sql, line, accompanying, accompanying_price)}, false);
}

// Answers the quantity that went into the voucher, which the lots may have cut short.
Decimal ItemEntry::append(VoucherLines lines, bool with_lots) {
  Voucher& voucher = voucher_;
  if (with_lots) {
    // One LotStock serves the whole batch and starts from the lines the voucher already has, so
    // that the lines are placed against the same stock.
    LotStock stock(context_, voucher.cbt, voucher.lines);
    // The exchange empties lines so that it can be refilled with the parts, while the loop runs
    // over the old contents, which live until it ends.
    for (const VoucherLine& line : std::exchange(lines, {})) {
      const VoucherLines parts = place_in_lots(context_, stock, line);
      // The first line without a lot ends the batch. If the second of three finds none, the parts
      // of the first go in and the third is not tried.
      if (parts.empty()) break;
      lines.insert(lines.end(), parts.begin(), parts.end());
    }
  }
  Decimal quantity;
  for (VoucherLine& line : lines) {
    // Must be read before the line is moved away.
    quantity += line.cantidad;
    append_line(voucher, std::move(line));
  }
  return quantity;
}

void ItemEntry::add_components(const VoucherLine& parent, const Decimal& quantity) {
  const Condition valid = formulas_valid_on(parent.id_producto, voucher_.cbt.fecha_d);
  const auto formulas = context_.sql.select<ProdFormulas>(valid);
  if (formulas.empty()) return;
  ProdFormulas formula = formulas.front();
  // A single valid formula is taken without asking. If the clerk cancels the choice among several,
  // the parent line stays in the voucher without components.
  if (formulas.size() > 1 && !prod_formulas_pack_elegir(context_, formula, parent.id_producto, valid)) return;
  append(component_lines(context_.sql, parent, quantity, formula.id_formula), false);
}

void ItemEntry::import_products() {
  const VoucherPrices prices{{voucher_.cbt.id_lista, customer_list()}, voucher_.cbt.id_moneda.str()};
  const std::vector<std::string> codes = productos_vend_elegircontag(context_, prices);
  if (codes.empty()) return;
  // Asked once for the whole batch. With the parameter off, they keep their default values and are
  // still passed on below.
  ItemComplements complements;
  if (context_.param_on("Agregar_complem")) {
    prod_compl_agregar(context_);
    complements = item_complements(context_).get();
  }

  const int first = static_cast<int>(voucher_.lines.size());
  for (const std::string& code : codes) {
    const auto product = context_.sql.find<Productos>(code);
    // A marked code that is no longer in the product table is passed over, and the rest are still
    // imported.
    if (!product) continue;
    VoucherLine line = importar_producto(context_, voucher_.cbt, *product, customer_list(), complements.precio);
    // Governs the lot, serial and dispatch; the complement price is passed to importar_producto
    // either way.
    if (options_.takes_complement_lots) {
      line.lote = complements.lote;
      line.serie = complements.serie;
      line.despacho = complements.despacho;
    }
    append_line(voucher_, std::move(line));
  }
  // The quantities are typed next.
  grid_.select(first);
  amounts_.calcular_totales();
}

void ItemEntry::add_from_places(const suite::GqUbicacion& places) {
  const int first = static_cast<int>(voucher_.lines.size());
  for (const suite::PendingUnits& place : places) {
    const Productos product = context_.sql.find_or_blank<Productos>(place.id_producto);
    VoucherLine line = importar_producto(context_, voucher_.cbt, product, customer_list(), 0);
    // The product may have come back blank, so the code is taken from the place. Goods already
    // taken thus get a line even if their product is not in the table.
    line.id_producto = place.id_producto;
    line.cantidad = place.cantidad;
    line.bultos = 1;
    line.lote = place.lote;
    line.analisis = place.analisis;
    line.serie = place.serie;
    line.fecha_venc_d = place.fecha_venc;
    line.id_cliente = place.id_cliente;
    // Runs after the quantity and the other fields are set, because the amounts are worked out
    // from the finished line.
    calcular_item(context_.sql, line, voucher_.cbt, options_.line_rules());
    append_line(voucher_, std::move(line));
  }
  // Without places there is no new row to select, and the selection stays where it was.
  if (std::ssize(voucher_.lines) > first) grid_.select(first);
  amounts_.calcular_totales();
}

void ItemEntry::import_components() {
  Productos parent;
  if (!productos_elegir(context_, parent)) return;
  const Condition valid = formulas_valid_on(parent.id_producto, voucher_.cbt.fecha_d);
  const auto formulas = context_.sql.select<ProdFormulas>(valid);
  if (formulas.empty()) return context_.screen.message("No se encontro composición para dicho producto");
  ProdFormulas formula = formulas.front();
  // Nothing has been added at this point, so cancelling leaves the voucher untouched.
  if (formulas.size() > 1 && !prod_formulas_pack_elegir(context_, formula, parent.id_producto, valid)) return;

  const int first = static_cast<int>(voucher_.lines.size());
  for (const ProductosComp& component :
       context_.sql.select<ProductosComp>(col(&ProductosComp::id_producto_padre) == parent.id_producto &&
                                              col(&ProductosComp::id_formula) == formula.id_formula,
                                          ProductosComp::por_padre)) {
    const Productos product = context_.sql.find_or_blank<Productos>(component.id_producto);
    VoucherLine line = importar_producto(context_, voucher_.cbt, product, customer_list(), 0);
    line.id_producto = component.id_producto;
    // The formula's quantity is taken as it stands, without scaling: a component with cant 2 gives
    // a line of 2 units.
    line.cantidad = component.cant;
    calcular_item(context_.sql, line, voucher_.cbt, options_.line_rules());
    append_line(voucher_, std::move(line));
  }
  grid_.select(first);
  amounts_.calcular_totales();
}

int ItemEntry::customer_list() const { return options_.counter_sale ? 0 : customer_.cli.id_lista_precio; }

std::optional<Cbtes> ItemEntry::import_voucher(ImportOffers offers) {
  const std::optional<Cbtes> source = pick_customer_voucher(context_, voucher_.cbt.id_cliente);
  if (!source) return source;

  const bool is_advance = source->id_tipo_cbte == context_.param_text("Cbte_Anticipo");
  LineCopier copier(context_, voucher_, false);
  // The query itself leaves out source lines with a zero quantity. The copies go straight into the
  // voucher, without being split over lots here.
  for (const CbtesItems& line : context_.sql.select<CbtesItems>(col(&CbtesItems::id_trans) == source->id_trans &&
                                                                col(&CbtesItems::cantidad) != 0)) {
    append_line(voucher_, copier.duplicate(*source, line, is_advance));
  }
  hooks_.show();
  offer_terms_of(*source, offers);
  // Comes after the offers, since accepting the terms can change the header's discount.
  amounts_.calcular_percepciones();
  return source;
}

void ItemEntry::offer_terms_of(const Cbtes& source, ImportOffers offers) {
  Cbtes& cbt = voucher_.cbt;
  const auto wants = [this](const std::string& question) {
    // The answer counts from 1 in the order of the buttons, so just "&Si" gives true.
    context_.screen.beep();
    return context_.screen.ask(question, "Importar Datos", Icon::question, {"&Si", "&No"}) == 1;
  };

  if (offers.terms && wants("¿Desea importar las Cond. de Pago / Zelvor / Bonificaciones del Cbte.Original")) {
    cbt.id_cond_zlv = source.id_cond_zlv;
    // The occasional customer's voucher stays in cash.
    if (!customer_.cash_only && std::exchange(cbt.id_cond_pago, source.id_cond_pago) != source.id_cond_pago) {
      // Reached just when the condition differs: exchange has stored the new one and returned the
      // old for the comparison, so the hook already finds the new condition in the voucher. Going
      // from 2 to 2 does not call it.
      hooks_.payment_condition_changed();
    }
    cbt.porc_bonificacion = source.porc_bonificacion;
    cbt.pedido_nro = source.pedido_nro;
    // Runs once the header holds the source's conditions and discount, because it is given that
    // header to work on.
    take_sale_condition_discount(context_.sql, cbt);
  }
  // Trimmed first, so that an observation made of blanks is not offered.
  const std::string observation = trim(source.observacion);
  if (offers.observation && !observation.empty() &&
      wants("¿Desea importar la siguiente observación?||" + observation)) {
    // The imported text goes in front and the clerk's own is kept: "A" imported over "B" gives
    // "A", a line break and "B".
    cbt.observacion = cbt.observacion.empty() ? observation : concat(observation, "\r\n", cbt.observacion);
  }
  trace_step(
      context_, options_, "ImportarProd:2",
      concat("CBT3:Id_Trans: ", source.id_trans, ". CBT3:Observacion: ", observation, ". CBT3:Email: ", source.email));
  if (offers.email && !source.email.empty() &&
      wants("¿Desea importar el Email del cbte original?||" + trim(source.email))) {
    cbt.email = source.email;
  }
}

}  // namespace zelvor::sales
