/*
 * Lists vouchers still open and turns the tagged ones into the next voucher. One window serves two
 * procedures: from orders it generates billing orders, and from billing orders it makes invoices
 * or delivery notes. PendingOptions decides the types listed, the buttons and the extra columns.
 * init() builds the conditions that the list's filter combines, and the lower list follows the
 * current row. The actions pass the tagged ids, or the items chosen from them, to another form
 * through the shared context, then refresh both lists once vouchers have changed.
 */
#include "sales/billing_orders/pending_orders.h"

#include "sales/billing_orders/billing_orders_browse.h"

#include <set>

#include "runtime/concat.h"
#include "sales/frame/procedure_window.h"
#include "sales/frame/tagging.h"
#include "sales/orders/order_class.h"
#include "sales/orders/order_fulfilment.h"
#include "sales/voucher_browse/voucher_browse.h"
#include "sales/voucher_browse/voucher_columns.h"
#include "sales/voucher_browse/voucher_tabs.h"
#include "sales/voucher_dialogs/open_item_selection.h"
#include "sales/voucher_dialogs/selected_lines.h"
#include "sales/voucher_rules/source_states.h"
#include "sales/voucher_rules/voucher_state.h"
#include "suite/data/tags.h"
#include "suite/data/voucher_description.h"
#include "suite/data/voucher_words.h"
#include "suite/sales_reports/order_prints.h"
#include "tables/cbtes_items.h"

namespace zelvor::sales {
namespace {

// These names must match the catalogue entries, since the forms are opened by name.
constexpr const char* billing_form = "ORDENES_FACTURA:FICHA";
constexpr const char* note_form = "REMITOS:FICHA";
constexpr const char* invoice_form = "FACTURAS:FICHA";

// Besides open vouchers, the lists take those of an installation's own open state, and billing orders approved in a
// chain's second step.
constexpr int also_open_billing_state = suite::Est_Cbte_Aprob_Paso2;
// The payment conditions under which a voucher counts as settled however much is open of it.
constexpr int settled_condition = 100;
constexpr int settled_condition_too = 102;

// How the generation of billing orders from orders and the invoicing of billing orders differ.
struct PendingOptions {
  std::string procedure;
  std::string title;
  std::string note;
  // The vouchers listed are billing orders, of the working branch too; otherwise orders.
  bool billing_orders = false;
};

struct ListedOrder {
  Cbtes cbt;
  CbtesEstados cbtest;
  CbtesTipos cbtt;
  Clientes cli;
};

// The view is bound to the members of the row passed in, so that row must live as long as the
// browse that uses the view.
db::View view_of(ListedOrder& row) {
  return db::View{row.cbt}
      .join(row.cbtest, row.cbt.id_estado_cbte)
      .join(row.cbtt, row.cbt.id_tipo_cbte)
      .join(row.cli, row.cbt.id_cliente);
}

class PendingOrders : public ProcedureWindow {
 public:
  // The base class is initialised first, so it reads the procedure and the title before the
  // options are moved into options_.
  PendingOrders(Context& ctx, PendingOptions options)
      : ProcedureWindow(ctx, options.procedure, options.title), options_(std::move(options)) {
    // A function instead of a fixed condition, because types_ and settled_origins_ get their
    // values only in init(), after this constructor has run.
    orders_.filter = [this] { return listed(); };
  }

 private:
  ui::Layout layout() override {
    return Column{sheet(),
                  tagging_.list("?BROWSE:1").width(150).lines(14),
                  tagging_.buttons(),
                  lines_.control("?LIST").lines(6),
                  Label{"?NOTA", options_.note},
                  options_.billing_orders ? invoicing_buttons() : generation_buttons()};
  }

  Row generation_buttons() {
    return Row{Button{"?SELECCIONAR", "&Seleccionar Items", [this] { select_items_of_orders(); }},
               orders_.row_button("?EMISION_PED", "Emisión &Pedidos", [this] { pedido_lotes_rpt(context, row_.cbt); }),
               Stretch{},
               Button{"?GENERAR", "&Generar Orden de Facturación", [this] { generate(); }}.icon(Icon::document),
               close_button("?CLOSE", "Salir")};
  }

