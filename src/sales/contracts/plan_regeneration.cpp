/*
 * Drives the window where what a customer still owes of a contract is split into new instalments
 * and saved as delivery notes. Choosing a customer loads the settlement, which sets both the
 * percentage the plan starts from and the price its notes are worth shares of. The clerk's lines
 * go into the plan editor, which turns them into dated instalments on request. Accepting the
 * window hands header, instalments and price to store_plan, which checks them and writes
 * everything in one transaction. One voucher, held by the window, is shared by the type, customer
 * and amount helpers.
 */
#include "runtime/concat.h"
#include "sales/contracts/plan_form.h"
#include "sales/contracts/plan_save.h"
#include "sales/contracts/settlement.h"
#include "sales/frame/refusal.h"
#include "sales/voucher_forms/customer_fields.h"
#include "sales/voucher_rules/voucher_state.h"
#include "suite/lookups/products.h"
#include "tables/productos.h"
#include "ui/queue_list.h"

namespace zelvor::sales {
namespace {

FormOptions regeneration_options() {
  FormOptions options;
  options.procedure = "Planeamiento_Remitos:Recalcular:Ficha";
  options.takes_sole_type = true;
  return options;
}

// A contract part paid: what the settlement says is still owed is planned again. The plan's total starts from the
// share already cancelled.
class PlanRegeneration : public ProcedureWindow {
 public:
  explicit PlanRegeneration(Context& context)
      : ProcedureWindow(context, "Planeamiento_Remitos:Recalcular:Ficha", "Regeneración Plan de Zelvor",
                        {.keyboard_navigation = true, .takes_handed_request = true}) {
    // The constructor body runs once the members hold their starting values, so these fields are
    // handed over with 30 days, due day 0 and a blank product already in them.
    remember("Loc:Cant_Dias", cant_dias_);
    remember("Loc:Dia_Vto", dia_vto_);
    remember("Loc:Id_Producto_PU", id_producto_pu_);
  }

 private:
  ui::Layout layout() override {
    return Column{
        type_.type_field(),
        customer_fields_.layout(),
        header(),
        Sheet{"?SHEET", planning_tab(), observations_tab(),
              Tab{"&3) Consulta Plan de Zelvor", consulta_list_.control("?LIST3").lines(12).stretch()}.named(
                  "?TABCONSULTA")},
        Row{Stretch{}, ok_button().key(keys::ctrl(keys::enter)).tip("Ctrl+Enter").hide(is_viewing()),
            cancel_button("?CANCEL", is_viewing() ? "Cerrar" : "Cancelar")},
    };
  }

  ui::Control header() {
    return Form{
        date_field(Entry{"?CBT:FECHA_D", "Fecha 1er.Vto.:", cbt_.fecha_d, "d6"}.on_accepted([this] { first_due(); }),
                   "?CALENDARIO:2"),
        Row{Entry{"?LOC:CANT_DIAS", "Vence cada:", cant_dias_, "n3"}.width(4), Label{"días."},
            Entry{"?LOC:DIA_VTO", " Dia Vto:", dia_vto_, "n2"}.width(3), Stretch{}},
        Display{"?LOC:PORCACUMULADO", "% Acumulado Adeudado:", settlement_.porc_acumulado, "n-11.5"},
        Display{"?LOC:PORCCANCELADO", "% Acumulado Cancelado:", settlement_.porc_cancelado, "n-13.5"},
        Display{"?LOC:INDICECAC", "CAC:", settlement_.cac_inicial, "n-13.4"},
        Display{"?LOC:FECHA_CAC_INICIO", "Período CAC Inicial:", settlement_.fecha_cac_inicio, "d6B"},
    }
        .columns(2)
        .named("?GCABECERA");
  }

