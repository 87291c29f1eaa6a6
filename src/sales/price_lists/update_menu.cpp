/*
 * Shows a window with four buttons, each of which starts one price process from the same context,
 * plus one to close it.
 */
#include "sales/price_lists/update_menu.h"

#include "sales/frame/procedure_window.h"
#include "sales/price_lists/default_prices.h"
#include "sales/price_lists/list_copy.h"
#include "sales/price_lists/list_generation.h"
#include "sales/price_lists/supplier_prices.h"

namespace zelvor::sales {
namespace {

class UpdateMenu : public ProcedureWindow {
 public:
  explicit UpdateMenu(Context& ctx) : ProcedureWindow(ctx, "precios:actualizar", "Actualizar Listas de Precios") {}

 private:
  ui::Layout layout() override {
    // List copying is handed to context.start, while the other three handlers call their process
    // directly with the menu's context. Keep that difference when adding or moving a button.
    return Column{
        Button{"?BUTTON2", "Generar Listas de Precios 1 y 2", [this] { precios_calcular(context); }}.width(40),
        Button{"?BUTTON3", "Actualizar Precios Referencia", [this] { precios_cargar_default(context); }}.width(40),
        Button{"?BUTTON4", "Copiar Lista de Precios", [this] { context.start(precios_copiar); }}.width(40),
        Button{"?BUTTON5", "Actualizar Bonificaciones", [this] { precios_bonifica_actualizar(context); }}.width(40),
        Buttons{close_button()},
    };
  }
};

}  // namespace

void precios_actualizar(Context& context) { UpdateMenu(context).run(); }

}  // namespace zelvor::sales
