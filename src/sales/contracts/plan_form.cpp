/*
 * Runs one window for two jobs: planning a new contract with its products, and planning again the
 * unpaid share of an existing one. Opening primes a blank voucher or loads a stored one for
 * viewing, and a voucher type must be chosen before typing starts. Fields write into the voucher,
 * plan lines go through the plan editor, and generating quotes each note under the same options as
 * the save. Completing the window hands voucher and plan together to store_plan. In a regeneration
 * the customer leads: a change of customer settles the contract anew and resets the share already
 * paid.
 */
#include "sales/contracts/plan_form.h"

#include "runtime/concat.h"
#include "sales/contracts/plan_save.h"
#include "sales/contracts/settlement.h"
#include "sales/frame/refusal.h"
#include "sales/voucher_forms/company_notes.h"
#include "sales/voucher_forms/customer_fields.h"
#include "sales/voucher_forms/item_entry.h"
#include "sales/voucher_rules/transitions.h"
#include "sales/voucher_rules/voucher_state.h"
#include "suite/data/numbering.h"
#include "suite/lookups/accounting.h"
#include "suite/lookups/people.h"
#include "suite/lookups/products.h"
#include "suite/lookups/vouchers.h"
#include "tables/cbtes_cond_pago.h"
#include "tables/cbtes_cond_pago_items.h"
#include "tables/centro_costos.h"
#include "tables/prod_listas_precios.h"
#include "tables/productos.h"
#include "tables/valores_monedas_coti.h"
#include "tables/vendedores.h"

namespace zelvor::sales {
namespace {

// How the plan's form was opened.
struct PlanFormOptions : FormOptions {
  // A contract part paid: what the settlement says is still owed is planned again, with no products of its own. The
  // plan's total starts from the share already cancelled.
  bool regenerates = false;
};

// Called twice by the constructor, since the base window needs the procedure name before options_
// exists; it must therefore give the same answer both times.
PlanFormOptions plan_options(Context& context, bool regenerates) {
  PlanFormOptions options;
  options.procedure = regenerates ? "Planeamiento_Remitos:Recalcular:Ficha" : "Planeamiento_Remitos:Ficha";
  options.takes_sole_type = true;
  options.regenerates = regenerates;
  options.line_period = suite::line_period_by_parameter(context);
  return options;
}

// The contract's header, its products and its plan. The plan lives only here until the save turns it into notes.
class PlanForm : public ProcedureWindow {
 public:
  PlanForm(Context& ctx, bool regenerates)
      : ProcedureWindow(ctx, plan_options(ctx, regenerates).procedure,
                        regenerates ? "Regeneración Plan de Zelvor" : "Generación Plan de Zelvor",
                        {.keyboard_navigation = true, .takes_handed_request = true}),
        options_(plan_options(ctx, regenerates)) {
    // The constructor's body runs after the members have their defaults, so what is remembered
    // here starts from 30 days, no forced day and no unifying product.
    remember("Loc:Cant_Dias", cant_dias_);
    remember("Loc:Dia_Vto", dia_vto_);
    remember("Loc:Id_Producto_PU", id_producto_pu_);
  }

 private:
  ui::Layout layout() override {
    const bool regenerates = options_.regenerates;
    // A new plan shows its provisional number, or the stored one when viewing; a regeneration
    // shows neither, as prime takes no number for it. Without the products tab the other tabs move
    // up, which is why their captions, shortcut digit included, are passed in.
    return Column{
        regenerates ? type_.type_field()
                    : Row{Display{"?CBT:ID_TRANS", "Transacción:",
                                  [this] { return Value(is_viewing() ? cbt_.id_trans : provisional_id_); }, "n_14"},
                          type_.type_field()},
        customer_fields_.layout(),
        header(),
        regenerates
            ? Sheet{"?SHEET", planning_tab("&1) Planificación"), observations_tab("&2) Observaciones"),
                    consultation_tab()}
            : Sheet{"?SHEET", products_tab(), planning_tab("&2) Planificación"), observations_tab("&3) Observaciones")},
        Row{Stretch{}, form_ok_button(), cancel_button("?CANCEL", is_viewing() ? "Cerrar" : "Cancelar")},
    };
  }

