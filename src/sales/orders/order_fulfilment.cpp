/*
 * Lists the open orders, lets the user tag them, and turns the tagged ones into a delivery note or
 * an invoice, whole or by chosen lines. The tags are the state that ties it together: the window
 * sets them, the functions after it read them, and the form that is opened works on them. For
 * whole orders, the tagged transactions are fetched first, a header is left in the context's
 * record, and the form is called. Only when that form completes do the orders take new states and
 * lose their tags. Choosing lines follows the same closing steps, but just for the vouchers that
 * were drawn on.
 */
#include "sales/orders/order_fulfilment.h"

#include "runtime/concat.h"
#include "sales/delivery_notes/note_invoicing.h"
#include "sales/frame/procedure_window.h"
#include "sales/frame/tagging.h"
#include "sales/orders/holders.h"
#include "sales/orders/order_class.h"
#include "sales/orders/order_states.h"
#include "sales/voucher_browse/voucher_browse.h"
#include "sales/voucher_browse/voucher_tabs.h"
#include "sales/voucher_dialogs/open_item_selection.h"
#include "sales/voucher_dialogs/open_items.h"
#include "sales/voucher_rules/source_states.h"
#include "sales/voucher_rules/transitions.h"
#include "suite/data/extra_fields.h"
#include "suite/data/extra_fields_dialog.h"
#include "suite/data/tags.h"
#include "suite/data/voucher_description.h"
#include "suite/data/voucher_words.h"
#include "suite/sales_reports/order_prints.h"
#include "tables/cbtes_items.h"
#include "tables/clientes_suc.h"
#include "tables/vendedores.h"

namespace zelvor::sales {
namespace {

constexpr const char* note_form = "REMITOS:FICHA";
constexpr const char* invoice_form = "FACTURAS:FICHA";
constexpr const char* clearing = "Desea limpiar los cbtes. seleccionados?";

// The state the user gives an order that keeps open lines after an invoice: none to leave it as it is.
std::optional<Target> partial_or_suspended(Context& context) {
  // The answer counts the buttons from 1: PARCIAL gives a fixed state, SUSPENDIDO the state that
  // the company has set under that key. Any other answer falls to the default and gives none.
  switch (context.screen.ask("Seleccione el Estado del Pedido en que lo desea guardar?", "Pedido con faltantes",
                             Icon::question, {"PARCIAL", "SUSPENDIDO"}, 1)) {
    case 1:
      return Est_Cbte_Parcial;
    case 2:
      return company_state(context, "Id_Est_Cbte_Suspen");
    default:
      return std::nullopt;
  }
}

// The question is attached only when the caller allows it and the parameter is exactly 1.
// Otherwise choose_partial stays unset and the rule decides without the user.
void set_fulfilled_state(Context& context, int id_trans, bool may_suspend) {
  SourceStateRule rule{.skips_untouched = true};
  if (may_suspend && context.param_int("Elegir_Est_Ped_Pend") == 1) {
    rule.choose_partial = [&] { return partial_or_suspended(context); };
  }
  update_source_state(context.sql, id_trans, rule);
}

// A row of the list: the order and what it refers to.
struct ListedOrder {
  // The fields of the joined tables are filled along with the order, so the columns can show them
  // without a query of their own.
  Cbtes cbt;
  ClientesSuc clis;
  Vendedores ven;
  CbtesEstados cbtest;
  CbtesTipos cbtt;
  Clientes cli;
  CentroCostos cen;
};

// The view is bound to the fields of the row passed in, so that row must outlive every browse
// built on the view. A destination is found by customer and branch number together: branch 2 of
// customer 120 is not branch 2 of customer 121.
db::View view_of(ListedOrder& row) {
  return db::View{row.cbt}
      .join(row.clis, row.cbt.id_cliente, row.cbt.suc_destina)
      .join(row.ven, row.cbt.id_vendedor)
      .join(row.cbtest, row.cbt.id_estado_cbte)
      .join(row.cbtt, row.cbt.id_tipo_cbte)
      .join(row.cli, row.cbt.id_cliente)
      .join(row.cen, row.cbt.id_centro_costo);
}

// Browse, tabs and buttons share row_, the current order. The row buttons act on that order, while
// deliver() and invoice() ignore it and go by the tags, so the order under the cursor is not
// included unless it is tagged.
class OrderFulfilment : public ProcedureWindow {
 public:
  explicit OrderFulfilment(Context& ctx)
      : ProcedureWindow(ctx, "Pedidos:Facturar", "Generación de Remitos - Facturación de Pedidos ") {
    // The filter is a function and not a fixed condition because order_types_ gets its real value
    // only in init(), after this constructor has run.
    orders_.filter = [this] { return listed(); };
    orders_.on_order_changed = [this] { holders_.forget(); };
  }