  Row invoicing_buttons() {
    return Row{Button{"?FACTURAR", "&Facturar", [this] { invoice(); }}.icon(Icon::document),
               Button{"?REMITO", "Generar &Remito", [this] { deliver(); }}.icon(Icon::document),
               Button{"?SELECCIONAR", "&Seleccionar Items", [this] { select_items_of_orders(); }},
               orders_.row_button("?EMISION_PED", "Emisión &Pedidos", [this] { pedido_lotes_rpt(context, row_.cbt); }),
               orders_.row_button("?CANCELAR", "&Cancelar Orden", [this] { cancel_order(); }),
               Stretch{},
               close_button("?CLOSE", "Salir")};
  }

  Sheet sheet() {
    return Sheet{"?CURRENTTAB",
                 tabs_.by_date("Por Fecha").named("?TAB1"),
                 tabs_.by_number("Por Número").named("?TAB2"),
                 tabs_.by_customer("Por Cliente", Cbtes::por_cliente_id).named("?TAB3"),
                 tabs_.by_transaction("Por Transacción").named("?TAB4"),
                 tabs_.by_first_note("Por DP. 1").named("?TAB5"),
                 tabs_.by_second_note("Por DP. 2").named("?TAB6"),
                 by_delivery_date().named("?TAB7")};
  }

  // The vouchers due by the date applied; until one is, those without a date.
  ui::Tab by_delivery_date() {
    // Compares with the applied date, not the one being typed, so the list changes only when the
    // button copies the entry across. With 10 May applied, vouchers due on 10 May or earlier are
    // shown.
    const auto due = [this] { return col(&Cbtes::fecha_estimada_d) <= applied_date_; };
    return orders_.tab(
        "Fecha Entrega", {.filter = due},
        Row{date_field(Entry{"?LOC:FECHA_ENTREGA", "Fecha Entrega:", delivery_date_, "d6"}, "?CALENDARIO:7"),
            Button{"?APLICAR", "Aplicar", [this] { applied_date_ = delivery_date_; }}, Stretch{}});
  }

  bool init() override {
    // The tags live in the context and outlast a window, so those of an earlier run would
    // otherwise be drawn on here.
    tagging_.clear();
    const int branch = context.glo.id_sucursal.get();
    const Condition kind =
        options_.billing_orders ? col(&CbtesTipos::compromete_orden_facturacion) == 1 : of_order_class_alone();
    // The branch limits billing orders only. Orders are listed for all branches, and so are
    // billing orders when the working branch is 0.
    const Condition branch_of_type =
        only_if(options_.billing_orders && branch != 0, col(&CbtesTipos::id_sucursal) == branch);
    Values types;
    for (const CbtesTipos& type : context.sql.select<CbtesTipos>(kind && of_business_unit(context) && branch_of_type)) {
      types.push_back(type.id_tipo_cbte);
    }
    // When no type qualifies the list must be empty, so this uses a condition that matches no row
    // instead of an empty set of values.
    types_ = types.empty() ? db::no_row() : col(&Cbtes::id_tipo_cbte).in(types);
    settled_origins_ = settled_origins();
    return true;
  }

  Condition listed() const {
    // The installation's own open state counts in both procedures; the state of the second
    // approval step is added for billing orders alone.
    std::vector<int> also{suite::installation_open_state};
    if (options_.billing_orders) also.push_back(also_open_billing_state);
    return types_ && suite::in_open_state(col(&Cbtes::id_estado_cbte), also) && settled_origins_;
  }

  // With "Valid_Fact_Cancelada", a billing order waits until what it comes from is settled: the voucher it names as
  // its origin is fulfilled or paid in advance, or one made from it is fulfilled, in part or paid so. The company's
  // employees ("Clie_Empl_CtaCte", a type of customer) are exempt.
  Condition settled_origins() {
    // The empty condition adds no restriction in listed(), so orders, and billing orders with the
    // parameter at 0, are shown whatever their origin.
    if (!options_.billing_orders || context.param_int("Valid_Fact_Cancelada") == 0) return {};
    // The values fill the question marks strictly in order, so a change to the text needs the same
    // change in the list. A billing order whose origin has payment condition 100 passes even if
    // that origin is not fulfilled, while one with origin 0 cannot pass by the first test and
    // needs one of the other two.
    return Condition{
        "(exists (select 1 from cbtes o where o.id_trans = cbtes.id_trans_origen and cbtes.id_trans_origen <> 0"
        " and (o.id_estado_cbte = ? or o.id_cond_pago in (?, ?)))"
        " or exists (select 1 from cbtes d where d.id_trans_origen = cbtes.id_trans"
        " and (d.id_estado_cbte in (?, ?) or d.id_cond_pago in (?, ?)))"
        " or exists (select 1 from clientes e where e.id_cliente = cbtes.id_cliente and e.id_tipo_cli = ?))",
        {Est_Cbte_Cumplido, settled_condition, settled_condition_too, Est_Cbte_Cumplido, Est_Cbte_Parcial,
         settled_condition, settled_condition_too, context.param_int("Clie_Empl_CtaCte")}};
  }

