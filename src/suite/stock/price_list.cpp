/*
 * Maps a calling event to the kind of list it works with, and looks for another list with the same
 * name.
 */
#include "suite/stock/price_list.h"

namespace zelvor::suite {

ListKind list_kind(CallingEvent event) {
  switch (event) {
    case e_Padrones:
      return voter_roll;
    case e_Eventos:
      return event_list;
    case e_Eventos_Fechas:
      return show_date_list;
    default:
      return price_list;
  }
}

// The list's own row is left out, so an unchanged name does not clash with itself.
bool is_name_taken(db::Sql& sql, const ProdListasPrecios& list) {
  return sql.exists<ProdListasPrecios>(col(&ProdListasPrecios::descripcion) == list.descripcion &&
                                       col(&ProdListasPrecios::id_lista_precio) != list.id_lista_precio);
}

}  // namespace zelvor::suite
