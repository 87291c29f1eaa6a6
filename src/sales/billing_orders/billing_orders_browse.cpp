/*
 * Lists the billing orders and runs the actions on the selected one. Changing checks the state and
 * opens the form, while voiding and completing go through on_selected(), which reads the stored
 * voucher again before the work and reloads the list after it. Both ask the user first and test
 * the state again when they write, since the voucher may have moved on while the question was
 * open.
 */
#include "sales/billing_orders/billing_orders_browse.h"

#include "sales/voucher_browse/void_action.h"
#include "sales/voucher_browse/voucher_browse.h"
#include "sales/voucher_rules/transitions.h"
#include "suite/data/voucher_words.h"
#include "suite/sales_reports/order_prints.h"

namespace zelvor::sales {
namespace {

constexpr const char* report_title = "Informe de Proceso";

// Takes types whose sign is 1 or -1, whereas the list of pending billing orders takes only those
// with 1.
Condition of_billing_order_class() { return col(&CbtesTipos::compromete_orden_facturacion).in({1, -1}); }

Columns columns(ListedVoucher& row) {
  const VoucherColumns common(row);
  Cbtes& cbt = row.cbt;
  return {common.description(),
          {"UN", row.cbtt.id_unid_negocio, "s10", 5},
          common.red_when_void({"Fecha", cbt.fecha_d, "d6"}),
          common.red_when_void({"Cliente", row.cli.razon_social, "s100", 28}),
          {"Suc.", cbt.suc_destina, "n_5B"},
          {"F.Estimada", cbt.fecha_estimada_d, "d6"},
          {"DP. 1", cbt.nota_part1, "s30", 12},
          {"DP. 2", cbt.nota_part2, "s30", 12},
          common.red_when_void({"Estado", row.cbtest.descripcion, "s35", 16}),
          {"Importe", cbt.imp_total, "n-15.2"},
          common.transaction()};
}

class BillingOrdersBrowse : public VoucherBrowse {
 public:
  explicit BillingOrdersBrowse(Context& ctx)
      : VoucherBrowse(ctx, {"Ordenes_Facturacion", "Ordenes de Facturación -  Administrador", "ORDENES_FACTURA:FICHA",
                            of_billing_order_class(), columns}) {}

 private:
  ui::Layout layout() override {
    return Column{
        sheet(), list.control("?BROWSE:1").width(140).lines(20),
        Row{insert_button("?INSERT", e_Ninguno).icon(Icon::add),
            action("?CAMBIAR", "&Cambiar", [this](Context&, const Cbtes& cbt) { change(cbt); }).icon(Icon::change),
            Button{"?ANULAR", "A&nular", [this] { void_selected(); }}.icon(Icon::remove),
            Button{"?COMPLETAR", "Com&pletar Orden", [this] { complete_selected(); }}, view_button(),
            action("?IMPRIMIR", "&Imprimir Orden", by_id(suite::pedido_imprimir)).icon(Icon::print), Stretch{},
            close_button("?CLOSE", "Salir")}};
  }

  Sheet sheet() {
    return Sheet{
        "?CurrentTab",
        {tabs.by_number("Por Número"), tabs.by_date("Por Fecha"),
         tabs.by_customer("Por Cliente", Cbtes::por_cliente_id),
         tabs.by_state("Por Estado", "?ELEGIRESTADO", "Elegir Estados"), tabs.by_transaction("Por Transacción"),
         tabs.by_first_note("Por DP.1"), tabs.by_second_note("Por DP. 2")}};
  }

  bool init() override {
    remember_tab("?CurrentTab");
    const int branch = context.glo.id_sucursal.get();
    // With working branch 3 only types of branch 3 are listed; branch 0 adds no branch condition.
    // The business unit applies in either case.
    restrict_to(of_business_unit(context) && only_if(branch != 0, col(&CbtesTipos::id_sucursal) == branch));
    return true;
  }

  void change(const Cbtes& cbt) {
    // The event is cleared so that one left by an earlier call cannot make the form import lines
    // into an existing voucher.
    context.handover.evento = e_Ninguno;
    context.handover.id_trans = cbt.id_trans;
    if (suite::may_be_changed(cbt.id_estado_cbte)) {
      open_form(ChangeRecord, cbt);
      return;
    }
    context.screen.message("Solo pueden actualizarse los Órdenes de Facturación en estado pendiente",
                           "ATENCION: Actualización no permitida", Icon::information);
  }

  // Hands the work the voucher as stored now, not the copy in the list, which may be out of date.
  // If it no longer exists the work is skipped, and the reload removes it from view.
  void on_selected(const std::function<void(const Cbtes&)>& work) {
    if (row.cbt.id_trans == 0) {
      context.screen.message("Debe marcar un Comprobante", "Error", Icon::information);
      return;
    }
    if (const std::optional<Cbtes> stored = context.sql.find<Cbtes>(row.cbt.id_trans)) work(*stored);
    list.reload();
  }

  // The one void gives the orders back, in its transaction, what the billing order's links took of them. Once a
  // note or an invoice has drawn on it, that voucher is to be voided first.
  void void_selected() {
    on_selected([this](const Cbtes& cbt) {
      if (suite::in_void_state(cbt.id_estado_cbte)) {
        context.screen.message("El comprobante ya está anulado.", report_title, Icon::information);
        return;
      }
      // Checked before the question, so the user is not asked to confirm a void that would be
      // refused.
      if (drawn_on_by_live_voucher(context.sql, cbt.id_trans)) {
        context.screen.message(std::string(already_drawn_on), report_title, Icon::information);
        return;
      }
      if (!confirm_void(context, cbt.id_trans, VoidQuestion::of_billing_order())) return;
      // Asked again under the lines' locks: another workstation may draw on it meanwhile.
      if (void_or_tell(context, cbt.id_trans, report_title, {.refusal_when_drawn_on = already_drawn_on})) {
        tell_voided(context);
      }
    });
  }

  void complete_selected() {
    on_selected([this](const Cbtes& cbt) {
      // Only the first button, answered as 1, goes on; any other answer leaves the voucher as it
      // is.
      if (context.screen.ask("Está seguro que quiere dar por Completado el Comprobante ?", "Atención", Icon::warning,
                             {"Aceptar", "Cancelar"}) != 1) {
        return;
      }
      // A first test on the voucher as read, which spares opening a transaction when the state
      // does not allow completion. It ends without a message.
      if (!transitions::complete_billing_order.may_leave(cbt.id_estado_cbte)) return;
      try {
        db::Transaction transaction(context.sql);
        // The row is locked and the transition applied to this fresh copy, because the state
        // tested above may have changed since. A missing row or a refused transition returns
        // before commit() and before the success message.
        std::optional<Cbtes> stored = context.sql.lock<Cbtes>(cbt.id_trans);
        if (!stored || !take_and_store(context.sql, transitions::complete_billing_order, *stored, Est_Cbte_Cumplido)) {
          return;
        }
        transaction.commit();
      } catch (const db::DatabaseError&) {
        context.screen.message("Ocurrió un error al recuperar el Comprobante.", report_title, Icon::information);
        return;
      }
      context.screen.message("Actualización Satisfactoria.", report_title, Icon::finished);
    });
  }
};

}  // namespace

void ordenes_facturacion(Context& context) { BillingOrdersBrowse(context).run(); }

}  // namespace zelvor::sales
