/*
 * Lists delivery notes that await invoicing, opens the invoice form for those chosen and then
 * updates their states. Tagged notes go through invoice_tagged_notes(), which starts an invoice
 * from the first of them and returns its id, and then through set_invoiced_note_states(). Choosing
 * single lines instead of whole notes ends in that same state update. The tags are reached through
 * the context, so both functions work without the window. One window class serves all customers or
 * just one, and its Scope decides which tabs, columns and buttons it has.
 */
#include "sales/delivery_notes/note_invoicing.h"

#include "runtime/concat.h"
#include "sales/delivery_notes/item_selection.h"
#include "sales/delivery_notes/note_class.h"
#include "sales/delivery_notes/note_confirmation.h"
#include "sales/frame/procedure_window.h"
#include "sales/frame/tagging.h"
#include "sales/voucher_browse/voucher_browse.h"
#include "sales/voucher_dialogs/open_items.h"
#include "sales/voucher_rules/source_states.h"
#include "suite/data/not_installed.h"
#include "suite/data/tags.h"
#include "suite/data/voucher_description.h"
#include "suite/data/voucher_words.h"
#include "suite/lookups/people.h"
#include "suite/lookups/voucher_state_change.h"
#include "suite/lookups/vouchers.h"
#include "suite/sales_reports/pending_notes_report.h"
#include "tables/cbtes_items.h"
#include "tables/prod_listas_precios.h"
#include "tables/vendedores.h"

namespace zelvor::sales {
namespace {

constexpr const char* invoice_form = "FACTURAS:FICHA";

// With the parameter at 0 no customer counts as the insurer, not even on a note whose customer id
// is 0.
bool is_for_insurer(Context& context, const Cbtes& note) {
  const int insurer = context.param_int("Id_Cliente_Pami");
  return insurer != 0 && note.id_cliente == insurer;
}

// A row of the list: the note and what it refers to.
struct PendingNote {
  Cbtes cbt;
  CbtesEstados cbtest;
  CbtesTipos cbtt;
  Clientes cli;
  Clientes cli2;
  CentroCostos cen;
  Vendedores ven;
};

// The order of the joins matters where one hangs on another: cli2 is found through
// cli.id_cliente_ref, so cli has to be joined first. The view fills the row given here, which must
// outlive it.
db::View view_of(PendingNote& row) {
  return db::View{row.cbt}
      .join(row.cbtest, row.cbt.id_estado_cbte)
      .join(row.cbtt, row.cbt.id_tipo_cbte)
      .join(row.cli, row.cbt.id_cliente)
      .join(row.cli2, row.cli.id_cliente_ref)
      .join(row.cen, row.cbt.id_centro_costo)
      .join(row.ven, row.cbt.id_vendedor);
}

// For all customers, or for one; the window for one has fewer ways to find a note and does less with it.
struct Scope {
  // 0 stands for all customers, so it cannot be used as the id of a single one.
  int id_cliente = 0;
  bool all_customers() const { return id_cliente == 0; }
};

class PendingNotes : public ProcedureWindow {
 public:
  PendingNotes(Context& ctx, Scope scope)
      : ProcedureWindow(ctx, scope.all_customers() ? "Remitos:Facturar" : "Remito:Facturar:Cliente",
                        "Remitos Pendientes de Facturación", {.keyboard_navigation = true}),
        scope_(scope),
        pending_state_(ctx.param_int("Est_Pend_Docum")) {
    // The filter is a callback because listed() depends on the tab in front and has to be worked
    // out again when that changes.
    notes_.filter = [this] { return listed(); };
  }

 private:
  ui::Layout layout() override {
    return Column{
        sheet(), tagging_.list("?BROWSE:1").width(150).lines(14), tagging_.buttons(), lines_.control("?LIST").lines(6),
        scope_.all_customers() ? all_customer_buttons()
                               : Row{invoice_button(), view_button(), Stretch{}, close_button("?CLOSE", "Salir")}};
  }

  Row all_customer_buttons() {
    return Row{invoice_button(),
               Button{"?BUTTON9", "&Seleccionar Items", [this] { select_items(); }}.enabled_when(has_rows()),
               view_button(),
               notes_.row_button("?CAMBIARESTADO", "&Cambiar Estado", [this] { change_state(); }),
               notes_.row_button("?BUTTON10", "&Impresión Remito", [this] { confirm_note(); }),
               Button{"?PRINT", "&Reporte", [this] { remitos_pen_rpt(context, listed()); }}.icon(Icon::print),
               Button{"?BUTTON15", "Reconfirmación P&AMI",
                      [this] { not_installed(context, "Importación y Exportación", "Reconfirmación PAMI"); }},
               Stretch{},
               close_button("?CLOSE", "Salir")};
  }

