/*
 * Shows a customer's settlement in one tab and the delivery notes of the plan in another. Whether
 * the customer is typed, looked up or handed over by the caller, the way in is `take_customer`,
 * which checks it and goes on to `refresh`; that reloads and settles everything into `settlement_`
 * and `plan_`, the members that the fields and lists are bound to. The buttons and keys then work
 * on the selected line of the first tab, and the report prints the lines in the order they have on
 * the screen. `shown_` keeps the last accepted customer to fall back on.
 */
#include "sales/contracts/settlement_window.h"

#include <algorithm>

#include "runtime/concat.h"
#include "sales/contracts/settlement.h"
#include "sales/contracts/settlement_report.h"
#include "sales/frame/procedure_window.h"
#include "sales/receivables/account_window.h"
#include "sales/receivables/pending_notes_warning.h"
#include "suite/data/customer_account.h"
#include "suite/data/not_installed.h"
#include "suite/lookups/customers.h"
#include "suite/sales_services/voucher_applications.h"
#include "tables/cbtes.h"
#include "tables/cbtes_tipos.h"
#include "tables/clientes.h"
#include "tables/clientes_ctacte.h"
#include "ui/queue_list.h"
#include "ui/screen.h"

namespace zelvor::sales {
namespace {

using LineColumn = ui::ListColumn<SettlementLine>;

constexpr ui::Colour list_background{0xF0, 0xF0, 0xF0};

std::vector<LineColumn> line_columns() {
  return {
      {"Fecha", &SettlementLine::fecha, "d6B"},
      {"Descripción", &SettlementLine::descripcion, "s100", 30},
      {"Cuota", &SettlementLine::nro_cuota, "n_4B"},
      {"C.A.C", &SettlementLine::cotizacion, "n-13.4B"},
      LineColumn{"Debe", &SettlementLine::debe_mc, "n-15.2B"}.group("Importes"),
      LineColumn{"Haber", &SettlementLine::haber_mc, "n15.2B"}.group("Importes"),
      LineColumn{"Acumulado", &SettlementLine::acumulado_mc, "n-15.2B"}.group("Importes"),
      LineColumn{"Saldo", &SettlementLine::porcacumulado, "n-11.5B"}.group("Porcentajes"),
      LineColumn{"Acumulado", &SettlementLine::porccancelado, "n-11.5B"}.group("Porcentajes"),
      LineColumn{"Cancelado", &SettlementLine::porc_cancelado_valor_actual, "n-11.5B"}.group("Porcentajes"),
      LineColumn{"Val.Casa", &SettlementLine::debe, "n-15.2"}.group("Saldos Actualizados"),
      LineColumn{"Cobranzas", &SettlementLine::haber, "n-15.2"}.group("Saldos Actualizados"),
      {"Cac Mes Pago", &SettlementLine::cac_mes_pago, "n-13.5"},
      {"Observación", &SettlementLine::observacion, "s200", 20},
      {"Transacción", &SettlementLine::id_trans, "n_9"},
  };
}

std::vector<ui::ListColumn<PlannedNote>> plan_columns(const char* date_picture) {
  return {{" Nro Cuota", &PlannedNote::nro_cuota, "n_4"},
          {"Fecha", &PlannedNote::fecha, date_picture},
          {"Porcentaje", &PlannedNote::porcentaje, "n-9.4"},
          {"Estado", &PlannedNote::estado, "s20"}};
}

class SettlementWindow : public ProcedureWindow {
 public:
  // The caller's event is taken out of the handover and e_Ninguno left in its place, so that a
  // window opened later does not act on it again.
  explicit SettlementWindow(Context& ctx)
      : ProcedureWindow(ctx, "CtaCte:Liquidaciones", "Cuenta Corriente de Clientes", {.keyboard_navigation = true}),
        evento_(std::exchange(ctx.handover.evento, e_Ninguno)) {
    remember("Loc:Moneda_Destino", moneda_destino_);
    remember("Loc:Mostrar_otra_moneda", mostrar_otra_moneda_);
    offer_account_row_menu(
        context, window, lines_list_, [this] { return lines_list_.selected() != nullptr; },
        [this] { change_observation(); });
    // A heading orders the list, a row is only selected.
    lines_list_.sortable = true;
    lines_list_.orders_by = [this](int column) { sort_lines(column); };
    // What is dragged is the transaction's number as text, empty when no line is selected.
    lines_list_.drag_as("Drag_Trans", [this] {
      const SettlementLine* line = lines_list_.selected();
      return line != nullptr ? std::to_string(line->id_trans) : std::string();
    });
  }

