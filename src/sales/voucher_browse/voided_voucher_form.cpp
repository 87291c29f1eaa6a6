/*
 * Shows one voucher header and stores it as a voided number. A new one starts from provisional
 * values and opens the choice of type; the chosen type brings its branch and currency. The save
 * checks the type against the kind, then takes the definitive id, locks the counter, checks the
 * number and writes the header, in that order. The form edits the shared buffer of Cbtes directly,
 * so the caller finds the saved voucher there.
 */
#include "sales/voucher_browse/voided_voucher_form.h"

#include "sales/frame/procedure_window.h"
#include "sales/voucher_rules/save_step.h"
#include "sales/voucher_rules/transitions.h"
#include "sales/voucher_rules/voucher_rows.h"
#include "sales/voucher_rules/voucher_state.h"
#include "suite/data/currencies.h"
#include "suite/data/numbering.h"
#include "suite/framework/record_form.h"
#include "suite/lookups/vouchers.h"
#include "tables/cbtes_estados.h"

namespace zelvor::sales {
namespace {

class VoidedVoucherForm : public RecordForm<Cbtes, ProcedureWindow> {
 public:
  VoidedVoucherForm(Context& ctx, const VoidedVoucherKind& kind)
      : RecordForm(ctx, ctx.record<Cbtes>(), kind.procedure, kind.title), kind_(kind) {
    // A caller may hand the request over in handover.accion instead; one that is already set wins.
    if (request == NoRequest) request = ctx.handover.accion;
  }

 private:
  bool is_new() const { return request == InsertRecord; }

  // Refuses a request that is not an insertion, a change or a view, such as a deletion, before the
  // base class primes the record.
  bool prime() override {
    if (!is_new() && request != ChangeRecord && !is_viewing()) return false;
    return RecordForm::prime();
  }

  void prime_fields() override {
    // Only to be shown: the save takes the id.
    const int next_id = provisional_transaction_id(context);
    cbt = {.id_trans = next_id, .fecha_d = today(), .cant_cuotas = 1, .id_moneda = "PES", .cotizacion = 1};
    take_current_vat_rates(context, cbt);
  }

  ui::Layout layout() override {
    const auto pick = Button{"?ELEGIRTIPOCBTE", "", [this] { pick_type(); }}.icon(Icon::search).skip();
    return Column{Form{Row{Display{"?CBT:ID_TRANS", "Código:", cbt.id_trans, "n_14"}.tip("Nro de Movimiento"),
                           Display{"?CBTEST:DESCRIPCION", "Estado:", cbtest_.descripcion}.stretch()},
                       Row{Entry{"?CBT:ID_TIPO_CBTE", "Tipo:", cbt.id_tipo_cbte}.upper_case().on_key(
                               keys::f(4), [this] { window.press("?ELEGIRTIPOCBTE"); }),
                           ui::Control(pick).tip("Tipo de Comprobante"),
                           Display{"?CBTT:DESCRIPCION", "", cbtt_.descripcion}.width(40).stretch()},
                       date_field(Entry{"?CBT:FECHA_D", "Fecha:", cbt.fecha_d}.required(), "?CALENDARIO:3"),
                       Row{Entry{"?CBT:ID_SUCURSAL", "Nro:", cbt.id_sucursal, "n_5"},
                           Entry{"?CBT:COMPROBANTE_NRO", "  -  ", cbt.comprobante_nro, "n_14"},
                           Entry{"?CBT:CBTE_GRUPO", "  /  ", cbt.cbte_grupo, "n_14"}},
                       Entry{"?CBT:DESTINATARIO", "Descripción:", cbt.destinatario}.width(50).stretch()},
                  Sheet{"?CURRENTTAB", Tab{"&Observaciones", Memo{"?CBT:OBSERVACION", "", cbt.observacion}}},
                  Buttons{ok_button("?OK", "&Aceptar").hide(is_viewing()),
                          cancel_button("?CANCEL", is_viewing() ? "Cerrar" : "&Cancelar")}};
  }

  bool init() override {
    window.status = is_new()       ? "Agregando un Registro a Cbtes"
                    : is_viewing() ? "View Record"
                                   : "Cambiando un Registro de Cbtes";
    if (is_new()) {
      window.title = kind_.new_title;
      // Posted and not called, as pick_type() may close the window and the base class has yet to
      // run its own init().
      window.post_accepted("?ELEGIRTIPOCBTE");
    }
    return RecordForm::init();
  }

  // Reads both records again after an event, so that the descriptions follow a code typed by hand
  // as well as one picked from the list.
  void after_event() override {
    cbtt_ = context.sql.find_or_blank<CbtesTipos>(cbt.id_tipo_cbte);
    cbtest_ = context.sql.find_or_blank<CbtesEstados>(cbt.id_estado_cbte);
  }

  void pick_type() {
    // Giving up the choice closes the whole form, also when F4 opened it in the middle of an
    // entry.
    if (!cbtes_tipos_elegirconfiltro(context, cbtt_, kind_.types)) return close(RequestCancelled);
    cbt.id_tipo_cbte = cbtt_.id_tipo_cbte;
    cbt.id_sucursal = cbtt_.id_sucursal;
    cbte_cargar_moneda(context, cbt);
    window.select("?CBT:COMPROBANTE_NRO");
  }

  bool validate() override {
    // The code must exist and belong to this kind, in one query: an existing type of another kind
    // gets the same message as an unknown one.
    if (context.sql.exists<CbtesTipos>(col(&CbtesTipos::id_tipo_cbte) == cbt.id_tipo_cbte && kind_.types)) {
      return true;
    }
    context.screen.message(
        cbt.id_tipo_cbte.empty() ? "Debe elegir el tipo de Cbte." : "Error al intentar leer el tipo de Cbte.",
        "Atención", Icon::warning);
    window.select("?CBT:ID_TIPO_CBTE");
    return false;
  }

  // Works on a copy that reaches the record only at the end, so that a duplicate number or a
  // failed step leaves the form's values as the user typed them.
  void write() override {
    Cbtes saved = cbt;
    // The form has a single date entry, so both periods follow it, on a change as well.
    saved.periodo_iva_d = saved.periodo_d = saved.fecha_d;
    if (is_new()) {
      // Replaces the id that prime_fields() showed: if that was 500 and another session took 500
      // meanwhile, this voucher is stored under a later one.
      saved.id_trans =
          save_step("Error al intentar insert una nueva transaccion", [this] { return new_transaction_id(context); });
      take(transitions::void_voucher, saved, Est_Cbte_Anulado);
      saved.flag_anulado = 1;
    }
    // Locked before the number is looked up; the other way round, another session could take the
    // number between the check and the insert.
    lock_counter(context, saved.id_tipo_cbte);
    if (is_number_taken(context, saved, saved.comprobante_nro)) {
      throw Error("Comprobante Duplicado.|Verifíquelo por favor.", "Atención");
    }
    is_new() ? insert_header(context.sql, saved) : update_header(context.sql, saved);
    cbt = saved;
  }

  // A reference, so the kind must outlive the form; voided_voucher_form() runs the form to its end
  // within the call.
  const VoidedVoucherKind& kind_;
  Cbtes& cbt = record;
  CbtesTipos cbtt_;
  CbtesEstados cbtest_;
};

}  // namespace

void voided_voucher_form(Context& context, const VoidedVoucherKind& kind) { VoidedVoucherForm(context, kind).run(); }

}  // namespace zelvor::sales
