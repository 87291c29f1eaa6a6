/*
 * Enters or changes one line of a voucher on a copy of it, and returns the line with its product
 * and discounts only when the form is completed. Taking a product prices the line and sets its
 * description; that, an accepted figure and the final check all lead to calculate. calculate works
 * the amounts out again only if one of the figures behind them differs from the last calculation.
 * The discount rows travel beside the line and do not enter into its amounts here.
 */
#include "suite/sales_services/item_form.h"

#include "suite/sales_services/product_line_form.h"

#include <tuple>

#include "runtime/concat.h"
#include "suite/data/item_amounts.h"
#include "suite/data/products.h"
#include "suite/framework/grid.h"
#include "suite/lookups/customers.h"
#include "suite/lookups/products.h"
#include "tables/clientes.h"

namespace zelvor::suite {
namespace {

// What a line's amounts are worked out from.
auto pricing_of(const CbtesItems& line) {
  // The tuple holds copies, so two lines compare by value in one step. A figure left out of it
  // could change without the amounts following.
  return std::tuple{line.id_producto, line.cantidad, line.bultos, line.precio, line.bonif, line.porc_iva};
}

// The usual line takes four strokes: code, Enter, quantity, Enter.
class ItemForm : public ProductLineForm {
 public:
  // The given line counts as already calculated, so opening an existing one and accepting it
  // unchanged keeps its stored amounts.
  ItemForm(Context& ctx, const Cbtes& cbt, const CbtesItems& line, LineRules rules, ItemOffers offers)
      : ProductLineForm(ctx, "Facturas_Items:Ficha", ctx.request == InsertRecord ? "Agregar Item" : "Cambiar Item", cbt,
                        line),
        calculated_(line),
        rules_(rules),
        offers_(offers) {}

  EnteredItem entered() const { return {line_, product_, discounts_}; }

 private:
  bool prime() override {
    start_line();
    // An existing line keeps the value that it has.
    if (is_new()) line_.fecha_qa_t = cbt_.fecha_t;
    return true;
  }

  ui::Layout layout() override {
    return Column{Sheet{"?SHEET", Tab{"&1) Item", product_fields(), Row{price_fields(), amounts()}},
                        Tab{"&2) Lote y otros datos", further_fields()}, discounts_tab()},
                  Buttons{ok_button(), cancel_button()}};
  }

  ui::Control product_fields() {
    return Form{code_field(),
                Entry{"?LOC:TEXTO_ITEM", "&Descripción:", line_.descripcion_producto}.width(56).stretch()};
  }

  // These four figures are the ones typed here that pricing_of compares, so accepting any of them
  // calls calculate and brings the displayed amounts up to date. The VAT rate is compared as well,
  // but this form only displays it.
  ui::Control price_fields() {
    const auto figure = [this](std::string_view name, std::string label, Variable variable, Picture picture) {
      return Entry{std::string(name), std::move(label), variable, std::move(picture)}.on_accepted(
          [this] { calculate(); });
    };
    return Group{"Precio", Form{quantity_field(figure(quantity_entry, "&Cantidad:", line_.cantidad, "n-17.4")),

                                figure("?CBTI:PRECIO", "Precio sin &IVA:", line_.precio, "n-17.5"),
                                figure("?CBTI:BONIF", "% &Bonificación:", line_.bonif, "n-17.2"),
                                figure(packages_entry, "B&ultos:", line_.bultos, "n17.4B")}};
  }

  // The displays are bound to line_ itself and show what calculate last left there. A voucher
  // without a currency is labelled as being in national money.
  ui::Control amounts() {
    return Group{concat("Importes en ", cbt_.id_moneda.empty() ? "moneda nacional" : cbt_.id_moneda.str()),
                 Form{Display{"?CBTI:IMP_GRAVADO", "Neto:", line_.imp_gravado, "n-17.2"},
                      Display{"?CBTI:PORC_IVA", "% IVA:", line_.porc_iva, "n-17.2"},
                      Display{"?CBTI:IMP_IVA", "IVA:", line_.imp_iva, "n-17.2"},
                      Display{"?CBTI:IMP_FINAL", "Total:", line_.imp_final, "n-17.2"}.emphasized()}};
  }