  // The position of "Por Estado" among these tabs is repeated as a number in state_tab(). A tab
  // added or removed before it means changing that number too.
  Sheet sheet() {
    Sheet sheet{"?CURRENTTAB", tabs_.by_date("Por Fecha"), tabs_.by_number("Por Número")};
    if (scope_.all_customers()) sheet.add(tabs_.by_customer("Por Cliente", Cbtes::por_cliente_id));
    sheet.add(tabs_.by_transaction("Por Transacción"));
    sheet.add(tabs_.by_first_note("Por DP. 1"));
    sheet.add(tabs_.by_second_note("Por DP. 2"));
    sheet.add(tabs_.by_type(scope_.all_customers() ? "Por Tipo Cbte" : "Por Tipo Cbte.", of_note_class(),
                            Cbtes::por_tipo_id));
    sheet.add(notes_.tab("Por Estado", by_state_order(), Row{by_state_button(), Stretch{}}));
    sheet.add(tabs_.by_cost_centre(scope_.all_customers() ? "Por Centro Costo" : "Por Centro de Costo", "?ELEGIRCENTRO",
                                   "Elegir Centro de Costo"));
    if (scope_.all_customers()) {
      sheet.add(notes_.tab("Por Vendedor", by_seller_order(), Row{by_seller_button(), Stretch{}}));
      sheet.add(tabs_.by_external_number("Por CbteExt"));
    }
    return sheet;
  }

  // The tab by state lists notes of any state, the one picked.
  Order by_state_order() {
    // The range is read through a callback, so the list follows the state picked last in state_.
    return {.key = &Cbtes::por_estado_id, .range = [this] { return Values{state_.id_estado_cbte}; }};
  }
  Row by_state_button() {
    return Row{Button{"?BUTTON14", "Elegir un Estado", [this] { cbtes_estados_elegir(context, state_); }},
               Display{"?CBTEST:DESCRIPCION", "", state_.descripcion}.width(40)};
  }
  Order by_seller_order() {
    return {.key = &Cbtes::por_vendedor_cbt, .range = [this] { return Values{seller_.id_vendedor}; }};
  }
  Row by_seller_button() {
    return Row{Button{"?ELEGIRVEND", "Elegir Vendedor", [this] { vendedores_elegir(context, seller_); }},
               Display{"?VEN:DESCRIPCION", "", seller_.descripcion}.width(40)};
  }

  ui::Control invoice_button() {
    // Not tied to the selected row, because it works on the tagged notes; the handler itself tells
    // the user when there are none.
    return Button{"?FACTURAR", "&Facturar", [this] { facturar_remitos_marcados(); }}.icon(Icon::document);
  }

  ui::Control view_button() {
    notes_.add_to_menu("?VER");
    return Button{"?VER", "&Ver", [this] { view_note(); }}.icon(Icon::view).enabled_when(has_rows());
  }

  std::function<bool()> has_rows() {
    return [this] { return notes_.has_selection(); };
  }

  bool init() override {
    // The window starts with no note marked, so that tags set earlier cannot slip into an invoice.
    tagging_.clear();
    return true;
  }

  // Of the delivery-note class, and but for the tab by state, pending, in part invoiced or waiting for documents.
  Condition listed() const {
    Condition where = of_note_class() && of_business_unit(context);
    // On the tab by state the user picks the state, and the test for open states would hide notes
    // in any other one.
    if (notes_.order_number() != state_tab()) {
      where = where && suite::in_open_state(col(&Cbtes::id_estado_cbte), pending_state_);
    }
    return where && only_if(!scope_.all_customers(), col(&Cbtes::id_cliente) == scope_.id_cliente);
  }

  // Counted from 0. For all customers, the tabs by date, number, customer, transaction, first
  // note, second note and type come before it, hence 7; the window for one customer has no tab by
  // customer, hence 6.
  int state_tab() const { return scope_.all_customers() ? 7 : 6; }

