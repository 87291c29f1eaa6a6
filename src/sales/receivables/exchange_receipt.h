#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "sales/receivables/value_exchange.h"
#include "sales/voucher_rules/voucher.h"

// A receipt that collects a customer's instalments held in other currencies than its own, each at the rate typed on
// the receipt, with the values, withholdings, cash concepts and entry of the collection.
namespace zelvor::sales {

// An open instalment as it was read, valued at the receipt's rate and split at its own voucher's.
struct ForeignInstalment {
  int id_trans = 0;
  int nro_cuota = 0;
  // When it falls due, or its own date when it has no due date.
  Date fecha;
  Text<35> descripcion;
  Text<3> id_moneda;
  Text<4> id_tipo;
  Text<200> observacion;
  // The open balance, in its currency.
  Money importe;
  // The balance's net and VAT parts at its voucher's rate.
  Money imp_gravado;
  Money imp_iva;
  // The receipt's rate when the row was read, which it keeps.
  Rate cotizacion;
  Rate cotizacion_ori;

  Money importe_mc() const { return importe * cotizacion; }
};

// An instalment that the receipt collects, whole or in part.
struct AppliedInstalment {
  ForeignInstalment origin;
  // In the instalment's currency, of the same sign as its balance and no further from zero.
  Money collected;

  // At the rate that the line was applied with.
  Money importe_mc() const { return collected * origin.cotizacion; }
};

// As the clerk typed it, with the sign of money received.
using CashConcept = ConceptLine;

struct ExchangeReceipt {
  // The header, the withholdings (as perceptions), the entry, the values and the cash period.
  Voucher voucher;
  std::vector<ForeignInstalment> pending;
  std::vector<AppliedInstalment> applied;
  std::vector<CashConcept> concepts;

  Cbtes& cbt() { return voucher.cbt; }
  const Cbtes& cbt() const { return voucher.cbt; }

  // In national currency, at the rates that the lines were applied with.
  Decimal applied_total() const;
  Decimal withheld() const;
  // What the values are worth in national currency.
  Decimal received() const;
  // "Total A Cobrar": what the values must cover.
  Decimal to_collect() const { return applied_total() - withheld(); }
  Decimal concepts_total() const;
  // A collection worth more than what it applies, or one that applies credits beyond its debts, leaves the rest on
  // account.
  bool leaves_payment_on_account() const { return to_collect() < 0 || to_collect() < received(); }
  // What is left on account, in national currency: what was paid and withheld beyond what was applied.
  Money excess() const { return max(received() + withheld() - applied_total(), 0); }
  // What the entry's customer line credits: the larger of what was paid and withheld and what was applied.
  Decimal credited() const { return std::max(received() + withheld(), applied_total()); }
};

// The header's totals from the lines: the applied total and the withholdings.
void recalculate(ExchangeReceipt& receipt);

// The customer's open instalments in other currencies than the receipt's, but those already applied, by date.
void load_pending(suite::Context& context, ExchangeReceipt& receipt);

// Moves the pending row to the end of the applied lines, for its whole balance.
void apply_pending(ExchangeReceipt& receipt, std::size_t index);
// Moves the applied line back to the end of the pending rows, with its whole balance.
void give_back(ExchangeReceipt& receipt, std::size_t index);
// Why the amount typed on an applied line will not do; nothing when it will.
std::optional<std::string> refusal_of_amount(const AppliedInstalment& line);

// The customer's cash concept for the whole of what the values received, in place of any other. Throws Error when
// there are no values; a customer without a concept gets none.
void generate_concept(suite::Context& context, ExchangeReceipt& receipt);

// Replaces the entry: the withholdings' and the values' accounts are debited, and the customer's sales account
// credited with `credited()`. Lines of one account on one side are merged; accounts not found give no line.
void generate_entry(suite::Context& context, ExchangeReceipt& receipt);

}  // namespace zelvor::sales