  // On a line that exists, CANTIDAD_EQUIV is what it took from its origin.
  ui::Control further_fields() {
    return Column{
        Form{Entry{"?CBTI:LOTE", "&Lote:", line_.lote}.width(20),
             Entry{"?CBTI:FECHA_VENC_D", "&Vencimiento:", line_.fecha_venc_d},
             Entry{"?CBTI:SERIE", "&Serie:", line_.serie}.width(20),
             Entry{"?CBTI:DESPACHO", "D&espacho:", line_.despacho}.width(20),
             Entry{"?CBTI:ANALISIS", "A&nálisis:", line_.analisis}.width(20),
             Entry{"?CBTI:FECHA_QA_D", "&Fecha o período:", line_.fecha_qa_d},
             Entry{"?CBTI:CANTIDAD_EQUIV", "Cantidad sin car&go:", line_.cantidad_equiv, "n14.4B"}.hide(!is_new())}
            .columns(2),
        Memo{"?CBTI:OBSERVACION", "&Observación:", line_.observacion}.lines(3), accompanying_fields()};
  }

  // The price is the accompanying product's final one, VAT included, for one unit.
  ui::Control accompanying_fields() {
    // The group appears only on a new line, and only if the caller offers it. Its price can be
    // typed once there is a product; take_completed clears a price whose product was removed
    // again.
    const auto pick = [this](Context& ctx, Productos& pro) { return productos_elegir(ctx, pro, voucher_prices()); };
    return Group{"Producto acompañante",
                 Form{lookup(Entry{"?CBTI:ID_PRODUCTO_ACOMP", "P&roducto:", line_.id_producto_acomp}.width(20),
                             "?ELEGIRPRODUCTOACOMP", from(accompanying_, pick),
                             Display{"?PRO:DESCRIPCION_ACOMP", "", accompanying_.descripcion_detallada}.width(40)),
                      Entry{"?CBTI:PRECIO_ACOMP", "Precio fin&al:", line_.precio_acomp, "n-17.5"}.enabled_when(
                          [this] { return !line_.id_producto_acomp.empty(); })}}
        .hide(!is_new() || !offers_.accompanying_product);
  }

  // A product that is billed by the month takes each month's price from the list.
  ui::Control discounts_tab() {
    // A new row starts from the line's precio_grav, which the clerk then lowers for that customer.
    // A row without a customer counts as empty, even though it already has this price.
    discount_grid_.prime_fields = [this](DiscountedUnit& unit) { unit.precio = line_.precio_grav; };
    discount_grid_.is_empty_row = [](const DiscountedUnit& unit) { return unit.id_cliente == 0; };
    return Tab{"&3) Descuentos",
               Label{"Cada fila se factura como una unidad, en lugar de la cantidad y el precio del item."},
               discount_grid_.control("?DESCUENTOS").lines(4),
               Row{discount_grid_.insert_button("?AGREGARDESCUENTO", "A&gregar"),
                   discount_grid_.delete_button("?BORRARDESCUENTO"), Stretch{}}}
        .visible_when([this] { return is_new() && product_.flag_periodo == 0; });
  }

  std::vector<ui::ListColumn<DiscountedUnit>> discount_columns() {
    using Cell = ui::ListColumn<DiscountedUnit>;
    // A typed code and the button share take_recipient. The flag tells them apart: the button
    // opens the list even when the code is a valid one.
    return {Cell{"Cliente", &DiscountedUnit::id_cliente, "n_8B", 10}
                .editable([this](DiscountedUnit& unit) { return take_recipient(unit, false); })
                .with_button([this](DiscountedUnit& unit) { return take_recipient(unit, true); }),
            {"Destinatario", &DiscountedUnit::razon_social, "s100", 34},
            Cell{"Precio sin IVA", &DiscountedUnit::precio, "n17.4", 14}.editable()};
  }