 private:
  // The fields are bound while the settlement is still blank. `refresh` later assigns to those
  // same members, so they have to be changed in place and not replaced by other objects.
  ui::Layout layout() override {
    return Column{
        Row{lookup(Entry{"?LOC:ID_CLIENTE", "Cliente:", id_cliente_, "n_10"}.validated_by([this] { take_customer(); }),
                   "?CALLLOOKUP", from(cli_, clientes_elegir),
                   Display{"?CLI:RAZON_SOCIAL", "", cli_.razon_social}.width(40).emphasized()),
            Stretch{}, Button{"?FICHA", "  Ver &Ficha", [this] { view_customer(); }},
            Button{"?CONT", " Ver C&ontratos", [this] { view_contracts(); }}},
        Form{Display{"?LOC:CONTRATO", "Contrato:", settlement_.id_contrato, "n-14"},
             Row{Display{"?LOC:ID_PRODUCTO", "Cod. Producto:", id_producto_}.width(14),
                 Display{"?LOC:DESCRIPCION_PRODUCTO", "", descripcion_producto_}.width(40)},
             Display{"?LOC:FECHA_CAC_INICIO", "Fecha CAC Inicio:", settlement_.fecha_cac_inicio, "d6B"},
             Display{"?LOC:CAC_INICIAL", "C.A.C. Inicio:", settlement_.cac_inicial, "n-13.4"}}
            .columns(2)
            .named("?GCABECERA"),
        Sheet{
            "?SHEET1",
            Tab{"Resumen de Cuenta", lines_list_.control("?QPENDIENTES").lines(14).stretch(),
                Row{Button{"?WEB", "Actualizar Web", [this] { not_installed(context, "Club", "Portal Web del Club"); }},
                    Stretch{},
                    Display{"?LOC:TOTAL_DEBE_P", "Monto Actualiz. sobre Saldo", settlement_.total_debe, "n-15.2"},
                    Display{"?LOC:TOTAL_HABER_P", "Total Abonado", settlement_.total_haber, "n15.2"},
                    Display{"?LOC:SALDO_PEND", "Saldo Actual", settlement_.saldo, "n-15.2"}.emphasized()}}
                .named("?PENDIENTES"),
            Tab{"Consulta Plan de Venta", plan_list_.control("?PLANVENTA").lines(14).stretch()}.named("?TAB4")},
        Row{Button{"?VER", "Ve&r Comprobante", [this] { view_voucher(); }}
                .key(keys::f(6))
                .tip("Presiones F6 para ver el comprobante.")
                .icon(Icon::search),
            Button{"?CAMBIAROBS", "Observaciones", [this] { change_observation(); }}
                .key(keys::f(2))
                .tip("Presione F2 para cambiar la observación."),
            Button{"?REFRESCAR", "Actuali&zar", [this] { refresh(); }}
                .key(keys::f(5))
                .tip("Presiones F5 para refrescar.")
                .icon(Icon::refresh),
            Button{"?REPORTE", "Repor&te", [this] { print(); }}
                .key(keys::f(8))
                .tip("Presiones F8 para imprimir.")
                .icon(Icon::print)
                .enable(context.param_int("Deshabil_Impresion") == 0),
            Stretch{}, close_button("?CLOSE", "&Salir").icon(Icon::close)},
    };
  }

