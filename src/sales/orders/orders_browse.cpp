/*
 * Runs the orders browse: a list of vouchers of the order class, the product lines of the selected
 * one below it, and buttons that act on it. VoucherBrowse supplies the list and its tabs, and init
 * narrows the rows by business unit and branch. A button opens the order form, calls a procedure
 * by name with the voucher's id_trans, or changes the state through the order state functions and
 * the voiding helpers. The checks made here read the listed row, while the state functions read
 * the order again under its lock.
 */
#include "sales/orders/orders_browse.h"

#include <algorithm>
#include <functional>

#include "sales/frame/key_prompts.h"
#include "sales/orders/approval_rules.h"
#include "sales/orders/holders.h"
#include "sales/orders/order_class.h"
#include "sales/orders/order_states.h"
#include "sales/voucher_browse/void_action.h"
#include "sales/voucher_browse/voucher_browse.h"
#include "suite/data/not_installed.h"
#include "suite/data/voucher_words.h"
#include "suite/sales_reports/pending_notes_report.h"
#include "tables/cbtes_items.h"

namespace zelvor::sales {
namespace {

constexpr const char* report_title = "Informe de Proceso";

bool is_one_of(int state, std::initializer_list<int> states) {
  return std::find(states.begin(), states.end(), state) != states.end();
}

// Pending orders may be changed, and new ones and those awaiting approval; some installations keep pending ones too.
void check_changeable(Context& context, const Cbtes& cbt) {
  const int state = cbt.id_estado_cbte;
  const bool keeps_pending = keeps_pending_orders(context);
  // With keeps_pending true a pending order is refused whatever may_be_changed answers; with it
  // false, may_be_changed decides alone.
  if (!suite::may_be_changed(state) || (keeps_pending && state == Est_Cbte_Pendiente)) {
    throw Error("Solo pueden actualizarse los pedidos pendientes", "ATENCION: Actualización no permitida");
  }
}

class OrdersBrowse : public VoucherBrowse {
 public:
  // The base is constructed before holders_, so columns() must not read holders_ itself. It only
  // hands out functions that do so when a cell's value is asked for.
  explicit OrdersBrowse(Context& ctx)
      : VoucherBrowse(ctx, {"Pedidos", "Pedidos -  Administrador", order_form, of_order_class_alone(),
                            [this](ListedVoucher& listed) { return columns(listed); }}) {}

 private:
  Columns columns(ListedVoucher& listed) {
    const VoucherColumns common(listed);
    Cbtes& cbt = listed.cbt;
    // Turns a pointer to a Clientes field into a function that looks up the holder of the row's
    // customer at each evaluation. It keeps a reference to `listed`, which must therefore outlive
    // the columns; a value read here at once would stay that of the first row.
    const auto holder = [this, &listed](auto field) {
      return [this, &listed, field]() -> Value { return holders_.of(listed.cli).*field; };
    };
    const std::string of_order_reference = "Cliente Refencia Cbte. ";
    return {common.red_when_void(common.description()),
            common.red_when_void({"UN", listed.cbtt.id_unid_negocio, "s10", 5}),
            common.red_when_void({"Fecha", cbt.fecha_d, "d6"}),
            common.red_when_void({"Cliente", cbt.id_cliente, "n_8"}),
            common.red_when_void({"Razón Social", cbt.destinatario, "s100", 28}),
            common.red_when_void({"Suc.", cbt.suc_destina, "n_5B"}),
            common.red_when_void({"F.Estimada", cbt.fecha_estimada_d, "d6"}),
            Browse::Column{"Cod.Titular", holder(&Clientes::id_cliente), "n_9B"}.group("Titular"),
            common.red_when_void(
                Browse::Column{"Razón Social Titular", holder(&Clientes::razon_social), "s100", 24}.group("Titular")),
            Browse::Column{"Cod.Anterior Titular", holder(&Clientes::id_cliente_externo), "s14"}.group("Titular"),
            Browse::Column{"Lista de Precios", [this, &listed]() -> Value { return holders_.price_list(listed.cli); },
                           "s45", 16}
                .group("Titular"),
            common.red_when_void({"Estado", listed.cbtest.descripcion, "s35", 16}),
            {"Cbte Nro Externo", cbt.cbte_nro_externo, "s25", 12},
            {"DP. 1", cbt.nota_part1, "s100", 14},
            {"DP. 2", cbt.nota_part2, "s100", 14},
            {"O/Compra", cbt.cbte_nro_externo, "s25", 12},
            {"Importe", cbt.imp_total, "n-16.2", 13},
            {"Cliente Ref.", listed.cli.id_cliente_ref, "n_9B"},
            Browse::Column{"Id.Cliente ", cbt.id_cliente_ref, "n-14B", 9}.group(of_order_reference),
            Browse::Column{"Razon Social", listed.cli2.razon_social, "s100", 24}.group(of_order_reference),
            {"Trans", cbt.id_trans, "n_14", 9}};
  }

