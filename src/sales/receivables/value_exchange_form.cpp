/*
 * Runs the window for a receipt that exchanges values: prime settles the request and fills the
 * receipt, init limits what can be edited, and take_completed checks, saves and prints. Fields,
 * grids and totals all work on the one receipt_, so a change in a tab is seen by the others. The
 * entry is derived from the values and concepts on demand, or at saving when the parameter asks
 * for it and there is none. Totals kept in the voucher go stale as lines change, so
 * calcular_totales runs before they are used.
 */
#include "sales/receivables/value_exchange_form.h"

#include "runtime/concat.h"
#include "runtime/picture.h"
#include "sales/frame/procedure_window.h"
#include "sales/frame/refusal.h"
#include "sales/receivables/receipt_cash_period.h"
#include "sales/receivables/value_exchange_grids.h"
#include "sales/receivables/value_exchange_save.h"
#include "sales/voucher_forms/after_commit.h"
#include "sales/voucher_forms/voucher_opening.h"
#include "sales/voucher_rules/transitions.h"
#include "suite/data/currencies.h"
#include "suite/data/not_installed.h"
#include "suite/data/numbering.h"
#include "suite/data/voucher_words.h"
#include "suite/framework/view_only.h"
#include "suite/lookups/treasury.h"
#include "suite/lookups/vouchers.h"
#include "suite/sales_reports/receipt_print.h"
#include "suite/treasury/descriptions.h"
#include "suite/treasury/value_columns.h"
#include "suite/treasury/value_form.h"
#include "tables/cbtes_estados.h"
#include "tables/cbtes_tipos.h"
#include "tables/valores_monedas.h"

namespace zelvor::sales {
namespace {

// One window serves three requests: a new receipt is typed in full, a stored one under
// ChangeRecord opens only its entry for correction, and any other accepted request only shows it.
class ValueExchangeForm : public ProcedureWindow {
 public:
  explicit ValueExchangeForm(Context& ctx)
      : ProcedureWindow(ctx, "Recibos:Valores:Canje", "Ficha de Recibo por Canje de Valores",
                        {.takes_handed_request = true}) {
    // The base class is constructed before this body runs, so the request is cleared only after
    // the base has had its chance to take it.
    ctx.handover.accion = NoRequest;
    cancel_action = CancelAction::confirm_leaving;
  }

 private:
  bool prime() override {
    if (!obey_view_only(*this)) return false;
    // The menus open it for a new receipt.
    if (request == NoRequest) request = InsertRecord;
    if (request == DeleteRecord) {
      return beep_and_refuse(context, "Un comprobante no se puede borrar: debe anularlo.", "Atención");
    }
    // Whatever is neither an insert nor a change by now is treated as a view, so an unexpected
    // request cannot open a stored receipt for editing.
    if (request != InsertRecord && request != ChangeRecord) request = ViewRecord;
    return request == InsertRecord ? prime_new() : load_stored();
  }

  bool prime_new() {
    // Provisional: after saving, the id to use is the one in the receipt that the save returns, as
    // print does.
    cbt_.id_trans = provisional_transaction_id(context);
    cbt_.id_tipo_cbte = context.param_text("Cbte_Recibo");
    if (const auto type = context.sql.find<CbtesTipos>(cbt_.id_tipo_cbte)) {
      cbt_.id_sucursal = type->id_sucursal;
    } else {
      // The missing type does not stop the window, because init goes on to ask for a type anyway.
      context.screen.message("Error al intentar leer el tipo de cbte");
    }
    // Kept beside the voucher's number: it tells whether the clerk may type the number, and the
    // save receives the number first proposed to set against the final one.
    proposed_ = cbtes_tipos_traer_tipo_num(context, cbt_.id_tipo_cbte);
    cbt_.comprobante_nro = proposed_.number;
    transitions::open_for_typing(cbt_);
    cbt_.fecha_d = today();
    cbt_.id_moneda = national_currency(context);
    cbt_.cotizacion = 1;
    // Only the first letter counts, and the options know T, H and blank.
    impresion_ = context.param_text("Cajas_Tam_Ticket").substr(0, 1);
    // Comes last because it may ask the user for a register; giving none makes prime answer false.
    return take_receipt_cash_period(context, receipt_.id_periodo_caja);
  }

