/*
 * Binds the voucher's perception rows to an editable list and lays that list out with its buttons,
 * total and calculation controls. The constructor gives the grid its columns and hooks, and
 * group() then places list() and buttons() together for the amounts tab. The hooks and the total
 * read the voucher's header by reference, so the voucher must outlive this object.
 */
#include "sales/voucher_forms/perceptions_grid.h"

#include "suite/lookups/vouchers.h"

namespace zelvor::sales {

// columns() runs while the members are still being built and uses context_, so context_ must stay
// declared before grid_.
PerceptionsGrid::PerceptionsGrid(Context& context, Voucher& voucher, ui::Handler on_edited, std::string kind_heading)
    : context_(context), cbt_(voucher.cbt), grid_(context, voucher.perceptions, columns(std::move(kind_heading))) {
  // The date is read when the hook runs, not when the grid is built, so a row gets the header's
  // date as it stands at that moment.
  grid_.prime_fields = [&voucher](Perception& row) { row.fecha_d = voucher.cbt.fecha_d; };
  grid_.before_deleting = [&context](const Perception&) { context.trace("GrillaBaja: INV17"); };
  // Both must be missing: a row without a type but with an amount of 150.00 is not empty.
  grid_.is_empty_row = [](const Perception& row) { return row.id_tipo_reten.empty() && row.importe.is_zero(); };
  grid_.on_edited = std::move(on_edited);
}

ui::Control PerceptionsGrid::group(const PerceptionWords& words, ui::Handler calculate, bool& keep_as_typed) {
  ui::Control group =
      Group{words.title, list(),
            Row{buttons(),
                Button{"?CALCRET", "Cálculo Automático de Percepciones", std::move(calculate)}.icon(Icon::calculate),
                Stretch{}, Display{"?CBT:IMP_PERCEP", words.total, cbt_.imp_percep, "n-17.2"}},
            Check{"?LOC:NORECALCULARRETENCION", words.keep_as_typed, keep_as_typed}};
  if (!words.name.empty()) group.named(words.name);
  return group;
}

std::vector<ui::ListColumn<Perception>> PerceptionsGrid::columns(std::string kind_heading) {
  using Cell = ui::ListColumn<Perception>;
  // The code is put in upper case for the look-up, so a typed "ab1" is sought as "AB1", and the
  // type found fills the row through set_type. The base and the percentage are not marked
  // editable, while the amount is.
  return {
      looked_up(
          Cell{"Código", &Perception::id_tipo_reten, "s10"}, context_, &CbtesRetenTipos::id_tipo_reten,
          [](const Perception& row) { return upper(row.id_tipo_reten); }, retenciones_tipos_elegir,
          [](Perception& row, const CbtesRetenTipos& type) { row.set_type(type); }),
      {"Descripción", &Perception::descripcion, "s50", 32},
      Cell{"Observaciones", &Perception::observaciones, "s2000", 24}.editable(),
      {"Base Imponible", &Perception::imp_base_imponible, "n-17.2B", 15},
      {"%", &Perception::porc, "n-9.4B"},
      Cell{"Importe", &Perception::importe, "n-17.2", 15}.editable(),
      Cell{"Fecha", &Perception::fecha_d, "d6"}.editable(),
      {std::move(kind_heading), &Perception::tipo_imp, "s1", 4},
  };
}

ui::Control PerceptionsGrid::buttons() {
  return Row{grid_.insert_button("?INSERTCHILDBUTTON:4"), grid_.change_button("?CHANGECHILDBUTTON:4"),
             grid_.delete_button("?DELETECHILDBUTTON:4")};
}

}  // namespace zelvor::sales