  ui::Layout layout() override {
    return Column{Row{Column{sheet(), list.control("?BROWSE:1").width(140).lines(18)},
                      Column{order_buttons(), state_buttons(), print_buttons(), query_buttons(), Stretch{}}},
                  lines_.control("?LIST").tip("Nro de Producto").lines(5), daily_buttons()};
  }

  // The tabs by number and by type take conditions as well as captions: the first is tied to the
  // numbering of the order class alone, the second offers types of that class whose activo is 1.
  Sheet sheet() {
    return Sheet{"?CURRENTTAB",
                 tabs.by_number("Por Número", only_numbering(context, of_order_class_alone())),
                 tabs.by_date("Por Fecha"),
                 tabs.by_customer("Por Cliente"),
                 tabs.by_state("Por Estado", "?CBTES_ESTADOS:ELEGIR", "Elegir Estados"),
                 tabs.by_transaction("Por Transacción"),
                 tabs.by_first_note("Por DP.1"),
                 tabs.by_second_note("Por DP. 2"),
                 tabs.by_seller("Por Vendedor", "?SELECCIONVENDEDOR"),
                 tabs.by_customer_branch("Por Sucursal", "Selección de Sucursales"),
                 tabs.by_cost_centre("Por Centro de Costos", "?ELEGIRCENTRO", "Elegir Centro Costos"),
                 tabs.by_holder("Por Referencia"),
                 tabs.by_reference_customer("Por Referencia Cbte.", "Elegir Cliente Referencia del Cbte."),
                 tabs.by_external_number("Por Nro.Cbte.Externo"),
                 tabs.by_type("Por Tipo Cbte.", of_order_class() && col(&CbtesTipos::activo) == 1, Cbtes::por_tipo_id)};
  }

  Row daily_buttons() {
    // A plain Button, since a new order needs no row; the buttons made by action() are handed the
    // header they work on.
    return Row{Button{"?AGREGAR", "&Agregar", [this] { add(); }}.icon(Icon::add).enabled_when(
                   [this] { return !is_viewing(); }),
               action("?CAMBIAR", "Cambiar", [this](Context&, const Cbtes& cbt) { change(cbt); }).icon(Icon::change),
               view_button(),
               action("?BANULAR", "Anular", [this](Context&, const Cbtes& cbt) { void_order(cbt); }).icon(Icon::remove),
               Stretch{},
               close_button("?CLOSE", "Salir")};
  }

  Group order_buttons() {
    std::vector<ui::Control> buttons{
        action("?COPIAR", "Copiar", [](Context& ctx, const Cbtes& cbt) { ctx.call("PEDIDO:COPIAR", {cbt.id_trans}); }),
        action("?REEMPLAZAR", "Reemplazar",
               [](Context& ctx, const Cbtes& cbt) { ctx.call("PEDIDO:REEMPLAZAR", {cbt.id_trans}); }),
        extra_fields_button(), action("?FACTPRO", "Factura Pro-Forma", [](Context& ctx, const Cbtes& cbt) {
                                 ctx.call("FACTURAS:PROF:IMPRIMIR:PDF", {cbt.id_trans});
                               }).icon(Icon::document)};
    if (context.param_int("Oculta_ver_prot") != 1) {
      buttons.push_back(action("?VER_PROTOCOLO", "Visualización", [](Context& ctx, const Cbtes& cbt) {
        // The form is called without arguments, so the id and the request to view have to be in
        // the context before the call.
        ctx.handover.id_trans = cbt.id_trans;
        ctx.request = ViewRecord;
        ctx.call("PEDIDOS:ACTUALIZAR:FICHA");
      }));
    }
    return Group{"Pedido", Form{std::move(buttons)}};
  }

  Group state_buttons() {
    // These go through members of this class and not straight to the state functions, because each
    // asks the clerk to confirm first.
    return Group{
        "Estado",
        Form{action("?SUSPENDER", "Suspender", [this](Context&, const Cbtes& cbt) { suspend(cbt); }),
             action("?VOLVERPENDIENTE", "Volver a Pendiente", [this](Context&, const Cbtes& cbt) { reopen(cbt); }),
             action("?COMPLETARPEDIDO", "Completar Pedido", [this](Context&, const Cbtes& cbt) { complete(cbt); })}};
  }

  Group print_buttons() {
    return Group{"Imprimir",
                 Form{action("?IMP", "&Imprimir Pedido",
                             [](Context& ctx, const Cbtes& cbt) { ctx.call("PEDIDO:IMPRIMIR", {cbt.id_trans}); })
                          .icon(Icon::print),
                      Button{"?IMP:2", "&Reporte", [this] { report(); }}}};
  }

