/*
 * Lists the invoices of the business unit that are in the approval state, and lets the user
 * approve or void the selected one. The condition given to the base class picks the rows. The
 * buttons pass the voucher's transaction to approve() or reject(), which ask first and then call
 * the service; an approval goes on to the voucher's form.
 */
#include "sales/invoice_admin/approval_browse.h"

#include "sales/invoice_admin/invoice_class.h"
#include "sales/voucher_browse/voucher_browse.h"
#include "sales/voucher_rules/voucher_state.h"
#include "suite/data/security.h"
#include "suite/data/voucher_words.h"

namespace zelvor::sales {
namespace {

Columns columns(ListedVoucher& row) {
  const VoucherColumns common(row);
  // Both cost centre columns get this one text as their group, so that they share a heading.
  const std::string cost_centre = "Centro de Costos / Beneficios";
  return side_by_side({{{"Fecha", row.cbt.fecha_d, "d6"},
                        common.description(),
                        {"Destinatario", row.cbt.destinatario, "s100", 28},
                        {"Estado", row.cbtest.descripcion, "s35", 22},
                        {"Mon.", row.cbt.id_moneda, "s3"},
                        {"Cotizacion", row.cbt.cotizacion, "n-12.4", 10},
                        {"Total", row.cbt.imp_total, "n-16.2", 13},
                        Browse::Column{"Código", row.cbt.id_centro_costo, "s10", 8}.group(cost_centre),
                        Browse::Column{"Descripción", row.cen.descripcion, "s200", 20}.group(cost_centre)},
                       common.notes(),
                       {{"Transacción", row.cbt.id_trans, "n_14", 10}}});
}

class ApprovalBrowse : public VoucherBrowse {
 public:
  // All three conditions must hold for a voucher to be listed. The approval state is looked up
  // once, when the browse is built.
  explicit ApprovalBrowse(Context& ctx)
      : VoucherBrowse(ctx, {"Facturas:Confirmar", "Cbtes. Pendientes de Aprobación", invoice_form,
                            of_invoice_class() && of_business_unit(ctx) &&
                                col(&Cbtes::id_estado_cbte) == suite::invoice_approval_state(ctx),
                            columns}) {}

 private:
  ui::Layout layout() override {
    return Column{Sheet{"?CURRENTTAB", tabs.by_date("Por Fecha"), tabs.by_number("Por Número"),
                        tabs.by_customer("Por Cliente", Cbtes::por_cliente_id), tabs.by_transaction("Por Transacción"),
                        tabs.by_first_note("Por DP. 1"), tabs.by_second_note("Por DP. 2"),
                        tabs.by_cost_centre("Por Centro de Costos", "?ELEGIRCENTROCOSTOS"),
                        tabs.by_state("Por Estado", "?BUTTON1")},
                  list.control("?LIST").width(150).lines(16),
                  Row{needs_right(right_change_in_approval, list.change_button()), view_button(), statistics_button(),
                      extra_fields_button(), Stretch{},
                      action("?APROBAR", "Aprobar [F10]", [this](Context&, const Cbtes& cbt) { approve(cbt.id_trans); })
                          .key(keys::f(10))
                          .icon(Icon::accept),
                      action("?DESAPROBAR", "Anular", [this](Context&, const Cbtes& cbt) { reject(cbt.id_trans); })
                          .key(keys::f(12))
                          .icon(Icon::remove)
                          .tip("Presione [F12] para desparobar."),
                      close_button()}};
  }

  // Tests the same right as the change button in layout(), and the two must stay alike: without
  // the right, choosing a row presses the view button instead.
  bool init() override {
    // A user who may not change a voucher still wants to see it.
    if (!context.has_right(right_change_in_approval)) list.on_chosen = [this] { window.press("?VER"); };
    window.select("?LIST");
    return true;
  }

  void approve(int id_trans) {
    if (!confirm_operation("Esta seguro que desea aprobar el Cbte. seleccionado?")) return;
    // The form gets the header that approve_invoice() returned, not the row the list had read
    // before. The event is put in the handover ahead of open_form(), so that it is there while the
    // form runs.
    const Cbtes approved = approve_invoice(context, id_trans);
    context.handover.evento = e_Fac_Aprobada;
    open_form(ChangeRecord, approved);
  }

  void reject(int id_trans) {
    // The focus goes back to the list before the question, and so also when the user says no.
    window.select("?LIST");
    if (confirm_operation("¿Esta seguro anular el comprobante?")) reject_invoice(context, id_trans);
  }
};

}  // namespace

void facturas_confirmar(Context& context) { ApprovalBrowse(context).run(); }

}  // namespace zelvor::sales