  void view_note() {
    context.record<Cbtes>() = row_.cbt;
    context.request = ViewRecord;
    context.call(delivery_note_form);
    // The list is read again after the form closes, so the row shows the note as it now stands.
    notes_.reload();
  }

  void change_state() {
    cbte_cambiarestado(context, std::to_string(row_.cbt.id_trans));
    notes_.reload();
  }

  void confirm_note() {
    remito_confirmar(context, row_.cbt.id_trans);
    notes_.reload();
  }

  void facturar_remitos_marcados() {
    context.handover.evento = e_Ped_Facturar;
    TagSet<int>& tags = tagged_vouchers(context);
    if (tags.empty()) {
      context.screen.message("Debe marcar algún remito.", "Error", Icon::information);
      return;
    }
    // The keys are copied before anything is invoiced, because set_invoiced_note_states() takes
    // notes out of the tag set while it goes through them.
    const std::vector<int> tagged = tags.keys();
    const int id_factura = invoice_tagged_notes(context);
    // 0 means that the invoice form was left without completing. No state is changed then, and the
    // user decides whether the tags are kept for another try.
    if (id_factura != 0) {
      set_invoiced_note_states(context, tagged, id_factura);
      tagging_.untag_all();
      // The set is emptied as a whole because the state update removes only the notes it handled.
      // If 10, 11 and 12 were tagged and the invoice drew on 10 and 12, an ordinary note 11 would
      // still be tagged here.
      tags.clear();
    } else if (context.screen.ask("Desea limpiar los cbtes. seleccionados?", "Confirmación", Icon::question,
                                  {"&Si", "&No"}, 2) == 1) {
      tagging_.untag_all();
    }
    notes_.reload();
  }

  // The lines chosen of the tagged notes; once invoiced, the notes that the invoice drew on take their state.
  void select_items() {
    const std::optional<int> id_factura = select_items_to_invoice(context);
    // There are three outcomes. No value leaves this window open with its list read again; 0
    // completes it without touching any state; an invoice id updates the notes first and then
    // completes it.
    if (!id_factura) {
      notes_.reload();
      return;
    }
    if (*id_factura != 0) {
      // The notes are taken from the invoice itself and not from the tags, so a tagged note with
      // no line in the invoice is left alone.
      const std::set<int> drawn = sources_drawn_by(context.sql, *id_factura);
      set_invoiced_note_states(context, {drawn.begin(), drawn.end()}, *id_factura);
    }
    complete();
  }

  // The reference customer's list when there is one, else the customer's own.
  std::string price_list() {
    // A customer whose id_cliente_ref is 12 shows the list of customer 12, already joined as cli2;
    // with 0 there, the customer's own list is shown. An id that is not found gives a blank text.
    const int id_lista = row_.cli.id_cliente_ref > 0 ? row_.cli2.id_lista_precio : row_.cli.id_lista_precio;
    return context.sql.find_or_blank<ProdListasPrecios>(id_lista).descripcion;
  }

  // Called while notes_ is being initialised, so it may use only what is declared before that
  // member: scope_ and row_, besides the base class.
  Columns columns() {
    Cbtes& cbt = row_.cbt;
    Columns columns{Tagging::column(context, cbt.id_trans),
                    {"Fecha", cbt.fecha_d, "d6"},
                    {"Comprobante", [this] { return cbtes_descrip(row_.cbt, row_.cbtt); }, "s30", 20},
                    {"UN", row_.cbtt.id_unid_negocio, "s10", 5}};
    if (scope_.all_customers()) columns.push_back({"Cod.Cliente", cbt.id_cliente, "n_8"});
    columns.push_back({"Destinatario", cbt.destinatario, "s100", 24});
    columns.push_back({"Estado Cbte.", row_.cbtest.descripcion, "s35", 14});
    if (scope_.all_customers()) columns.push_back({"O/C", cbt.cbte_nro_externo, "s25", 10});
    columns.push_back(Browse::Column{"Cod Cliente Ref.", row_.cli.id_cliente_ref, "n_8B"}.group("Titular"));
    columns.push_back(Browse::Column{"Razón Social Titular", row_.cli2.razon_social, "s100", 20}.group("Titular"));
    columns.push_back(
        Browse::Column{scope_.all_customers() ? "Cod.Anterior Titular" : "Cod. Anterior Titular",
                       scope_.all_customers() ? row_.cli2.id_cliente_externo : row_.cli.id_cliente_externo, "s14"}
            .group("Titular"));
    if (scope_.all_customers()) columns.push_back({"Lista de Precios", [this] { return price_list(); }, "s45", 16});
    columns.push_back({"Datos Part. 1", cbt.nota_part1, "s30", 12});
    columns.push_back({"Datos Part. 2", cbt.nota_part2, "s30", 12});
    columns.push_back({"Centro de Costo", row_.cen.descripcion, "s200", 14});
    columns.push_back({"Vendedor", row_.ven.descripcion, "s100", 14});
    columns.push_back({"Trans", cbt.id_trans, "n_9"});
    return columns;
  }

