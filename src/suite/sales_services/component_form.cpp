/*
 * Runs the form for one component row of an order's line. A new row is primed with the line's key
 * and the formula, and its component is entered with a lookup; on an existing row the component is
 * only displayed. The descriptions beside the codes are kept apart from the record: the parent's
 * is read once in init, the component's again in after_event. validate holds back a row without a
 * component.
 */
#include "suite/sales_services/component_form.h"

#include "suite/framework/record_form.h"
#include "suite/lookups/products.h"
#include "tables/productos.h"

namespace zelvor::suite {
namespace {

class ComponentForm : public RecordForm<CbtesItemsComp> {
 public:
  ComponentForm(Context& ctx, CbtesItemsComp& stored, const CbtesItems& line, std::string_view id_formula)
      : RecordForm(ctx, stored, "Cbtes_Items_Comp:Ficha", "Componente del Item"),
        line_(line),
        id_formula_(id_formula) {}

 private:
  // Replaces the whole record. The fields not named here go back to their defaults, so the
  // component's code starts empty and validate insists on one.
  void prime_fields() override {
    record = {.id_trans = line_.id_trans,
              .item = line_.item,
              .id_producto_padre = line_.id_producto,
              .id_formula = id_formula_};
  }

  ui::Layout layout() override {
    // The component is part of the row's key: another one is another row.
    const bool new_row = request == InsertRecord;
    // The parent and the formula are displays, since they come from the line and not from the
    // user. When viewing, OK is hidden and the other button reads "Cerrar".
    return Column{
        Form{Row{Display{"?CBTIC:ID_PRODUCTO_PADRE", "Producto:", record.id_producto_padre},
                 Display{"?PRO2:DESCRIPCION_RESUMIDA", "", parent_.descripcion_resumida}.width(36).stretch()},
             Display{"?CBTIC:ID_FORMULA", "Fórmula:", record.id_formula},
             new_row ? lookup(Entry{"?CBTIC:ID_PRODUCTO", "Sub-Producto:", record.id_producto}.required().upper_case(),
                              "?CALLLOOKUP", from(component_, pick_component),
                              Display{"?PRO:DESCRIPCION_RESUMIDA", "", component_.descripcion_resumida}.width(36))
                     : Row{Display{"?CBTIC:ID_PRODUCTO", "Sub-Producto:", record.id_producto},
                           Display{"?PRO:DESCRIPCION_RESUMIDA", "", component_.descripcion_resumida}.width(36)},
             Entry{"?CBTIC:CANTIDAD", "Cantidad:", record.cantidad, "n-16.4"},
             Entry{"?CBTIC:CANTIDAD_ALFA", "Cantidad Alfa:", record.cantidad_alfa}.width(40),
             Memo{"?CBTIC:OBSERVACION", "Observación:", record.observacion}.lines(5)},
        Buttons{ok_button("?OK", "&Aceptar").hide(is_viewing()),
                cancel_button("?CANCEL", is_viewing() ? "Cerrar" : "&Cancelar")}};
  }

  static bool pick_component(Context& context, Productos& pro) { return productos_elegir(context, pro); }

  bool init() override {
    window.status = request == InsertRecord ? "Agregando un Registro"
                    : is_viewing()          ? "View Record"
                                            : "Cambiando un Registro";
    // The parent cannot be changed in this form, so one read is enough. It needs
    // record.id_producto_padre to be filled by now.
    parent_ = context.sql.find_or_blank<Productos>(record.id_producto_padre);
    return RecordForm::init();
  }

  // Looks the component up by the code now in the record, so its description follows the code
  // whether it was typed or picked from the list. A code that no product has leaves the
  // description blank.
  void after_event() override { component_ = context.sql.find_or_blank<Productos>(record.id_producto); }

  bool validate() override {
    if (!record.id_producto.empty()) return true;
    context.screen.message("Debe ingresar el Sub-Producto.", "Atención", Icon::warning);
    window.select("?CBTIC:ID_PRODUCTO");
    return false;
  }

  // Copies, so the form depends neither on the caller's line nor on the text behind the
  // string_view while it runs.
  CbtesItems line_;
  std::string id_formula_;
  Productos parent_;
  Productos component_;
};

}  // namespace

Response cbtes_items_comp_ficha(Context& context, CbtesItemsComp& comp, const CbtesItems& line,
                                std::string_view id_formula) {
  return ComponentForm(context, comp, line, id_formula).run();
}

}  // namespace zelvor::suite
