/*
 * Builds, for each kind of save, the list of table rows that it has to write, inserted and updated
 * counted apart, with a note of what they are. A list starts from voucher, goes through with_cash
 * where cash moves, gains any tables of its own through add and ends in numbered_and_closed; plan
 * hands that last step a list written out whole. The helpers take a list by value and return it,
 * so one save's list never alters another's. Since add merges by table name, the order of the
 * steps changes the order of the entries and notes but not the counts.
 */
#include "lists.h"

#include <algorithm>

namespace zelvor::bench::lists {
namespace {

// A table already on the list takes the rows with those it has.
void add(RowList& rows, Required more) {
  const auto found = std::ranges::find(rows, more.table, &Required::table);
  if (found == rows.end()) {
    rows.push_back(std::move(more));
    return;
  }
  // The note's header {1, 0} and the order's state {0, 1} thus become one CBTES entry of 1
  // inserted and 1 updated, described as "the header, and the order's state".
  found->inserted += more.inserted;
  found->updated += more.updated;
  found->what += ", and " + more.what;
}

// A new voucher of that many lines: its transaction, its header and its lines.
RowList voucher(int lines) {
  RowList rows{{"TRANSACCIONES", 1, 0, "the voucher's transaction"}, {"CBTES", 1, 0, "the header"}};
  // With no lines CBTES_ITEMS stays out of the list altogether, as value_exchange needs.
  if (lines > 0) add(rows, {"CBTES_ITEMS", lines, 0, "the lines"});
  return rows;
}

// With the type's counter moved, so many times, and the form closed: its audit, and as many user variables as it
// keeps.
RowList numbered_and_closed(RowList rows, int user_variables = 0, int numbers = 1) {
  add(rows, {"CBTES_TIPOS", 0, numbers, "the type's counter"});
  add(rows, {"SEG_AUDITORIA", 0, 1, "the form's audit closed"});
  if (user_variables > 0) add(rows, {"SEG_USUARIOS_VAR", 0, user_variables, "the form's user variables"});
  return rows;
}

// The value paid in cash, with its first movement, and the cash movement of the register.
RowList with_cash(RowList rows, int values = 1) {
  add(rows, {"CAJAS_MOV", 1, 0, "the cash movement"});
  // The count scales the values and their movements but not the cash movement: value_exchange
  // passes 2 and gets 1, 2 and 2 rows.
  add(rows, {"VALORES", values, 0, "the values"});
  add(rows, {"VALORES_MOV", values, 0, "their first movements"});
  return rows;
}

}  // namespace

RowList invoice() {
  RowList rows = voucher(10);
  add(rows, {"CBTES_CTAS_CONTABLES", 4, 0, "the entry: the customer, the sales, the VAT and the perception"});
  add(rows, {"CBTES_RETEN", 1, 0, "the perception"});
  add(rows, {"CLIENTES_CTACTE", 1, 0, "the instalment"});
  return numbered_and_closed(rows, 3);
}

RowList pos_sale() {
  RowList rows = with_cash(voucher(20));
  add(rows, {"CBTES_CTAS_CONTABLES", 3, 0, "the entry: the cash, the sales and the VAT"});
  add(rows, {"CAJAS_MOV_CONCEPTOS", 1, 0, "the cash movement's concept"});
  return numbered_and_closed(rows, 3);
}

RowList note() {
  RowList rows = voucher(10);
  add(rows, {"CBTES", 0, 1, "the order's state"});
  add(rows, {"CBTES_ITEMS", 0, 10, "the order's lines"});
  add(rows, {"CBTES_APLICA", 10, 0, "the links to the order's lines"});
  return numbered_and_closed(rows);
}

RowList order() {
  RowList rows = voucher(10);
  add(rows, {"CBTES_RETEN", 1, 0, "the perception"});
  return numbered_and_closed(rows);
}

RowList quote() { return numbered_and_closed(voucher(10)); }

RowList exchange_receipt() {
  RowList rows = with_cash(voucher(50));
  add(rows, {"CBTES", 0, 1, "the invoice's balance, lowered once"});
  add(rows, {"CBTES_APLICA", 50, 0, "the links to the instalments"});
  add(rows, {"CLIENTES_CTACTE", 50, 50, "the receipt's own account rows, and the instalments collected"});
  add(rows, {"CAJAS_MOV_CONCEPTOS", 1, 0, "the automatic concept"});
  return numbered_and_closed(rows);
}

RowList value_exchange() {
  RowList rows = with_cash(voucher(0), 2);
  return numbered_and_closed(rows);
}

RowList plan(int instalments) {
  // For 12 instalments this gives 12 transactions, 12 headers, 24 lines and 12 updates of the
  // type's counter, while the batch, the contract, the audit and the 3 user variables stay as they
  // are.
  return numbered_and_closed({{"TRANSACCIONES", instalments, 0, "the notes' transactions"},
                              {"CBTES", instalments, 0, "the notes' headers"},
                              {"CBTES_ITEMS", 2 * instalments, 0, "the notes' lines"},
                              {"CBTES_LOTES", 1, 0, "the plan's batch"},
                              {"CONTRATOS", 1, 1, "the contract, and the customer's others closed"},
                              {"CONTRATOS_PROD", 2, 0, "the contract's products"}},
                             3, instalments);
}

const std::vector<std::string>& kept_sums() {
  // Built on the first call and kept until the program ends, so the reference stays valid for
  // callers.
  static const std::vector<std::string> tables{
      "CTACTE_SALDOS",           "CTACTE_SUMAS",       "CTACTE_SUMAS_MES", "CTACTE_SUMAS_APLICA",
      "CTACTE_SUMAS_APLICA_MES", "CTACTE_RESUMEN_MES", "PTOS_SUMAS"};
  return tables;
}

}  // namespace zelvor::bench::lists
