/*
 * Lists the approved quotes that are still open, lets the user tag them, and turns them into an
 * order or an invoice. Two ways lead there: a voucher form that works on the tags, or a selection
 * of single lines. Both end in set_states, run through after_commit once the voucher is stored,
 * which gives each source quote its new state, removes the tags and reloads both lists. The tags
 * live in the context rather than in the window, which is how the forms and the selection come to
 * see them.
 */
#include "sales/quotes/quotes_to_orders.h"

#include "runtime/concat.h"
#include "sales/frame/procedure_window.h"
#include "sales/frame/tagging.h"
#include "sales/quotes/quote_class.h"
#include "sales/voucher_browse/voucher_browse.h"
#include "sales/voucher_browse/voucher_tabs.h"
#include "sales/voucher_dialogs/open_item_selection.h"
#include "sales/voucher_forms/after_commit.h"
#include "sales/voucher_rules/source_states.h"
#include "suite/data/not_installed.h"
#include "suite/data/tags.h"
#include "suite/data/voucher_description.h"
#include "suite/data/voucher_words.h"
#include "tables/cbtes_items.h"

namespace zelvor::sales {
namespace {

constexpr const char* order_form = "PEDIDOS:FICHA";
constexpr const char* invoice_form = "FACTURAS:FICHA";
constexpr const char* none_tagged = "Debe marcar algún pedido.";

// The window's own button and the separate procedure below share these options, so both offer the
// same lines: those marked approved, with an order as the result. Designated initializers must
// keep the order in which the struct declares its fields.
ItemSelectionOptions quote_lines_to_order() {
  return {.procedure = "Presup:Seleccionar:Items",
          .title = "Selección de Items Presupuesto",
          .open_heading = "Cant.Saldo",
          .marks = LineMarks::approved,
          .extras = false,
          .counts_units = false,
          .result = SelectionResult::orders};
}

// The record buffers of one list row: the quote and what is joined to it by voucher type, customer
// and cost centre.
struct ListedQuote {
  Cbtes cbt;
  CbtesTipos cbtt;
  Clientes cli;
  CentroCostos cen;
};

class QuotesToOrders : public ProcedureWindow {
 public:
  explicit QuotesToOrders(Context& ctx)
      : ProcedureWindow(ctx, "Pedidos:Generar", "Presupuestos Aprobados para la Generación de Pedidos") {
    // Three conditions must hold together: quote class, business unit of the context, and a state
    // that counts as open for the installation. A quote whose new state is no longer open
    // therefore drops out at the next reload.
    quotes_.filter = [this] {
      return of_quote_class() && of_business_unit(this->context) &&
             suite::in_open_state(col(&Cbtes::id_estado_cbte), suite::installation_open_state);
    };
  }

 private:
  ui::Layout layout() override {
    return Column{
        Sheet{"?CURRENTTAB", tabs_.by_date("Por Fecha"), tabs_.by_number("Por Número"),
              tabs_.by_customer("Por Cliente", Cbtes::por_cliente_id), tabs_.by_transaction("Por Transacción"),
              tabs_.by_first_note("Por DP. 1"), tabs_.by_second_note("Por DP. 2"),
              tabs_.by_cost_centre("Por Centro de Costos", "?ELEGIRCC", "Elegir Centro de Costos")},
        tagging_.list("?BROWSE:1").width(150).lines(14), tagging_.buttons(Tagging::Buttons::extended),
        lines_.control("?LIST").lines(6),
        Row{Button{"?GENPEDIDO", "&Generar Pedido", [this] { generate_order(); }}.icon(Icon::document),
            Button{"?GENFACTURA", "Generar &Factura", [this] { generate_invoice(); }}.icon(Icon::document),
            Button{"?SELECCIONARITEMS", "&Seleccionar Items", [this] { select_lines(); }}, Stretch{},
            close_button("?CLOSE", "Salir")}};
  }

