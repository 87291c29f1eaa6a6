/*
 * Assembles the invoice window from parts that share one InvoiceState and runs it from opening to
 * close. prime and init ready the parts and take a copy of the voucher, after_event lets the parts
 * follow what was typed, take_completed checks and stores, and kill leaves the outcome in the
 * Context. The functions at the end are the ways in: they hand over the request, the voucher's
 * number and the calling event through the Context, then run the form.
 */
#include "sales/invoice_form/invoice_form.h"

#include <utility>

#include "runtime/concat.h"
#include "sales/invoice_form/after_save.h"
#include "sales/invoice_form/invoice_amounts.h"
#include "sales/invoice_form/invoice_association.h"
#include "sales/invoice_form/invoice_checks.h"
#include "sales/invoice_form/invoice_opening.h"
#include "sales/invoice_form/invoice_repairs.h"
#include "sales/invoice_form/invoice_type.h"
#include "sales/voucher_forms/after_commit.h"
#include "sales/voucher_forms/company_notes.h"
#include "sales/voucher_forms/delivery_tab.h"
#include "sales/voucher_forms/entry_grid.h"
#include "sales/voucher_forms/sellers_grid.h"
#include "sales/voucher_forms/unsaved_changes.h"
#include "sales/voucher_forms/voucher_ending.h"
#include "sales/voucher_forms/voucher_footer.h"
#include "sales/voucher_rules/accounting_entry.h"
#include "sales/voucher_rules/save_invoice.h"
#include "suite/data/numbering.h"
#include "suite/framework/field_history.h"
#include "suite/framework/view_only.h"

namespace zelvor::sales {
namespace {

// Puts the parts of the form together, and has the buttons that end it.
class InvoiceForm : public ProcedureWindow {
 public:
  explicit InvoiceForm(Context& ctx)
      : ProcedureWindow(ctx, "Facturas:Ficha", "Ficha de Factura",
                        {.keyboard_navigation = true, .takes_handed_request = true}) {}

 private:
  ui::Layout layout() override {
    // Opening the instalments tab fills the due date, ahead of the same call that the checks make
    // on saving.
    const auto fill_due_date = [this] { state_.fill_due_date(); };
    return Column{
        customer_.layout(),
        Sheet{"?SHEET", header_.tab(), items_.tab().on_selected([this] { window.select("?ITEMS"); }),
              Tab{"&3) Cuotas", instalments_.layout()}.named("?TABCUOTAS").on_selected(fill_due_date), amounts_.tab(),
              Tab{"&5) Asiento", entry_.layout([this] { ending_.generar_asiento(); })}.named("?GASIENTO"),
              payment_.tab("&6) Forma de Pago"), observations(), delivery_.tab("?TABENTREGA"),
              Tab{"&9) Vendedores", sellers_.layout()}.named("?TABVENDEDORES"), repairs_.tab(), association_.tab()},
        footer(),
    };
  }

  ui::Control observations() {
    return Tab{
        "&7) Observaciones", Memo{"?CBT:OBSERVACION", "", cbt_.observacion},
        Buttons{Button{"?CAGAR_OBSERVA", "Cargar O&bservación del Cliente", [this] { customer_.cargar_observa(); }}},
        Form{note_entry(context, 1, cbt_.nota_part1).stretch(), note_entry(context, 2, cbt_.nota_part2).stretch()}}
        .named("?TABOBSERVACIONES");
  }

  ui::Layout footer() {
    return voucher_footer(
        *this, cbt_, state_.imprimir, [this] { return voucher_.is_cash() && !is_viewing(); }, ending_.footer_actions());
  }

  // The opening is not primed when the view-only rule answers false.
  bool prime() override { return obey_view_only(*this) && opening_.prime(); }

  bool init() override {
    if (is_viewing()) make_read_only({"?IRDETALLE", "?VISTAPREVIAITEMS"});
    window.status = is_viewing()            ? "View Record"
                    : state_.is_inserting() ? "Agregando un Registro a Cbtes"
                                            : "Cambiando un Registro de Cbtes";
    add_history_key(*this);
    window.on_key(keys::f(5), [this] { window.select("?ITEMS"); });
    window.on_key(keys::f(9), [this] { confirm_quickly(); });
    if (state_.options.saves_once_paid) {
      // The save is posted to the window instead of being run inside the payment's own callback.
      payment_.on_value_entered = [this] { window.post([this] { accept(); }); };
    }

    type_.init();
    header_.init();
    association_.init();
    items_.init();
    // When the opening is refused, opened_ stays empty, which has_changes and kill take to mean
    // that the form never opened.
    if (!opening_.start()) return false;
    // The parts must follow the voucher once before it is copied into opened_. Otherwise what they
    // fill in by themselves, such as the "C" that the association gives a note, would later count
    // as a change made by the user.
    after_event();
    state_.trace("Vistas", "Ingreso a Procedimiento");
    state_.trace("Vistas", concat("CBTT:Id_Tipo_Cbte: ", cbt_.id_tipo_cbte,
                                  ". CBTT:Id_Tributario: ", voucher_.type.id_tributario));
    opened_ = voucher_;
    return true;
  }