  // A stored receipt keeps its own currency, rate and cash period.
  bool load_stored() {
    std::optional<ValueExchange> stored = load_value_exchange(context.sql, context.handover.id_trans);
    if (!stored) return beep_and_refuse(context, "Error al leer el comprobante.", "Atención");
    // cbt_ is a reference into receipt_, so assigning the whole receipt also refreshes every field
    // bound to cbt_.
    receipt_ = std::move(*stored);
    // The untouched copy that has_changes compares with. It must be taken before anything edits
    // receipt_.
    loaded_ = receipt_;
    print_ = 0;
    // Viewing skips the period check, so a receipt of a closed period can still be looked at.
    return request != ChangeRecord || may_change_in_period(context, cbt_, {.by_voucher_date = false});
  }

  ui::Layout layout() override {
    return Column{
        Row{identity(), money()},
        Sheet{"?SHEET", concepts_tab(), values_tab(), entry_tab()},
        Row{Options{"?LOC:IMPRESION",
                    "Impresión de Control de Caja",
                    impresion_,
                    {{"&Ticket", "T"}, {"&Hoja", "H"}, {"&No Imprimir", ""}}}
                .columns(3),
            Check{"?LOC:IMPRIMIR", "&Imprimir Recibo", print_}
                .key(keys::f(8))
                .tip("Presione F8 para Activar / Desactivar la Impresión."),
            Buttons{ok_button("?OK", "&Aceptar").key(keys::f(10)).hide(is_viewing()),
                    cancel_button("?CANCEL", is_viewing() ? "Cerrar" : "&Cancelar")}
                .stretch()},
    };
  }

  ui::Control identity() {
    return Form{
        Display{"?CBT:ID_TRANS", "Código:", cbt_.id_trans, "n_14"}.tip("Nro de Movimiento"),
        Row{Display{"?CBT:ID_TIPO_CBTE", "Tipo:", cbt_.id_tipo_cbte}.width(5),
            Button{"?ELEGIRTIPOCBTE", "...", [this] { choose_type(); }}.tip("Elegir el tipo de comprobante"),
            Display{"?CBTT:DESCRIPCION", "", [this] { return Value(type_of().descripcion); }}.stretch()},
        Display{"?CBTEST:DESCRIPCION", "Estado:",
                [this] { return Value(context.sql.find_or_blank<CbtesEstados>(cbt_.id_estado_cbte).descripcion); }},
        Entry{"?CBT:DESTINATARIO", "Detalle:", cbt_.destinatario}.width(40),
    };
  }

  ui::Control money() {
    return Form{
        date_field(Entry{"?CBT:FECHA_D", "Fecha:", cbt_.fecha_d}.required().on_accepted([this] {
          // The period follows the date only while it is empty. Once filled, a later change of the
          // date leaves it alone.
          if (cbt_.periodo_d.empty()) cbt_.periodo_d = cbt_.fecha_d;
        }),
                   "?CALENDARIO"),
        Row{Display{"?CBT:ID_SUCURSAL", "Nº:", cbt_.id_sucursal, "n04"}, Label{"-"},
            Entry{"?CBT:COMPROBANTE_NRO", "", cbt_.comprobante_nro, "n08"}.enabled_when(
                [this] { return proposed_.numbering().number_is_typed(); })},
        Row{Display{"?LOC:CAJADESCRIP",
                    "Caja:", [this] { return Value(cajas_descrip(context.sql, receipt_.id_periodo_caja)); }}
                .width(24),
            Button{"?ELEGIRCAJA", "...", [this] { choose_cash_register(); }}.tip("Elegir la caja").enabled_when([this] {
              return context.param_on("OP_Pedir_Caja");
            })},
        lookup(Entry{"?CBT:ID_MONEDA", "Moneda:", cbt_.id_moneda}.width(4).required(), "?CALLLOOKUP",
               from(vmon_, valores_monedas_elegir), Display{"?VMON:DESCRIPCION", "", vmon_.descripcion}.width(16)),
        Entry{"?CBT:COTIZACION", "Cotizacion:", cbt_.cotizacion, "n10.4"}.required(),
    };
  }

