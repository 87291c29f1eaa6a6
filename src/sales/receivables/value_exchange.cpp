/*
 * Turns a stored receipt into the shape that the form edits, and derives an accounting entry from
 * its values and concepts. Concepts are held with the sign as typed, so loading flips the stored
 * one, and armar_asiento relies on that when it credits them. EntryBuilder gathers the postings
 * and hands them over at the end.
 */
#include "sales/receivables/value_exchange.h"

#include <algorithm>

#include "sales/voucher_rules/accounting_entry.h"
#include "suite/accounting/accounts.h"
#include "tables/cajas_mov.h"
#include "tables/conceptos.h"

namespace zelvor::sales {
namespace {

enum class Side { debit, credit };

class EntryBuilder {
 public:
  EntryBuilder(db::Sql& sql, const Cbtes& cbt) : sql_(sql), cbt_(cbt) {}

  void post(int alias, Side side, const Decimal& amount) {
    if (alias == 0) return;
    const std::optional<suite::Account> account = suite::ctacont_buscarid(sql_, Decimal(alias));
    if (!account) return;
    // An account matches only a line whose other side is still 0, so debits and credits never net.
    // Debits of 100 and 50 to one account make a single line of 150; a credit of 30 to it then
    // opens a second line.
    const auto found = std::ranges::find_if(entry_, [&](const EntryLine& line) {
      return line.id_cta_contable == account->id_cta_contable && (side == Side::debit ? line.haber : line.debe) == 0;
    });
    EntryLine& line = found != entry_.end() ? *found : new_line(*account);
    if (side == Side::debit) {
      line.debe += amount;
      line.haber = 0;
    } else {
      line.haber += amount;
      line.debe = 0;
    }
  }

  std::vector<EntryLine> take() { return std::move(entry_); }

 private:
  EntryLine& new_line(const suite::Account& account) {
    EntryLine& line = entry_.emplace_back(new_entry_line(cbt_));
    line.set_account(account);
    return line;
  }

  db::Sql& sql_;
  const Cbtes& cbt_;
  std::vector<EntryLine> entry_;
};

}  // namespace

Decimal ValueExchange::total_conceptos() const {
  Decimal total;
  for (const ConceptLine& line : concepts) total += line.importe;
  return total;
}

std::optional<ValueExchange> load_value_exchange(db::Sql& sql, int id_trans) {
  std::optional<Voucher> voucher = load_voucher(sql, id_trans);
  if (!voucher) return std::nullopt;
  ValueExchange receipt{.cbt = voucher->cbt, .entry = std::move(voucher->entry)};
  for (CajasMovConceptos& stored :
       sql.select<CajasMovConceptos>(col(&CajasMovConceptos::id_trans) == id_trans, CajasMovConceptos::por_trans)) {
    ConceptLine& line = receipt.concepts.emplace_back(ConceptLine{std::move(stored)});
    // A concept stored as -500 is shown and totalled as 500.
    line.importe = -line.importe;
    line.descripcion = sql.find_or_blank<Conceptos>(line.id_concepto).descripcion;
  }
  receipt.values = suite::valores_cargar(sql, id_trans);
  receipt.id_periodo_caja = sql.find_or_blank<CajasMov>(id_trans).id_periodo_caja;
  return receipt;
}

std::vector<EntryLine> armar_asiento(db::Sql& sql, const ValueExchange& receipt) {
  EntryBuilder entry(sql, receipt.cbt);
  for (const suite::PaymentValue& value : receipt.values) {
    // The sign of importe picks the side and importe_mn gives the amount without its sign: -200 at
    // a rate of 1 is credited as 200.
    entry.post(value.id_alias_cta_cont, value.importe < 0 ? Side::credit : Side::debit, value.importe_mn.abs());
  }
  for (const ConceptLine& line : receipt.concepts) {
    entry.post(sql.find_or_blank<Conceptos>(line.id_concepto).id_alias_cta_cont, Side::credit, line.importe);
  }
  return entry.take();
}

}  // namespace zelvor::sales
