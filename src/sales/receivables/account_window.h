#pragma once

#include <functional>

#include "suite/data/context.h"

namespace zelvor::ui {
class List;
class Window;
}  // namespace zelvor::ui

namespace zelvor::sales {

// CLIENTES_CTACTE: one customer's account, pending, cancelled and as a statement. With calling event
// e_CtaCte_Cliente it opens on the handed-over customer.
void clientes_ctacte(suite::Context& context);

// Shows the voucher of an account row in its own form, an invoice's or a receipt's, only to be seen.
void view_account_voucher(suite::Context& context, int id_trans);

// The menu of a list of account rows, when it has a row selected: alone on Enter, and on a right click before what
// every list offers. "&Ver Comprobante" presses the window's "?VER", "&Cambiar Observación" changes the row's
// observation.
void offer_account_row_menu(suite::Context& context, ui::Window& window, ui::List& list, std::function<bool()> has_row,
                            std::function<void()> change_observation);

}  // namespace zelvor::sales
