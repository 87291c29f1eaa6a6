#pragma once

#include <vector>

// What the current user may do. Users and groups take their numbers from one series, and a user has what is granted
// to any of their groups.
namespace zelvor::suite {

class Context;

enum Right {
  right_change_invoice = 199,
  right_change_in_approval = 204,
  right_laboratory_tab = 277,
  right_pending_tab = 320,
  right_other_users_invoices = 632,
  right_change_prices = 669,
  right_total_unapplication = 717,
  right_void_invoice = 718,
};

// Ascending.
std::vector<int> groups_of_user(Context& context);
bool is_supervisor(Context& context);
// Behind Context::has_right. A supervisor has every right; anybody else only those granted.
bool is_granted(Context& context, int right);

enum class CustomerOperation { invoice, receipt };
enum class Permission { granted, refused };

// A customer type is open to all until it is reserved for some users or groups. The caller tells the user.
Permission clientes_tipos_verificar_usu(Context& context, int id_tipo_cli, CustomerOperation operation);

// Whether an invoice that the user made more than that many days ago is still wholly pending.
bool usuarios_cbtes_pendientes(Context& context, int days);

}  // namespace zelvor::suite
