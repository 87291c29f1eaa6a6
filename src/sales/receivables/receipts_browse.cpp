#include "sales/receivables/receipts_browse.h"

#include <memory>

#include "runtime/concat.h"
#include "runtime/scoped_value.h"
#include "sales/voucher_browse/voucher_browse.h"
#include "sales/voucher_rules/voucher_state.h"
#include "suite/data/audit.h"
#include "suite/data/voucher_words.h"
#include "suite/sales_reports/receipt_print.h"
#include "suite/treasury/cash_periods.h"
#include "tables/cajas_mov.h"

namespace zelvor::sales {
namespace {

constexpr const char* void_action = "Recibos: Anular";

Columns columns(ListedVoucher& row) {
  const VoucherColumns common(row);
  Cbtes& cbt = row.cbt;
  return side_by_side({common.voucher(),
                       {common.red_when_void({"Destinatario", cbt.destinatario, "s100", 26}),
                        common.red_when_void({"Observación", cbt.observacion, "s255", 20}),
                        common.red_when_void({"Estado", row.cbtest.descripcion, "s35", 14}),
                        common.red_when_void({"Mon.", cbt.id_moneda, "s3"}),
                        common.red_when_void({"Importe", cbt.imp_total, "n-16.2", 13}),
                        {"Copias", cbt.nroimpresion, "n4"},
                        common.red_when_void({"Id Trans", cbt.id_trans, "n_14", 9})}});
}

// A receipt that moved no cash has no open period either.
bool is_its_cash_open(db::Sql& sql, int id_trans) {
  const std::optional<CajasMov> movement = sql.find<CajasMov>(id_trans);
  return movement && is_cash_period_open(sql, movement->id_periodo_caja);
}

class ReceiptsBrowse : public VoucherBrowse {
 public:
  explicit ReceiptsBrowse(Context& ctx)
      : VoucherBrowse(ctx,
                      {"Recibos", "Recibos -  Administrador", "RECIBOS:FICHA", suite::of_receipt_class(), columns}) {
    // The parameter and the working context are read each time the list reads its rows.
    list.filter = [this] { return listed() && receipts_of_context(this->context); };
  }

 private:
  ui::Layout layout() override {
    return Column{
        sheet(), list.control("?BROWSE:1").width(140).lines(20),
        Row{insert_button("?INSERT", e_Ninguno).icon(Icon::add),
            list.change_button("?CHANGE").enabled_when([this] { return !is_viewing(); }).icon(Icon::change),
            view_button(),
            Button{"?BANULAR", "An&ular", [this] { void_selected(); }}.icon(Icon::remove).enabled_when([this] {
              return list.has_selection();
            }),
            action("?IMPRETENCIONES", "Re&tenciones", by_id(recibos_imprimirretenciones)).icon(Icon::print),
            action("?REIMPRIMIR", "Re-&Imprimir Recibo", reprint).icon(Icon::print), Stretch{}, close_button()}};
  }

  Sheet sheet() {
    return Sheet{"?CurrentTab",
                 tabs.by_number("Por Número"),
                 tabs.by_date("Por Fecha"),
                 tabs.by_customer("Por Cliente", Cbtes::por_cliente_id),
                 tabs.by_state("Por Estado", "?CBTES_ESTADOS:ELEGIR", "Elegir Estados"),
                 tabs.by_type("Por Tipo", suite::of_receipt_class()),
                 tabs.by_transaction("Por Transacción"),
                 tabs.by_seller("Por Cobrador/Vendedor", "?BUTTON11")};
  }

  bool init() override {
    remember_tab("?CurrentTab");
    return true;
  }

  static void reprint(Context& context, const Cbtes& cbt) {
    const ScopedValue<std::string> marked(context.handover.motivoanulacion, "REIMPRESION");
    recibo_imprimir(context, cbt.id_trans);
  }

  // Only while the cash period that took the money is open. The void undoes what the receipt collected, so the
  // invoices it paid are owed again. Every attempt that the clerk confirms ends in the audit trail as done or refused.
  void void_selected() {
    const int id_trans = row.cbt.id_trans;
    const std::string key = audit_entry(context, void_action, window.title, ChangeRecord);
    if (context.screen.ask("Esta seguro que desea Anular el comprobante resaltado?", "Confirmación de Anulación",
                           Icon::question, {"&Si", "&No"}, 2) != 1) {
      return;
    }
    if (!is_its_cash_open(context.sql, id_trans)) {
      context.screen.message("El Proceso de Anulación no puede ejecutarse |porque la Caja está cerrada.", "Atención",
                             Icon::warning);
      return;
    }
    // Posted, so that the list shows what became of the receipt however the void ends. A void that is done says
    // nothing, as the list shows it, unless what follows it fails: then the clerk must know that it was done.
    const auto done = std::make_shared<bool>(false);
    window.post([this, done] {
      if (!*done) return list.reload();
      try {
        list.reload();
      } catch (const std::exception& failure) {
        context.screen.message(
            concat("La anulación se realizó, pero no se pudo leer la lista de nuevo: ", failure.what()),
            "Informe de Proceso", Icon::warning);
      }
    });
    try {
      void_voucher(context, id_trans);
    } catch (const Error& refusal) {
      audit_exit(context, key, RequestCancelled);
      context.screen.message(refusal.what(), "Anulación no realizada", Icon::warning);
      return;
    }
    *done = true;
    try {
      audit_exit(context, key, RequestCompleted);
    } catch (const db::DatabaseError& failure) {
      context.screen.message(
          concat("La anulación se realizó, pero no quedó registrada en la auditoría: ", failure.what()),
          "Informe de Proceso", Icon::warning);
    }
  }
};

}  // namespace

Condition receipts_of_context(Context& context) {
  const std::string unit = trim(context.glo.id_unid_negocio.get());
  const int branch = context.glo.id_sucursal.get();
  const Condition of_unit = only_if(!unit.empty(), col(&CbtesTipos::id_unid_negocio) == unit);
  if (context.param_int("Filtrar_Suc_Rec") != 1) return of_unit;
  return of_unit && only_if(branch != 0, col(&CbtesTipos::id_sucursal) == branch);
}

void recibos(Context& context) { ReceiptsBrowse(context).run(); }

}  // namespace zelvor::sales
