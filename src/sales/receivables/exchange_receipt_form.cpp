/*
 * Runs the window where a receipt for instalments in other currencies is typed, viewed or given a
 * new entry. For a new receipt the clerk chooses customer and type, sets the rate, loads the
 * pending instalments, moves them to the applied list and enters the values. The lists on the tabs
 * are bound to the receipt's own vectors, so functions that change the receipt change what the
 * window shows. A stored receipt is rebuilt from its rows, and a change request opens just its
 * entry. On acceptance a new receipt is completed, checked and saved in that order, and printed,
 * if ticked, once the form has ended.
 */
#include "sales/receivables/exchange_receipt_form.h"

#include <optional>

#include "runtime/concat.h"
#include "runtime/picture.h"
#include "sales/frame/procedure_window.h"
#include "sales/receivables/exchange_receipt_save.h"
#include "sales/receivables/receipt_cash_period.h"
#include "sales/voucher_forms/after_commit.h"
#include "sales/voucher_forms/entry_grid.h"
#include "sales/voucher_forms/voucher_opening.h"
#include "sales/voucher_rules/transitions.h"
#include "suite/data/currencies.h"
#include "suite/data/not_installed.h"
#include "suite/data/numbering.h"
#include "suite/data/voucher_words.h"
#include "suite/framework/grid.h"
#include "suite/lookups/customers.h"
#include "suite/lookups/treasury.h"
#include "suite/lookups/vouchers.h"
#include "suite/sales_reports/receipt_print.h"
#include "suite/sales_services/receipt.h"
#include "suite/sales_services/receipt_rows.h"
#include "suite/treasury/descriptions.h"
#include "suite/treasury/value_columns.h"
#include "suite/treasury/value_form.h"
#include "tables/cajas_periodos.h"
#include "tables/cbtes_estados.h"
#include "tables/clientes.h"
#include "tables/conceptos.h"
#include "tables/valores_monedas.h"

namespace zelvor::sales {
namespace {

// The stored receipt with its rows. Its lines keep only what was collected, at the receipt's rate.
ExchangeReceipt load_receipt(db::Sql& sql, int id_trans) {
  ExchangeReceipt receipt;
  // A receipt that is not found becomes a blank one whose id_trans is 0, which open_stored() tests
  // for.
  receipt.voucher = load_voucher(sql, id_trans).value_or(Voucher{});
  const Cbtes& cbt = receipt.cbt();
  for (const VoucherLine& line : receipt.voucher.lines) {
    // The origin gets no id_trans or nro_cuota, so a rebuilt line does not tell which instalment
    // it collected; it serves for display and totals. The observation is cut to the 35 characters
    // that descripcion takes.
    receipt.applied.push_back({.origin = {.descripcion = line.observacion.str().substr(0, 35),
                                          .importe = line.imp_gravado,
                                          .cotizacion = cbt.cotizacion},
                               .collected = line.imp_gravado});
  }
  for (const CajasMovConceptos& row : sql.select<CajasMovConceptos>(col(&CajasMovConceptos::id_trans) == id_trans)) {
    CashConcept& stored = receipt.concepts.emplace_back();
    // Assigned through the table's type, so that only the stored columns are copied; the
    // description is not among them and is looked up apart.
    static_cast<CajasMovConceptos&>(stored) = row;
    stored.descripcion = sql.find_or_blank<Conceptos>(row.id_concepto).descripcion;
  }
  return receipt;
}

class ExchangeReceiptForm : public ProcedureWindow {
 public:
  explicit ExchangeReceiptForm(Context& ctx)
      : ProcedureWindow(ctx, "Recibos:Ficha:DifCambio", "Ficha de Recibo", {.takes_handed_request = true}) {
    ctx.handover.evento = e_Rec_DifCambio;
    // The menu starts it with no request, to take a new receipt.
    if (request == NoRequest) request = InsertRecord;
    cancel_action = CancelAction::confirm_leaving;
  }

  // Empty until a save has succeeded, so a cancelled form gives no id to print.
  std::optional<int> saved() const { return saved_; }
  bool wants_print() const { return print_ != 0; }
  const std::string& cash_control() const { return cash_control_; }

 private:
  bool is_inserting() const { return request == InsertRecord; }