  // A code that no customer has opens the list too.
  bool take_recipient(DiscountedUnit& unit, bool from_list) {
    auto customer = context.sql.find_or_blank<Clientes>(unit.id_cliente);
    // Leaving the list without a choice returns false before the unit is touched. A code that is
    // found, when typed, goes straight through without the list.
    if ((from_list || customer.id_cliente == 0) && !clientes_elegir(context, customer)) return false;
    unit.id_cliente = customer.id_cliente;
    unit.razon_social = customer.razon_social;
    return true;
  }

  void take_product(Productos product) override {
    // If the product cannot be priced, the description and product_ stay as they were.
    if (!price_product(product)) return;
    // Replaces whatever description was there, typed or not. It is copied before the product is
    // moved away on the next line.
    line_.descripcion_producto = product.descripcion_detallada;
    product_ = std::move(product);
    // Comes after product_ is set, because calcular_item reads it.
    calculate();
  }

  // A line whose figures are left alone keeps its amounts, which may have come from a typed total.
  void calculate() {
    // For example, a quantity of 2 typed over a 2 changes nothing and returns here, while a 3 goes
    // on to the calculation.
    if (pricing_of(line_) == pricing_of(calculated_)) return;
    calcular_item(line_, product_, cbt_, rules_);
    // Copied after the calculation, so the next comparison starts from the line as calcular_item
    // left it.
    calculated_ = line_;
  }

  // The refusals come first, before the line is touched, and name the entry at fault. A discount
  // of exactly 100 passes; 100.01 does not.
  bool take_completed() override {
    if (lacks_packages()) return refuse(packages_entry, "Este producto se cobra por bultos: debe ingresarlos.");
    if (line_.bonif > 100) return refuse("?CBTI:BONIF", "La bonificación no puede superar el 100 %.");
    // A description that was emptied falls back on the product's own.
    if (line_.descripcion_producto.empty()) line_.descripcion_producto = product_.descripcion_detallada;
    if (line_.id_producto_acomp.empty()) line_.precio_acomp = 0;
    // Catches a figure that changed without its entry being accepted. If none did, it returns at
    // once and the amounts stay.
    calculate();
    return true;
  }

  // The line as of the last calculation, kept only for comparing with line_.
  CbtesItems calculated_;
  LineRules rules_;
  ItemOffers offers_;
  Productos accompanying_;
  std::vector<DiscountedUnit> discounts_;
  // Declared after discounts_, which it is bound to, since members are built in the order of their
  // declaration.
  Grid<DiscountedUnit> discount_grid_{context, discounts_, discount_columns()};
};

std::optional<EnteredItem> enter_item(Context& context, Request request, const Cbtes& cbt, const CbtesItems& line,
                                      LineRules rules, ItemOffers offers = {}) {
  // Has to be set before the form is built: the constructor chooses the window's title by it.
  context.request = request;
  ItemForm form(context, cbt, line, rules, offers);
  // Any other answer discards the edited copy; the caller's line was not touched.
  if (form.run() != RequestCompleted) return std::nullopt;
  return form.entered();
}

}  // namespace

std::optional<EnteredItem> facturas_items_ficha(Context& context, const Cbtes& cbt, LineRules rules,
                                                ItemOffers offers) {
  // A new line starts blank, so the first product or figure entered differs from calculated_ and
  // triggers the calculation.
  return enter_item(context, InsertRecord, cbt, {}, rules, offers);
}

std::optional<EnteredItem> facturas_items_ficha(Context& context, const Cbtes& cbt, const CbtesItems& line,
                                                LineRules rules) {
  // No offers are passed, as the group that depends on them is hidden on an existing line.
  return enter_item(context, ChangeRecord, cbt, line, rules);
}

}  // namespace zelvor::suite
