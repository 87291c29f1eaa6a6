/*
 * Lists the quotes that wait for approval and lets the clerk approve, reject or void the
 * highlighted one, or decide it line by line. The buttons hand the row's id_trans to the shared
 * voucher rules, which store the change, and the list is then reloaded. A failure of that reload
 * is reported apart from the change itself, as the change already stands. Deciding by line runs in
 * a separate selection window, which takes its quote from the CBTES buffer.
 */
#include "sales/quotes/quote_approval.h"

#include <functional>
#include <map>

#include "runtime/concat.h"
#include "sales/quotes/quote_class.h"
#include "sales/quotes/quote_states.h"
#include "sales/voucher_browse/voucher_browse.h"
#include "sales/voucher_dialogs/open_item_selection.h"
#include "sales/voucher_rules/voucher_state.h"
#include "suite/data/not_installed.h"
#include "suite/data/security.h"

namespace zelvor::sales {
namespace {

// The tab by state lists quotes of every state; the others those waiting for approval, wholly or in part.
constexpr int by_state_tab = 7;

// A partly approved quote still has lines to decide, so it stays in the list beside the pending
// ones.
Condition awaiting_approval() { return col(&Cbtes::id_estado_cbte).in({Est_Cbte_Pend_Aprob, Est_Cbte_Parcial}); }

class QuoteApproval : public VoucherBrowse {
 public:
  explicit QuoteApproval(Context& ctx)
      : VoucherBrowse(ctx, {"Presupuestos:Confirmar", "Presupuestos/Cotizaciones Pendientes de Aprobación", quote_form,
                            of_quote_class() && of_business_unit(ctx),
                            [this](ListedVoucher& listed) { return columns(listed); }}),
        rejected_state_(ctx.param_int("Id_Estado_Cbte_Recha")) {
    // The condition is built from the tab in use at the time, so moving to the state tab lifts the
    // limit on states. The empty Condition there adds nothing to listed().
    list.filter = [this] {
      return listed() && (list.order_number() == by_state_tab ? Condition{} : awaiting_approval());
    };
  }

 private:
  Columns columns(ListedVoucher& listed) {
    Cbtes& cbt = listed.cbt;
    const std::string cost_centre = "Centro de Costos / Beneficios";
    return {{"Fecha", cbt.fecha_d, "d6"},
            VoucherColumns(listed).description(),
            {"Destinatario", cbt.destinatario, "s100", 30},
            {"Estado", listed.cbtest.descripcion, "s35", 18},
            {"Mon.", cbt.id_moneda, "s3"},
            {"Cotizacion", cbt.cotizacion, "n-12.4"},
            {"Total", cbt.imp_total, "n-16.2", 13},
            Browse::Column{"Código", cbt.id_centro_costo, "s10"}.group(cost_centre),
            Browse::Column{"Descripción", listed.cen.descripcion, "s200", 16}.group(cost_centre),
            {"Datos Part. 1", cbt.nota_part1, "s30", 14},
            {"Datos Part. 2", cbt.nota_part2, "s30", 14},
            {"Transacción", cbt.id_trans, "n_14", 9}};
  }

  ui::Layout layout() override {
    // The state tab is the eighth, which is 7 counted from 0. by_state_tab must follow if a tab is
    // added, removed or moved before it.
    return Column{
        Sheet{"?CURRENTTAB", tabs.by_date("Por Fecha"), tabs.by_number("Por Número"),
              tabs.by_customer("Por Cliente", Cbtes::por_cliente_id), tabs.by_transaction("Por Transacción"),
              tabs.by_first_note("Por DP. 1"), tabs.by_second_note("Por DP. 2"),
              tabs.by_cost_centre("Por Centro de Costos", "?ELEGIRCENTROCOSTOS", "Elegir Centro Costos"),
              tabs.by_state("Por Estado", "?BUTTON1")},
        list.control("?LIST").width(150).lines(16),
        Row{needs_right(right_change_in_approval, list.change_button("?CHANGE", "&Cambiar")),
            action("?VER", "&Ver",
                   [](Context& ctx, const Cbtes& cbt) {
                     // The voucher and the mode travel in the context, so both are set before the
                     // form is called.
                     ctx.record<Cbtes>() = cbt;
                     ctx.request = ViewRecord;
                     ctx.call("PEDIDOS:FICHA");
                   })
                .icon(Icon::view),
            statistics_button(), extra_fields_button(),
            action("?APROBARITEMS", "Aprobar Items",
                   [](Context& ctx, const Cbtes& cbt) {
                     // presup_confirmar_items reads the id from this buffer, so the highlighted
                     // row has to be copied there first.
                     ctx.record<Cbtes>() = cbt;
                     presup_confirmar_items(ctx);
                   }),
            Stretch{},
            on_quote("?APROBAR", "Aprobar [F10]", &QuoteApproval::approve).key(keys::f(10)).icon(Icon::accept),
            on_quote("?RECHAZAR", "&Rechazar", &QuoteApproval::reject),
            on_quote("?DESAPROBAR", "Des-Aprobar", &QuoteApproval::void_quote)
                .key(keys::f(12))
                .tip("Presione [F12] para desparobar.")
                .icon(Icon::remove),
            close_button("?CLOSE", "Salir")}};
  }

