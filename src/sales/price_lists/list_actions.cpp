/*
 * Carries out the actions on a single list that need no window of their own: storing and showing
 * its visitor logo, rebuilding a voter roll and running the update routine. The two logo functions
 * share one scratch file in the workstation's folder and begin by removing it. The other two ask
 * for confirmation and then leave the work to a database routine.
 */
#include "sales/price_lists/list_actions.h"

#include "runtime/concat.h"
#include "runtime/os.h"
#include "suite/data/application.h"

namespace zelvor::sales {

using suite::Context;
using ui::Icon;

namespace {

// An earlier list's logo must never be shown for this one.
std::string cleared_scratch_file(Context& context) {
  std::string path = context.app.workstation.folder + "/TempPlano.jpg";
  os::remove_file(path);
  return path;
}

}  // namespace

void store_visitor_logo(Context& context, int id_lista_precio) {
  cleared_scratch_file(context);
  const std::optional<std::string> path =
      context.screen.choose_file("Elegir JPG/PNG", {}, "PNG (*.png *.PNG);;JPG (*.jpg *.JPG);;Todos (*)");
  // A cancelled choice leaves the stored logo as it was; only the scratch file is gone.
  if (!path) return;
  std::string logo;
  try {
    // The whole file is read before the update, so a failed read never touches the row.
    logo = os::read_file(*path);
  } catch (const Error& error) {
    return context.screen.message(concat(*path, " was not copied -  ERRORCODE: ", error.what()));
  }
  // The picture goes in as a bound parameter, so its bytes need no quoting.
  context.sql.execute("update prod_listas_precios set logo_visitante = ? where id_lista_precio = ?", logo,
                      id_lista_precio);
}

void show_visitor_logo(Context& context, int id_lista_precio) {
  const std::string path = cleared_scratch_file(context);
  // Read afresh by id, so the logo is the one stored now. A list deleted in the meantime ends the
  // call without a message.
  const std::optional<ProdListasPrecios> list = context.sql.find<ProdListasPrecios>(id_lista_precio);
  if (!list) return;
  if (list->logo_visitante.empty()) {
    return context.screen.message("La lista no tiene logo visitante.", "Atención", Icon::information);
  }
  try {
    os::write_file(path, list->logo_visitante);
  } catch (const Error& error) {
    return context.screen.message(concat("BLOB did not copy due to the following ERRORCODE: ", error.what()));
  }
  // The viewer may still be reading the file after this returns, so it stays in place until the
  // next call of either logo function.
  os::open_with_desktop(path);
}

void generate_voter_roll(Context& context, const ProdListasPrecios& roll) {
  // A roll without a start date ends here before the question is asked, as the routine needs that
  // date.
  if (roll.fecha_desde_d.empty() ||
      !context.screen.confirm(
          "Esta función borra el padrón seleccionado y lo genera de nuevo.|¿Esta seguro que desea continuar?",
          "Atención")) {
    return;
  }
  // The date is passed without its dashes: 2024-03-05 goes in as 20240305.
  context.sql.call("Sp_Generar_Padron", {roll.id_lista_precio, replace_all(roll.fecha_desde_d.to_string(), "-", "")});
  context.screen.message("Proceso Terminado", "Fin de Proceso", Icon::warning);
}

void run_update_job(Context& context, const ProdListasPrecios& list) {
  if (!context.screen.confirm("Está seguro que desea actualizar la Lista de Precios?", "Confirme ejecución del Job",
                              Icon::question, false)) {
    return;
  }
  // A name has at most 31 characters in Firebird.
  const char* routine = context.sql.dialect().engine() == db::Engine::firebird
                            ? "QP_LISTAS_PRECIO_NUEVO_ACT"
                            : "QP_Listas_Precios_Precio_Nuevo_Actualizar";
  // The routine answers 0 when it ran, 2 or 3 when it had nothing to put in force, anything else when it failed.
  switch (context.sql.call(routine, {list.id_lista_precio, list.flag_hacer_backup}).at(0).at(0).integer()) {
    case 0:
      // No message on success: the browse reloads itself once the function of the button has
      // returned.
      return;
    case 2:
      return context.screen.message("El programa de actualización de la lista ya se ejecutó.", "Atención",
                                    Icon::information);
    case 3:
      return context.screen.message("El programa de actualización de la lista no tiene precios nuevos.", "Atención",
                                    Icon::information);
    default:
      context.screen.message("Error al ejecutar la actualización", "ERROR", Icon::stop);
  }
}

}  // namespace zelvor::sales