  bool prime() override {
    if (!is_inserting()) return open_stored();
    Cbtes& cbt = receipt_.cbt();
    cbt.id_trans = 0;
    transitions::open_for_typing(cbt);
    cbt.fecha_d = today();
    cbt.id_moneda = national_currency(context);
    // The rate that goes with the national currency, until the clerk types another.
    cbt.cotizacion = 1;
    // The first letter of the parameter preselects one of the footer's print choices.
    cash_control_ = context.param_text("Cajas_Tam_Ticket").substr(0, 1);
    // Kept apart from the header, whose id_trans stays 0 while the receipt is being typed; the
    // observation tab shows this one.
    provisional_id_ = provisional_transaction_id(context);
    return take_cash_period();
  }

  bool open_stored() {
    // The id in the thread's voucher buffer comes first; the handover's serves when that one is 0.
    const int handed = context.record<Cbtes>().id_trans;
    const int id_trans = handed != 0 ? handed : context.handover.id_trans;
    // Assigned in place: the window's lists are bound to the vectors of this very object and must
    // go on finding them there.
    receipt_ = load_receipt(context.sql, id_trans);
    const Cbtes& cbt = receipt_.cbt();
    if (cbt.id_trans == 0) throw Error("No se encuentra el recibo.", "Atención");
    if (request == ChangeRecord && !may_change_in_period(context, cbt, {.by_voucher_date = false})) return false;
    provisional_id_ = cbt.id_trans;
    till_description_ = cajas_descrip(context.sql, receipt_.voucher.id_periodo_caja);
    read_descriptions();
    // The totals shown come from the rebuilt lines and withholdings, in place of those stored in
    // the header.
    recalculate(receipt_);
    return true;
  }

  // A receipt enters a register whose period is open, when the company asks for one.
  bool take_cash_period() {
    if (!take_receipt_cash_period(context, receipt_.voucher.id_periodo_caja)) return false;
    till_description_ = cajas_descrip(context.sql, receipt_.voucher.id_periodo_caja);
    return true;
  }

  ui::Layout layout() override {
    return Column{
        Sheet{
            "?SHEET", detail_tab(), vouchers_tab(), payment_tab(),
            Tab{"A&siento", entry_.layout([this] { generate_entry_now(); },
                                          {.generate_label = "Generación Au&tomática del Asiento", .prorates = false})}
                .named("?TABASIENTO"),
            concepts_tab(), observation_tab()},
        footer(),
    };
  }

  // The fields write straight into the receipt's header, except the number: that is typed into
  // number_ and reaches the header on acceptance, where it is compared with the proposed one. The
  // CUIT can be typed only while there is no customer, since take_customer() fills it from the
  // customer's record.
  ui::Control detail_tab() {
    Cbtes& cbt = receipt_.cbt();
    return Tab{
        "Detalle",
        Form{Row{Display{"?CBT:ID_TIPO_CBTE", "Tipo:", cbt.id_tipo_cbte}.width(5),
                 Button{"?BTIPO", "...", [this] { pick_type(); }}.tip("Tipo de Comprobante"),
                 Display{"?CBTT:DESCRIPCION", "", type_.descripcion}.width(30), Stretch{}},
             Row{lookup(Entry{"?CBT:ID_CLIENTE", "Cliente:", cbt.id_cliente, "n_8B"}.on_accepted(
                            [this] { take_customer(); }),
                        "?CALLLOOKUP:4", from(customer_, clientes_elegir),
                        Display{"?CBT:DESTINATARIO", "", cbt.destinatario}.width(36)),
                 Display{"?CLI:ID_CLIENTE_EXTERNO", "", customer_.id_cliente_externo}.width(14)},
             Entry{"?CBT:CUIT", "Cuit:", cbt.cuit, "P##-########-#P"}.enabled_when(
                 [this] { return receipt_.cbt().id_cliente == 0; }),
             date_field(Entry{"?CBT:FECHA_D", "Fecha:", cbt.fecha_d, "d6"}.required().on_accepted(
                            [this] { receipt_.cbt().periodo_d = receipt_.cbt().fecha_d; }),
                        "?CALENDARIO"),
             Row{Display{"?CBT:ID_SUCURSAL", "Nº:", cbt.id_sucursal, "n04"},
                 Entry{"?CBT:COMPROBANTE_NRO", "-", number_, "n08"}.enabled_when(
                     [this] { return proposed_.numbering().number_is_typed(); }),
                 Stretch{}},
             Row{Display{"?LOC:ID_PERIODO_CAJA", "Período de Caja:", receipt_.voucher.id_periodo_caja, "n_8"},
                 Button{"?BCAJA", "...", [this] { pick_cash_period(); }}.tip("Período de Caja").enabled_when([this] {
                   return context.param_on("OP_Pedir_Caja");
                 }),
                 Display{"?LOC:CAJADESCRIP", "", till_description_}.width(30)},
             Row{lookup(Entry{"?CBT:ID_MONEDA", "Moneda:", cbt.id_moneda}.width(5).upper_case().required(),
                        "?CALLLOOKUP:5", from(currency_, valores_monedas_elegir),
                        Display{"?VMON:DESCRIPCION", "", currency_.descripcion}.width(24)),
                 Stretch{}},
             Entry{"?CBT:COTIZACION", "Cotizacion:", cbt.cotizacion, "n10.4"}.required().on_accepted(
                 [this] { take_rate(); })},
        Row{Button{"?BCARGAR", "Cargar Comprobantes Pendientes [F5]", [this] { load(); }}.key(keys::f(5)), Stretch{}},
    };
  }