 private:
  ui::Layout layout() override {
    return Column{
        sheet(), tagging_.list("?BROWSE:1").width(150).lines(14), tagging_.buttons(), lines_.control("?LIST").lines(6),
        Row{Button{"?FACTURAR:2", "&Seleccionar Items", [this] { select_items_of_orders(); }},
            Button{"?REMITO", "Generar &Remito", [this] { deliver(); }}.icon(Icon::document),
            Button{"?FACTURAR", "&Facturar", [this] { invoice(); }}.icon(Icon::document),
            orders_.row_button("?EMISION_PED", "Emisión &Pedidos", [this] { pedido_lotes_rpt(context, row_.cbt); }),
            view_button(), orders_.row_button("?DATOSADIC", "Datos &Adicionales", [this] { show_extra_fields(); }),
            Stretch{}, close_button("?CLOSE", "Salir")}};
  }

  Sheet sheet() {
    return Sheet{"?CURRENTTAB",
                 tabs_.by_date("&1) Por Fecha").named("?TAB1"),
                 tabs_.by_number("&2) Por Número").named("?TAB4"),
                 tabs_.by_customer("&3) Por Cliente", Cbtes::por_cliente_id).named("?TAB2"),
                 tabs_.by_transaction("&4) Por Transacción").named("?TAB3"),
                 tabs_.by_first_note("&5) Por DP. 1").named("?TAB5"),
                 tabs_.by_second_note("&6) Por DP. 2").named("?TAB6"),
                 by_delivery_date().named("?TAB7"),
                 tabs_.by_seller("&8) Por Vendedor", "?BUTTON12").named("?TAB8"),
                 tabs_.by_cost_centre("&9) Por C.Costos", "?ELEGIRCC", "Elegir Centro de Costos").named("?PORCENTRO"),
                 tabs_.by_external_number("A) Por Cbte.Ext").named("?TAB9"),
                 tabs_.by_type("B) Por Tipo Cbte", of_order_class(), Cbtes::por_tipo_id).named("?TABTIPOCBTE")};
  }

  // The orders due by the date applied. One without a date is due at once, and so are the only ones listed until
  // a date is applied.
  ui::Tab by_delivery_date() {
    // The list compares with applied_date_, not with the date being typed. A new delivery date
    // therefore changes nothing until "Aplicar" copies it over.
    const auto due = [this] { return col(&Cbtes::fecha_estimada_d) <= applied_date_; };
    return orders_.tab(
        "&7) F. Entrega", {.filter = due},
        Row{date_field(Entry{"?LOC:FECHA_ENTREGA", "Fecha Entrega:", delivery_date_, "d6"}, "?CALENDARIO:7"),
            Button{"?APLICARFILTRO", "Aplicar", [this] { applied_date_ = delivery_date_; }}, Stretch{}});
  }

  ui::Control view_button() {
    orders_.add_to_menu("?VIEW:3");
    return orders_.row_button("?VIEW:3", "&Ver", [this] { view_order(); });
  }

  // Tags left from earlier work are cleared first, since deliver() and invoice() take whatever is
  // tagged. The order types are then worked out once and kept for as long as the window is open.
  bool init() override {
    tagging_.clear();
    const int branch = context.glo.id_sucursal.get();
    Values types;
    // Branch 0 sets no limit by branch. With branch 3, only the types whose id_sucursal is 3 are
    // kept, still within the business unit.
    for (const CbtesTipos& type :
         context.sql.select<CbtesTipos>(of_order_class_alone() && of_business_unit(context) &&
                                        only_if(branch != 0, col(&CbtesTipos::id_sucursal) == branch))) {
      types.push_back(type.id_tipo_cbte);
    }
    // With no type to offer, the condition matches no row, so the list stays empty and does not
    // fall back to vouchers of other types.
    order_types_ = types.empty() ? db::no_row() : col(&Cbtes::id_tipo_cbte).in(types);
    return true;
  }

  // Open orders of the working branch and unit; billing orders have a window of their own.
  Condition listed() const {
    // Both parts must hold. An order that a voucher has taken out of the open states drops off the
    // list at the next reload.
    return order_types_ && suite::in_open_state(col(&Cbtes::id_estado_cbte), suite::installation_open_state);
  }

  // The form finds its order through the context, so the record and the request must be set before
  // the call.
  void view_order() {
    context.record<Cbtes>() = row_.cbt;
    context.request = ViewRecord;
    context.call(order_form);
    orders_.reload();
  }

