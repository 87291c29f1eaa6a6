/*
 * Opens the pick lists of sellers, users, suppliers and carriers. Each function only describes its
 * list; `pick` runs the window and restores the record on cancel.
 */
#include "suite/lookups/people.h"

#include "suite/lookups/pick_list.h"

namespace zelvor::suite {
namespace {

// Shared by suppliers and carriers, which differ in procedure name and title. No filter is set, so
// both lists offer the same rows.
bool pick_supplier(Context& context, Proveedores& prove, std::string procedure, std::string title) {
  return pick(context, prove,
              {.procedure = std::move(procedure),
               .title = std::move(title),
               .order = &Proveedores::por_descrip,
               .columns = {{"Código", prove.id_proveedor, "n_6"},
                           {"Razón Social", prove.razon_social, "s100", 36},
                           {"Localidad", prove.localidad_descrip, "s50", 20}},
               .searched = {col(&Proveedores::id_proveedor), col(&Proveedores::razon_social)}});
}

}  // namespace

bool vendedores_elegir(Context& context, Vendedores& ven) {
  return pick(context, ven, &Vendedores::id_vendedor, "Vendedores:Elegir", "Elegir Vendedor o Cobrador");
}

// Surname and first name are searched separately: typing "Gar" finds a surname containing it, but
// a surname and first name typed together match only if one field holds the whole text.
bool usuarios_elegir(Context& context, SegUsuarios& user) {
  return pick(context, user,
              {.procedure = "Usuarios:Elegir",
               .title = "Elegir Usuario",
               .order = &SegUsuarios::por_descrip,
               .columns = {{"Código", user.id_usuario, "n_6"},
                           {"Apellido", user.lastname, "s25"},
                           {"Nombre", user.firstname, "s15", 20}},
               .searched = {col(&SegUsuarios::id_usuario), col(&SegUsuarios::lastname), col(&SegUsuarios::firstname)}});
}

bool proveedores_elegir(Context& context, Proveedores& prove) {
  return pick_supplier(context, prove, "Proveedores:Elegir", "Elegir Proveedor");
}

bool transporte_elegir(Context& context, Proveedores& prove) {
  return pick_supplier(context, prove, "Transporte:Elegir", "Elegir Transporte");
}

}  // namespace zelvor::suite