  ui::Control vouchers_tab() {
    pending_.on_chosen = [this] { move_to_applied(); };
    // The dragged text is a mere mark. The drop handlers ignore it and move the row selected in
    // the list that the drag came from.
    pending_.drag_as("CUOTA_PENDIENTE", [] { return std::string("1"); });
    pending_.accept_drop("CUOTA_APLICADA", [this](const std::string&) { move_to_pending(); });
    applied_.drag_as("CUOTA_APLICADA", [] { return std::string("1"); });
    applied_.accept_drop("CUOTA_PENDIENTE", [this](const std::string&) { move_to_applied(); });
    applied_.on_edited = [this] { recalculate(receipt_); };
    // Each test holds a reference to its list and reads the selection when asked, so the buttons
    // follow it; the lists are members and not locals for that to work.
    const auto has = [](ui::IndexedList& list) { return [&list] { return list.has_selection(); }; };
    return Tab{
        "Comprobantes",
        Group{"Comprobantes Pendientes:", pending_.control("?PROV_CTACTE").lines(7),
              Row{Button{"?AGREGAR", "Agrega&r", [this] { move_to_applied(); }}
                      .icon(Icon::next)
                      .enabled_when(has(pending_)),
                  Button{"?BORRAR", "&Borrar", [this] { move_to_pending(); }}
                      .icon(Icon::previous)
                      .enabled_when(has(applied_)),
                  Stretch{}}},
        Group{"Comprobantes a Aplicados:", applied_.control("?CHILDLIST:3").lines(6),
              Row{Button{"?CAMBIARIMPORTE", "Cambiar &Importe", [this] { applied_.edit(); }}
                      .icon(Icon::change)
                      .enabled_when(has(applied_)),
                  Stretch{}, Display{"?CBT:IMP_GRAVADO", "Total:", receipt_.cbt().imp_gravado, "n-17.2"}.emphasized()}}}
        .named("?TABCOMPROBANTES");
  }

  // The columns of one row stand at different rates: "Moneda Corriente" at the receipt's,
  // "Gravado" at the voucher's own. A balance of 60.50 with 50 net, at 1000 and 800, shows 60500
  // beside 40000.
  std::vector<ui::ListColumn<ForeignInstalment>> pending_columns() {
    using Field = ui::ListColumn<ForeignInstalment>;
    const std::string in = "Importe en";
    return {
        {"Fecha", &ForeignInstalment::fecha, "d6"},
        {"Descripción", &ForeignInstalment::descripcion, "s35", 26},
        {"Cuota", &ForeignInstalment::nro_cuota, "n-7"},
        {"Mon.", &ForeignInstalment::id_moneda, "s3", 5},
        {"Importe", &ForeignInstalment::importe, "n-13.2"},
        {"Observación", &ForeignInstalment::observacion, "s200", 14},
        Field{"Moneda Corriente", [](const ForeignInstalment& row) { return row.importe_mc(); }, "n-17.2"}.group(in),
        Field{"Cotización", &ForeignInstalment::cotizacion, "n-9.4"}.group(in),
        Field{"Gravado", &ForeignInstalment::imp_gravado, "n-17.2"}.group(in),
        {"Cotizacion Ori", &ForeignInstalment::cotizacion_ori, "n-12.4"}};
  }