  Scope scope_;
  int pending_state_;
  // The buffer that the view fills for the current row. The columns, the tagging and the filter of
  // the lines all read it, so it has to stay declared before them.
  PendingNote row_;
  Browse notes_{context, view_of(row_), columns()};
  Tagging tagging_{context, notes_, row_.cbt.id_trans};
  VoucherTabs tabs_{context, notes_};
  CbtesEstados state_;
  Vendedores seller_;

  CbtesItems line_;
  Browse lines_{context,
                db::View{line_},
                {{"Producto", line_.id_producto, "s14"},
                 {"Descripción", line_.descripcion_producto, "s99", 30},
                 {"Análisis", line_.analisis, "s30", 10},
                 {"Cantidad", line_.cantidad, Picture("n-13.2").showing_stored_places()},
                 {"Pendiente", line_.cantidad_saldo, Picture("n-13.2").showing_stored_places()},
                 {"Observación", line_.observacion, "s255", 30}},
                {.filter = [this] { return col(&CbtesItems::id_trans) == row_.cbt.id_trans; }}};
};

}  // namespace

// Returns the new invoice's id, or 0 when nothing is tagged or the form is not completed. It
// leaves the tags as they are; the caller clears them once the states are updated.
int invoice_tagged_notes(Context& context) {
  const std::vector<int> tagged = tagged_vouchers(context).keys();
  if (tagged.empty()) return 0;
  const Cbtes first = context.sql.find_or_blank<Cbtes>(tagged.front());
  context.trace(concat("CBT:Id_Cliente: ", first.id_cliente, "  ANT:Id_Cliente: ", first.id_cliente));
  // The first tagged note alone supplies the header, so the notes tagged together should belong to
  // one customer. The form finds this header in the CBTES buffer, which is therefore filled before
  // the call.
  context.record<Cbtes>() = invoice_header_from(first);
  context.record<Cbtes>().destinatario = first.destinatario;
  context.handover.evento = e_Ped_Facturar;
  context.request = InsertRecord;
  context.call(invoice_form);
  // The same buffer serves for the way back: after a completed insert its id_trans is read as the
  // invoice's.
  return context.response == RequestCompleted ? context.record<Cbtes>().id_trans : 0;
}

// Takes candidates and updates those that the invoice drew on, while the insurer's notes are
// updated whether it drew on them or not. Notes that are no longer found are passed over.
void set_invoiced_note_states(Context& context, const std::vector<int>& notes, int id_factura) {
  const std::set<int> drawn = sources_drawn_by(context.sql, id_factura);
  for (const int id_trans : notes) {
    const std::optional<Cbtes> note = context.sql.find<Cbtes>(id_trans);
    if (!note) continue;
    const bool for_insurer = is_for_insurer(context, *note);
    // A note skipped here keeps both its state and its tag.
    if (!for_insurer && !drawn.contains(id_trans)) continue;
    try {
      // For the insurer's notes the lines are closed as well, since the invoice need not have
      // drawn on them.
      update_source_state(context.sql, id_trans, {.closes_lines = for_insurer},
                          for_insurer ? concat("Error al actualizar cbtes. Transaccion: ", id_trans)
                                      : std::string("Error al actualizar cbtes."));
    } catch (const Error& failure) {
      // The failure is told and the loop goes on, so one note that cannot be updated does not hold
      // back the rest. It still loses its tag below.
      context.screen.message(failure.what());
    }
    tagged_vouchers(context).untag(id_trans);
  }
}

void remitos_facturar(Context& context) { PendingNotes(context, {}).run(); }

// An id of 0 opens the window for all customers, as Scope reads it so.
void remito_facturar_cliente(Context& context, int id_cliente) { PendingNotes(context, {id_cliente}).run(); }

}  // namespace zelvor::sales