  ui::Control concepts_tab() {
    const auto total = [this] { return Value(receipt_.total_conceptos()); };
    return Tab{"&Observación y Conceptos", Form{Memo{"?CBT:OBSERVACION", "Observación:", cbt_.observacion}},
               concepts_.control("?CHILDLIST:5"),
               Row{concepts_.insert_button("?INSERT:5", "Agrega&r"), concepts_.delete_button("?DELETE:5", "&Borrar"),
                   Stretch{}, Display{"?LOC:TOTAL_CONCEPTOS", "Total Conceptos:", total, "n-14.2"}.emphasized()}};
  }

  ui::Control values_tab() {
    values_.add_to_menu("?AGREGARVALORES", keys::insert);
    values_.add_to_menu("?BORRARVAL", keys::del);
    // Worked out from receipt_ on each call, so it needs no refresh when values are added or
    // removed.
    const auto total = [this] { return Value(receipt_.total_forma_pago()); };
    return Tab{"&Valores", values_.control("?LISTVALORES"),
               Row{Button{"?AGREGARVALORES", "Agrega&r", [this] { add_value(); }}.icon(Icon::add),
                   Button{"?BORRARVAL", "&Borrar",
                          [this] { receipt_.values.erase(receipt_.values.begin() + values_.index()); }}
                       .icon(Icon::remove)
                       .enabled_when([this] { return values_.has_selection(); }),
                   Stretch{}, Display{"?LOC:TOTAL_FORMA_PAGO", "Total Valores:", total, "n-14.2"}.emphasized()}};
  }

  ui::Control entry_tab() {
    return Tab{"A&siento",
               Row{Button{"?GENAUTO", "Generación Au&tomática del Asiento", [this] { generate_entry(); }}
                       .icon(Icon::calculate)
                       .key(keys::f(6))
                       .tip("Presione F6 para generar automaticamente el asiento."),
                   Stretch{}},
               entry_.layout()}
        .named("?TABASIENTO");
  }

  bool init() override {
    if (request == InsertRecord) {
      // Posted, not called, because choose_type moves the focus and may close the window, which
      // has to wait until init is done.
      window.post([this] { choose_type(); });
      return true;
    }
    if (request == ViewRecord) {
      make_read_only();
      return true;
    }
    // Only the entry of a stored receipt can be corrected.
    make_read_only({"?OK", "?GENAUTO", "?INSERT:4", "?CHANGE:4", "?DELETE:4"});
    // make_read_only spares the entry's buttons by name; the grid itself still has to be told that
    // it may be edited.
    entry_.allow_editing();
    // The caller asked to see the entry, so its tab is brought to the front. This applies to a
    // change, as a view has returned above.
    if (evento_ == e_Rec_Ver_Asiento) window.select("?TABASIENTO");
    return true;
  }

  // The event is cleared when the window ends, so that the next window does not find it. evento_
  // holds the copy made at construction.
  void kill() override { context.handover.evento = e_Ninguno; }

  CbtesTipos type_of() { return context.sql.find_or_blank<CbtesTipos>(cbt_.id_tipo_cbte); }

  // A receipt's type is chosen once, as the window opens; not choosing one gives up the receipt.
  void choose_type() {
    // Starts from the current type, so the lookup can open on the one that the parameter proposed.
    CbtesTipos chosen{.id_tipo_cbte = cbt_.id_tipo_cbte};
    if (!cbtes_tipos_elegirconfiltro(context, chosen, suite::of_receipt_class())) {
      close(RequestCancelled);
      return;
    }
    // The type goes into the voucher first, since type_of reads it from there and the branch,
    // currency and number are then taken for it.
    cbt_.id_tipo_cbte = chosen.id_tipo_cbte;
    const CbtesTipos type = type_of();
    window["?ELEGIRTIPOCBTE"].enabled_when([] { return false; });
    take_type_branch(context, type, cbt_, TypeProposalOptions::of_value_exchange());
    cbte_cargar_moneda(context, cbt_);
    proposed_ = take_type_number(context, chosen, cbt_.comprobante_nro, TypeProposalOptions::of_value_exchange());
    // A number given by a counter needs no typing, so the focus goes to the detail; otherwise it
    // goes to the number.
    window.select(proposed_.numbering().is_by_counter() ? "?CBT:DESTINATARIO" : "?CBT:COMPROBANTE_NRO");
  }

  void choose_cash_register() {
    CajasPeriodos period{.id_periodo_caja = receipt_.id_periodo_caja};
    // Backing out of the lookup leaves the receipt's period as it was. The chosen one is read from
    // the working context, not from period.
    if (cajas_periodos_elegirabierta(context, period)) receipt_.id_periodo_caja = context.glo.id_periodo_caja.get();
  }

