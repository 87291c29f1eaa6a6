/*
 * Settles which branch of the customer a voucher goes to, and from it the delivery address and the
 * carrier. The branch is written to the voucher first, because asignar_transporte reads it from
 * there. Where several branches exist and the user picks none, the voucher is left untouched.
 */
#include "sales/voucher_forms/customer_branch.h"

#include "runtime/concat.h"
#include "suite/lookups/customers.h"
#include "tables/clientes.h"
#include "tables/clientes_suc.h"
#include "tables/proveedores.h"
#include "tables/tab_paises.h"

namespace zelvor::sales {
namespace {

// Serves any record with these address fields, here a supplier or a branch.
std::string postal_address(db::Sql& sql, const auto& place) {
  return concat(place.direccion, "\r\n(", place.cp, ") ", place.localidad_descrip, "\r\n",
                sql.find_or_blank<TabPaises>(place.id_pais).descripcion);
}

// Goods for a branch that has a carrier are taken to the carrier.
std::string armar_dir_entrega(db::Sql& sql, const ClientesSuc& branch, const BranchOptions& options) {
  if (!options.carrier_address) {
    return left(
        concat(trim(branch.direccion), "\r\n(", trim(branch.cp), ") ", trim(branch.localidad_descrip), "\r\n",
               trim(branch.provincia_descrip), "\r\n", trim(sql.find_or_blank<TabPaises>(branch.id_pais).descripcion)),
        255);
  }
  // A branch without a carrier, or whose carrier is not found among the suppliers, falls back to
  // its own address.
  const auto carrier = branch.id_transporte != 0 ? sql.find<Proveedores>(branch.id_transporte) : std::nullopt;
  return carrier ? postal_address(sql, *carrier) : postal_address(sql, branch);
}

// The second chance is only for a voucher that has no branch yet: with branch 3 already set,
// leaving the list ends the choice at once.
bool pick_branch(suite::Context& context, ClientesSuc& branch, int id_cliente, bool asks_twice) {
  if (suite::clientes_suc_elegir(context, branch, id_cliente)) return true;
  if (branch.nro != 0 || !asks_twice) return false;
  context.screen.message("Atención: VERIFIQUE si no debe seleccionar una sucursal", "Selección de Sucursales",
                         ui::Icon::warning);
  return suite::clientes_suc_elegir(context, branch, id_cliente);
}

}  // namespace

void elegir_sucursal_cliente(suite::Context& context, Cbtes& cbt, const BranchOptions& options) {
  context.trace("Entro a rutina de elegir suc.");
  const auto branches = context.sql.select<ClientesSuc>(col(&ClientesSuc::id_cliente) == cbt.id_cliente);
  context.trace(concat("Cantidad de Suc.:", branches.size()));
  if (branches.empty()) {
    // Cleared before the carrier is assigned, so that a branch left from before cannot supply it.
    cbt.suc_destina = 0;
    if (options.takes_carrier) asignar_transporte(context.sql, cbt);
    return;
  }
  // Starts from the voucher's present branch, which pick_branch also checks to decide whether to
  // ask again.
  ClientesSuc branch{.id_cliente = cbt.id_cliente, .nro = cbt.suc_destina};
  if (branches.size() == 1) {
    branch = branches.front();
  } else if (!pick_branch(context, branch, cbt.id_cliente, options.asks_twice)) {
    return;
  }
  context.trace("Salio de elegir suc.");
  cbt.suc_destina = branch.nro;
  // An address already present stays, even when the branch changes.
  if (trim(cbt.dir_entrega).empty()) cbt.dir_entrega = armar_dir_entrega(context.sql, branch, options);
  if (options.takes_carrier) asignar_transporte(context.sql, cbt);
}

// A branch with carrier 0 defers to the customer: 0 and 12 give 12. When both are 0, the voucher's
// carrier becomes 0 unless the options keep it.
void asignar_transporte(db::Sql& sql, Cbtes& cbt, CarrierOptions options) {
  const int of_branch =
      cbt.suc_destina == 0 ? 0 : sql.find_or_blank<ClientesSuc>(cbt.id_cliente, cbt.suc_destina).id_transporte;
  const int carrier = of_branch != 0 ? of_branch : sql.find_or_blank<Clientes>(cbt.id_cliente).id_transporte;
  if (carrier != 0 || !options.keeps_carrier_when_none) cbt.id_transportista = carrier;
}

}  // namespace zelvor::sales