  std::vector<ui::ListColumn<AppliedInstalment>> applied_columns() {
    using Field = ui::ListColumn<AppliedInstalment>;
    // Net, VAT and original rate are those of the instalment's whole balance and stay as they are
    // when the collected amount is lowered; the amount in national currency follows the edit.
    return {{"Descripcion", [](const AppliedInstalment& line) { return line.origin.descripcion; }, "s35", 26},
            Field{"Importe", &AppliedInstalment::collected, "n-13.2"}.editable(
                [this](AppliedInstalment& line) { return take_amount(line); }),
            {"Importe en Moneda Corriente", [](const AppliedInstalment& line) { return line.importe_mc(); }, "n-17.2"},
            {"Gravado", [](const AppliedInstalment& line) { return line.origin.imp_gravado; }, "n-17.2"},
            {"Iva", [](const AppliedInstalment& line) { return line.origin.imp_iva; }, "n-17.2"},
            {"Cot. Ori.", [](const AppliedInstalment& line) { return line.origin.cotizacion_ori; }, "n-12.4"}};
  }

  ui::Control payment_tab() {
    values_.add_to_menu("?VALORES:AGREGAR", keys::insert);
    values_.add_to_menu("?VALORES:BORRAR", keys::del);
    // Withholdings lower what is left to collect, and the header keeps their sum, so each edit has
    // to bring it up to date.
    withholdings_.on_edited = [this] { recalculate(receipt_); };
    withholdings_.prime_fields = [this](Perception& row) { row.fecha_d = receipt_.cbt().fecha_d; };
    // A row without a type counts as empty even when it has an amount.
    withholdings_.is_empty_row = [](const Perception& row) { return row.id_tipo_reten.empty(); };
    // Totals are passed as functions, so they are worked out when shown and not fixed when the
    // layout is built.
    const auto total = [](std::string name, std::function<Value()> amount) {
      return Display{std::move(name), "Total", std::move(amount), "n-13.2"}.emphasized();
    };
    return Tab{"&Forma de Pago",
               Group{"Valores:", values_.control("?LISTVALORES").lines(4),
                     Row{Button{"?VALORES:AGREGAR", "Agrega&r", [this] { add_value(); }}.icon(Icon::add),
                         Button{"?VALORES:BORRAR", "&Borrar", [this] { remove_value(); }}
                             .icon(Icon::remove)
                             .enabled_when([this] { return values_.has_selection(); }),
                         Stretch{}, total("?LOC:TOTAL_FORMA_PAGO", [this] { return receipt_.received(); })}},
               Group{"Retenciones y Percepciones:", withholdings_.control("?CHILDLIST:2").lines(4),
                     Row{withholdings_.insert_button("?INSERTCHILDBUTTON:2", "Agr&egar"),
                         withholdings_.change_button("?CHANGECHILDBUTTON:2", "Ca&mbiar"),
                         withholdings_.delete_button("?DELETECHILDBUTTON:2"), Stretch{},
                         total("?LOC:TOTAL_RETEN", [this] { return receipt_.withheld(); })}}};
  }

  // A code, typed or chosen, hands its type to set_type(). Beyond that the clerk types the number
  // and the amount; the columns of the calculation are for reading.
  std::vector<ui::ListColumn<Perception>> withholding_columns() {
    using Cell = ui::ListColumn<Perception>;
    return {looked_up(
                Cell{"Código", &Perception::id_tipo_reten, "s10"}, context, &CbtesRetenTipos::id_tipo_reten,
                [](const Perception& row) { return upper(row.id_tipo_reten); }, retenciones_tipos_elegir,
                [](Perception& row, const CbtesRetenTipos& type) { row.set_type(type); }),
            {"Descripcion", &Perception::descripcion, "s50", 28},
            Cell{"Nro", &Perception::nro, "n_16"}.editable(),
            Cell{"Importe", &Perception::importe, "n$-13.2"}.editable(),
            {"Observación", &Perception::observaciones, "s255", 16},
            {"Pago Acumulados", &Perception::imp_pago_acum, "n-17.2B"},
            {"Imp. No Imponible", &Perception::imp_no_imponible, "n-17.2B"},
            {"Base Imponible", &Perception::imp_base_imponible, "n$-17.2B"},
            {"Porc", &Perception::porc, "n-9.4B"},
            {"Imp. Determinado", &Perception::imp_determinado, "n$-17.2B"},
            {"Reten. Anteriores", &Perception::imp_reten_ant, "n$-17.2B"},
            {"Cta. Contable", &Perception::alias_cta_contable, "n_14B"}};
  }

