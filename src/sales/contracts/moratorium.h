#pragma once

#include <optional>
#include <string>
#include <vector>

#include "runtime/date.h"
#include "runtime/decimal.h"
#include "suite/data/context.h"

namespace zelvor::sales {

// MORATORIACLUB:CALCULAR:FICHA: enrols a club member who owes membership fees in a moratorium or a payment plan. The
// figures and the enrolment itself are the database's (routines qfuj_mora_* and qpj_moratoria_*).
void moratoriaclub_calcular_ficha(suite::Context& context);

// The ids of a list such as "1, 4,7": only whole numbers count.
std::vector<int> id_list(std::string_view text);

// The figures' and the enrolment's arguments: {"Id_Cliente":"1520","Id_Tipo_Con":"7"}, with the card when one is given.
struct MoratoriumArgument {
  int id_cliente = 0;
  int id_tipo_con = 0;
  std::optional<std::string> id_tarjeta;
  std::optional<std::string> tar_nro;
  // The date of the vouchers, which is the program's; the database's clock when not given.
  std::optional<Timestamp> fecha;
};
std::string figures_json(const MoratoriumArgument& argument);
std::string generation_json(const MoratoriumArgument& argument);

// What the moratorium comes to, after the discount, and the line that says it in instalments:
// "3 Cuotas de            $1.234,50".
Money moratorium_total(const Decimal& deuda, const Decimal& gastos, int porc_bonif);
std::string instalments_line(int cuotas, const Decimal& total);

}  // namespace zelvor::sales
