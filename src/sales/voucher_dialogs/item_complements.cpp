/*
 * Edits the complements shared across the application through a private copy. The dialog loads
 * loc_ from the shared value when it is built, the entries change only that copy, and
 * take_completed() stores it back.
 */
#include "sales/voucher_dialogs/item_complements.h"

#include "sales/frame/procedure_window.h"
#include "suite/data/application.h"

namespace zelvor::sales {
namespace {

class ComplementsDialog : public ProcedureWindow {
 public:
  explicit ComplementsDialog(Context& ctx)
      : ProcedureWindow(ctx, "Prod:Compl:Agregar", "Agregar Complementos", {.keyboard_navigation = true}),
        loc_(item_complements(ctx).get()) {}

 private:
  ui::Layout layout() override {
    return Column{
        Form{Entry{"?LOC:PRECIO", "Precio:", loc_.precio, "n-18.3"}.tip("0 mantiene el precio del producto"),
             Entry{"?LOC:LOTE", "Lote:", loc_.lote}.width(30), Entry{"?LOC:SERIE", "Serie:", loc_.serie}.width(30),
             Entry{"?LOC:DESPACHO", "Despacho:", loc_.despacho}.width(30)},
        Buttons{ok_button("?CLOSE", "Confirmar"), cancel_button()},
    };
  }

  bool take_completed() override {
    // All four fields are stored together, so one left untouched writes back the value it had when
    // the dialog opened.
    item_complements(context).set(loc_);
    return true;
  }

  ItemComplements loc_;
};

}  // namespace

Shared<ItemComplements>& item_complements(Context& context) { return context.app.shared<Shared<ItemComplements>>(); }

void prod_compl_agregar(Context& context) { ComplementsDialog(context).run(); }

}  // namespace zelvor::sales
