#pragma once

#include <optional>
#include <string>

namespace zelvor::suite {

class Context;

struct PaymentMeans {
  std::string id_tarjeta;
  std::string tarjeta_nro;
  std::string descripcion;
};

// One of the cards that the customer has on file or has paid with. Nothing when cancelled.
std::optional<PaymentMeans> mediospagos_elegir(Context& context, int id_cliente);

}  // namespace zelvor::suite
