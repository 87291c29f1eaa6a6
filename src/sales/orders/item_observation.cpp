/*
 * Shows one order line's dates and observation in a form and, when the clerk accepts a change,
 * writes just those fields. The form works on the caller's line, or on the context's record when
 * it is opened through the catalogue.
 */
#include "sales/orders/item_observation.h"

#include "sales/frame/procedure_window.h"
#include "suite/framework/record_form.h"

namespace zelvor::sales {
namespace {

class ItemObservation : public RecordForm<CbtesItems, ProcedureWindow> {
 public:
  ItemObservation(Context& ctx, CbtesItems& line)
      : RecordForm(ctx, line, "Cbtes_Items_Observa:Ficha", "Observación Item Pedido") {
    // A request left as insert or delete becomes a change, so the form has two modes, viewing and
    // changing.
    if (request != ViewRecord) request = ChangeRecord;
  }

 private:
  ui::Layout layout() override {
    return Column{
        Form{date_field(Entry{"?CBTI:FECHA_QA_D", "Fecha Inicio:", record.fecha_qa_d}, "?CALENDARIO"),
             date_field(Entry{"?CBTI:FECHA_VENC_D", "Fecha Finalización:", record.fecha_venc_d}, "?CALENDARIO:2"),
             date_field(Entry{"?CBTI:FECHA_CADUCIDAD_D", "Fecha Caducidad:", record.fecha_caducidad}, "?CALENDARIO:3"),
             Memo{"?CBTI:OBSERVACION", "Observación Item Pedido:", record.observacion}.lines(8).width(60)},
        Buttons{ok_button("?OK", "Aceptar").hide(is_viewing()),
                cancel_button("?CANCEL", is_viewing() ? "Cerrar" : "Cancelar")}};
  }

  bool init() override {
    window.status = is_viewing() ? "View Record" : "Cambiando un Registro";
    // Stored only if the clerk accepts.
    if (record.fecha_qa_d.empty() && !is_viewing()) record.fecha_qa_d = today();
    return RecordForm::init();
  }

  // The rest of the line may have changed since the list read it.
  void write() override {
    // Names its four columns instead of storing the whole record, which would put back old values
    // in the others. The line is found by id_trans and item together.
    const int changed = context.sql.execute(
        "update cbtes_items set fecha_qa = ?, fecha_venc = ?, fecha_caducidad = ?, observacion = ? "
        "where id_trans = ? and item = ?",
        record.fecha_qa_d, record.fecha_venc_d, record.fecha_caducidad, record.observacion, record.id_trans,
        record.item);
    // No row matched, so the line was deleted while the form was open; the error tells the clerk
    // that nothing was stored.
    if (changed == 0) throw Error("El item del pedido ya no existe.", "Error");
  }
};

}  // namespace

Response cbtes_items_observa_ficha(Context& context, CbtesItems& line) { return ItemObservation(context, line).run(); }

void cbtes_items_observa_ficha_on_buffer(Context& context) {
  cbtes_items_observa_ficha(context, context.record<CbtesItems>());
}

}  // namespace zelvor::sales
