/*
 * Builds the two editable lists of a value exchange receipt: its concepts and its accounting
 * entry. The columns are bound to members of the receipt's own lines, so an accepted edit changes
 * the receipt itself. A cell's callback answers true to accept the value and false to refuse it,
 * and may fill in other fields of the line on the way, such as the description that goes with a
 * code.
 */
#include "sales/receivables/value_exchange_grids.h"

#include "sales/voucher_forms/entry_grid.h"
#include "sales/voucher_rules/accounting_entry.h"
#include "suite/lookups/treasury.h"

namespace zelvor::sales {

// The columns' callbacks capture this, so the object must stay at one address while its grid is in
// use.
ConceptsGrid::ConceptsGrid(Context& context, ValueExchange& receipt)
    : context_(context), grid_(context, receipt.concepts, columns()) {
  // A line with a code but no amount, or an amount but no code, does not count as empty.
  grid_.is_empty_row = [](const ConceptLine& line) { return line.id_concepto == 0 && line.importe.is_zero(); };
}

std::vector<ui::ListColumn<ConceptLine>> ConceptsGrid::columns() {
  using Cell = ui::ListColumn<ConceptLine>;
  const std::string heading = "Concepto";
  return {
      Cell{"Código", &ConceptLine::id_concepto, "n_14", 8}
          .group(heading)
          .editable([this](ConceptLine& line) { return accept_concept(line); })
          .with_button([this](ConceptLine& line) { return pick_concept(line); }),
      Cell{"Descripción", &ConceptLine::descripcion, "s25", 30}.group(heading),
      Cell{"Importe", &ConceptLine::importe, "n-17.2", 14}.editable(
          [this](const ConceptLine& line) { return accept_amount(line); }),
  };
}

// A code that names no concept opens the list of concepts; 0 leaves the line without one.
bool ConceptsGrid::accept_concept(ConceptLine& line) {
  if (line.id_concepto == 0) {
    // Clearing the code clears the description too, which would otherwise still name the former
    // concept.
    line.descripcion = "";
    return true;
  }
  const std::optional<Conceptos> found = context_.sql.find<Conceptos>(line.id_concepto);
  if (!found) return pick_concept(line);
  line.descripcion = found->descripcion;
  return true;
}

bool ConceptsGrid::pick_concept(ConceptLine& line) {
  Conceptos chosen{.id_concepto = line.id_concepto};
  // Leaving the list without a choice returns before the line is touched, so code and description
  // change together or not at all.
  if (!conceptos_elegir(context_, chosen)) return false;
  line.id_concepto = chosen.id_concepto;
  line.descripcion = chosen.descripcion;
  return true;
}

// A line is money for a concept; it may be negative, but not nothing.
bool ConceptsGrid::accept_amount(const ConceptLine& line) {
  if (!line.importe.is_zero()) return true;
  context_.screen.beep();
  return false;
}

ReceiptEntryGrid::ReceiptEntryGrid(Context& context, ValueExchange& receipt)
    : context_(context), receipt_(receipt), grid_(context, receipt.entry, columns()) {
  // The new line is replaced whole by one made from the receipt's header, so whatever it held
  // before is lost.
  grid_.prime_fields = [this](EntryLine& line) { line = new_entry_line(receipt_.cbt); };
  // Alias, description and remark do not count: a line with just a remark is empty.
  grid_.is_empty_row = [](const EntryLine& line) {
    return line.id_cta_contable == 0 && line.debe.is_zero() && line.haber.is_zero();
  };
}

std::vector<ui::ListColumn<EntryLine>> ReceiptEntryGrid::columns() {
  using Cell = ui::ListColumn<EntryLine>;
  const std::string account = "Cuenta Contable";
  // Item is the line's position, worked out from its address: the third element lies 2 past data()
  // and shows 3. This holds for elements of receipt_.entry alone, not for a copied line.
  return {
      {"Fecha", &EntryLine::fecha_d, "d6"},
      {"Item", [this](const EntryLine& line) { return &line - receipt_.entry.data() + 1; }, "n-7", 4},
      Cell{"Codigo", &EntryLine::id_cta_contable, "n_14", 6}.group(account),
      Cell{"Alias", &EntryLine::alias, "s20", 7}
          .group(account)
          .editable([this](EntryLine& line) {
            // An alias that finds an account settles the cell; the list of accounts opens when it
            // finds none.
            return take_account_of_alias(context_, line) || pick_entry_account(context_, line);
          })
          .with_button([this](EntryLine& line) { return pick_entry_account(context_, line); }),
      Cell{"Nro.", &EntryLine::nro_cta_contable, "s14", 9}.group(account),
      Cell{"Descripcion", &EntryLine::descripcion, "s80", 26}.group(account),
      Cell{"Debe", &EntryLine::debe, "n-17.2B", 13}.editable(),
      Cell{"Haber", &EntryLine::haber, "n-17.2B", 13}.editable(accept_credit),
      Cell{"Observación", &EntryLine::observacion, "s100", 16}.editable(),
  };
}

ui::Layout ReceiptEntryGrid::layout() {
  const auto total = [this](Decimal EntryTotals::*side) -> std::function<Value()> {
    // Summed again at each call, so the totals follow the edits without being stored.
    return [this, side] { return entry_totals(receipt_.entry).*side; };
  };
  return Column{
      grid_.control("?CHILDLIST:4"),
      Row{grid_.insert_button("?INSERT:4", "Agrega&r"), grid_.change_button("?CHANGE:4", "Ca&mbiar"),
          grid_.delete_button("?DELETE:4", "&Borrar"), Stretch{},
          Display{"?LOC:TOTAL_DEBE", "Total Debe:", total(&EntryTotals::debe), "n-17.2"},
          Display{"?LOC:TOTAL_HABER", "Total Haber:", total(&EntryTotals::haber), "n-17.2"}},
  };
}

}  // namespace zelvor::sales
