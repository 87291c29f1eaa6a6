/*
 * Displays a stored voucher read-only, with tabs for its lines, instalments, values, accounting
 * entry and observation. prime loads the records and layout then hides the tabs that would be
 * empty. For a receipt, the account rows are rewritten in memory so that they describe the debts
 * collected instead of the receipt itself. The accounting entry is the exception to the loading:
 * prime only asks whether one exists, and a Browse reads its rows. Receipts with values can also
 * be printed again from here.
 */
#include "runtime/concat.h"
#include "runtime/scoped_value.h"
#include "suite/data/voucher_description.h"
#include "suite/data/voucher_words.h"
#include "suite/framework/browse.h"
#include "suite/sales_reports/printed_voucher.h"
#include "suite/sales_reports/receipt_print.h"
#include "suite/sales_services/receipt_form.h"
#include "suite/treasury/value_columns.h"
#include "tables/cbtes_ctas_contables.h"
#include "tables/cbtes_estados.h"
#include "tables/cbtes_items.h"
#include "tables/cbtes_tipos.h"
#include "tables/clientes_ctacte.h"
#include "tables/plan_ctas_cuentas_contables.h"
#include "ui/queue_list.h"

namespace zelvor::suite {
namespace {

// A stored voucher, with a tab for each kind of row that it has.
class VoucherViewer : public WindowManager {
 public:
  VoucherViewer(Context& ctx, int id_trans) : WindowManager(ctx, "Recibos:Ver", "Comprobante"), id_trans_(id_trans) {}

 private:
  bool prime() override {
    db::Sql& sql = context.sql;
    cbt_ = existing_voucher(context, id_trans_);
    type_ = sql.find_or_blank<CbtesTipos>(cbt_.id_tipo_cbte);
    state_ = sql.find_or_blank<CbtesEstados>(cbt_.id_estado_cbte);
    window.title = concat(type_.descripcion, " ", voucher_number(cbt_));

    lines_ = sql.select<CbtesItems>(col(&CbtesItems::id_trans) == id_trans_ && col(&CbtesItems::id_producto) != "");
    account_rows_ = sql.select<ClientesCtacte>(col(&ClientesCtacte::id_trans) == id_trans_);
    // Needs both type_ and account_rows_, so it comes after they are loaded.
    if (is_receipt()) name_what_was_collected();
    values_ = valores_cargar(sql, id_trans_);
    // Decides only whether the entry's tab is shown.
    has_entry_ = sql.exists<CbtesCtasContables>(col(&CbtesCtasContables::id_trans) == id_trans_);
    return true;
  }

  bool is_receipt() const { return words_of(type_).is_receipt; }

  void name_what_was_collected() {
    for (ClientesCtacte& row : account_rows_) {
      // Follows the origin that add_collected stored in the row. A payment on account has no
      // origin instalment, so nothing is found and it gets the fixed text and an empty due date.
      const auto collected = context.sql.find<ClientesCtacte>(row.id_trans_o, row.nro_cuota_o);
      row.descripcion = collected ? collected->descripcion.str() : "Pago a cuenta";
      // Replaces the receipt's own row number with that of the collected instalment: row 1 that
      // settled instalment 3 is shown as 3.
      row.nro_cuota = row.nro_cuota_o;
      row.fecha_vence_d = collected ? collected->fecha_vence_d : Date{};
      // Receipts store these amounts as negative; a row of -300 is shown as 300 collected, and an
      // open credit of -100 as 100. The rows are not saved, so the database keeps its signs.
      row.importe = -row.importe;
      row.saldo = -row.saldo;
    }
  }