  Group query_buttons() {
    return Group{
        "Consultar",
        Form{Button{"?CONSULTAPENDIENTE", "Consulta Pendientes", [this] { context.call("CONSULTA:ITEMS:PEDIDOS"); }},
             action("?SEGUIMIENTO", "Seguimiento Items Pedido",
                    [](Context& ctx, const Cbtes& cbt) { ctx.call("SEGUIMIENTO:ITEMS", {cbt.id_trans}); }),
             action("?MODDLE", "Registrar Moodle", [](Context& ctx, const Cbtes& cbt) {
               if (enrols_courses(ctx, cbt.id_trans)) {
                 not_installed(ctx, "Campus Virtual", "Registrar Moodle");
               }
             })}};
  }

  bool init() override {
    remember_tab("?CURRENTTAB");
    // The unit and the branch come from the order's type.
    const int branch = context.glo.id_sucursal.get();
    // Branch 0 sets no limit by branch: with branch 3 only orders whose type has id_sucursal 3 are
    // listed, with 0 those of every branch in the unit.
    restrict_to(of_business_unit(context) && only_if(branch != 0, col(&CbtesTipos::id_sucursal) == branch));
    // Drops the holders looked up so far when the list changes its order, so that the holder
    // columns are read afresh.
    list.on_order_changed = [this] { holders_.forget(); };
    return true;
  }

  // A new order has a thread of its own, and the list shows it once it is read again.
  void add() {
    // Set before the thread starts, because the form gets no arguments and learns from the
    // handover that it is to insert. The function uses the context it is given, not this browse's.
    context.handover.accion = InsertRecord;
    context.start([](Context& form) { form.call(order_form); });
  }

  void change(const Cbtes& cbt) {
    // Throws before the handover is touched, so a refused order leaves no trace for the next form.
    check_changeable(context, cbt);
    // OrderState works out its options from this event, so one left by an earlier call would open
    // a plain change with the options of something else.
    context.handover.evento = e_Ninguno;
    context.handover.id_trans = cbt.id_trans;
    open_form(ChangeRecord, cbt);
  }

  void void_order(const Cbtes& cbt) {
    // New and pending orders go straight to the question; any other state needs Ped_Permite_Anular
    // to be other than 0. A suspended order with the parameter at 0 is thus refused before the
    // clerk is asked anything.
    if (!is_one_of(cbt.id_estado_cbte, {Est_Cbte_Nuevo, Est_Cbte_Pendiente}) &&
        context.param_int("Ped_Permite_Anular") == 0) {
      throw Error("No esta permitido anular Pedido en el estado actual!", "Advertencia");
    }
    if (confirm_void(context, cbt.id_trans, VoidQuestion::of_selected_voucher()) &&
        void_or_tell(context, cbt.id_trans, "Error")) {
      tell_voided(context);
    }
  }

  bool confirmed(const char* question) {
    // 1 is the first button, Aceptar; any other answer counts as a no.
    return context.screen.ask(question, "Atención", Icon::question, {"Aceptar", "Cancelar"}) == 1;
  }

  // Tells the outcome of a change of state that was wanted; a voided order is left alone without a word.
  void tell(const std::function<bool()>& change) {
    // The change has been committed by the time it answers true, and a failure throws past this
    // line, so success is never announced for something that was not stored.
    if (change()) context.screen.message("Actualización Satisfactoria.", report_title, Icon::finished);
  }

  void suspend(const Cbtes& cbt) {
    if (confirmed("Está seguro que quiere suspender el Pedido?")) {
      tell([&] { return suspend_order(context, cbt.id_trans); });
    }
  }

  void complete(const Cbtes& cbt) {
    if (confirmed("Está seguro que quiere dar por Completado el Comprobante ?")) {
      tell([&] { return complete_order(context, cbt.id_trans); });
    }
  }

  void reopen(const Cbtes& cbt) {
    if (!confirm_operation("Esta seguro que desea volver a pendiente el Comprobante seleccionado?")) return;
    // Refuses a voided order before any authorisation is sought. reopen_order checks again on the
    // locked row, whose state may have changed since the list was read.
    refuse_voided(cbt);
    // In the single-step scheme is_authorised is not called at all. reopen_order heeds the answer
    // only in the chain scheme, where a false one leaves the order as it is.
    const bool authorised =
        approval_scheme(context) == ApprovalScheme::single_step || is_authorised(context, "Autoriza_Anular");
    reopen_order(context, cbt.id_trans, authorised);
  }

  void report() { pedidos_pen_rpt(context, listed()); }

  Holders holders_{context};
  // Must stay declared before lines_, whose view and columns are bound to this record while it is
  // being initialised.
  CbtesItems line_;
  // The range is a function, so the lines are those of the order selected when they are read, not
  // when the browse was built.
  Browse lines_{context,
                db::View{line_},
                {{"Código", line_.id_producto, "s14", 12}, {"Descripción", line_.descripcion_producto, "s100", 40}},
                {.range = [this] { return Values{row.cbt.id_trans}; }}};
};

}  // namespace

void pedidos(Context& context) { OrdersBrowse(context).run(); }

}  // namespace zelvor::sales
