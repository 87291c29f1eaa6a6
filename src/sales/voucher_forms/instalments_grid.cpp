/*
 * Shows a voucher's instalments in an editable grid and fills them from a plan. The grid works
 * directly on voucher.instalments, and the entry fields on the voucher and the plan, which are
 * held by reference along with the form, so these must outlive the object. The button checks the
 * plan's first due date against the voucher's date before the instalments are calculated; rows
 * typed into the grid do not pass through that check.
 */
#include "sales/voucher_forms/instalments_grid.h"

namespace zelvor::sales {
namespace {

std::vector<ui::ListColumn<Instalment>> columns() {
  using Cell = ui::ListColumn<Instalment>;
  return {
      Cell{"Nro. Cuota", &Instalment::nro_cuota, "n_6", 10}.editable(),
      Cell{"Fecha", &Instalment::fecha_vence_d, "d6"}.editable(),
      Cell{"Observación", &Instalment::observacion, "s200", 60}.editable(),
      Cell{"Importe", &Instalment::importe, "n-17.2"}.editable(),
  };
}

}  // namespace

InstalmentsGrid::InstalmentsGrid(ProcedureWindow& form, Voucher& voucher, InstalmentPlan& plan)
    : form_(form), voucher_(voucher), plan_(plan), grid_(form.context, voucher.instalments, columns()) {
  // Numbering follows the last row, not the row count: after 1, 2 and 5 a new row gets 6, and an
  // empty list starts at 1.
  grid_.prime_fields = [this](Instalment& row) {
    const int last = voucher_.instalments.empty() ? 0 : voucher_.instalments.back().nro_cuota;
    row = new_instalment(voucher_.cbt, last + 1, {}, 0);
  };
  // Capturing the reference parameter binds to the form itself, so the handler stays valid after
  // the constructor returns.
  grid_.before_deleting = [&form](const Instalment&) { form.context.trace("GrillaBaja: INV26"); };
  // The due date alone decides, because a new row already has a number before anything is typed.
  grid_.is_empty_row = [](const Instalment& row) { return row.fecha_vence_d.empty(); };
}

ui::Layout InstalmentsGrid::layout() {
  return Column{
      Row{Entry{"?CBT:CANT_CUOTAS", "Cantidad de Cuotas:", voucher_.cbt.cant_cuotas, "n3"},
          form_.date_field(Entry{"?LOC:FECHA_PRIMER_VENC", "Fecha 1er. Venc.:", plan_.fecha_primer_venc},
                           "?CALENDARIO:5"),
          Entry{"?LOC:VENC_CADA", "Venc. Cada (en dias):", plan_.venc_cada, "n3"},
          Entry{"?LOC:DIADELMES", "el día:", plan_.dia_del_mes, "n2B"}.tip("Día del mes en que vence cada cuota"),
          Button{"?CALCULARCUOTAS", "Calcular", [this] { calcular_cuotas(); }}.icon(Icon::calculate), Stretch{}}
          .named("?GHCUOTAS"),
      grid_.control("?CHILDLIST:5"),
      Row{grid_.insert_button("?INSERTCHILDBUTTON:5"), grid_.change_button("?CHANGECHILDBUTTON:5"),
          grid_.delete_button("?DELETECHILDBUTTON:5"), Stretch{},
          Display{"?LOC:TOTAL_CUOTAS", "Total:", [this] { return total_cuotas(voucher_.instalments); }, "n-17.2"}}
          .named("?GCUOTAS"),
  };
}

void InstalmentsGrid::calcular_cuotas() {
  // Comes before the question below, so that with refuses_early_start set the clerk has no way to
  // confirm an early date.
  if (refuses_early_start && starts_before_voucher(plan_, voucher_.cbt)) {
    form_.context.screen.message("La fecha de primer vencimiento debe ser mayor o igual que la fecha del comprobante.",
                                 "Error", Icon::warning);
    return form_.window.select("?LOC:FECHA_PRIMER_VENC");
  }
  if (starts_before_voucher(plan_, voucher_.cbt) &&
      !form_.context.screen.confirm("La fecha de primer vencimiento es menor a la fecha del comprobante.|¿Es correcto?",
                                    "Atención", Icon::warning, false)) {
    // The clerk sees the corrected date and has to press the button again to calculate.
    plan_.fecha_primer_venc = voucher_.cbt.fecha_d;
    return;
  }
  // The qualifier is needed: inside the class the plain name finds this member, which takes no
  // arguments.
  sales::calcular_cuotas(voucher_, plan_);
}

}  // namespace zelvor::sales
