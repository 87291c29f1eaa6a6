#pragma once

#include <string>
#include <vector>

#include "runtime/date.h"
#include "sales/delivery_notes/item_lines.h"
#include "suite/data/context.h"

namespace zelvor::sales {

// A line of a delivery note, with what is still to be delivered of it.
struct DeliveredLine : ItemLine {
  decltype(CbtesItems::cantidad_saldo) cantidad_saldo;
  int id_cliente = 0;
  std::string lote;
  std::string serie;
  Date fecha_vto;
  Money imp_final;
  // Of a delivery note that is not void: only such a line may be completed or recovered.
  bool delivered = true;
};

using DeliveredLines = std::vector<DeliveredLine>;

struct DeliveredSearch : ItemSearch {
  enum By { family, customer, type, observation, seller };
  By by = family;
  std::string observa;
  std::string id_vendedor;
  // Only what is still to be delivered, of notes neither fulfilled nor void.
  bool only_pending = false;
  // Hides lines whose goods a later voucher of another type has taken up.
  bool hides_moved_on = false;
  bool analysis_contains = true;
};

// By product.
DeliveredLines delivered_lines(db::Sql& sql, const DeliveredSearch& search);

// Lowers the open quantity of each marked line by its row's quantity, never below 0, all in one transaction, and
// marks the rows done. Throws Error and changes nothing when the database fails.
void complete_lines(db::Sql& sql, DeliveredLines& rows);

// One voucher of the type of parameter "T_Cbte_Recupero" with a line for each marked row, which it takes from its
// origin as completing does; each origin line is linked to its new one. All in one transaction. Refuses, with
// Error, when no row is marked or there is no such type. Answers the new voucher's id.
int generate_recovery(suite::Context& context, DeliveredLines& rows);

// CONSULTA:ITEMS:REMITIDOS.
void consulta_items_remitidos(suite::Context& context);
// CONSULTA:ITEMS:REMITIDOS:POR_CLIENTE.
void consulta_items_remitidos_por_cliente(suite::Context& context, int id_cliente);

}  // namespace zelvor::sales
