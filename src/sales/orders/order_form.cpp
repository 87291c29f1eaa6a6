/*
 * Builds the sales-order form out of parts that work on one shared state, so that a change made in
 * the header, the lines or the payment is seen by the others. Opening fills that state and a
 * snapshot of it is kept to tell later whether the clerk changed something. After events the form
 * brings the fields that depend on the customer into line. Accepting works out the amounts, runs
 * the checks, saves, and only then hands the stored header and its id to the caller.
 */
#include "sales/orders/order_form.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "runtime/concat.h"
#include "sales/orders/order_amounts.h"
#include "sales/orders/order_form_checks.h"
#include "sales/orders/order_header.h"
#include "sales/orders/order_items.h"
#include "sales/orders/order_opening.h"
#include "sales/orders/order_payment.h"
#include "sales/orders/order_save.h"
#include "sales/orders/order_state.h"
#include "sales/voucher_dialogs/customer_statistics.h"
#include "sales/voucher_forms/batch_guard.h"
#include "sales/voucher_forms/company_notes.h"
#include "sales/voucher_forms/customer_fields.h"
#include "sales/voucher_forms/delivery_tab.h"
#include "sales/voucher_forms/sellers_grid.h"
#include "sales/voucher_forms/unsaved_changes.h"
#include "sales/voucher_forms/voucher_type.h"
#include "sales/voucher_rules/transitions.h"
#include "suite/data/extra_fields_dialog.h"
#include "suite/data/voucher_words.h"
#include "suite/lookups/people.h"
#include "suite/lookups/places.h"
#include "tables/tab_puertos.h"

namespace zelvor::sales {
namespace {

// Puts the parts of the order's form together: its header, its tabs of lines, amounts, notes, delivery, sellers and
// payment, and its save.
class OrderForm : public ProcedureWindow {
 public:
  explicit OrderForm(Context& ctx)
      : ProcedureWindow(ctx, "Pedidos:Ficha", "Ficha de Nota de Pedidos",
                        {.keyboard_navigation = true, .takes_handed_request = true}) {}

 private:
  ui::Layout layout() override {
    return Column{
        Row{Group{"Comprobante", header_.voucher_fields(), Stretch{}}.stretch(),
            Group{"Cliente", Column{customer_fields_.layout(), header_.customer_extras()}}.stretch()},
        Group{"Condiciones", header_.terms()}.named("?GCABECERA"),
        Sheet{"?SHEET1", items_.tab(), amounts_.tab(), observations_tab(), delivery_.tab("?TAB8"),
              Tab{"&Vendedores", sellers_.layout()}.named("?TAB4"), payment_.tab()},
        footer(),
    };
  }

  ui::Control observations_tab() {
    return Tab{
        "&Observaciones",
        Form{lookup(Entry{"?CBT:ID_PUERTO", "Puerto:", cbt_.id_puerto}.width(5).upper_case(), "?CALLLOOKUP:3",
                    from(ttp_, tab_puertos_elegir), Display{"?TTP:DESCRIPCION", "", ttp_.descripcion}.width(30)),
             note_entry(context, 1, cbt_.nota_part1).stretch(), note_entry(context, 2, cbt_.nota_part2).stretch()},
        Memo{"?CBT:OBSERVACION", "", cbt_.observacion},
        Form{Entry{"?CBT:EMAIL", "Email Factura:", cbt_.email}.stretch().tip(
            "Varias direcciones se separan con punto y coma")}}
        .named("?TAB5");
  }

  ui::Layout footer() {
    return Row{
        Button{"?DATOSADIC", "Datos Adicionales", [this] { edit_extra_fields(); }},
        Check{"?LOC:IMPRIMIR", "Imprimir Comprobante", state_.imprimir},
        Display{"?CBT:ID_TRANS", "Trans:", cbt_.id_trans, "n_9B"},
        Stretch{},
        Check{"?LOC:CALCULARIMPORTES", "Calcular Importes", state_.amounts.calcular_importes},
        Button{"?CALCIMPORTES", "", [this] { state_.recompute(); }}.icon(Icon::calculate).tip("Calcular los importes"),
        Display{"?CBT:IMP_TOTAL", "Importe Total:", cbt_.imp_total, "n-17.2"}.emphasized(),
        Display{"?LOC:MONEDA", "", cbt_.id_moneda}.width(4),
        form_ok_button("?OK", "Ace&ptar"),
        cancel_button("?CANCEL", is_viewing() ? "Cerrar" : "&Cancelar"),
    };
  }

  bool prime() override { return opening_.prime(); }

  bool init() override {
    if (refuse_during_batch(context)) return false;
    if (is_viewing()) make_read_only();
    window.status = is_viewing()              ? "View Record"
                    : request == InsertRecord ? "Agregando un Registro a Cbtes"
                                              : "Cambiando un Registro de Cbtes";
    window.title = request == InsertRecord ? "Nueva Nota de Pedido" : "Ficha de Nota de Pedidos";
    // Sets only how the box starts out: the clerk may change it, and the accept works out the
    // totals either way.
    state_.amounts.calcular_importes = context.param_on("Calc_Imp_Ped");
    type_.init();
    if (!opening_.start()) return false;
    if (state_.options.saves_once_paid) payment_.saves_once_paid = true;
    window.select("?CBT:ID_CLIENTE");
    // Taken last, so that what the opening itself filled in does not count as a change by the
    // clerk.
    opened_ = voucher_;
    return true;
  }

