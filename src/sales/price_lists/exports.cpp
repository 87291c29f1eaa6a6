/*
 * Enters the price-list procedures in the suite's catalogue under their text names. Most go
 * through a local helper that gives them an entry under "&Precios"; the last three are added with
 * a name and a procedure alone. Nothing is run here, since only the functions themselves are
 * handed over.
 */
#include "sales/price_lists/exports.h"

#include "sales/price_lists/associations.h"
#include "sales/price_lists/default_prices.h"
#include "sales/price_lists/list_browse.h"
#include "sales/price_lists/list_copy.h"
#include "sales/price_lists/list_generation.h"
#include "sales/price_lists/list_recalculation.h"
#include "sales/price_lists/sector_prices.h"
#include "sales/price_lists/supplier_prices.h"
#include "sales/price_lists/update_menu.h"

namespace zelvor::sales {

void export_price_lists(suite::Catalogue& catalogue) {
  // Each text marks its own access letter with an ampersand, and no two share one: "Redo&ndear
  // precios" uses the n because "&Recalcular" has the r. A new entry needs a letter that is still
  // free.
  const auto prices = [&](const char* name, void (*procedure)(suite::Context&), const char* text) {
    catalogue.add(name, procedure, {"&Precios", text});
  };
  prices("PROD_LISTAS_PRECIOS", prod_listas_precios, "&Listas de precios");
  prices("PRECIOS:ACTUALIZAR", precios_actualizar, "&Actualizar listas de precios");
  prices("PRECIOS:CALCULAR", precios_calcular, "Generar listas desde el precio &default");
  prices("PRECIOS:GENERAR", precios_generar, "&Generar una lista desde otra");
  prices("GENERAR:LISTA:OFERTAS", generar_lista_ofertas, "Generar lista de &ofertas");
  prices("PRECIOS:COPIAR", precios_copiar, "&Copiar una lista completa");
  prices("PRECIOS:COPIAR:ANT", precios_copiar_ant, "Copiar &solo los precios de una lista");
  prices("PRECIOS:RECALCULAR_LISTAS", precios_recalcular_listas, "&Recalcular listas dependientes");
  prices("PRECIOS:ACTUAL_REFE", precios_actual_refe, "Precios según el producto &padre");
  prices("PRECIOS:REDONDEAR", precios_redondear, "Redo&ndear precios");
  prices("PRECIOS:CARGAR:DEFAULT", precios_cargar_default, "Precio de&fault desde una lista");
  prices("PRECIOS:NEWLISTA", precios_newlista, "Precio default desde la lista &1");
  prices("PRECIOS:BONIFICA:ACTUALIZAR", precios_bonifica_actualizar, "&Bonificaciones por proveedor");
  prices("PRECIOS:ACTUALIZAR:UTILIDAD", precios_actualizar_utilidad, "&Utilidad por proveedor");
  prices("PRECIOS:ACTUALIZAR_POR_LETRA", precios_actualizar_por_letra, "Prec&io por proveedor y color");
  // These three open the same browse as PROD_LISTAS_PRECIOS, each with its own calling event.
  prices("EVENTOS", eventos, "&Eventos y abonos");
  prices("EVENTOSFECHAS", eventosfechas, "Espectáculos y fec&has");
  prices("PADRONESVOT", padronesvot, "Padrones de &votantes");
  catalogue.add("PRECIOS:ACTUALIZAR_POR_SECTOR", precios_actualizar_por_sector);
  // This procedure takes the id of a list besides the Context, so it would not fit the pointer
  // type of the helper above.
  catalogue.add("PROD_LISTAS_PRECIOS_ASOC", prod_listas_precios_asoc);
  catalogue.add("PROD_LISTAS_PRECIOS_ASOC:FICHA", prod_listas_precios_asoc_ficha);
}

}  // namespace zelvor::sales