  ui::Control header() {
    std::vector<ui::Control> fields{
        date_field(Entry{"?CBT:FECHA_D", "Fecha 1er.Vto.:", cbt_.fecha_d, "d6"}.on_accepted([this] { first_due(); }),
                   "?CALENDARIO:2"),
        Row{Entry{"?LOC:CANT_DIAS", "Vence cada:", cant_dias_, "n3"}.width(4), Label{"días."},
            Entry{"?LOC:DIA_VTO", " Dia Vto:", dia_vto_, "n2"}.width(3), Stretch{}}};
    const std::vector<ui::Control> own = options_.regenerates ? settlement_fields() : contract_fields();
    fields.insert(fields.end(), own.begin(), own.end());
    return Form{std::move(fields)}.columns(2).named("?GCABECERA");
  }

  // What the settlement found of the contract being planned again.
  std::vector<ui::Control> settlement_fields() {
    return {
        Display{"?LOC:PORCACUMULADO", "% Acumulado Adeudado:", settlement_.porc_acumulado, "n-11.5"},
        Display{"?LOC:PORCCANCELADO", "% Acumulado Cancelado:", settlement_.porc_cancelado, "n-13.5"},
        Display{"?LOC:INDICECAC", "CAC:", settlement_.cac_inicial, "n-13.4"},
        Display{"?LOC:FECHA_CAC_INICIO", "Período CAC Inicial:", settlement_.fecha_cac_inicio, "d6B"},
    };
  }

  std::vector<ui::Control> contract_fields() {
    return {
        Entry{"?CBT:CBTE_NRO_EXTERNO", "O/Compra:", cbt_.cbte_nro_externo}.width(25),
        lookup(Entry{"?CBT:ID_VENDEDOR", "Vendedor:", cbt_.id_vendedor}.width(10), "?CALLLOOKUP:VENDED",
               from(ven_, vendedores_elegir), Display{"?VEN:DESCRIPCION", "", ven_.descripcion}.width(24)),
        lookup(Entry{"?CBT:ID_CENTRO_COSTO", "Centro Costo:", cbt_.id_centro_costo}.width(10), "?CALLLOOKUP",
               from(cen_, centro_costos_elegir), Display{"?CEN:DESCRIPCION", "", cen_.descripcion}.width(24)),
        lookup(Entry{"?CBT:ID_LISTA", "Lista de Precios.:", cbt_.id_lista, "n_6"}.width(6), "?CALLLOOKUP:PRECIOS",
               from(prolp_, prod_listas_precios_elegir),
               Display{"?PROLP:DESCRIPCION", "", prolp_.descripcion}.width(24)),
        lookup(Entry{"?CBT:ID_COND_PAGO", "Cond.Pago:", cbt_.id_cond_pago, "n_6"}.width(6).on_accepted(
                   [this] { cargar_plan_cond_pago(); }),
               "?CALLLOOKUP:2", from(cbtcp_, cbtes_cond_pago_elegir),
               Display{"?CBTCP:DESCRIPCION", "", cbtcp_.descripcion}.width(24)),
        Row{date_field(Entry{"?CBT:PERIODO_D", "Período CAC Inicial:", cbt_.periodo_d, "d6"}.on_accepted(
                           [this] { check_cac_index(); }),
                       "?CALENDARIO"),
            Display{"?LOC:INDICECAC", "CAC:", indice_cac_, "n-13.4"}, Stretch{}},
    };
  }