  bool init() override {
    const int row_height = context.param_int("Browse_Alto_Fila");
    for (ui::List* list : std::initializer_list<ui::List*>{&lines_list_, &plan_list_}) {
      // A parameter of 0 leaves the lists the height they have.
      if (row_height != 0) list->row_height = row_height;
      list->read_only = true;
    }
    for (const char* name : {"?QPENDIENTES", "?PLANVENTA"}) window[name].background(list_background);
    window.on_key(ui::keys::ctrl({ui::keys::f(5).code, false, false, true}), [this] { open_applications(); });
    id_unid_negocio_ = trim(context.glo.id_unid_negocio.get());
    // The customer that the caller hands over, or the one that the thread had, is taken as if typed.
    int start = context.record<Clientes>().id_cliente;
    // The customer handed over counts only when it comes with this event; otherwise the thread's
    // own record decides.
    if (evento_ == e_CtaCte_Cliente && context.handover.id_cliente != 0) start = context.handover.id_cliente;
    if (start != 0) {
      id_cliente_ = start;
      // Posted, not called, so that the checks and their messages are not run inside `init`. The
      // list is selected only when the customer was accepted.
      window.post([this] {
        if (take_customer()) window.select("?QPENDIENTES");
      });
    }
    return true;
  }

  // A refused customer gives way to the one shown before, or to none.
  bool take_customer() {
    // An empty or negative number just brings back the customer shown before. A customer that the
    // user check turns down, with any answer but 0, is put back in the same way, but the entry is
    // refused as well.
    if (id_cliente_ <= 0) {
      id_cliente_ = shown_.id_cliente;
      cli_ = shown_;
      return false;
    }
    if (suite::cliente_validarusuario(context, id_cliente_) != 0) {
      id_cliente_ = shown_.id_cliente;
      cli_ = shown_;
      window.refuse();
      return false;
    }
    // Comes before `refresh`, which may change the customer, so the warning is about the one that
    // was entered.
    warn_of_pending_notes(context, id_cliente_);
    refresh();
    return true;
  }

  void refresh() {
    // The holder of the account may be another customer than the one entered, so the id is taken
    // back from the answer. It is also left in the thread's record, which is where `init` looks
    // for a customer to start with.
    const Clientes shown = account_holder(context, id_cliente_, context.param_int("Cli_Ref_CtaCte_Agrup") != 0);
    id_cliente_ = shown.id_cliente;
    cli_ = shown_ = shown;
    context.record<Clientes>() = shown;
    // Cleared first, so that no figures of the previous customer stay when the id is 0.
    settlement_ = {};
    if (id_cliente_ != 0) {
      settlement_ = settle(load_settlement_input(context, id_cliente_, id_unid_negocio_), SettlementUse::statement);
      if (!settlement_.has_contract) {
        context.screen.message("Atencion: Debe ingresar el contrato de Venta", "Cliente sin contrato activo",
                               Icon::stop);
      }
      // One message for each payment: three payments without an index give three.
      for (int missing = 0; missing < settlement_.payments_without_index; ++missing) {
        context.screen.message("ATENCION: NO SE ENCUENTRA INDICE CAC PARA HACER AJUSTE");
      }
    }
    id_producto_ = settlement_.id_producto;
    descripcion_producto_ = settlement_.descripcion_producto;
    // The plan needs only the customer, so its tab is filled even when there is no active
    // contract.
    plan_ = id_cliente_ != 0 ? planned_notes(context, id_cliente_) : std::vector<PlannedNote>{};
    lines_list_.go_to_first();
    plan_list_.go_to_first();
  }

  bool on_summary_tab() { return window["?SHEET1"].current_tab() == 0; }

  // Also null while the plan's tab is open, so the actions that ask for it do not touch a line the
  // user cannot see.
  const SettlementLine* selected_line() { return on_summary_tab() ? lines_list_.selected() : nullptr; }

