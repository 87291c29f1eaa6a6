/*
 * Shows selected lines and checks whether their quantities divide evenly into packs of a size that
 * the user types. check() writes the verdict on each line's tag, which check_mark() turns into an
 * icon, and sums it up in all_passed_. The window works on the caller's own lines, so the sort and
 * the tags outlast it.
 */
#include "sales/voucher_dialogs/items_preview.h"

#include <algorithm>

#include "sales/frame/procedure_window.h"
#include "ui/mark_column.h"
#include "ui/queue_list.h"

namespace zelvor::sales {
namespace {

using LineColumn = ui::ListColumn<SelectedLine>;

// The quotient is cut to whole packs and multiplied back: with a pack of 12, 24 gives 24 and
// passes, while 30 gives 24 and fails. A pack of 0 cannot be divided by, so then only a zero
// quantity passes.
bool makes_whole_packs(const Decimal& quantity, int pack) {
  return pack == 0 ? quantity.is_zero() : (quantity / pack).truncated() * pack == quantity;
}

Icon check_mark(const SelectedLine& line) {
  if (line.tag == LineMark::passed) return Icon::accept;
  return line.tag == LineMark::failed ? Icon::stop : Icon::untagged;
}

// A fraction is what makes a row fail, so it must not be rounded out of sight.
LineColumn quantity_column() {
  // A pack of 1 tests for a whole number: 3 keeps the column's format, and 2.5 is shown again with
  // decimals.
  return LineColumn{"Cantidad", &SelectedLine::cantidad, "n_8", 10}.styled([](ui::Cell& cell, SelectedLine& line) {
    if (!makes_whole_packs(line.cantidad, 1)) cell.text = show(line.cantidad, "n_13.4");
  });
}

class ItemsPreview : public ProcedureWindow {
 public:
  ItemsPreview(Context& ctx, SelectedLines& lines)
      : ProcedureWindow(ctx, "Pedidos:Vista_Previa_Factura", "Vista Previa Items a Remitir / Facturar"),
        lines_(lines),
        cant_items_(static_cast<int>(lines.size())) {
    std::ranges::stable_sort(lines_, {}, &SelectedLine::id_producto);
  }

  std::optional<bool> all_passed() const { return all_passed_; }

 private:
  ui::Layout layout() override {
    return Column{
        list_.control("?DETALLE").lines(12),
        Row{Entry{"?LOC:FACTURISTA", "Coeficiente Chequeo:", facturista_, "n-7"}.tip("Unidades por bulto"),
            Button{"?BUTTON2", "Procesar", [this] { check(); }}.icon(Icon::run).is_default(), Stretch{},
            Display{"?LOC:CANT_ITEMS", "Cantidad  Items:", cant_items_, "n-14"}.width(6)},
        Buttons{cancel_button("?CANCEL", "Salir").icon(Icon::close)},
    };
  }

  bool init() override {
    window.select("?LOC:FACTURISTA");
    return true;
  }

  // Each run starts from true and judges the lines afresh, so only the last coefficient counts.
  // With no lines the result is true.
  void check() {
    all_passed_ = true;
    for (SelectedLine& line : lines_) {
      line.tag = makes_whole_packs(line.cantidad, facturista_) ? LineMark::passed : LineMark::failed;
      if (line.tag == LineMark::failed) all_passed_ = false;
    }
  }

  // Refers to the caller's lines, which must outlive the window, and must stay declared before
  // list_, which is built on it.
  SelectedLines& lines_;
  int cant_items_;
  int facturista_ = 0;
  // Empty until the first check, which keeps an unchecked list apart from a failed one.
  std::optional<bool> all_passed_;
  ui::QueueList<SelectedLine> list_{lines_,
                                    {ui::mark_column<SelectedLine>("", check_mark),
                                     quantity_column(),
                                     {"Producto", &SelectedLine::id_producto, "s14"},
                                     {"Descripción Producto", &SelectedLine::descripcion_producto, "s100", 40},
                                     {"Precio", &SelectedLine::precio, "n-16.4"},
                                     {"Importe", &SelectedLine::imp_gravado, "n-14.2"}}};
};

}  // namespace

std::optional<bool> preview_items(Context& context, SelectedLines& lines) {
  ItemsPreview preview(context, lines);
  preview.run();
  return preview.all_passed();
}

void pedidos_vista_previa_factura(Context& context) {
  // Without a check the handover field keeps what it held.
  if (const std::optional<bool> passed = preview_items(context, context.state<GqDetalle>())) {
    context.handover.motivoanulacion = *passed ? "TRUE" : "FALSE";
  }
}

}  // namespace zelvor::sales