  // The fields are loaded into a local copy and shown in view mode; nothing is written back from
  // here.
  void show_extra_fields() {
    ExtraFields fields = xcampos_cargar(context, row_.cbt.id_trans, row_.cbt.id_tipo_cbte);
    xcampos_datos(context, ViewRecord, fields);
  }

  void deliver() {
    const std::optional<std::vector<int>> tagged = tagged_or_told(context);
    if (!tagged) return;
    // back() needs a list that is not empty, which tagged_or_told has ensured. The header must be
    // in the context before open_form calls the form. With orders 10, 11 and 12 tagged, it comes
    // from 12.
    context.record<Cbtes>() = header_from_last(context.sql.find_or_blank<Cbtes>(tagged->back()));
    open_form(note_form, e_Ped_Remitir, *tagged, false);
  }

  void invoice() {
    const std::optional<std::vector<int>> tagged = tagged_or_told(context);
    if (!tagged) return;
    // Unlike a delivery note, an invoice starts from a blank header, so no values of an earlier
    // record reach the form. This is also the path that lets the user suspend an order.
    context.record<Cbtes>() = Cbtes{};
    open_form(invoice_form, e_Ped_Facturar, *tagged, true);
  }

  // The form works on the tags; the orders that were tagged when it opened are those brought up to date after it.
  void open_form(const char* form, CallingEvent evento, const std::vector<int>& tagged, bool may_suspend) {
    // Both lists are read again, because a voucher changes the open quantities of the lines as
    // well as the orders' states.
    open_on_tagged(context, {form, evento, may_suspend}, tagged, tagging_, [this] {
      orders_.reload();
      lines_.reload();
    });
  }

  // As after a voucher of whole orders, the list stays for the next, with the orders as the voucher left them.
  void select_items_of_orders() {
    const ItemSelectionOutcome outcome = select_items(context);
    const auto reload = [this] {
      orders_.reload();
      lines_.reload();
    };
    // When nothing was saved, the states and the tags stay as they are and the user can go on with
    // the same selection.
    if (!outcome.saved()) return reload();
    once_stored(context, [&] {
      // Only the vouchers whose lines were used get a new state: with 10, 11 and 12 tagged and
      // lines taken from 10 and 12, order 11 is not touched. All the tags are cleared, though,
      // including that of 11.
      set_fulfilled_states(context, {outcome.sources.begin(), outcome.sources.end()}, false);
      tagging_.untag_all();
      reload();
    });
  }

  // This runs while orders_ is being constructed, before holders_ exists. The columns may
  // therefore name holders_ only inside functions that are called later, never read it here.
  Columns columns() {
    Cbtes& cbt = row_.cbt;
    // Makes a column function for one field of the holder. It looks at row_ when called, so each
    // line of the list shows the holder of its own customer.
    const auto holder = [this](auto field) {
      return [this, field]() -> Value { return holders_.of(row_.cli).*field; };
    };
    return {Tagging::column(context, cbt.id_trans),
            {"Fecha", cbt.fecha_d, "d6"},
            {"Comprobante", [this] { return cbtes_descrip(row_.cbt, row_.cbtt); }, "s200", 20},
            {"UN", row_.cbtt.id_unid_negocio, "s10", 5},
            {"Fec.Entrega", cbt.fecha_estimada_d, "d6"},
            {"Destinatario", cbt.destinatario, "s100", 24},
            // In sight without scrolling, where the clerk decides what to deliver.
            {"Estado", row_.cbtest.descripcion, "s35", 14},
            {"O/C", cbt.cbte_nro_externo, "s25", 10},
            Browse::Column{"Suc.", cbt.suc_destina, "n_5B"}.group("Sucursal"),
            Browse::Column{"Dirección/Sucursal", row_.clis.direccion, "s100", 20}.group("Sucursal"),
            {"Total", cbt.imp_total, "n-13.2"},
            {"Mon", cbt.id_moneda, "s3"},
            {"Cantidad", cbt.cantidad, "n_8"},
            Browse::Column{"Cod. Cliente Ref.", row_.cli.id_cliente_ref, "n_9B"}.group("Titular"),
            Browse::Column{"Razón Social Titular", holder(&Clientes::razon_social), "s100", 20}.group("Titular"),
            Browse::Column{"Cod. Anterior Titular", holder(&Clientes::id_cliente_externo), "s14"}.group("Titular"),
            Browse::Column{"Lista de Precios", [this]() -> Value { return holders_.price_list(row_.cli); }, "s45", 16}
                .group("Titular"),
            {"Datos Part. 1", cbt.nota_part1, "s30", 12},
            {"Datos Part. 2", cbt.nota_part2, "s30", 12},
            {"Trans", cbt.id_trans, "n_14", 9}};
  }