  void generate() {
    const std::optional<std::vector<int>> ids = tagged_or_told(context);
    // The customers are checked before the buffer is touched, so a refused generation leaves the
    // header there unchanged.
    if (!ids || !of_one_customer(*ids)) return;
    // The new header starts from the last id in the tagged list and is put in the buffer before
    // the form opens.
    context.record<Cbtes>() = header_from_last(context.sql.find_or_blank<Cbtes>(ids->back()));
    open_form(billing_form, e_Ped_Remitir, *ids);
  }

  // A billing order is one customer's: orders of several are not merged into one for the last of them.
  bool of_one_customer(const std::vector<int>& ids) {
    std::set<int> customers;
    for (const int id_trans : ids) {
      // An order that can no longer be read is passed over. Tagged orders of customers 7, 7 and 9
      // give a set of two, so the message names both and the generation stops.
      if (const auto order = context.sql.find<Cbtes>(id_trans)) customers.insert(order->id_cliente);
    }
    if (customers.size() <= 1) return true;
    std::string names;
    for (const int id_cliente : customers) {
      names += concat(names.empty() ? "" : ", ", trim(context.sql.find_or_blank<Clientes>(id_cliente).razon_social));
    }
    context.screen.message(
        concat("Los pedidos marcados son de distintos clientes: ", names, ".|Marque los pedidos de un solo cliente."),
        "Error", Icon::information);
    return false;
  }

  void invoice() {
    const std::optional<std::vector<int>> ids = tagged_or_told(context);
    if (!ids) return;
    // The invoice form gets a blank header, so nothing of an earlier voucher in the buffer reaches
    // it.
    context.record<Cbtes>() = Cbtes{};
    open_form(invoice_form, e_Ped_Facturar, *ids);
  }

  void deliver() {
    const std::optional<std::vector<int>> ids = tagged_or_told(context);
    if (!ids) return;
    const Cbtes last = context.sql.find_or_blank<Cbtes>(ids->back());
    Cbtes header = header_from_last(last);
    // The observation is copied separately on top of what header_from_last() gives, which
    // generate() does not do.
    header.observacion = last.observacion;
    context.record<Cbtes>() = header;
    open_form(note_form, e_Ped_Remitir, *ids);
  }

  void open_form(const char* form, CallingEvent evento, const std::vector<int>& ids) {
    // The reload is passed along as a callback, so both lists can show what the form left of the
    // vouchers.
    open_on_tagged(context, {form, evento}, ids, tagging_, [this] {
      orders_.reload();
      lines_.reload();
    });
  }

  void select_items_of_orders() {
    const ItemSelectionOutcome outcome = options_.billing_orders ? select_items(context) : select_for_billing_order();
    // Without a saved voucher no source has changed, so the tags stay and only the upper list is
    // read again.
    if (!outcome.saved()) {
      orders_.reload();
      return;
    }
    // Only the vouchers drawn on change; as after a voucher of whole orders, the list stays for the next, untagged,
    // with the orders as the voucher left them.
    for (const int id_trans : outcome.sources) {
      tagged_vouchers(context).untag(id_trans);
      // Each source has its own try block: the new voucher is already stored, so a failure on one
      // order is reported and the remaining ones still get their state.
      try {
        update_source_state(context.sql, id_trans, {.skips_untouched = true});
      } catch (const Error& failure) {
        context.screen.message(concat("El comprobante quedó guardado, pero el pedido ", id_trans,
                                      " no pudo tomar su nuevo estado.\n", failure.what()),
                               "Atención", Icon::warning);
      }
    }
    tagging_.untag_all();
    orders_.reload();
    lines_.reload();
  }

  ItemSelectionOutcome select_for_billing_order() {
    context.call("ORD_FACT:SELECCIONAR:ITEMS");
    ItemSelectionOutcome outcome;
    // The buffer and the state may hold data of an earlier call, so they are read only after a
    // completed request; otherwise the outcome goes back as it was created.
    if (context.response != RequestCompleted) return outcome;
    outcome.id_trans = context.record<Cbtes>().id_trans;
    // The rows left by the selection carry just the transaction of an order drawn on, and that is
    // all the caller needs to update its state.
    for (const SelectedLine& drawn : context.state<GqDetalle>()) outcome.sources.insert(drawn.id_trans);
    return outcome;
  }

