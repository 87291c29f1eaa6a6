/*
 * Reads and writes control changes from two tables through one type. Changes for everybody live in
 * xventanas_items and are converted by copy_change; those of a group or user are already stored in
 * the common shape, with the number in nro_usuario. An absent audience selects the first table on
 * both the reading and the writing side.
 */
#include "sales/frame/control_change.h"

#include <algorithm>

#include "tables/xventanas_items.h"

namespace zelvor::sales {
namespace {

// Works in both directions, so it copies just the fields both tables share. The control number and
// the user number are not among them.
void copy_change(const auto& from, auto& to) {
  to.id_ventana = from.id_ventana;
  to.nombre = from.nombre;
  to.flag_modif = from.flag_modif;
  to.texto = from.texto;
  to.valor_alta = from.valor_alta;
  to.oculto = from.oculto;
  to.requerido = from.requerido;
  to.deshabilitado = from.deshabilitado;
  to.en_alta = from.en_alta;
  to.en_cambio = from.en_cambio;
  to.en_baja = from.en_baja;
  to.en_vista = from.en_vista;
  to.siempre = from.siempre;
  to.flag_modif_pos = from.flag_modif_pos;
  to.pos_x = from.pos_x;
  to.pos_y = from.pos_y;
  to.ancho = from.ancho;
  to.alto = from.alto;
  to.justificacion = from.justificacion;
}

}  // namespace

std::vector<ControlChange> load_changes(db::Sql& sql, std::string_view window, Audience audience) {
  if (audience) {
    return sql.select<ControlChange>(col(&ControlChange::id_ventana) == window &&
                                     col(&ControlChange::nro_usuario) == *audience);
  }
  auto rows = sql.select<XventanasItems>(col(&XventanasItems::id_ventana) == window);
  // The order has to be set before the conversion, which drops nro_control.
  std::ranges::stable_sort(rows, {}, &XventanasItems::nro_control);
  std::vector<ControlChange> changes;
  for (const XventanasItems& row : rows) copy_change(row, changes.emplace_back());
  return changes;
}

void store_change(db::Sql& sql, Audience audience, const ControlChange& change) {
  if (!audience) {
    // Starting from the stored row keeps the captured fields that a change does not carry, such as
    // nro_control.
    auto row = sql.find_or_blank<XventanasItems>(change.id_ventana, change.nombre);
    copy_change(change, row);
    return sql.update(row);
  }
  ControlChange row = change;
  row.nro_usuario = *audience;
  // The old row goes first, so storing again does not duplicate it, and a change that is no longer
  // active ends up with no row.
  sql.execute("delete from xventanas_items_users where id_ventana = ? and nro_usuario = ? and nombre = ?",
              row.id_ventana, row.nro_usuario, row.nombre);
  if (is_active(row)) sql.insert(row);
}

}  // namespace zelvor::sales