  void after_event() override {
    // Comes first because the steps below go by the customer that it may just have changed.
    customer_fields_.follow();
    // Name, tax number and tax class can be typed only for an occasional customer, and never while
    // viewing.
    const bool occasional = state_.customer.is_occasional();
    for (const char* field : {"?CBT:DESTINATARIO", "?CBT:CUIT", "?CBT:ID_IVA"}) {
      if (ui::Control* control = window.find(field)) control->enable(occasional && !is_viewing());
    }
    // Set again after events, so another payment term chosen for an occasional customer does not
    // last.
    if (occasional && !is_viewing()) cbt_.id_cond_pago = Cond_Pago_Contado;
    // Compares with the customer last asked about, so the question comes once per change of
    // customer and not after each event. Going from customer 12 to 15 and back to 12 asks about 12
    // again.
    if (state_.customer.cliente != asked_customer_) offer_to_suspend_earlier_orders();
    if (state_.customer.cliente != state_.shown_customer) {
      statistics_.show(state_.shown_customer = state_.customer.cliente);
    }
    payment_.follow();
  }

  // Until init() has taken its snapshot there is nothing to compare with, and the form counts as
  // unchanged.
  bool has_changes() override { return opened_ && has_unsaved_changes(voucher_, *opened_); }

  // Whether "Calcular Importes" is on or off the totals are worked out here, so that no order is stored with old
  // ones; the perceptions only when what they go by has changed since they were.
  bool take_completed() override {
    // Must precede the checks, which compare payment values with the total and would otherwise
    // judge an outdated one.
    state_.amounts.update_amounts_now();
    if (!checks_.pass()) return false;
    // Asked before the save, because finish_saved_order has to know what the order was when it was
    // accepted.
    const bool is_new = voucher_.is_new();
    // The lambda limits the life of closing to the save itself: it has ended by the time the
    // notices are shown, and they wait for the clerk.
    const std::vector<std::string> notices = [&] {
      const auto closing = closed_by_its_save();
      return save_order(context, voucher_,
                        {.suspends_earlier = suspends_earlier_,
                         .numbers_copy = state_.options.is_copy,
                         .replaces = state_.options.replaces,
                         .extra_fields = &state_.extra_fields,
                         .refuses_taken_meanwhile = true});
    }();
    for (const std::string& notice : notices) {
      context.screen.message(notice, "Verifique la deuda del cliente", Icon::warning);
    }
    context.handover.id_trans = cbt_.id_trans;
    context.record<Cbtes>() = cbt_;
    finish_saved_order(context, voucher_, is_new, state_.imprimir);
    return true;
  }

  void offer_to_suspend_earlier_orders() {
    // Noted before the conditions are looked at, so that a customer for whom no question is due is
    // not examined again after the next event.
    asked_customer_ = state_.customer.cliente;
    if (request != InsertRecord || cbt_.id_cliente == 0 || context.param_int("Suspende_ped_ant") != 1) return;
    if (count_open_orders(context.sql, cbt_.id_cliente) == 0) return;
    // The answer is only remembered, and save_order acts on it, so a form that is cancelled
    // suspends nothing. Answer 1 is "Si"; another one counts as no.
    suspends_earlier_ = context.screen.ask("Atención: Este cliente posee pedidos pendientes. Desea suspenderlos?",
                                           "Suspensión Pedidos Anteriores", Icon::question, {"&Si", "&No"}, 2) == 1;
  }

  void edit_extra_fields() { xcampos_datos(context, request, state_.extra_fields); }

  // Ties the choice of voucher type to this form: which types may be chosen, what follows once one
  // is taken, and how the form is left when the choice calls for it.
  VoucherType::Hooks type_hooks() {
    return {.fitting =
                [] {
                  return std::optional<Condition>(col(&CbtesTipos::compromete_pedido).in({1, -1}));
                },
            .taken =
                [this] {
                  // Taking a type resets the print box to that type's habit, replacing a tick set
                  // before.
                  state_.imprimir = suite::words_of(voucher_.type).prints_on_save;
                  // Only a new order gets the fields of its type here. For a stored order this
                  // would replace the values already held in the state.
                  if (voucher_.is_new()) state_.extra_fields = xcampos_cargar(context, 0, cbt_.id_tipo_cbte);
                  state_.recompute();
                },
            .leave = [this] { cancel(); }};
  }

  // Has to stay the first member: the references and parts below are built from it, in the order
  // of their declaration.
  OrderState state_{*this};
  Voucher& voucher_ = state_.voucher;
  Cbtes& cbt_ = state_.cbt;
  VoucherType type_{context, window, voucher_, state_.customer, request, state_.options, state_.stored, type_hooks()};
  CustomerFields customer_fields_{*this, state_.customer, type_, state_.amounts, state_.options};
  OrderHeader header_{state_, type_};
  OrderItems items_{state_};
  OrderAmounts amounts_{state_};
  SellersGrid sellers_{context, voucher_};
  OrderPayment payment_{state_};
  OrderOpening opening_{state_, type_, customer_fields_, items_};
  OrderFormChecks checks_{state_, payment_, [this] { edit_extra_fields(); }};

  TabPuertos ttp_;
  DeliveryTab delivery_{*this, cbt_, DeliveryTabOptions::of_order()};
  bool suspends_earlier_ = false;
  int asked_customer_ = 0;
  std::optional<Voucher> opened_;
  CustomerStatisticsOpener statistics_{context, "Ped_Usar_Estadis", {}};
};

}  // namespace
void pedidos_ficha(Context& context) { OrderForm(context).run(); }

void pedidos_ficha_param(Context& context, const std::string& id_trans) {
  const int id = Value(id_trans).integer();
  // Replaces the whole buffer, not just its id, so that a new order does not start from the fields
  // of one handled earlier.
  context.record<Cbtes>() = {.id_trans = id};
  // "1250" opens order 1250 to change it, while "0" starts a new one.
  context.request = id != 0 ? ChangeRecord : InsertRecord;
  OrderForm(context).run();
}

}  // namespace zelvor::sales