  // The order of these members matters: orders_ is built on row_, and tagging_ and tabs_ are built
  // on orders_. Moving row_ below them would bind the view to a row that is not yet constructed.
  ListedOrder row_;
  Browse orders_{context, view_of(row_), columns()};
  Tagging tagging_{context, orders_, row_.cbt.id_trans};
  VoucherTabs tabs_{context, orders_};
  Holders holders_{context};
  Condition order_types_ = db::no_row();
  Date delivery_date_;
  Date applied_date_;

  CbtesItems line_;
  // The range is worked out from the current order's transaction, so the lower list shows the
  // lines of the order selected above.
  Browse lines_{context,
                db::View{line_},
                {{"Producto", line_.id_producto, "s14"},
                 {"Descripción", line_.descripcion_producto, "s99", 30},
                 {"Cant.Orig.", line_.cantidad, "n-16.2"},
                 {"Pendiente", line_.cantidad_saldo, "n-16.2"}},
                {.range = [this] { return Values{row_.cbt.id_trans}; }}};
};

}  // namespace

// Each order is handled on its own, so one failure does not stop the rest. With orders 10, 11 and
// 12 and a failure on 11, the user is told about 11, while 10 and 12 still take their states.
void set_fulfilled_states(Context& context, const std::vector<int>& orders, bool may_suspend) {
  for (const int id_trans : orders) {
    try {
      set_fulfilled_state(context, id_trans, may_suspend);
    } catch (const Error& failure) {
      context.screen.message(concat("El comprobante quedó guardado, pero el pedido ", id_trans,
                                    " no pudo tomar su nuevo estado.\n", failure.what()),
                             "Atención", Icon::warning);
    }
    // This stands outside the try block, so an order whose state could not be changed loses its
    // tag too and is not offered to the next voucher.
    tagged_vouchers(context).untag(id_trans);
  }
}

Cbtes header_from_last(const Cbtes& order) {
  Cbtes cbt = invoice_header_from(order);
  // The external number belongs to a single order, while the voucher may cover several, so it is
  // not carried over.
  cbt.cbte_nro_externo.clear();
  return cbt;
}

// The keys are taken as a list of their own, which lets the caller still name the orders after the
// tags have changed. A list that is returned is never empty.
std::optional<std::vector<int>> tagged_or_told(Context& context) {
  std::vector<int> tagged = tagged_vouchers(context).keys();
  if (!tagged.empty()) return tagged;
  context.screen.message("Debe marcar algún pedido.", "Error", Icon::information);
  return std::nullopt;
}

// The steps run in order and stop at the first exception that gets out, so whatever follows it,
// such as clearing tags or reading lists again, is skipped. Nothing is thrown on to the caller for
// a standard exception.
void once_stored(Context& context, const std::function<void()>& steps) {
  try {
    steps();
  } catch (const std::exception& failure) {
    context.screen.message(concat("El comprobante quedó guardado: no lo ingrese de nuevo.|", failure.what()),
                           "Atención", Icon::warning);
  }
}

void open_on_tagged(Context& context, const TaggedHandOver& hand_over, const std::vector<int>& tagged, Tagging& tagging,
                    const std::function<void()>& reload) {
  // The event and the request must be in place before the call, as the form receives them through
  // the context. The event is reset before the response is looked at, so that forms opened later
  // do not take it for theirs.
  context.handover.evento = hand_over.evento;
  context.request = InsertRecord;
  context.call(hand_over.form);
  context.handover.evento = e_Ninguno;
  if (context.response == RequestCompleted) {
    // States come first, then the tags, then the reload, so that the lists show the result of
    // both.
    once_stored(context, [&] {
      set_fulfilled_states(context, tagged, hand_over.may_suspend);
      tagging.untag_all();
      reload();
    });
    return;
  }
  // Only the first button, "Si", clears the tags. Any other answer keeps them for another try.
  if (context.screen.ask(clearing, "Confirmación", Icon::question, {"&Si", "&No"}, 2) == 1) tagging.untag_all();
  reload();
}

void pedidos_facturar(Context& context) { OrderFulfilment(context).run(); }

// The caller learns the outcome only through the response. Unlike the button in the window, this
// function itself neither updates the source orders nor clears their tags.
void pedidos_seleccionar_items(Context& context) {
  const ItemSelectionOutcome outcome = select_items(context);
  context.response = outcome.saved() ? RequestCompleted : RequestCancelled;
}

}  // namespace zelvor::sales