  ui::Control products_tab() {
    grid_.add_to_menu("?AGREGAR", keys::insert);
    grid_.add_to_menu("?CAMBIAR");
    grid_.add_to_menu("?BORRAR", keys::del);
    // Change and remove act on the selected row, so both share this condition; adding needs no row
    // and is built without it.
    const auto line_button = [this](std::string name, std::string label, ui::Handler action) {
      return Button{std::move(name), std::move(label), std::move(action)}.enabled_when(
          [this] { return grid_.has_selection(); });
    };
    return Tab{"&1) Productos a generar en el Contrato", grid_.control("?CHILDLIST"),
               Row{Button{"?AGREGAR", "&Agregar", [this] { entry_.add(); }}.icon(Icon::add),
                   line_button("?CAMBIAR", "&Cambiar", [this] { entry_.change(); }).icon(Icon::change),
                   line_button("?BORRAR", "&Borrar", [this] { grid_.remove(); }).icon(Icon::remove), Stretch{},
                   Display{"?CBT:IMP_TOTAL", "Importe Total:", cbt_.imp_total, "n-15.2"}.emphasized()}}
        .named("?TABPRODUCTOS");
  }

  ui::Control planning_tab(std::string caption) {
    const bool regenerates = options_.regenerates;
    Entry share{"?LOC:PORCENTAJE_CUOTA", "%", porcentaje_cuota_, "n-7.2"};
    // In a regeneration, accepting the percentage moves on to the add button, so a line is entered
    // as count, percentage, add.
    if (regenerates) share.on_accepted([this] { window.select("?AGREGAR_PLAN"); });
    std::vector<ui::Control> totals;
    if (regenerates) totals.push_back(Button{"?BUTTON10", "Completar 100%", [this] { complete(); }});
    totals.push_back(Stretch{});
    totals.push_back(Display{"?LOC:TOTAL_PORCENTAJE", "% Total:", editor_.total, "n-7.2"});
    std::vector<ui::Control> instalments{
        Row{Button{"?BORRAR_PLAN:2", "Generar Plan", [this] { generate(); }}, Stretch{}},
        instalment_list_.control("?DETALLECUOTAS")};
    // The total of the amounts is left out together with the amount column that instalment_columns
    // drops, so the two conditions belong together.
    if (!regenerates) {
      instalments.push_back(
          Row{Stretch{}, Display{"?LOC:IMPORTE_TOTAL", "Importe Total:", editor_.importe_total, "n-15.2"}});
    }
    return Tab{
        std::move(caption),
        lookup(Entry{"?LOC:ID_PRODUCTO_PU", "Unificar items es este producto:", id_producto_pu_}.width(14),
               "?CALLLOOKUP:3", from(pro2_, [](Context& ctx, Productos& pro) { return productos_elegir(ctx, pro); }),
               Display{"?PRO2:DESCRIPCION_DETALLADA", "", pro2_.descripcion_detallada}.stretch()),
        Row{Column{Row{Entry{"?LOC:CANTIDAD_CUOTAS", "Cant.Cuotas", cantidad_cuotas_, "n-4"}.width(4), share.width(7),
                       Button{"?AGREGAR_PLAN", "Agregar", [this] { add_plan_line(); }}.icon(Icon::add),
                       Button{"?BORRAR_PLAN", "Borrar", [this] { remove_plan_line(); }}
                           .icon(Icon::remove)
                           .enabled_when([this] { return plan_list_.has_selection(); })},
                   plan_list_.control("?PLANCUOTAS"), Row{std::move(totals)}},
            Column{std::move(instalments)}}}
        .named("?TABPLAN");
  }

  // The customer's notes of the plan in force, as they stand.
  ui::Control consultation_tab() {
    return Tab{"&3) Consulta Plan de Zelvor", consulta_list_.control("?LIST3").lines(12).stretch()}.named(
        "?TABCONSULTA");
  }

  ui::Control observations_tab(std::string caption) {
    return Tab{
        std::move(caption),
        Form{note_entry(context, 1, cbt_.nota_part1).stretch(), note_entry(context, 2, cbt_.nota_part2).stretch()},
        Memo{"?CBT:OBSERVACION", "", cbt_.observacion}}
        .named("?TABOBSERVACIONES");
  }

