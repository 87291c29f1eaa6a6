#pragma once

#include <functional>
#include <string>
#include <vector>

#include "sales/frame/procedure_window.h"
#include "sales/price_lists/price_writes.h"
#include "suite/framework/process_manager.h"
#include "tables/prod_listas_precios.h"
#include "tables/productos_tasaiva.h"
#include "tables/proveedores.h"

namespace zelvor::sales {

// The window of every batch process over prices. A process declares its options and what it does with a row; a row
// finds the options as they are at that moment.
class PriceProcess : public ProcedureWindow {
 public:
  struct Texts {
    std::string procedure;
    std::string heading;
    std::string explanation;
    // Unlike the others, the process gives no options to think over before it changes every list.
    bool warns = false;
  };

 protected:
  PriceProcess(Context& context, Texts texts);

  virtual ui::Layout options() { return Column{}; }
  // Throws Error when the options will not do.
  virtual void check() {}
  virtual std::vector<Pass> passes() = 0;
  virtual void on_pressed() {}
  virtual void on_progress() {}

  // What is done before the first row, a piece at a time; it answers whether it is done.
  using Preparation = std::function<bool()>;

  // Each product that passes the filter, in `pro`.
  Pass over_products(std::function<Condition()> filter, ui::Handler take, Preparation prepare = {});
  // Each item of a list, in `item`.
  Pass over_items(std::function<int()> list, ui::Handler take, Preparation prepare = {});
  // Makes a pass load `piva` too, which is blank for a product without a VAT rate; a pass over items loads `pro`.
  Pass with_vat(Pass pass);

  // A list's code, its button and its name.
  ui::Control list_field(ui::Control entry, std::string button, ProdListasPrecios& list, std::string name_display);
  ui::Control supplier_field(int& supplier);
  int rows_done() const { return manager_.rows_done(); }

  db::Sql& sql;
  Item item;
  Productos pro;
  ProductosTasaiva piva;

 private:
  ui::Layout layout() final;

  Texts texts_;
  Proveedores prove_;
  ProcessManager manager_{*this};
};

}  // namespace zelvor::sales