  // Reorders the settlement's own lines, which the report prints too. Nothing is worked out again,
  // so each line keeps the balance it had in date order. A click on any other heading changes
  // nothing.
  void sort_lines(int column) {
    std::vector<SettlementLine>& lines = settlement_.lines;
    if (column == 0) {
      // Price, index and adjustment lines have customer 0 and so come before the account's lines
      // of the same date. Ties keep the order they are in, so after a sort by description this may
      // not bring back the first order; `refresh` does.
      std::ranges::stable_sort(lines, {}, [](const SettlementLine& l) { return std::pair(l.fecha, l.id_cliente); });
    } else if (column == 1) {
      std::ranges::stable_sort(lines, {}, [](const SettlementLine& l) { return l.descripcion.str(); });
    }
  }

  void view_customer() {
    if (id_cliente_ == 0) return;
    // Handed over before the call, which itself passes no customer.
    context.handover.id_cliente = id_cliente_;
    context.request = ViewRecord;
    context.call("CLIENTES:ESTADISTICA");
  }

  void view_contracts() {
    if (id_cliente_ != 0) context.call("CONTRATOS:CLI", {id_cliente_});
  }

  void view_voucher() {
    const SettlementLine* line = selected_line();
    // Price, tax, index and adjustment lines carry no transaction, so there is no voucher to open
    // for them.
    if (line == nullptr || line->id_trans == 0) return;
    view_account_voucher(context, line->id_trans);
  }

  // The observation belongs to the account row of the payment's own instalment.
  void change_observation() {
    const SettlementLine* selected = selected_line();
    if (selected == nullptr || selected->id_trans == 0) return;
    const int index = lines_list_.index();
    // Copied before the call, so that nothing rests on the pointer into the list once the other
    // window has run.
    const int id_trans = selected->id_trans;
    // The account's instalment, not the running `nro_cuota`: the third payment listed may be
    // instalment 1 of its voucher.
    const int cuota = selected->cuota_ctacte;
    // Set beforehand, so that an answer left by an earlier call is not taken for this one.
    context.response = RequestCancelled;
    context.call("Clientes_CtaCte:CambiarObs", {id_trans, cuota});
    if (context.response != RequestCompleted) return;
    const std::optional<ClientesCtacte> saved = context.sql.find<ClientesCtacte>(id_trans, cuota);
    // When the row is gone or the list is now shorter, all is read again. Otherwise only this line
    // changes, which keeps the order chosen by the user and spares the messages that `refresh` may
    // show.
    if (!saved || index >= static_cast<int>(settlement_.lines.size())) return refresh();
    settlement_.lines[index].observacion = saved->observacion;
    window.select("?QPENDIENTES");
  }

  void print() {
    if (id_cliente_ != 0) ctacte_liquidaciones_rpt(context, settlement_.lines, id_cliente_);
  }

  void open_applications() {
    const SettlementLine* line = selected_line();
    // Passed by value, because the other thread may still run when this line or the window is
    // gone. With nothing selected it gets 0.
    const int id_trans = line != nullptr ? line->id_trans : 0;
    context.start([id_trans](Context& thread) { suite::cbte_aplicaciones(thread, id_trans); });
  }

  CallingEvent evento_;
  int id_cliente_ = 0;
  Clientes cli_;
  // The customer whose settlement is shown.
  Clientes shown_;
  // Read once in `init` and used by each `refresh`; when blank, vouchers of every business unit
  // count.
  std::string id_unid_negocio_;
  Text<3> moneda_destino_;
  bool mostrar_otra_moneda_ = false;
  Settlement settlement_;
  Text<14> id_producto_;
  Text<100> descripcion_producto_;
  std::vector<PlannedNote> plan_;
  // Declared after `settlement_` and `plan_`, on which the lists are built: members are
  // initialised in the order of their declaration.
  ui::QueueList<SettlementLine> lines_list_{settlement_.lines, line_columns()};
  ui::QueueList<PlannedNote> plan_list_{plan_, plan_columns("d6")};
};

}  // namespace

void ctacte_liquidaciones(Context& context) { SettlementWindow(context).run(); }

}  // namespace zelvor::sales