  ui::Control concepts_tab() {
    // Concepts do not enter the header's totals, so a redraw is enough to refresh their sum and no
    // recalculation is needed.
    concepts_.on_edited = [this] { window.display(); };
    // A row takes the cash period that the receipt has when the row is added.
    concepts_.prime_fields = [this](CashConcept& row) { row.id_periodo_caja = receipt_.voucher.id_periodo_caja; };
    concepts_.is_empty_row = [](const CashConcept& row) { return row.id_concepto == 0 && row.importe.is_zero(); };
    return Tab{"Co&nceptos de Caja", concepts_.control("?CHILDLIST:5").lines(6),
               Row{concepts_.insert_button("?INSERTCHILDBUTTON:5", "Agrega&r"),
                   concepts_.delete_button("?DELETECHILDBUTTON:5"),
                   Button{"?GENCONCEPTOS", "Gerneración Au&tomática de Conceptos de Caja",
                          [this] { generate_concept(context, receipt_); }}
                       .icon(Icon::calculate),
                   Stretch{},
                   Display{"?LOC:TOTAL_CONCEPTOS", "Total", [this] { return receipt_.concepts_total(); }, "n-13.2"}
                       .emphasized()}}
        .named("?TABCONCEPTOS");
  }

  std::vector<ui::ListColumn<CashConcept>> concept_columns() {
    using Cell = ui::ListColumn<CashConcept>;
    const std::string heading = "Concepto";
    return {Cell{"Código", &CashConcept::id_concepto, "n_14B", 8}
                .group(heading)
                .editable([this](CashConcept& row) { return take_concept(row); })
                .with_button([this](CashConcept& row) { return pick_concept(row); }),
            Cell{"Descripción", &CashConcept::descripcion, "s25", 28}.group(heading),
            Cell{"Importe", &CashConcept::importe, "n17.2"}.editable([this](CashConcept& row) {
              // Zero is refused with a beep. A negative amount is accepted.
              if (!row.importe.is_zero()) return true;
              context.screen.beep();
              return false;
            })};
  }

  ui::Control observation_tab() {
    Cbtes& cbt = receipt_.cbt();
    return Tab{"&Observación", Form{Display{"?CBT:ID_TRANS", "Código:", provisional_id_, "n_14"},
                                    Display{"?LOC:CBTE", "Cbte.:", type_.descripcion}.width(30),
                                    Display{"?CBTEST:DESCRIPCION", "Estado:", state_.descripcion}.width(20),
                                    Memo{"?CBT:OBSERVACION", "Observación:", cbt.observacion}.lines(5).stretch()}}
        .named("?TABOBSERVACION");
  }

  ui::Control footer() {
    // The letters are what print_saved() compares with; the empty one asks for no cash control.
    const std::vector<ui::Choice> prints{{"&Ticket", "T"}, {"&Hoja", "H"}, {"&No Imprimir", ""}};
    return Row{
        Options{"?LOC:IMPRESION", "Impresión de Control de Caja", cash_control_, prints}.columns(3),
        Check{"?LOC:IMPRIMIR", "&Imprimir Recibo", print_}.tip("Presione F8 para Activar / Desactivar la Impresión."),
        Stretch{},
        Display{"?LOC:TOTAL_A_PAGAR", "Total A Cobrar:", [this] { return receipt_.to_collect(); }, "n-15.2"}
            .emphasized(),
        Buttons{ok_button("?OK", "&Aceptar").key(keys::f(10)), cancel_button("?CANCEL", "&Cancelar")}};
  }

