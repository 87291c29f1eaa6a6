/*
 * Finds the holder of an order's customer and the price list that applies, and keeps each by its
 * id until forget() empties both maps.
 */
#include "sales/orders/holders.h"

#include "tables/prod_listas_precios.h"

namespace zelvor::sales {

const Clientes& Holders::of(const Clientes& cli) {
  if (cli.id_cliente_ref <= 0) return none_;
  // A row that is not found is kept as a blank, so it is not queried again. The reference returned
  // from the map lasts until forget().
  auto [place, added] = holders_.try_emplace(cli.id_cliente_ref);
  if (added) place->second = context_.sql.find_or_blank<Clientes>(cli.id_cliente_ref);
  return place->second;
}

const std::string& Holders::price_list(const Clientes& cli) {
  const int id_lista = cli.id_cliente_ref > 0 ? of(cli).id_lista_precio : cli.id_lista_precio;
  auto [place, added] = lists_.try_emplace(id_lista);
  if (added) place->second = context_.sql.find_or_blank<ProdListasPrecios>(id_lista).descripcion.str();
  return place->second;
}

void Holders::forget() {
  holders_.clear();
  lists_.clear();
}

}  // namespace zelvor::sales
