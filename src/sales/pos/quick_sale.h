#pragma once

#include <array>
#include <string>

#include "sales/frame/procedure_window.h"
#include "sales/voucher_forms/voucher_amounts.h"
#include "sales/voucher_forms/voucher_customer.h"
#include "ui/queue_list.h"

namespace zelvor::sales {

// The tab "Venta Rápida": the quick-sale buttons of the register's sector, a page of 25 at a time, the entry of a
// code or barcode with its quantity, and the lines sold so far. Each product goes into the sale with its price and
// the options that the clerk chooses for it, and leaves the amounts current.
class QuickSale {
 public:
  struct Hooks {
    // The customer of the sale, picked and set up; false when the clerk cancels.
    std::function<bool()> pick_customer;
    // A sale of one product at a time is paid in cash as soon as it has its product.
    ui::Handler sold_alone;
    // Adds the line of a product, over the lots in stock where the clerk wants that. False when none went in.
    std::function<bool(VoucherLine)> add;
  };

  // `period` is what working out a line's amounts does to its period.
  QuickSale(ProcedureWindow& form, Voucher& voucher, VoucherCustomer& customer, VoucherAmounts& amounts,
            suite::LinePeriod period, Hooks hooks);

  ui::Control tab();

  // Cargar_Pagina_Rapida
  void load_page();
  // Agregar_Boton_Rapido: button 1 to 25 of the page.
  void press(int button);
  // The code or barcode that was typed or scanned. One that is neither opens the pick list from it.
  void take_code();
  // The products of the sale's price list.
  void pick_product();
  bool refuse_quantity(const std::string& typed);
  void check_scan_quantity();
  // CONFIRMAR_PRODUCTO: a line of the product, with the quantity typed beside the code, and its options.
  void confirm_product(const std::string& id_producto);
  void confirm(const Productos& product);
  // The sale has the customer of cliente_pos, with what it takes from them, or the one that the clerk picks for
  // it. False when the clerk cancels the pick.
  bool ensure_customer();
  // The line selected in the list, with the options that were chosen for it.
  void remove_selected();
  // One unit more, or less, on the selected line.
  void add_to_selected(int units);
  void change_quantity();
  // Makes the first scan of the sale cost what the others do, as the window's idle work.
  void prepare_first_scan();

  // The sector of the register whose period takes the sale.
  int id_sector = 0;
  // The customer of the next product; 0 asks for one.
  int cliente_pos = 0;
  int pagina = 1;
  int cantidad = 1;
  Text<50> codigo;

 private:
  ui::Control button(int number);
  void take_customer_terms();
  std::optional<VoucherLine> line_of(const Productos& product, const Decimal& quantity, bool asks_dates);
  // The product has no price in the sale's list, and the cashier is to be told.
  bool lacks_price(const Productos& product);
  void lines_changed();
  void ready_for_next();
  std::optional<Productos> sample_product();

  ProcedureWindow& form_;
  Context& context_;
  ui::Window& window_;
  Voucher& voucher_;
  Cbtes& cbt_;
  VoucherCustomer& customer_;
  VoucherAmounts& amounts_;
  suite::LinePeriod period_;
  Hooks hooks_;
  std::array<std::string, 25> captions_;
  // Of the first button of the page.
  std::string first_button_product_;
  ui::QueueList<VoucherLine> lines_;
};

}  // namespace zelvor::sales