  bool init() override {
    window.on_key(keys::f(6), [this] { window.press("?GENAUTOASIENTO"); });
    window["?GENAUTOASIENTO"].tip("Presione F6 para generar automaticamente el asiento.");
    window.on_key(keys::f(8), [this] { print_ = print_ != 0 ? 0 : 1; });
    if (request == ViewRecord) {
      make_read_only();
      window["?OK"].hide();
      window["?CANCEL"].label("Cerrar");
      return true;
    }
    if (request == ChangeRecord) {
      // The exceptions name the entry's buttons and the accept button. The entry's list is not
      // among them, so it is opened for typing right after this call.
      make_read_only({"?OK", "?INSERTCHILDBUTTON", "?CHANGECHILDBUTTON", "?DELETECHILDBUTTON", "?GENAUTOASIENTO"});
      window["?CHILDLIST"].list()->read_only = false;
      window.select("?TABASIENTO");
      return true;
    }
    // Posted rather than called, so that the dialogs come up once the window is open: first the
    // customer, then the type.
    window.post([this] { window.press("?CALLLOOKUP:4"); });
    window.post([this] { pick_type(); });
    return true;
  }

  void pick_type() {
    CbtesTipos chosen;
    chosen.id_tipo_cbte = receipt_.cbt().id_tipo_cbte;
    if (!cbtes_tipos_elegirconfiltro(context, chosen, typed_receipt_types(context))) {
      // A receipt cannot go on without a type, so giving up the choice cancels the whole form.
      close(RequestCancelled);
      return;
    }
    Cbtes& cbt = receipt_.cbt();
    cbt.id_tipo_cbte = chosen.id_tipo_cbte;
    const auto type = context.sql.find<CbtesTipos>(cbt.id_tipo_cbte);
    if (!type) {
      context.screen.message("Error al intentar leer el tipo de Cbte.", "", Icon::warning);
    } else {
      type_ = *type;
      take_type_branch(context, type_, cbt, TypeProposalOptions::of_exchange_receipt());
    }
    // The type is chosen once: the branch, currency and number taken below depend on it.
    window["?BTIPO"].disable();
    // Set aside because loading the currency can replace the header's rate. Whatever was there
    // before, if above zero, is put back.
    const Rate rate = cbt.cotizacion;
    cbte_cargar_moneda(context, cbt);
    // The rate is the one that the clerk collects at.
    if (cbt.cotizacion != rate && rate > 0) cbt.cotizacion = rate;
    proposed_ = take_type_number(context, chosen, number_, TypeProposalOptions::of_exchange_receipt());
    read_descriptions();
    // Puts the clerk where typing is due: on the number when it is given by hand, otherwise on the
    // rate.
    window.select(proposed_.numbering().is_by_hand() ? "?CBT:COMPROBANTE_NRO" : "?CBT:COTIZACION");
  }

  // Another customer's instalments have no place on the receipt.
  void take_customer() {
    Cbtes& cbt = receipt_.cbt();
    // Refused before anything is cleared, so the lists of the customer loaded earlier survive a
    // mistyped code.
    if (cbt.id_cliente == Cliente_Ocasional) {
      context.screen.message("No se puede generar Recibos al Cliente 1", "Atencion", Icon::warning);
      window.refuse();
      return;
    }
    // Accepting the same customer again keeps the lists. When it is another one, both are emptied
    // and the totals worked out again, while values and withholdings already entered remain.
    if (cbt.id_cliente != loaded_customer_) {
      receipt_.pending.clear();
      receipt_.applied.clear();
      loaded_customer_ = cbt.id_cliente;
      recalculate(receipt_);
    }
    // Without a customer the CUIT field opens for typing, so the former customer's data must not
    // linger in it.
    if (cbt.id_cliente == 0) {
      cbt.cuit.clear();
      cbt.destinatario.clear();
      return;
    }
    cbt.destinatario = customer_.razon_social;
    cbt.cuit = customer_.cuit;
    cbt.id_iva = customer_.id_iva;
  }

  // Lines already applied keep the rate they were applied with.
  void take_rate() {
    // Nothing is valued again here. Pending rows also hold the rate they were read with, so a new
    // rate reaches them at the next load.
    if (receipt_.cbt().cotizacion > 0) return;
    context.screen.message("La cotización debe ser mayor que cero.", "Error", Icon::warning);
    window.refuse();
  }

  void pick_cash_period() {
    CajasPeriodos chosen;
    chosen.id_periodo_caja = receipt_.voucher.id_periodo_caja;
    if (!cajas_periodos_elegirabierta(context, chosen)) return;
    // The chosen period is taken from the thread's globals and not from `chosen`, which only
    // carries the current one in.
    receipt_.voucher.id_periodo_caja = context.glo.id_periodo_caja.get();
    till_description_ = cajas_descrip(context.sql, receipt_.voucher.id_periodo_caja);
  }