  // Lines only describe the split; the instalments that get saved come from "Generar Plan". A plan
  // with lines but no instalments is turned down by plan_refusal.
  ui::Control planning_tab() {
    return Tab{"&1) Planificación",
               lookup(Entry{"?LOC:ID_PRODUCTO_PU", "Unificar items es este producto:", id_producto_pu_}.width(14),
                      "?CALLLOOKUP:3",
                      from(pro2_, [](Context& context, Productos& pro) { return productos_elegir(context, pro); }),
                      Display{"?PRO2:DESCRIPCION_DETALLADA", "", pro2_.descripcion_detallada}.stretch()),
               Row{Column{Row{Entry{"?LOC:CANTIDAD_CUOTAS", "Cant.Cuotas", cantidad_cuotas_, "n-4"}.width(4),
                              Entry{"?LOC:PORCENTAJE_CUOTA", "%", porcentaje_cuota_, "n-7.2"}.width(7).on_accepted(
                                  [this] { window.select("?AGREGAR_PLAN"); }),
                              Button{"?AGREGAR_PLAN", "Agregar", [this] { add_plan_line(); }}.icon(Icon::add),
                              Button{"?BORRAR_PLAN", "Borrar", [this] { remove_plan_line(); }}
                                  .icon(Icon::remove)
                                  .enabled_when([this] { return plan_list_.has_selection(); })},
                          plan_list_.control("?PLANCUOTAS"),
                          Row{Button{"?BUTTON10", "Completar 100%", [this] { complete(); }}, Stretch{},
                              Display{"?LOC:TOTAL_PORCENTAJE", "% Total:", editor_.total, "n-7.2"}}},
                   Column{Row{Button{"?BORRAR_PLAN:2", "Generar Plan", [this] { generate(); }}, Stretch{}},
                          instalment_list_.control("?DETALLECUOTAS")}}}
        .named("?TABPLAN");
  }

  ui::Control observations_tab() {
    // A parameter can rename each of these two fields; a blank one keeps the default, so an empty
    // Dat_Part1_Text shows "Datos Part. 1:".
    const auto prompt = [this](std::string_view parameter, std::string fallback) {
      std::string text = context.param_text(parameter);
      return text.empty() ? fallback : text;
    };
    return Tab{"&2) Observaciones",
               Form{Entry{"?CBT:NOTA_PART1", prompt("Dat_Part1_Text", "Datos Part. 1:"), cbt_.nota_part1}.stretch(),
                    Entry{"?CBT:NOTA_PART2", prompt("Dat_Part2_Text", "Datos Part. 2:"), cbt_.nota_part2}.stretch()},
               Memo{"?CBT:OBSERVACION", "", cbt_.observacion}}
        .named("?TABOBSERVACIONES");
  }

  bool prime() override {
    // This has to come before the next check, which would otherwise turn an opening without a
    // request into a view.
    if (request == NoRequest) request = InsertRecord;
    // Nothing of a plan is stored but its notes, which have forms of their own.
    if (request != InsertRecord) request = ViewRecord;
    cbt_.id_estado_cbte = Est_Cbte_Nuevo;
    // This date is the first due date of the plan, not just the voucher's date: it also goes into
    // the batch code and the batch's dates. With Val_Fecha_Proc at 1, plan_refusal turns down a
    // date later than today.
    cbt_.fecha_d = today();
    cbt_.fecha_t = now().time;
    take_current_vat_rates(context, cbt_);
    return true;
  }

  bool init() override {
    window.status = is_viewing() ? "View Record" : "Remito";
    if (is_viewing()) {
      make_read_only();
      return true;
    }
    type_.init();
    // The type comes before the customer because it also decides which pending notes the save
    // voids. Without one, init stops here and no customer lookup is posted.
    if (!type_.elegir_tipo_cbte()) return false;
    window.post([this] { customer_fields_.elegir_cli(); });
    window.select("?CBT:ID_CLIENTE");
    return true;
  }

  // Whenever the voucher's customer changes, the settlement and the consultation follow it.
  void after_event() override {
    // Following comes before the comparison, so a customer changed by it is settled in the same
    // pass.
    customer_fields_.follow();
    // The comparison keeps the settlement from being loaded again at every event. Clearing the
    // customer to 0 also passes it, which blanks the previous customer's figures.
    if (cbt_.id_cliente != settled_customer_) settle_customer();
  }

  void settle_customer() {
    settled_customer_ = cbt_.id_cliente;
    // Both are blanked before loading, so that with no customer nothing of the former one stays in
    // the total or the price.
    settlement_ = {};
    valor_contrato_ = {};
    if (settled_customer_ != 0) {
      const std::string unit = trim(context.glo.id_unid_negocio.get());
      const SettlementInput input = load_settlement_input(context, settled_customer_, unit);
      // The price becomes the value that the notes share out. At 1000 with two new instalments of
      // 30 %, plan_notes starts from 600 left, gives the first note 300 and the last the remaining
      // 300.
      valor_contrato_ = input.precio;
      settlement_ = settle(input, SettlementUse::regeneration);
      // Each note copies this header and is saved with its periods kept, so the period set here
      // reaches all of them.
      if (settlement_.has_contract) cbt_.periodo_d = settlement_.fecha_cac_inicio;
    }
    // The total follows the customer, so that a plan that the new one has not paid for is refused.
    editor_.set_base(PlanPercent(settlement_.porc_cancelado));
    editor_.recompute();
    consulta_ = settled_customer_ != 0 ? planned_notes(context, settled_customer_) : std::vector<PlannedNote>{};
    consulta_list_.go_to_first();
  }

