/*
 * Edits the observation of one instalment: the row is copied into the thread's buffer, a form runs
 * over that buffer, and saving updates the one column by key and reads the row again.
 */
#include "sales/receivables/entry_observation.h"

#include "sales/frame/procedure_window.h"
#include "suite/framework/record_form.h"
#include "tables/clientes_ctacte.h"

namespace zelvor::sales {
namespace {

class EntryObservation : public RecordForm<ClientesCtacte, ProcedureWindow> {
 public:
  EntryObservation(Context& ctx, ClientesCtacte& entry)
      : RecordForm(ctx, entry, "Clientes_CtaCte:CambiarObs", "Observación de la Cuenta Corriente de Clientes") {
    request = ChangeRecord;
  }

 private:
  ui::Layout layout() override {
    return Column{Form{Memo{"?CLICTA:OBSERVACION", "Observación:", record.observacion}.lines(4).width(60)},
                  Buttons{ok_button("?OK", "Aceptar"), cancel_button("?CANCEL", "Cancelar")}};
  }

  bool init() override {
    window.status = "Cambiando un Registro";
    return RecordForm::init();
  }

  // Receipts and applications change the rest of the row meanwhile: only the observation is the clerk's.
  void write() override {
    const int changed =
        context.sql.execute("update clientes_ctacte set observacion = ? where id_trans = ? and nro_cuota = ?",
                            record.observacion, record.id_trans, record.nro_cuota);
    // A count of 0 is taken to mean that the row has gone since it was read, so the save fails
    // instead of passing for done.
    if (changed == 0) throw Error("Error al leer la cta. cte.", "Error");
    // Brings in what others stored in the row meanwhile, such as a new balance; the copy read
    // before the window opened may be old.
    record = context.sql.find_or_blank<ClientesCtacte>(record.id_trans, record.nro_cuota);
  }
};

}  // namespace

void clientes_ctacte_cambiarobs(Context& context, int id_trans, int nro_cuota) {
  context.request = NoRequest;
  const std::optional<ClientesCtacte> entry = context.sql.find<ClientesCtacte>(id_trans, nro_cuota);
  if (!entry) {
    context.screen.message("Error al leer la cta. cte.", "Error", Icon::stop);
    context.response = RequestCancelled;
    return;
  }
  // Touched only once the row is found, so a failed call leaves the buffer as it was.
  ClientesCtacte& buffer = context.record<ClientesCtacte>();
  buffer = *entry;
  EntryObservation(context, buffer).run();
}

}  // namespace zelvor::sales