  // What the values still lack to cover the concepts.
  void add_value() {
    // Needed first, as the proposal reads imp_gravado. With 1000 there and values worth 600, 400
    // is proposed; values that exceed it give a negative proposal.
    calcular_totales(receipt_);
    const ValueProposal proposal{.id_periodo_caja = receipt_.id_periodo_caja,
                                 .importe = cbt_.imp_gravado - receipt_.total_forma_pago(),
                                 .pays_a_sale = false};
    if (valores_ficha(context, receipt_.values, proposal)) values_.go_to_last();
  }

  void generate_entry() {
    calcular_totales(receipt_);
    // Equal totals pass, and values may exceed the concepts. With concepts of 1000, values of
    // 999.99 are refused, and the throw leaves the present entry untouched.
    if (receipt_.total_forma_pago() < receipt_.total_conceptos()) {
      throw Error("El total en Forma de Pago debe ser mayor o igual a " + show(receipt_.total_conceptos(), "n-12.2"),
                  "Atención");
    }
    // Replaces the whole entry, lines corrected by hand included.
    receipt_.entry = armar_asiento(context.sql, receipt_);
  }

  // Totals come first, then a missing entry, so that the check sees the receipt as it will be
  // saved. Answering false leaves the receipt unsaved.
  bool take_completed() override {
    calcular_totales(receipt_);
    // An entry that already has lines is kept, even if the values changed since; the question
    // below catches a total that no longer agrees.
    if (context.param_on("Cajas_Mov_Asientos") && receipt_.entry.empty()) {
      receipt_.entry = armar_asiento(context.sql, receipt_);
    }
    check_value_exchange(context, receipt_, request);
    // Asked only when the totals differ, and only the first button goes on to save.
    if (entry_differs_from_values(receipt_) &&
        context.screen.ask("El total del asiento no corresponde con el total de la forma de pago.|Desea Continuar ?",
                           "Error", Icon::question, {"&Si", "&No"}) != 1) {
      return false;
    }
    // The lambda ends the life of closing as soon as the save returns or throws, before any
    // printing starts.
    const ValueExchange saved = [&] {
      const auto closing = closed_by_its_save();
      return save_value_exchange(context, receipt_, {.request = request, .proposed_number = proposed_.number});
    }();
    if (request == InsertRecord) print(saved);
    // From here the window holds what was stored, no longer what was typed.
    receipt_ = saved;
    return true;
  }

  // The receipt is stored by now: a failure here must not make the clerk enter it again.
  void print(const ValueExchange& saved) {
    const int id_trans = saved.cbt.id_trans;
    // Goes through after_commit because the receipt cannot be taken back at this point, and uses
    // the saved id, not the provisional one.
    if (print_ != 0) after_commit(context, id_trans, [&] { recibo_imprimir(context, id_trans); });
    if (impresion_ == "T" || impresion_ == "H") {
      not_installed(context, "Reportes de Tesorería", "Impresión de Control de Caja");
    }
  }

  bool has_changes() override {
    // A new receipt counts as changed once it has a value or a concept; a detail or date alone
    // does not. A stored one is compared whole, entry included.
    return request == InsertRecord ? !receipt_.values.empty() || !receipt_.concepts.empty() : receipt_ != loaded_;
  }

  ValueExchange receipt_;
  // Must stay declared after receipt_, which it refers to, and receipt_ must be assigned to, never
  // replaced by another object.
  Cbtes& cbt_ = receipt_.cbt;
  ValueExchange loaded_;
  const CallingEvent evento_ = context.handover.evento;
  ProposedNumber proposed_;
  Text<1> impresion_;
  // On for a new receipt; load_stored turns it off.
  int print_ = 1;
  ValoresMonedas vmon_;

  ConceptsGrid concepts_{context, receipt_};
  ReceiptEntryGrid entry_{context, receipt_};
  // Bound to the vector inside receipt_, like the two grids above to the receipt, so these members
  // too have to follow it.
  ui::QueueList<PaymentValue> values_{receipt_.values, value_columns()};
};

}  // namespace

void recibos_valores_canje(Context& context) { ValueExchangeForm(context).run(); }

}  // namespace zelvor::sales