  // A cancelled billing order gives its orders back what it took of them, as its void does.
  void cancel_order() {
    if (context.screen.ask("Está seguro que desea cancelar la Orden?", "Confirmación Proceso", Icon::warning,
                           {"Si", "No"}, 2) == 1) {
      try {
        // Acts on the current row and not on the tagged vouchers. A refusal, such as for a billing
        // order already drawn on, arrives as an Error and its text is shown.
        void_voucher(context, row_.cbt.id_trans, {.refusal_when_drawn_on = already_drawn_on});
      } catch (const Error& failure) {
        context.screen.message(failure.what(), "Informe de Proceso", Icon::warning);
      }
    }
    // Reached after a refusal or a "No" as well, so the lists also pick up changes made elsewhere.
    orders_.reload();
    lines_.reload();
  }

  Columns columns() {
    Cbtes& cbt = row_.cbt;
    Columns all{Tagging::column(context, cbt.id_trans),
                {"Fecha", cbt.fecha_d, "d6"},
                {"Comprobante", [this] { return cbtes_descrip(row_.cbt, row_.cbtt); }, "s200", 20},
                {"UN", row_.cbtt.id_unid_negocio, "s10", 5},
                {"Fec.Entrega", cbt.fecha_estimada_d, "d6"},
                {"Destinatario", cbt.destinatario, "s100", 24}};
    if (options_.billing_orders) {
      all.push_back({"Total", cbt.imp_total, "n-13.2"});
      all.push_back({"Cantidad", cbt.cantidad, "n_8"});
      all.push_back({"Nro Factura", cbt.cbte_nro_externo, "s25", 10});
    }
    all.push_back({"Estado", row_.cbtest.descripcion, "s35", 14});
    all.push_back({"Trans", cbt.id_trans, "n_14", 9});
    all.push_back({"Datos Part. 1", cbt.nota_part1, "s30", 12});
    all.push_back({"Datos Part. 2", cbt.nota_part2, "s30", 12});
    return all;
  }

  Columns line_columns() {
    Columns all{{"Producto", line_.id_producto, "s14"},
                {"Descripción", line_.descripcion_producto, "s99", 30},
                {"Cant.Orig.", line_.cantidad, "n-16.2"},
                {"Pendiente", line_.cantidad_saldo, "n-16.2"}};
    if (options_.billing_orders) all.push_back({"Precio", line_.precio, "n-18.5"});
    return all;
  }

  const PendingOptions options_;
  ListedOrder row_;
  // columns() runs while this member is being built and reads options_ and row_, so both must stay
  // declared above it; tagging_ and tabs_ in turn need orders_.
  Browse orders_{context, view_of(row_), columns()};
  Tagging tagging_{context, orders_, row_.cbt.id_trans};
  VoucherTabs tabs_{context, orders_};
  // Matches nothing until init() has found the types, so no voucher of another class can show
  // before then.
  Condition types_ = db::no_row();
  Condition settled_origins_;
  Date delivery_date_;
  Date applied_date_;

  CbtesItems line_;
  // The range is read from the current row of the upper list, so the lines shown are those of the
  // voucher selected there.
  Browse lines_{context, db::View{line_}, line_columns(), {.range = [this] { return Values{row_.cbt.id_trans}; }}};
};

}  // namespace

void ordenes_facturacion_generar(Context& context) {
  // billing_orders is left at its default of false, which gives the list of orders and the
  // generation buttons.
  PendingOrders(context, {.procedure = "Ordenes_Facturacion:Generar",
                          .title = "Generación de Ordenes de Facturación -Pedidos Pendientes de Facturación / Entrega",
                          .note = "Atención: Si selecciona mas de un Pedido, tomará la sucursal del primer Pedido "
                                  "seleccionado."})
      .run();
}

void ordenes_facturacion_facturar(Context& context) {
  PendingOrders(context,
                {.procedure = "Ordenes_Facturacion:Facturar",
                 .title = "Ordenes de Facturación Pendientes",
                 .note = "Nota: Si selecciona mas de una Orden, tomará la sucursal de la primer Orden seleccionada.",
                 .billing_orders = true})
      .run();
}

}  // namespace zelvor::sales