  void after_event() override {
    customer_.follow();
    header_.follow();
    association_.follow();
    prepare_entry_rules();
    const CbtesTipos& type = voucher_.type;
    // For an occasional customer the title shows the name typed on the voucher, since the customer
    // record does not name the buyer.
    ending_.show_title(
        type.id_tipo_cbte.empty() ? "CBTES" : type.descripcion.str(), cbt_.id_trans,
        state_.has_occasional_customer() ? cbt_.destinatario.str() : state_.customer.cli.razon_social.str());
    payment_.follow();
  }

  // Without a first copy there is nothing to compare with, and the answer is yes.
  bool has_changes() override { return !opened_ || has_unsaved_changes(voucher_, *opened_); }

  bool take_completed() override {
    // Cleared before the checks, so it is gone even when they refuse the save.
    context.handover.bonif_factura = 0;
    if (!checks_.pass()) return false;
    try {
      const auto closing = closed_by_its_save();
      // The products are those the checks read, so this call is valid only after pass() has
      // answered true. The pointer stays good because checks_ is a member that owns them.
      save_invoice(context, voucher_,
                   {.number_from_counter = type_.number_from_counter,
                    .unnumbered = state_.options.reissues_for_exchange_difference,
                    .follows_approval = state_.options.follows_approval,
                    .products = &checks_.products()});
    } catch (const BackwardRange&) {
      // Only the focus is moved to the group's field here; the exception goes on to the caller.
      window.select("?CBT:CBTE_GRUPO");
      throw;
    }
    keep_field_history(*this);
    // Reached only when save_invoice did not throw, so these steps work on a stored voucher.
    finish_saved_invoice(state_, checks_.products());
    // Copied last, so the caller's record also has whatever the steps after the save changed in
    // cbt_.
    context.record<Cbtes>() = cbt_;
    return true;
  }

  void kill() override {
    Handover& handover = context.handover;
    handover.bonif_factura = 0;
    context.trace(concat("Kill antes de llamar para modificar asiento, glo:evento: ", handover.evento));
    // A cancelled form that had opened hands its voucher's number back to the caller. Every other
    // ending, including a form that never opened, goes on to the entry's remake.
    if (response == RequestCancelled && opened_) {
      handover.evento = e_Fac_Trans_Actual;
      handover.id_trans = cbt_.id_trans;
    } else {
      remake_entry_when_asked(context, cbt_.id_trans);
    }
  }

  // While the clerk types, the rows of the entry's rules are read for what the voucher names by now.
  void prepare_entry_rules() {
    // The exchange has to stay last. Since || stops at the first true operand, the flag is set
    // only when a job is really queued; placed first, it could be set with no job to clear it, and
    // the rules would not be prepared again. Many events before the window is idle thus queue one
    // job.
    if (is_viewing() || voucher_.type.genera_asiento == 0 || std::exchange(entry_rules_awaited_, true)) return;
    window.when_idle([this] {
      // Cleared first, so that a later event can queue the next reading.
      entry_rules_awaited_ = false;
      state_.entry_rules.prepare(context, voucher_);
    });
  }

  // A save that is refused is tried once more, with the instalments calculated afresh.
  void regenerate_entry_and_save() {
    ending_.generar_asiento();
    accept();
    // A closing window shows that the first attempt went through; going on would save the voucher
    // a second time.
    if (window.is_closing()) return;
    instalments_.calcular_cuotas();
    accept();
  }

  // F9 saves the voucher as the company's sale note, or its return note.
  void confirm_quickly() {
    const std::string sale_note = context.param_text("CBTE_NOTA_ZLV");
    const std::string return_note = context.param_text("CBTE_DEVOLUC");
    // Both types must be configured, although only one of them is used.
    if (is_viewing() || sale_note.empty() || return_note.empty() || cbt_.id_tipo_cbte.empty()) return;
    if (!context.screen.confirm("Desea confirmar el Comprobante?", "Confirmación de Comprobantes", Icon::question,
                                false)) {
      return;
    }
    // A sign of 1 takes the sale note, any other sign the return note.
    const auto type = context.sql.find<CbtesTipos>(voucher_.sign() == 1 ? sale_note : return_note);
    if (!type) return context.screen.message("Error al intentar leer el tipo de Cbte.");
    // The type's record and its code on the voucher change together, since the checks and the
    // entry go by the record and the voucher carries the code.
    voucher_.type = *type;
    cbt_.id_tipo_cbte = type->id_tipo_cbte;
    cbt_.comprobante_nro = cbtes_tipos_traer_tipo_num(context, type->id_tipo_cbte).number;
    // Tells the save that the number just read came from the type's counter.
    type_.number_from_counter = true;
    // The amounts were worked out under the former type, so they are calculated again before the
    // save checks them.
    ending_.recalculate();
    accept();
  }

