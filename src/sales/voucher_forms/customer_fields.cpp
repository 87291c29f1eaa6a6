/*
 * Runs the customer block of a voucher form, from the entries to what a change of customer sets
 * off. A customer arrives by a typed code, by the search button or through elegir_cli, and each
 * way passes take_customer, the admission and the choice of branch. The first two admit before
 * asking for the branch and then go on to the voucher's type or amounts; elegir_cli asks for the
 * branch first and leaves the rest to its caller.
 */
#include "sales/voucher_forms/customer_fields.h"

#include "sales/voucher_dialogs/customer_statistics.h"
#include "sales/voucher_forms/customer_branch.h"
#include "sales/voucher_forms/customer_terms.h"
#include "sales/voucher_forms/voucher_customer.h"
#include "suite/data/voucher_words.h"
#include "suite/lookups/customers.h"

namespace zelvor::sales {
namespace {

constexpr std::array identity_fields{"?CBT:ID_CLIENTE", "?CBT:DESTINATARIO", "?CBT:CUIT", "?CBT:ID_IVA"};

// Not every form shows the VAT category.
void enable_identity(ui::Window& window, bool enabled) {
  for (const char* field : identity_fields) {
    if (ui::Control* control = window.find(field)) control->enable(enabled);
  }
}

}  // namespace

ui::Layout CustomerFields::layout() {
  ProcedureWindow& form = form_;
  // Reads the customer when the list opens, so the branches offered are those of the customer then
  // in the voucher.
  const auto pick_branch = [this](Context& context, ClientesSuc& branch) {
    return clientes_suc_elegir(context, branch, cbt_.id_cliente);
  };
  // Its button is not a look-up's: it stays of use when the field is locked, and starts the choice of type afresh.
  // A name typed where the code goes opens the pick list on it.
  Row customer{takes_names(Entry{"?CBT:ID_CLIENTE", "Cliente:", cbt_.id_cliente, "n_9B"}
                               .required()
                               .on_accepted([this] { accept_typed_customer(); })
                               .on_key(keys::f(4), [this] { window_.press("?ELEGIRCLIENTE"); }),
                           window_, customers()),
               Button{"?ELEGIRCLIENTE", "", [this] { pick_customer(); }}.icon(Icon::search).tip("Buscar (F4)"),
               Display{"?CLI:RAZON_SOCIAL", "", customer_.cli.razon_social}.width(26).stretch()};
  // Skipped while the whole window is being accepted, so that this pass does not replace a carrier
  // set after the branch.
  const auto accept_branch = [this] {
    if (options_.branch.takes_carrier && !window_.accepting_all()) asignar_transporte(context_.sql, cbt_);
  };
  Row branch = form.lookup(Entry{"?CBT:SUC_DESTINA", "Sucursal:", cbt_.suc_destina, "n_5B"}.on_accepted(accept_branch),
                           "?CALLLOOKUP:SUCURSAL", form.from(branch_, pick_branch, cbt_.id_cliente),
                           Display{"?CLIS:DESCRIPCION", "", branch_.descripcion}.width(26));
  Row tax_id{Entry{"?CBT:CUIT", "CUIT:", cbt_.cuit}.width(16), Stretch{},
             Button{"?ESTADISTICAS", "Ver Estad&istica", [this] { show_statistics(); }}
                 .icon(Icon::view)
                 .skip()
                 .key(keys::f(2))
                 .tip("F2")
                 .enabled_when([this] { return cbt_.id_cliente != 0; })};
  return Form{customer, branch, Entry{"?CBT:DESTINATARIO", "Destinatario:", cbt_.destinatario}.stretch(), tax_id}
      .columns(2)
      .named("?GCABECERA2");
}

// Reads the customer again only when the voucher's code differs from the record held. The CUIT is
// required once a VAT category other than final consumer is known; with no category it stays
// optional.
void CustomerFields::follow() {
  if (customer_.cli.id_cliente != cbt_.id_cliente)
    customer_.cli = context_.sql.find_or_blank<Clientes>(cbt_.id_cliente);
  window_["?CBT:CUIT"].required(!cbt_.id_iva.empty() && !suite::is_final_consumer(context_, cbt_.id_iva.str()));
}

LookupSource CustomerFields::customers() { return form_.from(customer_.cli, clientes_elegir); }

void CustomerFields::accept_typed_customer() {
  if (window_.accepting_all()) return;
  context_.trace("accepted de ?ElegirCliente");
  // The entry has already overwritten the voucher's code, so the previous one comes from the
  // record still loaded, and goes back if the typed code does not resolve.
  const int before = customer_.cli.id_cliente;
  if (!resolve_code(customers(), cbt_.id_cliente)) {
    cbt_.id_cliente = before;
    return window_.refuse();
  }
  if (!take_customer() || !admit()) return window_.refuse();
  // take_customer sets the branch to 0 for another customer, so accepting the same code again
  // keeps the branch and asks nothing.
  if (cbt_.suc_destina == 0) elegir_sucursal_cliente(context_, cbt_, options_.branch);
  // A voucher that has a type keeps it and only has its amounts updated; the search button instead
  // always clears the type.
  cbt_.id_tipo_cbte.empty() ? type_.choose_or_leave() : amounts_.update_amounts();
  go_on();
}

void CustomerFields::pick_customer() {
  context_.trace("accepted de ?ElegirCliente");
  if (!pick_code(customers(), cbt_.id_cliente)) return;
  // Undoes an earlier lock before the focus moves to the code, which was one of the locked fields.
  enable_identity(window_, true);
  window_.select("?CBT:ID_CLIENTE");
  if (!take_customer() || !admit()) return;
  elegir_sucursal_cliente(context_, cbt_, options_.branch);
  type_.clear();
  type_.choose_or_leave();
  go_on();
}

void CustomerFields::go_on() { window_.select(customer_.is_occasional() ? "?CBT:DESTINATARIO" : "?GCABECERA"); }

// Repeats the pick list until a customer is taken or the user cancels. Admission comes after the
// loop, so a refusal there returns false without offering the list again, and the code stays in
// the voucher, unlike in admit.
bool CustomerFields::elegir_cli() {
  trace_step(context_, options_, "ElegirCli", "Ingreso a Procedimiento");
  do {
    if (!pick_code(customers(), cbt_.id_cliente)) return false;
  } while (!take_customer());
  elegir_sucursal_cliente(context_, cbt_, options_.branch);
  // Set after take_customer, which resets it to false when the customer changes.
  customer_.cash_only = customer_.is_occasional();
  lock();
  return customer_.admit();
}

// False when the customer is refused.
bool CustomerFields::take_customer() {
  // Compared before datos_cli runs, so that it tells the new code from the customer that stood
  // until now.
  const bool is_another = cbt_.id_cliente != customer_.cliente;
  if (!customer_.datos_cli()) return false;
  // The same customer accepted again keeps its branch, name and tax number, and its observations
  // are not added a second time.
  if (!is_another) return true;

  customer_.cash_only = false;
  cbt_.suc_destina = 0;
  // An occasional customer's name and CUIT are copied into the voucher's own fields as a starting
  // point, and only then checked for a placeholder.
  if (customer_.is_occasional()) {
    cbt_.destinatario = customer_.cli.razon_social;
    cbt_.cuit = customer_.cli.cuit;
    sales::clear_placeholder_name(cbt_);
  }
  cargar_observa();
  return true;
}

// A refused customer leaves the code at 0, so the voucher does not keep it.
bool CustomerFields::admit() {
  if (customer_.admit()) return true;
  cbt_.id_cliente = 0;
  return false;
}

// An occasional customer's fields stay open, because the buyer's name is typed on the voucher
// itself.
void CustomerFields::lock() {
  if (customer_.is_occasional()) return;
  enable_identity(window_, false);
}

void CustomerFields::cargar_observa() {
  context_.trace("Entro a Cargar_Observa");
  // Only while inserting, so that opening a stored voucher does not add to its observations.
  if (customer_.is_inserting()) agregar_obs_cliente(cbt_, customer_.cli);
  context_.trace("Salio de Cargar_Observa");
}

void CustomerFields::show_statistics() {
  // The statistics window receives only the context, so the customer has to be in the handover
  // before the call.
  context_.handover.id_cliente = cbt_.id_cliente;
  clientes_estadistica(context_);
}

}  // namespace zelvor::sales
