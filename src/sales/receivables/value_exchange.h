#pragma once

#include <vector>

#include "sales/voucher_rules/voucher.h"
#include "suite/treasury/payment_values.h"
#include "tables/cajas_mov_conceptos.h"
#include "tables/cbtes.h"

// A receipt that belongs to no customer: values exchanged for others, or taken in for cash concepts.
namespace zelvor::sales {

// A concept line as the clerk typed it. It is stored with the opposite sign, as money that enters the register.
struct ConceptLine : CajasMovConceptos {
  Text<100> descripcion;

  bool operator==(const ConceptLine&) const = default;
};

struct ValueExchange {
  // Its customer is always empty.
  Cbtes cbt;
  std::vector<ConceptLine> concepts;
  std::vector<EntryLine> entry;
  suite::PaymentValues values;
  int id_periodo_caja = 0;

  // As typed.
  Decimal total_conceptos() const;
  // In national currency.
  Decimal total_forma_pago() const { return suite::valores_totalizar(values); }

  bool operator==(const ValueExchange&) const = default;
};

// A stored receipt, its concepts with the sign that they were typed with. Empty when there is no such voucher.
std::optional<ValueExchange> load_value_exchange(db::Sql& sql, int id_trans);

// Armar_Asiento: each value's account debited with what came in, or credited with what went out, at its rate; each
// concept's account credited with the concept as typed. One line collects each account's amounts on each side. A
// value or concept whose alias names no account is left out.
std::vector<EntryLine> armar_asiento(db::Sql& sql, const ValueExchange& receipt);

}  // namespace zelvor::sales