  bool init() override {
    // Tags left from earlier work would otherwise count as chosen here, since tagged_quotes()
    // reads whatever the context holds.
    tagging_.clear();
    return true;
  }

  // Gives a copy of the tagged ids, or nullopt after telling the user that none is tagged. Callers
  // must stop on nullopt; a returned list has at least one id.
  std::optional<std::vector<int>> tagged_quotes() {
    std::vector<int> tagged = tagged_vouchers(context).keys();
    if (!tagged.empty()) return tagged;
    context.screen.message(none_tagged, "Error", Icon::warning);
    return std::nullopt;
  }

  // The order takes the approved lines of every tagged quote, and so each is fulfilled. Its lines keep open what the
  // order did not take of them, as their links say: a quantity lowered in the form leaves the rest.
  void generate_order() {
    // The ids are taken before the form opens, because the form works on the same tags and
    // set_states later removes them.
    const std::optional<std::vector<int>> tagged = tagged_quotes();
    if (!tagged) return;
    // A form that is not completed leaves the tags in place, so the user can try again with the
    // same quotes.
    if (!open_form(order_form)) return;
    // The form leaves the stored voucher in the context's record. Its id is kept in a local, so
    // the later steps do not depend on what that record holds by then.
    const int order = context.record<Cbtes>().id_trans;
    after_commit(context, order, [&] {
      // The states come first and the courses second; a quote that fails to take its state is
      // reported inside set_states and does not stop the enrolment.
      set_states(*tagged, {.fulfils = true});
      enrol_courses(order);
    });
  }

  void generate_invoice() {
    const std::optional<std::vector<int>> tagged = tagged_quotes();
    if (!tagged) return;
    if (!open_form(invoice_form)) {
      // After an abandoned invoice the user chooses whether to keep the tags: answer 1, the first
      // button, clears them and any other keeps them. The list is reloaded either way.
      if (context.screen.ask("Desea limpiar los cbtes. seleccionados?", "Confirmación", Icon::question, {"&Si", "&No"},
                             2) == 1) {
        tagging_.untag_all();
      }
      quotes_.reload();
      return;
    }
    // Unlike an order, an invoice passes the default rule, without fulfils, so the quotes are not
    // declared fulfilled outright.
    after_commit(context, context.record<Cbtes>().id_trans, [&] { set_states(*tagged, {}); });
  }

  void select_lines() {
    const ItemSelectionOutcome outcome = select_items(context, quote_lines_to_order());
    if (!outcome.saved()) {
      quotes_.reload();
      return;
    }
    // The sources are the quotes that the selection drew on, which can be fewer than those tagged.
    // With three tagged and lines taken from two, only those two are updated, yet set_states
    // clears all the tags at its end.
    after_commit(context, outcome.id_trans, [&] {
      set_states({outcome.sources.begin(), outcome.sources.end()}, {.skips_untouched = true});
    });
    // Only this path calls complete(); the two that open a form return to the window.
    request = InsertRecord;
    complete();
  }

  // The form works on the tags.
  bool open_form(const char* form) {
    // The record is emptied so that the form starts from a blank voucher and not from the last one
    // handled. The event tells the form that it was called from here, and is set back after the
    // call so that later calls do not inherit it.
    context.record<Cbtes>() = {};
    context.handover.evento = e_Ped_Facturar;
    context.request = InsertRecord;
    context.call(form);
    context.handover.evento = e_Ninguno;
    return context.response == RequestCompleted;
  }