  bool prime() override {
    // The menus open it to make a new plan.
    if (request == NoRequest) request = InsertRecord;
    // Nothing of a plan is stored but its notes, so a note of one can only be looked at; the regeneration shows none.
    if (request != InsertRecord) request = ViewRecord;
    if (request == InsertRecord || options_.regenerates) {
      transitions::open_for_typing(cbt_);
      cbt_.fecha_d = today();
      cbt_.fecha_t = now().time;
      take_current_vat_rates(context, cbt_);
      if (!options_.regenerates) {
        provisional_id_ = provisional_transaction_id(context);
      }
      return true;
    }
    std::optional<Voucher> stored = load_voucher(context.sql, context.record<Cbtes>().id_trans);
    if (!stored) return beep_and_refuse(context, "Error al leer el cbte.", "Error", Icon::stop);
    // Assigned into the existing object, because cbt_ refers into voucher_ and the helper members
    // were built on it.
    voucher_ = std::move(*stored);
    // Sets the customer's id and uses it as the key in one step. cbt_ already shows the loaded
    // voucher here, so the assignment above has to come first.
    customer_.cli = context.sql.find_or_blank<Clientes>(customer_.cliente = cbt_.id_cliente);
    return true;
  }

  bool init() override {
    window.status = is_viewing() ? "View Record" : "Remito";
    if (is_viewing()) {
      make_read_only();
      return true;
    }
    type_.init();
    // The condition's pick list plans its lines whether a condition was picked or not: those of the one in the field.
    if (!options_.regenerates) window["?CALLLOOKUP:2"].on_accepted([this] { cargar_plan_cond_pago(); });
    if (!type_.elegir_tipo_cbte()) return false;
    if (cbt_.id_cliente == 0) window.post([this] { customer_fields_.elegir_cli(); });
    window.select("?CBT:ID_CLIENTE");
    // Taken after the type has been chosen, so that what the choice filled in does not count as a
    // change. Viewing returns earlier and leaves it empty, which makes has_changes answer false
    // for a stored contract.
    opened_ = voucher_;
    return true;
  }

  // Whenever the voucher's customer changes, the settlement and the consultation of a regeneration follow it.
  void after_event() override {
    customer_fields_.follow();
    // This runs after events of every kind, so the comparison keeps the settlement's queries to
    // real changes of customer. settled_customer_ starts at 0, so a form still without a customer
    // settles nothing.
    if (options_.regenerates && cbt_.id_cliente != settled_customer_) settle_customer();
  }

  void settle_customer() {
    settled_customer_ = cbt_.id_cliente;
    // The settlement and the price are emptied before anything is read, so going back to customer
    // 0 leaves both blank and the base below at 0.
    settlement_ = {};
    valor_contrato_ = {};
    if (settled_customer_ != 0) {
      const std::string unit = trim(context.glo.id_unid_negocio.get());
      const SettlementInput input = load_settlement_input(context, settled_customer_, unit);
      valor_contrato_ = input.precio;
      settlement_ = settle(input, SettlementUse::regeneration);
      if (settlement_.has_contract) cbt_.periodo_d = settlement_.fecha_cac_inicio;
    }
    // The total follows the customer, so that a plan that the new one has not paid for is refused.
    editor_.set_base(PlanPercent(settlement_.porc_cancelado));
    editor_.recompute();
    consulta_ = settled_customer_ != 0 ? planned_notes(context, settled_customer_) : std::vector<PlannedNote>{};
    consulta_list_.go_to_first();
  }

  // Shown is what the save will not use; the voucher itself stays without an id until it is stored. A regeneration
  // has nothing to lose but its plan.
  bool has_changes() override {
    if (options_.regenerates) return !editor_.lines.empty();
    return opened_ && (voucher_ != *opened_ || !editor_.lines.empty());
  }

  void first_due() {
    // Only an empty estimated date follows the first due date: entering 10 May and then 20 May
    // leaves the estimate at 10 May.
    if (cbt_.fecha_estimada_d.empty()) {
      cbt_.fecha_estimada_d = cbt_.fecha_d;
      cbt_.fecha_estimada_t = cbt_.fecha_t;
    }
  }

