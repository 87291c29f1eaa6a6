#include "sales/quotes/quote_approval.h"

#include <map>

#include "sales/orders/order_item_selection.h"
#include "sales/quotes/quote_class.h"
#include "sales/quotes/quote_states.h"
#include "sales/voucher_browse/voucher_browse.h"
#include "sales/voucher_rules/voucher_state.h"
#include "suite/data/not_installed.h"
#include "suite/data/security.h"

namespace zelvor::sales {
namespace {

// The tab by state lists quotes of every state; the others those waiting for approval, wholly or in part.
constexpr int by_state_tab = 7;

Condition awaiting_approval() {
  return col(&Cbtes::id_estado_cbte).in({Est_Cbte_Pend_Aprob, Est_Cbte_Parcial});
}

class QuoteApproval : public VoucherBrowse {
 public:
  explicit QuoteApproval(Context& context)
      : VoucherBrowse(context, {"Presupuestos:Confirmar", "Presupuestos/Cotizaciones Pendientes de Aprobación",
                                quote_form, of_quote_class() && of_business_unit(context),
                                [this](ListedVoucher& row) { return columns(row); }}),
        rejected_state_(context.param_int("Id_Estado_Cbte_Recha")) {
    list.filter = [this] {
      return listed() && (list.order_number() == by_state_tab ? Condition{} : awaiting_approval());
    };
  }

 private:
  Columns columns(ListedVoucher& row) {
    Cbtes& cbt = row.cbt;
    const std::string cost_centre = "Centro de Costos / Beneficios";
    return {{"Fecha", cbt.fecha_d, "d6"},
            VoucherColumns(row).description(),
            {"Destinatario", cbt.destinatario, "s100", 30},
            {"Estado", row.cbtest.descripcion, "s35", 18},
            {"Mon.", cbt.id_moneda, "s3"},
            {"Cotizacion", cbt.cotizacion, "n-12.4"},
            {"Total", cbt.imp_total, "n-16.2", 13},
            Browse::Column{"Código", cbt.id_centro_costo, "s10"}.group(cost_centre),
            Browse::Column{"Descripción", row.cen.descripcion, "s200", 16}.group(cost_centre),
            {"Datos Part. 1", cbt.nota_part1, "s30", 14},
            {"Datos Part. 2", cbt.nota_part2, "s30", 14},
            {"Transacción", cbt.id_trans, "n_14", 9}};
  }

  ui::Layout layout() override {
    return Column{
        Sheet{"?CURRENTTAB", tabs.by_date("Por Fecha"), tabs.by_number("Por Número"),
              tabs.by_customer("Por Cliente", Cbtes::por_cliente_id), tabs.by_transaction("Por Transacción"),
              tabs.by_first_note("Por DP. 1"), tabs.by_second_note("Por DP. 2"),
              tabs.by_cost_centre("Por Centro de Costos", "?ELEGIRCENTROCOSTOS", "Elegir Centro Costos"),
              tabs.by_state("Por Estado", "?BUTTON1")},
        list.control("?LIST").width(150).lines(16),
        Row{needs_right(right_change_in_approval, list.change_button("?CHANGE", "&Cambiar")),
            action("?VER", "&Ver",
                   [](Context& context, const Cbtes& cbt) {
                     context.record<Cbtes>() = cbt;
                     context.request = ViewRecord;
                     context.call("PEDIDOS:FICHA");
                   })
                .icon(Icon::view),
            statistics_button(), extra_fields_button(),
            action("?APROBARITEMS", "Aprobar Items",
                   [](Context& context, const Cbtes& cbt) {
                     context.record<Cbtes>() = cbt;
                     presup_confirmar_items(context);
                   }),
            Stretch{},
            action("?APROBAR", "Aprobar [F10]", [this](Context&, const Cbtes& cbt) { approve(cbt); })
                .key(keys::f(10))
                .icon(Icon::accept),
            action("?RECHAZAR", "Rechazar", [this](Context&, const Cbtes& cbt) { reject(cbt); }),
            action("?DESAPROBAR", "Des-Aprobar", [this](Context&, const Cbtes& cbt) { void_quote(cbt); })
                .key(keys::f(12))
                .tip("Presione [F12] para desparobar.")
                .icon(Icon::remove),
            close_button("?CLOSE", "Salir")}};
  }

  bool init() override {
    window.select("?LIST");
    return true;
  }

  void approve(const Cbtes& cbt) {
    if (!confirm_operation("Esta seguro que desea aprobar el Presupuesto seleccionado?")) return;
    const std::string refusal = approve_quote(context, cbt.id_trans);
    if (!refusal.empty()) context.screen.message(refusal, "ERROR", Icon::warning);
    window.select("?LIST");
  }

  // The customer is told only once the rejection is stored.
  void reject(const Cbtes& cbt) {
    if (!confirm_operation("¿Esta seguro rechazar el comprobante?")) return;
    reject_quote(context, cbt.id_trans, rejected_state_);
    window.select("?LIST");
    if (context.param_int("Tipo_Mail_Rech_Pres") == 0 || context.param_int("Cta_Mail_Envio_Rech") == 0) return;
    not_installed(context, "CRM", "Aviso de rechazo por e-mail");
  }

  void void_quote(const Cbtes& cbt) {
    if (!confirm_operation("¿Esta seguro anular el comprobante?")) return;
    void_voucher(context, cbt.id_trans);
    window.select("?LIST");
  }

  // Read once, as the window opens.
  const int rejected_state_;
};

}  // namespace

void presupuestos_confirmar(Context& context) { QuoteApproval(context).run(); }

void presup_confirmar_items(Context& context) {
  const int id_trans = context.record<Cbtes>().id_trans;
  ItemSelectionOptions options{.procedure = "Presup:Confirmar:Items",
                               .title = "Selección de Items Presupuesto",
                               .vouchers = {id_trans},
                               .marks = LineMarks::awaiting_approval,
                               .first_customer_only = false,
                               .asks_quantity = false,
                               .extras = false,
                               .counts_units = false,
                               .result = SelectionResult::approves};
  options.approve = [&context, id_trans](const OpenItems& listed) {
    std::map<int, bool> decided;
    for (const OpenItem& item : listed) decided[item.reng] = item.is_marked();
    decide_quote_lines(context, id_trans, decided);
  };
  context.request = InsertRecord;
  select_items(context, options);
}

}  // namespace zelvor::sales