  void load() {
    if (receipt_.cbt().id_cliente == Cliente_Ocasional) return;
    // Each row is valued as it is read and keeps that rate, so the rate has to be there before the
    // load.
    if (receipt_.cbt().cotizacion <= 0) {
      context.screen.message("La cotización debe ser mayor que cero.", "Error", Icon::warning);
      window.select("?CBT:COTIZACION");
      return;
    }
    load_pending(context, receipt_);
    pending_.go_to_first();
    window.select("?PROV_CTACTE");
  }

  void move_to_applied() {
    if (!pending_.has_selection()) return;
    apply_pending(receipt_, pending_.index());
    // The moved row goes to the end of the other list, so selecting the last one keeps the clerk
    // on it. move_to_pending() does likewise.
    applied_.go_to_last();
  }

  void move_to_pending() {
    if (!applied_.has_selection()) return;
    give_back(receipt_, applied_.index());
    pending_.go_to_last();
  }

  // The line already holds the typed amount when this is called. A refusal returns before the
  // totals are worked out, so they do not take in a wrong amount.
  bool take_amount(AppliedInstalment& line) {
    if (const auto refusal = refusal_of_amount(line)) {
      context.screen.message(*refusal, "Error", Icon::warning);
      return false;
    }
    recalculate(receipt_);
    return true;
  }

  void add_value() {
    // Proposes what is still missing: with 900 to collect and 600 received, 300. Once the values
    // exceed what is due the proposal turns negative, -100 for 1000 received.
    const ValueProposal proposal{.id_periodo_caja = receipt_.voucher.id_periodo_caja,
                                 .importe = receipt_.to_collect() - receipt_.received(),
                                 .pays_a_sale = false};
    if (valores_ficha(context, receipt_.voucher.values, proposal)) values_.go_to_last();
  }

  void remove_value() {
    if (!values_.has_selection()) return;
    receipt_.voucher.values.erase(receipt_.voucher.values.begin() + values_.index());
  }

  // A known code brings its description. An unknown one opens the chooser, starting from what was
  // typed, and the edit fails if nothing is chosen.
  bool take_concept(CashConcept& row) {
    if (const auto found = context.sql.find<Conceptos>(row.id_concepto)) {
      row.descripcion = found->descripcion;
      return true;
    }
    return pick_concept(row);
  }

  bool pick_concept(CashConcept& row) {
    Conceptos chosen;
    chosen.id_concepto = row.id_concepto;
    if (!conceptos_elegir(context, chosen)) return false;
    row.id_concepto = chosen.id_concepto;
    row.descripcion = chosen.descripcion;
    return true;
  }

  void generate_entry_now() {
    recalculate(receipt_);
    // The entry credits at least what was applied, so short values would leave it out of balance.
    // With 1000 applied and 100 withheld the values must reach 900; 850 is refused and the old
    // entry stays.
    if (receipt_.received() < receipt_.to_collect()) {
      context.screen.message(
          "El total en Forma de Pago debe ser mayor o igual a " + show(receipt_.to_collect(), "n-12.2"), "Atención",
          Icon::warning);
      return;
    }
    generate_entry(context, receipt_);
  }

  // Codes that are empty or not found leave blank records, so nothing of an earlier choice stays
  // on the screen.
  void read_descriptions() {
    const Cbtes& cbt = receipt_.cbt();
    type_ = context.sql.find_or_blank<CbtesTipos>(cbt.id_tipo_cbte);
    state_ = context.sql.find_or_blank<CbtesEstados>(cbt.id_estado_cbte);
    customer_ = context.sql.find_or_blank<Clientes>(cbt.id_cliente);
    currency_ = context.sql.find_or_blank<ValoresMonedas>(cbt.id_moneda);
    // Marks the customer as already loaded, so that accepting the same code later does not empty
    // the lists.
    loaded_customer_ = cbt.id_cliente;
  }

