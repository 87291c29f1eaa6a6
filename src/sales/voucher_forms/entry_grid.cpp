/*
 * Shows and edits the lines of `voucher_.entry` in place, so the voucher holds the only list of
 * them. An account reaches a line by its alias or from the chart, and both ways end in
 * `set_account`. Generating the entry is left to the handler that the window passes to `layout()`,
 * while prorating starts here from the selected line. The totals are worked out from the lines
 * whenever they are asked for, so no step has to refresh them.
 */
#include "sales/voucher_forms/entry_grid.h"

#include "runtime/concat.h"
#include "sales/voucher_rules/accounting_entry.h"
#include "suite/lookups/accounting.h"
#include "tables/centro_costos.h"
#include "tables/centro_costos_prorrateos.h"

namespace zelvor::sales {

// `columns()` runs while `grid_` is being built and already uses `context_`, so `context_` must
// stay declared before `grid_`.
EntryGrid::EntryGrid(Context& context, Voucher& voucher)
    : context_(context), voucher_(voucher), grid_(context, voucher.entry, columns()) {
  grid_.prime_fields = [this](EntryLine& line) { line = new_entry_line(voucher_.cbt); };
  grid_.before_deleting = [&context](const EntryLine&) { context.trace("GrillaBaja: INV10"); };
  // A row with only an alias or an observation still counts as empty: it takes an account or an
  // amount to make it a line.
  grid_.is_empty_row = [](const EntryLine& line) {
    return line.id_cta_contable == 0 && line.debe.is_zero() && line.haber.is_zero();
  };
}

std::vector<ui::ListColumn<EntryLine>> EntryGrid::columns() {
  using Cell = ui::ListColumn<EntryLine>;
  const std::string account = "Cuenta Contable";
  const std::string centre = "Centro de Beneficios";
  // The item number is the line's distance from the start of the vector plus 1, so the third line
  // gives 2 + 1 = 3. This holds only for a line that is itself an element of `voucher_.entry`, not
  // for a copy.
  return {
      {"Fecha", &EntryLine::fecha_d, "d6"},
      {"Item", [this](const EntryLine& line) { return &line - voucher_.entry.data() + 1; }, "n-7", 4},
      Cell{"Cód", &EntryLine::id_cta_contable, "n_14", 4}.group(account),
      Cell{"Alias", &EntryLine::alias, "s20", 7}
          .group(account)
          .editable([this](EntryLine& line) { return accept_alias(line); })
          .with_button([this](EntryLine& line) { return pick_entry_account(context_, line); }),
      Cell{"Nro", &EntryLine::nro_cta_contable, "s14", 9}.group(account),
      Cell{"Descripción", &EntryLine::descripcion, "s80", 24}.group(account),
      looked_up(
          Cell{"Cód.", &EntryLine::id_centro_costo, "s10", 7}.group(centre), context_, &CentroCostos::id_centro_costo,
          [](const EntryLine& line) { return line.id_centro_costo; }, centro_costos_elegir,
          [](EntryLine& line, const CentroCostos& chosen) {
            // The line carries the centre's description beside its code, so both are set together
            // or the grid would show the old name.
            line.id_centro_costo = chosen.id_centro_costo;
            line.descripcion_centro = chosen.descripcion;
          }),
      Cell{"Descripción", &EntryLine::descripcion_centro, "s65", 14}.group(centre),
      Cell{"Debe", &EntryLine::debe, "n-17.2B", 13}.editable(),
      Cell{"Haber", &EntryLine::haber, "n-17.2B", 13}.editable(accept_credit),
      Cell{"Observación", &EntryLine::observacion, "s100", 14}.editable(),
      {"Tipo", &EntryLine::tipo, "s1", 4},
  };
}

ui::Layout EntryGrid::layout(ui::Handler generate, const Look& look) {
  const auto total = [this](Decimal EntryTotals::*side) -> std::function<Value()> {
    // `side` is captured by value because the display calls this after `layout()` has returned.
    return [this, side] { return entry_totals(voucher_.entry).*side; };
  };
  return Column{
      grid_.control("?CHILDLIST"),
      Row{grid_.insert_button("?INSERTCHILDBUTTON"), grid_.change_button("?CHANGECHILDBUTTON"),
          grid_.delete_button("?DELETECHILDBUTTON"),
          Button{"?GENAUTOASIENTO", look.generate_label, std::move(generate)}.icon(Icon::calculate),
          Button{"?PRORRATEAR", "Prorrateo", [this] { prorate(); }}
              .enabled_when([this] { return grid_.has_selection(); })
              .hide(!look.prorates),
          Stretch{}, Display{"?LOC:TOTAL_DEBE", "Total Debe:", total(&EntryTotals::debe), "n-17.2"},
          Display{"?LOC:TOTAL_HABER", "Total Haber:", total(&EntryTotals::haber), "n-17.2"}},
  };
}

bool take_account_of_alias(Context& context, EntryLine& line) {
  const std::optional<Account> account = ctacont_buscarid(context.sql, line.alias.str());
  // An unknown alias leaves the line's account as it was.
  if (account) line.set_account(*account);
  return account.has_value();
}

bool pick_entry_account(Context& context, EntryLine& line) {
  // The chart gets a separate `Account` that starts from the line's, so a cancel changes nothing
  // on the line.
  Account account{.id_cta_contable = line.id_cta_contable};
  if (!plan_ctas_ctas_cont_elegir(context, account)) return false;
  line.set_account(account);
  return true;
}

// An alias that names no account opens the chart.
bool EntryGrid::accept_alias(EntryLine& line) {
  context_.trace("INV10.Q.CBTCTA:Alias: " + line.alias);
  // An empty alias also ends up in the chart when it finds no account; only the trace tells the
  // two cases apart.
  if (!take_account_of_alias(context_, line)) {
    context_.trace(line.alias.empty() ? "Alias Vacio , entra al elegir" : "Cuanta contable vacia , entra al elegir");
    // Neither an alias nor a choice: false goes back to the alias cell's editor.
    if (!pick_entry_account(context_, line)) return false;
  }
  context_.trace(concat("CTACONT:Id_Cta_Contable: ", line.id_cta_contable));
  return true;
}

void EntryGrid::prorate() {
  CentroCostosProrrateos key;
  if (!centro_costos_prorrateos_elegir(context_, key)) return;
  // `prorratear` gets the line by its index, together with the whole voucher and the chosen key.
  prorratear(context_.sql, voucher_, grid_.index(), key.id_prorrateo);
}

}  // namespace zelvor::sales