  // Each quote tells of its own failure; the others go on.
  void set_states(const std::vector<int>& quotes, SourceStateRule rule) {
    // The voucher is already stored at this point, so a failure cannot undo it. Each quote has its
    // own try block: if the second of three fails, the user is told its number and the third is
    // still updated.
    for (const int id_trans : quotes) {
      try {
        update_source_state(context.sql, id_trans, rule, "Error al actualizar el presupuesto.");
      } catch (const Error& failure) {
        context.screen.message(concat("El comprobante quedó guardado, pero el presupuesto ", id_trans,
                                      " no pudo tomar su nuevo estado.\n", failure.what()),
                               "Atención", Icon::warning);
      }
      // A quote loses its tag even when its update failed. The loop runs over the caller's list,
      // so removing tags does not disturb it.
      tagged_vouchers(context).untag(id_trans);
    }
    tagging_.untag_all();
    quotes_.reload();
    lines_.reload();
  }

  // The learning platform registers the courses of a fulfilled order.
  void enrol_courses(int order) {
    // Nothing happens unless the parameter is exactly 1.
    if (context.param_int("Moddle_Activo") != 1) return;
    // The order is read again from the database, so the test below sees its stored state. An order
    // that is not found is traced with state 0 and goes no further.
    const std::optional<Cbtes> cbt = context.sql.find<Cbtes>(order);
    context.trace(concat("Moddle_Alta          CBT:Id_Trans: ", order,
                         "    CBT:Id_Estado_Cbte: ", cbt ? cbt->id_estado_cbte : 0));
    if (cbt && cbt->id_estado_cbte == Est_Cbte_Cumplido) not_installed(context, "Campus Virtual", "Registrar Moodle");
  }

  Columns columns() {
    Cbtes& cbt = row_.cbt;
    const std::string cost_centre = "Centro de Costos / Beneficios";
    return {Tagging::column(context, cbt.id_trans),
            {"Fecha", cbt.fecha_d, "d6"},
            {"Comprobante", [this] { return cbtes_descrip(row_.cbt, row_.cbtt); }, "s200", 20},
            {"Destinatario", cbt.destinatario, "s100", 28},
            {"Total", cbt.imp_total, "n$-16.2", 13},
            Browse::Column{"Código", cbt.id_centro_costo, "s10"}.group(cost_centre),
            Browse::Column{"Descripción", row_.cen.descripcion, "s200", 16}.group(cost_centre),
            {"Datos Part. 1", cbt.nota_part1, "s30", 14},
            {"Datos Part. 2", cbt.nota_part2, "s30", 14},
            {"Transacción", cbt.id_trans, "n_14", 9}};
  }

  // The order of these members matters, as C++ initializes them as declared: quotes_ is built on
  // row_, and tagging_ and tabs_ on quotes_. The same holds for line_ and lines_ below.
  ListedQuote row_;
  Browse quotes_{context,
                 db::View{row_.cbt}
                     .join(row_.cbtt, row_.cbt.id_tipo_cbte)
                     .join(row_.cli, row_.cbt.id_cliente)
                     .join(row_.cen, row_.cbt.id_centro_costo),
                 columns()};
  Tagging tagging_{context, quotes_, row_.cbt.id_trans};
  VoucherTabs tabs_{context, quotes_};

  CbtesItems line_;
  // The range is the id in row_, so this list shows the lines of the quote that row_ currently
  // holds.
  Browse lines_{context,
                db::View{line_},
                {{"Producto", line_.id_producto, "s14"},
                 {"Descripción", line_.descripcion_producto, "s99", 30},
                 {"Aprob.", line_.flag_qa, "s1"},
                 {"Cantidad", line_.cantidad, "n-16.2"},
                 {"Pendiente", line_.cantidad_saldo, "n-16.2"}},
                {.range = [this] { return Values{row_.cbt.id_trans}; }}};
};

}  // namespace

void pedidos_generar(Context& context) { QuotesToOrders(context).run(); }

// Runs the selection alone and reports through the response whether it was saved. Unlike
// select_lines(), it does not update the quotes drawn on; that is left to the caller.
void presup_seleccionar_items(Context& context) {
  const ItemSelectionOutcome outcome = select_items(context, quote_lines_to_order());
  context.response = outcome.saved() ? RequestCompleted : RequestCancelled;
}

}  // namespace zelvor::sales