  bool take_completed() override {
    if (request == ChangeRecord) {
      // A change request checks and stores the entry alone; numbering, completion and the question
      // of a payment on account belong to new receipts.
      check_exchange_receipt_entry(receipt_);
      if (entry_disagrees(receipt_) && !entry_confirmed()) return false;
      {
        const auto closing = closed_by_its_save();
        save_exchange_receipt_entry(context, receipt_);
      }
      saved_ = receipt_.cbt().id_trans;
      return true;
    }
    // The number that was only proposed may have gone to another workstation by now.
    receipt_.cbt().comprobante_nro = number_ == proposed_.number ? 0 : number_;
    // Completion comes first, so that the checks see the receipt as it will be saved. With 125
    // proposed, a number left at 125 arrives here as 0, while a typed 130 is kept.
    complete_exchange_receipt(context, receipt_);
    check_exchange_receipt(context, receipt_);
    if (entry_disagrees(receipt_) && !entry_confirmed()) return false;
    // With 1000 applied, 100 withheld and 950 received, 900 was due and 50 would stay on account.
    // Answering no returns to the form with everything as typed.
    if (receipt_.leaves_payment_on_account() &&
        !context.screen.confirm("Desea generar un Pago a Cuenta?", "Atención", Icon::question, false)) {
      return false;
    }
    try {
      const auto closing = closed_by_its_save();
      saved_ = save_exchange_receipt(context, receipt_);
    } catch (const DebtChanged&) {
      // Shows the balances as they are now, and the error still goes on to be told. Instalments on
      // the applied list are passed over by the load, so a changed one has to be given back and
      // loaded again to show its new balance.
      load_pending(context, receipt_);
      throw;
    }
    return true;
  }

  bool entry_confirmed() {
    return context.screen.confirm(
        "El total del asiento no corresponde con el total de la forma de pago.|Desea "
        "Continuar ?",
        "Error", Icon::warning, false);
  }

  // Counts instalments applied and values entered on a new receipt. A header, withholdings or
  // concepts alone do not count, nor does an edited entry of a stored receipt.
  bool has_changes() override {
    return is_inserting() && (!receipt_.applied.empty() || !receipt_.voucher.values.empty());
  }

  // Declared ahead of the lists below, which are bound to its vectors: members are built in the
  // order of declaration.
  ExchangeReceipt receipt_;
  CbtesTipos type_;
  CbtesEstados state_;
  Clientes customer_;
  ValoresMonedas currency_;
  // Kept whole after the proposal: its number tells on acceptance whether the clerk typed another,
  // and its numbering decides whether one can be typed.
  ProposedNumber proposed_;
  int number_ = 0;
  int provisional_id_ = 0;
  // The customer that the lists belong to, which may differ from the header's code while a new one
  // is being accepted.
  int loaded_customer_ = 0;
  std::string till_description_;
  std::string cash_control_;
  // An integer because the check box and F8 switch it between 1 and 0. Printing is on unless the
  // clerk turns it off.
  int print_ = 1;
  std::optional<int> saved_;

  // The column functions run while the form is still being built. What they capture through `this`
  // is for later calls, and they must not read members declared further down.
  ui::QueueList<ForeignInstalment> pending_{receipt_.pending, pending_columns()};
  ui::QueueList<AppliedInstalment> applied_{receipt_.applied, applied_columns()};
  ui::QueueList<PaymentValue> values_{receipt_.voucher.values, value_columns()};
  Grid<Perception> withholdings_{context, receipt_.voucher.perceptions, withholding_columns()};
  Grid<CashConcept> concepts_{context, receipt_.concepts, concept_columns()};
  EntryGrid entry_{context, receipt_.voucher};
};

void print_saved(Context& context, int id_trans, const std::string& cash_control) {
  after_commit(context, id_trans, [&] { recibo_imprimir(context, id_trans); });
  // Both paper choices lead to the notice that the report is not installed; the empty choice
  // passes in silence.
  if (cash_control == "T" || cash_control == "H") {
    not_installed(context, "Reportes de Tesorería", "Impresión de Control de Caja");
  }
}

}  // namespace

void recibos_ficha_difcambio(Context& context) {
  ExchangeReceiptForm form(context);
  // Noted before the form runs, so that printing depends on how it was opened and a changed entry
  // does not print the receipt again.
  const bool inserting = form.request == InsertRecord;
  form.run();
  if (form.saved() && inserting && form.wants_print()) print_saved(context, *form.saved(), form.cash_control());
}

}  // namespace zelvor::sales