  // The month's construction-cost index is the contract's starting one.
  void check_cac_index() {
    if (cbt_.periodo_d.empty()) return;
    // The period has to equal the quotation's date to the day; an earlier quotation is not taken
    // in its place. An index of 0 counts as not entered and brings the warning.
    const Decimal index = context.sql.value<Decimal>(
        "select cotizacion_cpra from valores_monedas_coti where id_moneda = ? and fecha = ?", "CAC", cbt_.periodo_d);
    if (index.is_zero()) {
      context.screen.message("Debe ingresar el indice CAC correspondiente al mes elegido", "ATENCION", Icon::warning);
      return;
    }
    indice_cac_ = index;
  }

  // Choosing a condition plans its instalments, and so does its pick list, picked or cancelled; "Aceptar" accepting
  // every field once more leaves the plan as it is.
  void cargar_plan_cond_pago() {
    if (window.accepting_all()) return;
    std::vector<PlanLine> lines;
    for (const CbtesCondPagoItems& row :
         context.sql.select<CbtesCondPagoItems>(col(&CbtesCondPagoItems::id_cond_pago) == cbt_.id_cond_pago)) {
      lines.push_back({row.cant_cuotas, row.porcentaje.value()});
    }
    // Replaces lines typed by hand as well. A condition without rows empties the plan, and one
    // whose rows come to 90 is loaded as it is and held back when generating.
    editor_.load(std::move(lines));
    plan_list_.go_to_first();
  }

  // True means that the step was refused and the user has been told. Adding and completing ignore
  // the answer, since a refusing editor leaves its lines as they were.
  bool refused(const std::optional<PlanRefusal>& refusal) {
    if (!refusal) return false;
    context.screen.message(refusal->text, refusal->title, refusal->icon);
    return true;
  }

  void add_plan_line() {
    refused(editor_.add(cantidad_cuotas_, porcentaje_cuota_));
    plan_list_.go_to_last();
    window.select("?LOC:CANTIDAD_CUOTAS");
  }

  void remove_plan_line() {
    if (editor_.lines.empty()) return;
    editor_.remove(plan_list_.index());
    plan_list_.go_to_first();
    window.select("?LOC:CANTIDAD_CUOTAS");
  }

  void complete() {
    refused(editor_.complete_to_100());
    plan_list_.go_to_last();
    window.select("?LOC:CANTIDAD_CUOTAS");
  }

  // Each instalment is quoted at what its note will bill, as the save will write it.
  void generate() {
    const auto quote = [this](const std::vector<PlanInstalment>& instalments) {
      // This plan still holds the instalments and the amount total of the last successful run, as
      // the editor stores new ones at the very end. The candidates therefore have to be put in
      // their place before they are quoted; their own amounts are not set yet.
      ContractPlan plan = contract_plan();
      plan.instalments = instalments;
      // take_completed passes the same options, so quote and stored note are worked out in the
      // same mode and for the same customer.
      return plan_note_totals(context.sql, plan, save_options());
    };
    if (refused(editor_.generate({.first = cbt_.fecha_d, .interval = cant_dias_, .due_day = dia_vto_}, quote))) {
      return;
    }
    instalment_list_.go_to_first();
  }

  ContractPlan contract_plan() const {
    return {.contract = voucher_,
            .instalments = editor_.instalments,
            .total_porcentaje = editor_.total,
            .importe_total = editor_.importe_total,
            .id_producto_pu = id_producto_pu_,
            .valor_contrato = valor_contrato_};
  }

  PlanSaveOptions save_options() const {
    return {.regenerates = options_.regenerates, .settled_customer = settled_customer_};
  }

  bool take_completed() override {
    // Held by name so that it lives until store_plan has returned; as an unnamed temporary it
    // would be gone before the save begins.
    const auto closing = closed_by_its_save();
    return store_plan(context, contract_plan(), save_options());
  }