  VoucherType::Hooks type_hooks() {
    return {.fitting = [this] { return invoice_types(state_); },
            .taken = [this] { ending_.take_type(); },
            .leave = [this] { cancel(); }};
  }

  // Members are built in the order they are declared. state_ comes first because the parts below
  // take references into it. Several callbacks name ending_, which is built after the parts that
  // hold them, so no part may call them from its constructor.
  InvoiceState state_{*this};
  Voucher& voucher_ = state_.voucher;
  Cbtes& cbt_ = state_.cbt;

  CashPayment payment_{*this, voucher_, state_.imp_recargo};
  VoucherType type_{context, window,         voucher_,           state_.customer,
                    request, state_.options, state_.cbt_cargado, type_hooks()};
  CustomerFields customer_{*this, state_.customer, type_, state_.amounts, state_.options};
  InvoiceHeader header_{state_, type_, payment_};
  InvoiceItems items_{state_};
  InstalmentsGrid instalments_{*this, voucher_, state_.plan};
  InvoiceAmounts amounts_{state_};
  EntryGrid entry_{context, voucher_};
  DeliveryTab delivery_{*this, voucher_.cbt, state_.plan, [this] { instalments_.calcular_cuotas(); }};
  SellersGrid sellers_{context, voucher_};
  InvoiceRepairs repairs_{state_, [this] { return ending_.state_repairs(); }};
  InvoiceAssociation association_{state_};
  InvoiceOpening opening_{state_,
                          customer_,
                          type_,
                          header_,
                          items_,
                          {.recalculate = [this] { ending_.recalculate(); },
                           .regenerate_entry_and_save = [this] { regenerate_entry_and_save(); }}};
  InvoiceChecks checks_{state_, type_, items_, payment_, instalments_};
  // kept_entry_rules spells out its reference return type because the lambda would otherwise
  // answer a copy, and the rows that prepare_entry_rules reads ahead would not be shared.
  VoucherEnding ending_{
      *this,
      voucher_,
      state_.amounts,
      instalments_,
      payment_,
      state_.imprimir,
      {.fill_due_date = [this] { state_.fill_due_date(); },
       .entry_options = [this] { return EntryOptions{.keep_line_vat = state_.amounts.no_recalcular_items}; },
       .kept_entry_rules = [this]() -> KeptEntryRules& { return state_.entry_rules; }},
      {.values_control = "?LISTVALORES",
       .type_brings_no_perceptions = state_.options.reissues_for_exchange_difference}};

  // The voucher as the user first saw it; nothing when the form did not open.
  std::optional<Voucher> opened_;
  bool entry_rules_awaited_ = false;
};

}  // namespace

void facturas_ficha(Context& context) { InvoiceForm(context).run(); }

Response open_invoice(Context& context, Request request, int id_trans, CallingEvent event) {
  // The record, request and event are set before the form is constructed, as it takes the handed
  // request. The record carries only the number.
  context.record<Cbtes>() = {.id_trans = id_trans};
  context.request = request;
  context.handover.evento = event;
  return InvoiceForm(context).run();
}

void facturas_ficha_param(Context& context, const std::string& id_trans) {
  const int id = Value(id_trans).integer();
  // "152" opens voucher 152 for change, while a text that reads as 0 starts a new one. The event
  // already in the handover is passed on unchanged.
  open_invoice(context, id != 0 ? ChangeRecord : InsertRecord, id, context.handover.evento);
}

void facturas_ficha_asiento(Context& context, const std::string& id_trans) {
  context.trace("Entro en Facturas:Ficha:Asiento  Trans: " + id_trans);
  const int id = Value(id_trans).integer();
  // The form would be opened to change a stored voucher, so a number that finds none opens
  // nothing.
  if (!context.sql.find<Cbtes>(id)) return;
  context.trace("Llamando a la facturas:ficha    Trans: " + id_trans);
  open_invoice(context, ChangeRecord, id, e_Fac_Asiento);
}

}  // namespace zelvor::sales