  // Every hide() is decided here from what prime loaded. The observation tab has no such
  // condition, so the sheet has at least one tab even for a voucher without rows.
  ui::Layout layout() override {
    return Column{
        Row{Form{Display{"?CBT:DESTINATARIO", "Cliente:", cbt_.destinatario}.width(36),
                 Display{"?CBT:FECHA_D", "Fecha:", cbt_.fecha_d},
                 Display{"?CBTEST:DESCRIPCION", "Estado:", state_.descripcion}.width(24)},
            Stretch{},
            Form{Display{"?CBT:ID_MONEDA", "Moneda:", cbt_.id_moneda},
                 Display{"?CBT:COTIZACION", "Cotización:", cbt_.cotizacion, "n10.4"}},
            Form{Display{"?CBT:IMP_TOTAL", "Total:", cbt_.imp_total, "n-14.2"}.emphasized(),
                 Display{"?CBT:SALDO", "Saldo:", cbt_.saldo, "n-14.2"}}},
        Sheet{"?SHEET", Tab{"&Detalle", line_list_.control("?ITEMS").lines(8)}.hide(lines_.empty()),
              Tab{is_receipt() ? "&Cuotas canceladas" : "&Cuotas", account_list_.control("?CUOTAS").lines(8)}.hide(
                  account_rows_.empty()),
              Tab{"&Valores", value_list_.control("?LISTVALORES").lines(8)}.hide(values_.empty()),
              Tab{"&Asiento", entry_.control("?ASIENTO").lines(8)}.hide(!has_entry_),
              Tab{"&Observación", Memo{"?CBT:OBSERVACION", "", cbt_.observacion}.read_only().lines(6)}},
        Buttons{Button{"?IMPRIMIR", "Re&imprimir", [this] { reprint(); }}
                    .icon(Icon::print)
                    .hide(values_.empty() || !is_receipt()),
                close_button()},
    };
  }

  void reprint() {
    // The print routine is told that this is a reprint through the shared context, not by an
    // argument. The named variable keeps the mark in place during the call below; an unnamed
    // temporary would be gone before it.
    const ScopedValue<std::string> marked(context.handover.motivoanulacion, "REIMPRESION");
    recibo_imprimir(context, id_trans_);
  }

  // Kept apart from cbt_ because the loading, the reprint and the entry's range all select by it.
  const int id_trans_;
  Cbtes cbt_;
  CbtesTipos type_;
  CbtesEstados state_;

  std::vector<CbtesItems> lines_;
  // Refers to the vector above, which prime fills by assignment, so the list needs no reloading of
  // its own. The same holds for the instalments and values below.
  ui::QueueList<CbtesItems> line_list_{lines_,
                                       {{"Producto", &CbtesItems::id_producto, "s14"},
                                        {"Descripción", &CbtesItems::descripcion_producto, "s100", 36},
                                        {"Cantidad", &CbtesItems::cantidad, "n-12.2"},
                                        {"Precio", &CbtesItems::precio_grav, "n-14.2B"},
                                        {"Importe", &CbtesItems::imp_gravado, "n-14.2B"}}};

  std::vector<ClientesCtacte> account_rows_;
  ui::QueueList<ClientesCtacte> account_list_{account_rows_,
                                              {{"Comprobante", &ClientesCtacte::descripcion, "s100", 30},
                                               {"Cuota", &ClientesCtacte::nro_cuota, "n_5B"},
                                               {"Vence", &ClientesCtacte::fecha_vence_d, "d6"},
                                               {"Importe", &ClientesCtacte::importe, "n-14.2"},
                                               {"Saldo", &ClientesCtacte::saldo, "n-14.2B"}}};

  PaymentValues values_;
  ui::QueueList<PaymentValue> value_list_{values_, value_columns()};

  bool has_entry_ = false;
  // The record buffers of the Browse below. Its view and columns name their fields, so both must
  // be declared before it.
  CbtesCtasContables posting_;
  PlanCtasCuentasContables account_;
  Browse entry_{context,
                db::View{posting_}.join(account_, posting_.id_cta_contable),
                {{"Cuenta", account_.nro_cta_contable, "s14"},
                 {"Descripción", account_.descripcion, "s80", 36},
                 {"Debe", posting_.debe, "n-14.2B"},
                 {"Haber", posting_.haber, "n-14.2B"}},
                {.range = [this] { return Values{id_trans_}; }}};
};

}  // namespace

void recibos_ficha_view(Context& context, int id_trans) {
  // Set before the window is built, so that it opens as a view and not with whatever request the
  // context last carried.
  context.request = ViewRecord;
  VoucherViewer(context, id_trans).run();
}

}  // namespace zelvor::suite