  // A button on the highlighted quote, whose change, once stored, the list shows.
  Button on_quote(std::string name, std::string label, void (QuoteApproval::*change)(int id_trans)) {
    Button button{std::move(name), std::move(label), [this, change] {
                    // The row's id means something only while a row is selected, so the handler
                    // checks this itself besides the rule that enables the button.
                    if (!list.has_selection()) return;
                    (this->*change)(row.cbt.id_trans);
                  }};
    button.enabled_when([this] { return list.has_selection(); });
    return button;
  }

  // A step that follows a stored change, which its failure must not make the clerk do again.
  void after_stored(const std::function<void()>& step) {
    try {
      step();
    } catch (const Error& failure) {
      context.screen.message(concat(failure.what(), "|El cambio del presupuesto quedó guardado."), failure.title(),
                             Icon::warning);
    }
  }

  void refresh() {
    // A failing reload ends in a warning here, so the focus still returns to the list and the
    // caller carries on.
    after_stored([this] { list.reload(); });
    window.select("?LIST");
  }

  void approve(int id_trans) {
    if (!confirm_operation("Esta seguro que desea aprobar el Presupuesto seleccionado?")) return;
    std::string refusal;
    try {
      // There are two ways to fail: a returned text says why the quote was refused, and an Error
      // is thrown. Both end with the list read again, but the thrown one is passed on afterwards.
      refusal = approve_quote(context, id_trans);
    } catch (const Error&) {
      // A quote decided meanwhile leaves the list.
      refresh();
      throw;
    }
    if (!refusal.empty()) context.screen.message(refusal, "ERROR", Icon::warning);
    refresh();
  }

  // The customer is told only once the rejection is stored.
  void reject(int id_trans) {
    if (!confirm_operation("¿Esta seguro rechazar el comprobante?")) return;
    // The state given is the one the parameter named when the window opened. If storing it throws,
    // neither the refresh nor the notice is reached.
    reject_quote(context, id_trans, rejected_state_);
    refresh();
    // Notice by mail is considered only when both the mail type and the sending account are set; a
    // 0 in either ends here.
    if (context.param_int("Tipo_Mail_Rech_Pres") == 0 || context.param_int("Cta_Mail_Envio_Rech") == 0) return;
    not_installed(context, "CRM", "Aviso de rechazo por e-mail");
  }

  void void_quote(int id_trans) {
    if (!confirm_operation("¿Esta seguro anular el comprobante?")) return;
    void_voucher(context, id_trans);
    refresh();
  }

  // Read once, as the window opens.
  const int rejected_state_;
};

}  // namespace

void presupuestos_confirmar(Context& context) { QuoteApproval(context).run(); }

void presup_confirmar_items(Context& context) {
  // Taken before the selection window opens, so the decision applies to this quote whatever the
  // buffer holds later.
  const int id_trans = context.record<Cbtes>().id_trans;
  ItemSelectionOptions options{.procedure = "Presup:Confirmar:Items",
                               .title = "Selección de Items Presupuesto",
                               .open_heading = "Cant.Saldo",
                               .vouchers = {id_trans},
                               .marks = LineMarks::awaiting_approval,
                               .first_customer_only = false,
                               .asks_quantity = false,
                               .extras = false,
                               .counts_units = false,
                               .result = SelectionResult::approves};
  // Called with the lines listed, and keeps its own copy of the id.
  options.approve = [&context, id_trans](const OpenItems& listed) {
    std::map<int, bool> decided;
    for (const OpenItem& item : listed) decided[item.reng] = item.is_marked();
    decide_quote_lines(context, id_trans, decided);
  };
  context.request = InsertRecord;
  select_items(context, options);
}

}  // namespace zelvor::sales
