/*
 * Enters or changes one line of a quote and hands it back without storing it. Both public
 * functions go through enter, which sets the request, runs a QuoteItemForm over its own copy of
 * the line and returns line and product when the form completes. Choosing a product fills in the
 * price and perhaps the description, and calculate then derives the amounts from the net price.
 * The caller's text is read when the form opens and written when it is accepted, so it passes from
 * one line to the next.
 */
#include "suite/sales_services/quote_item_form.h"

#include "runtime/concat.h"
#include "runtime/percentages.h"
#include "suite/data/item_amounts.h"
#include "suite/data/products.h"
#include "suite/lookups/products.h"
#include "suite/sales_services/product_line_form.h"
#include "tables/clientes.h"

namespace zelvor::suite {
namespace {

class QuoteItemForm : public ProductLineForm {
 public:
  QuoteItemForm(Context& ctx, const Cbtes& cbt, const CbtesItems& line, std::string& text)
      : ProductLineForm(ctx, "Presupuestos_Items:Ficha",
                        ctx.request == InsertRecord ? "Agregar Item al Presupuesto" : "Cambiar Item del Presupuesto",
                        cbt, line),
        text_(text) {
    // A quote offers goods: it gives none back.
    quantity_sign = 1;
  }

  QuoteItem entered() const { return {line_, product_}; }

 private:
  bool prime() override {
    start_line();
    // The description starts from the caller's text, also when a line is being changed:
    // line_.descripcion_producto is not read here.
    description_ = left(text_, 250);
    return true;
  }

  ui::Layout layout() override {
    const auto figure = [this](std::string_view name, std::string label, Variable variable, Picture picture) {
      return Entry{std::string(name), std::move(label), variable, std::move(picture)}.on_accepted(
          [this] { calculate(); });
    };
    return Column{
        Form{code_field(
                 Row{Display{"?PRO:DESCRIPCION_DETALLADA", "", product_.descripcion_detallada}.width(40), Stretch{}}),
             Entry{"?LOC:TEXTO", "&Descripción:", description_}.width(60).stretch().tip(
                 "Un texto propio del item anterior se propone para el siguiente")},
        Row{Group{"Precio", Form{quantity_field(figure(quantity_entry, "&Cantidad:", line_.cantidad, "n-17.4")),
                                 figure(packages_entry, "B&ultos:", line_.bultos, "n17.4B"),
                                 figure("?CBTI:PRECIO_GRAV", "Precio sin &IVA:", line_.precio_grav, "n-17.5"),
                                 figure("?CBTI:PORC_IVA", "% I&VA:", line_.porc_iva, "n-9.2"),
                                 Entry{"?CBTI:IMP_EXENTO", "Importe &Exento:", line_.imp_exento, "n-17.2"},
                                 Entry{"?CBTI:ID_COSTO", "Nro. C&osto:", line_.id_costo, "n_8B"}}},
            Group{concat("Importes en ", cbt_.id_moneda.empty() ? "moneda nacional" : cbt_.id_moneda.str()),
                  Form{Display{"?CBTI:IMP_GRAVADO", "Neto:", line_.imp_gravado, "n-17.2"},
                       Display{"?CBTI:IMP_IVA", "IVA:", line_.imp_iva, "n-17.2"},
                       Display{"?CBTI:IMP_FINAL", "Total:", line_.imp_final, "n-17.2"}.emphasized()},
                  Stretch{}}},
        Form{Entry{"?CBTI:FECHA_QA_D", "&Fecha:", line_.fecha_qa_d},
             Entry{"?CBTI:FECHA_VENC_D", "Ve&ncimiento:", line_.fecha_venc_d},
             Entry{"?CBTI:ANALISIS", "&Análisis:", line_.analisis}.width(20)}
            .columns(3),
        Memo{"?CBTI:OBSERVACION", "Ob&servación:", line_.observacion}.lines(3), Buttons{ok_button(), cancel_button()}};
  }

  void take_product(Productos product) override {
    // Choosing the product that the line already has changes nothing, so an edited price or
    // wording stays.
    if (!price_product(product)) return;
    // The discount goes into the net price: 200 less 10 per cent gives 180.
    line_.precio_grav = less_percent(line_.precio, line_.bonif);
    // The name is read before product is moved away, and product_ must be set before calculate,
    // which uses it to count the priced units.
    if (names_no_wording()) description_ = trim(product.descripcion_detallada.str());
    product_ = std::move(product);
    calculate();
  }

  // A wording of the clerk's own carries over to the next line; a product's name gives way to the next product's.
  bool names_no_wording() const {
    // The name of any product counts, not just this line's, so a name left by the previous line is
    // replaced too.
    const std::string text = trim(description_);
    return text.empty() || context.sql.exists<Productos>(col(&Productos::descripcion_detallada) == text);
  }

  void calculate() { set_net_amount(line_, Decimal(line_.precio_grav) * priced_units(line_, product_)); }

  bool take_completed() override {
    if (is_priced_by_packages(product_) && line_.bultos.is_zero()) {
      return refuse(packages_entry, "Este producto se cobra por bultos: debe ingresarlos.");
    }
    if (trim(description_).empty()) description_ = trim(product_.descripcion_detallada.str());
    calculate();
    // The caller gets the whole text while the line keeps 100 characters: of a text of 180, the
    // next line is offered all 180.
    text_ = description_;
    line_.descripcion_producto = left(description_, 100);
    return true;
  }

  // Refers to the caller's string, which must outlive the form.
  std::string& text_;
  std::string description_;
};

std::optional<QuoteItem> enter(Context& context, Request request, const Cbtes& cbt, const CbtesItems& line,
                               std::string& text) {
  // The form's title depends on the request, so it has to be set before the form is built.
  context.request = request;
  QuoteItemForm form(context, cbt, line, text);
  if (form.run() != RequestCompleted) return std::nullopt;
  return form.entered();
}

}  // namespace

std::optional<QuoteItem> presupuestos_items_ficha(Context& context, const Cbtes& cbt, std::string& text) {
  return enter(context, InsertRecord, cbt, {}, text);
}

std::optional<QuoteItem> presupuestos_items_ficha(Context& context, const Cbtes& cbt, const CbtesItems& line,
                                                  std::string& text) {
  return enter(context, ChangeRecord, cbt, line, text);
}

}  // namespace zelvor::suite