  // Called while type_ is being constructed, before the members declared after it exist, so the
  // hooks merely capture this and do their work when they are called.
  VoucherType::Hooks type_hooks() {
    return {.fitting = [this] { return plan_note_types(context); }, .taken = [] {}, .leave = [this] { cancel(); }};
  }

  // Declared first because the helpers, the editor and the list columns below read it in their
  // initialisers, and members are built in the order of their declaration.
  PlanFormOptions options_;
  Voucher voucher_;
  Cbtes& cbt_ = voucher_.cbt;
  Cbtes stored_;
  VoucherAmounts amounts_{context, voucher_};
  VoucherCustomer customer_{context, voucher_, request, options_, amounts_};
  VoucherType type_{context, window, voucher_, customer_, request, options_, stored_, type_hooks()};
  CustomerFields customer_fields_{*this, customer_, type_, amounts_, options_};
  ItemGrid grid_{context, voucher_, amounts_, options_};
  ItemEntry entry_{context, voucher_, customer_, options_, amounts_, grid_, {.show = [this] { window.display(); }}};
  std::optional<Voucher> opened_;
  // Only shown: the save takes its own.
  int provisional_id_ = 0;

  // Monthly, until the user has chosen otherwise.
  int cant_dias_ = 30;
  // 0 leaves plain steps of cant_dias_: 1 March is followed by 31 March and 30 April. With 1 here
  // the same plan falls on 1 April and 1 May.
  int dia_vto_ = 0;
  Text<14> id_producto_pu_;
  Fixed<13, 4> indice_cac_;
  int cantidad_cuotas_ = 0;
  PlanPercent porcentaje_cuota_;
  // The base starts at 0 and is set by settle_customer. A new plan leaves it there, so its lines
  // alone have to reach 100.
  PlanEditor editor_{{.recomputes_before_adding = options_.regenerates}};
  Vendedores ven_;
  CentroCostos cen_;
  ProdListasPrecios prolp_;
  CbtesCondPago cbtcp_;
  Productos pro2_;
  // The customer to whom settlement_, valor_contrato_ and consulta_ belong, 0 for none;
  // save_options passes it on to the save.
  int settled_customer_ = 0;
  Settlement settlement_;
  // The settled contract's price, at which a regeneration's notes are worth their shares.
  Decimal valor_contrato_;
  std::vector<PlannedNote> consulta_;

  // Built on the editor's own vector, so editor_ has to be declared above it, as consulta_ is
  // above its list.
  ui::QueueList<PlanLine> plan_list_{
      editor_.lines, {{"Cantidad de Cuotas", &PlanLine::cantidad, "n-4"}, {"%", &PlanLine::porcentaje, "n-7.2"}}};
  ui::QueueList<PlanInstalment> instalment_list_{editor_.instalments, instalment_columns()};
  ui::QueueList<PlannedNote> consulta_list_{consulta_,
                                            {{"Nro Cuota", &PlannedNote::nro_cuota, "n_4"},
                                             {"Fecha", &PlannedNote::fecha, "d14"},
                                             {"Porcentaje", &PlannedNote::porcentaje, "n-9.4"},
                                             {"Estado", &PlannedNote::estado, "s20"}}};

  // A regeneration's instalments are shares of the contract, without an amount.
  std::vector<ui::ListColumn<PlanInstalment>> instalment_columns() const {
    // Runs inside the initialiser of instalment_list_, which works because options_ is already
    // built by then; a member declared further down could not be read here.
    std::vector<ui::ListColumn<PlanInstalment>> columns{{"Cuota", &PlanInstalment::cuota, "n-4"},
                                                        {"Fecha Vto", &PlanInstalment::fecha, "d6"},
                                                        {"%", &PlanInstalment::porcentaje, "n-7.2"}};
    if (!options_.regenerates) columns.push_back({"Importe", &PlanInstalment::importe, "n-13.2"});
    return columns;
  }
};

}  // namespace

void planeamiento_remitos_ficha(Context& context) { PlanForm(context, false).run(); }

void planeamiento_remitos_recalcular_ficha(Context& context) { PlanForm(context, true).run(); }

}  // namespace zelvor::sales
