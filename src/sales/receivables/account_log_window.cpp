/*
 * Builds the shared pieces of a customer account window: the customer entry above a read-only log,
 * and a button that copies the log's text, which a derived window fills in resultado_.
 */
#include "sales/receivables/account_log_window.h"

#include "suite/lookups/customers.h"

namespace zelvor::sales {

// The customer's record is read at once, blank when the id finds none, so the name and external id
// have a source from the start.
AccountLogWindow::AccountLogWindow(Context& ctx, std::string procedure, std::string title, int id_cliente)
    : ProcedureWindow(ctx, std::move(procedure), std::move(title), {.keyboard_navigation = true}),
      id_cliente_(id_cliente),
      cli_(ctx.sql.find_or_blank<Clientes>(id_cliente)) {}

ui::Control AccountLogWindow::customer_and_log() {
  return Column{Row{lookup(Entry{"?LOC:ID_CLIENTE", "&Cliente:", id_cliente_, "n_14"}, "?CALLLOOKUP",
                           from(cli_, clientes_elegir), Display{"?CLI:RAZON_SOCIAL", "", cli_.razon_social}.width(40)),
                    Display{"?CLI:ID_CLIENTE_EXTERNO", "", cli_.id_cliente_externo}.width(12), Stretch{}},
                Memo{"?LOC:RESULTADO", "", resultado_}.read_only().lines(16).width(110).stretch()};
}

// The text is read at the press, not when the button is built, so the window must outlive the
// button.
Button AccountLogWindow::copy_button() {
  return Button{"?COPIAR", "Copiar al Portpape&les", [this] { context.screen.set_clipboard(resultado_); }};
}

}  // namespace zelvor::sales