  // Only plan lines count as changes; a chosen customer or typed observations alone do not.
  bool has_changes() override { return !editor_.lines.empty(); }

  void first_due() {
    // Only an empty estimated date is filled, so accepting another first due date later leaves it
    // as it was.
    if (cbt_.fecha_estimada_d.empty()) {
      cbt_.fecha_estimada_d = cbt_.fecha_d;
      cbt_.fecha_estimada_t = cbt_.fecha_t;
    }
  }

  // Shows the refusal, if there is one, and returns true for it. Adding and completing ignore the
  // result because the cursor returns to the instalment count either way; generating stops on it.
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

  void generate() {
    if (refused(
            editor_.generate({.first = cbt_.fecha_d, .interval = cant_dias_, .due_day = dia_vto_}, cbt_.imp_total))) {
      return;
    }
    instalment_list_.go_to_first();
  }

  bool take_completed() override {
    const ContractPlan plan{.contract = voucher_,
                            .instalments = editor_.instalments,
                            .total_porcentaje = editor_.total,
                            .importe_total = editor_.importe_total,
                            .id_producto_pu = id_producto_pu_,
                            .valor_contrato = valor_contrato_};
    // With regenerates set, every note is unified, no contract is registered and the old pending
    // notes are voided in the same transaction, so a failure in a later note also undoes the
    // voiding.
    const PlanSaveOptions options{.regenerates = true, .settled_customer = settled_customer_};
    return store_plan(context, plan, options);
  }

  // The types offered are the single one named by Cbte_Remito or, when that is blank, those whose
  // compromete_remitos is 1 or -1. Leaving the choice cancels the window.
  VoucherType::Hooks type_hooks() {
    return {.fitting = [this] { return plan_note_types(context); }, .taken = [] {}, .leave = [this] { cancel(); }};
  }

  FormOptions options_ = regeneration_options();
  Voucher voucher_;
  Cbtes& cbt_ = voucher_.cbt;
  Cbtes stored_;
  // Members are built in declaration order, and each helper from here to customer_fields_ takes
  // references to earlier ones, so this order must be kept.
  VoucherAmounts amounts_{context, voucher_};
  VoucherCustomer customer_{context, voucher_, request, options_, amounts_};
  VoucherType type_{context, window, voucher_, customer_, request, options_, stored_, type_hooks()};
  CustomerFields customer_fields_{*this, customer_, type_, amounts_, options_};

  int cant_dias_ = 30;
  int dia_vto_ = 0;
  // With a product here, a 30 % instalment becomes one line of quantity 0.30 priced at the whole
  // contract value.
  Text<14> id_producto_pu_;
  int cantidad_cuotas_ = 0;
  PlanPercent porcentaje_cuota_;
  // Must stay above plan_list_ and instalment_list_, which are built from its lists.
  PlanEditor editor_{{.recomputes_before_adding = true}};
  Productos pro2_;
  int settled_customer_ = 0;
  Settlement settlement_;
  // The settled contract's price, at which the new notes are worth their shares.
  Decimal valor_contrato_;
  std::vector<PlannedNote> consulta_;

  ui::QueueList<PlanLine> plan_list_{
      editor_.lines, {{"Cantidad de Cuotas", &PlanLine::cantidad, "n-4"}, {"%", &PlanLine::porcentaje, "n-7.2"}}};
  ui::QueueList<PlanInstalment> instalment_list_{editor_.instalments,
                                                 {{"Cuota", &PlanInstalment::cuota, "n-4"},
                                                  {"Fecha Vto", &PlanInstalment::fecha, "d6"},
                                                  {"%", &PlanInstalment::porcentaje, "n-7.2"}}};
  ui::QueueList<PlannedNote> consulta_list_{consulta_,
                                            {{"Nro Cuota", &PlannedNote::nro_cuota, "n_4"},
                                             {"Fecha", &PlannedNote::fecha, "d14"},
                                             {"Porcentaje", &PlannedNote::porcentaje, "n-9.4"},
                                             {"Estado", &PlannedNote::estado, "s20"}}};
};

}  // namespace

// The window lasts until run() returns. After a successful save the caller finds the first note's
// header in the CBTES record, put there by store_plan.
void planeamiento_remitos_recalcular_ficha(Context& context) { PlanRegeneration(context).run(); }

}  // namespace zelvor::sales
