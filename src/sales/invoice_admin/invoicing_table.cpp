/*
 * Defines the columns of the invoicing list and how a click on a heading sorts it. The order by
 * two keys comes from sorting twice: first by the second key, then by the clicked column through
 * the base class. Both passes reorder the query's own rows.
 */
#include "sales/invoice_admin/invoicing_table.h"

#include <algorithm>

namespace zelvor::sales {
namespace {

using Row = InvoicedRow;
using Column = InvoicingTable::Column;

// The amounts sit one level down in the row, so they need a function where the other columns use a
// plain member pointer. The field is captured by value because the column outlives this call.
Column amount(std::string heading, Money InvoicedAmounts::*field) {
  return {std::move(heading), [field](const Row& row) { return row.amounts.*field; }, "n-14.2", 13};
}

std::vector<Column> invoicing_columns() {
  return {{"Fecha", &Row::fecha, "d6"},
          {"Cbte", &Row::id_tipo_cbte, "s5"},
          {"Nro", &Row::cbte_nro, "n_8", 7},
          {"Código", &Row::id_cliente, "n_10", 6},
          {"Razón Social", &Row::destinatario, "s100", 24},
          {"Q : Cond Zlv", &Row::cond_zlv, "s10", 4},
          {"Mon", &Row::id_moneda, "s3"},
          {"Cotiz.", &Row::cotizacion, "n-10.3", 9},
          amount("Imp. Exento", &InvoicedAmounts::exento),
          amount("Imp. Grav.", &InvoicedAmounts::gravado),
          amount("Imp. Iva", &InvoicedAmounts::iva),
          {"Imp.Perc.", &Row::percepciones, "n-14.2", 11},
          amount("Imp. Total", &InvoicedAmounts::total),
          {"Vendedor", &Row::id_vendedor, "s10", 8}};
}

}  // namespace

InvoicingTable::InvoicingTable(InvoicedRows& rows) : QueueList(rows, invoicing_columns()) { sortable = true; }

void InvoicingTable::restart() {
  forget_sorting();
  go_to_first();
}

bool InvoicingTable::sort(std::optional<int> column, bool descending) {
  if (!column) return true;
  // Columns are recognised by their heading text, so a heading changed in invoicing_columns must
  // be changed in the lists below too.
  const auto is_one_of = [&](std::initializer_list<std::string_view> headings) {
    return std::ranges::count(headings, columns()[*column].look.heading) > 0;
  };
  if (is_one_of({"Q : Cond Zlv", "Mon", "Cotiz.", "Imp.Perc."})) return false;
  // Sorting keeps the order of equal rows, so the second key goes first.
  if (is_one_of({"Cbte"})) std::ranges::stable_sort(rows(), {}, &Row::fecha);
  // Clicking "Fecha" with numbers 7 and 3 on the same day puts 3 first. The number and the amounts
  // have no second key, and go straight to the base sort.
  if (is_one_of({"Fecha", "Código", "Razón Social", "Vendedor"})) std::ranges::stable_sort(rows(), {}, &Row::cbte_nro);
  return QueueList::sort(column, descending);
}

}  // namespace zelvor::sales
