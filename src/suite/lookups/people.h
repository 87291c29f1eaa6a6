#pragma once

#include "tables/proveedores.h"
#include "tables/seg_usuarios.h"
#include "tables/vendedores.h"

// Pick lists of staff and suppliers; pick_list.h says how they behave.
namespace zelvor::suite {

class Context;

bool vendedores_elegir(Context& context, Vendedores& ven);
bool usuarios_elegir(Context& context, SegUsuarios& user);
bool proveedores_elegir(Context& context, Proveedores& prove);
// Carriers are suppliers.
bool transporte_elegir(Context& context, Proveedores& prove);

}  // namespace zelvor::suite
