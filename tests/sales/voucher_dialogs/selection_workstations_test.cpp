// Two clerks choose lines of one source in a selection window, each on a workstation of its own. The one who saves
// second is refused what the first took meanwhile, whatever "Super_Cant_Pedi" lets a line take beyond its source.

#include <gmock/gmock.h>

#include <functional>

#include "runtime/concat.h"
#include "sales/billing_orders/exports.h"
#include "sales/delivery_notes/exports.h"
#include "sales/orders/exports.h"
#include "sales/quotes/exports.h"
#include "sales/voucher_dialogs/exports.h"
#include "suite/data/parameters.h"
#include "suite/data/tags.h"
#include "support/invoicing/invoicing_test.h"

namespace zelvor::testing {
namespace {

using ::testing::HasSubstr;

constexpr const char* items = "?DETALLE";
// Marks every line at what it has open.
constexpr const char* every_line = "Marcar Todos";

// A selection window that hands its lines to a voucher form, and how a clerk works it.
struct Path {
  std::string name;
  std::string source_type;
  std::string selection;
  std::string mark_one;
  std::string mark_all;
  std::string hand_over;
  // The invoice form asks for the voucher type first.
  bool picks_type = false;
  // The invoice form offers the presentations of generic products first ("Reasig_Generico").
  bool breaks_down = false;
};

const Path paths[] = {
    {"notes to an invoice", "REM", "REMITOS:SELECCIONAR:ITEMS", "?BUTTON3", "?BUTTON4", "?FACTURAR", true},
    {"notes to an invoice through the generic breakdown", "REM", "REMITOS:SELECCIONAR:ITEMS", "?BUTTON3", "?BUTTON4",
     "?FACTURAR", true, true},
    {"orders to an invoice", "PED", "PEDIDOS:SELECCIONAR:ITEMS", "?BUTTON3", "?BUTTON5", "?FACTURAR", true},
    {"orders to a note", "PED", "PEDIDOS:SELECCIONAR:ITEMS", "?BUTTON3", "?BUTTON5", "?FACTURAR:2"},
    {"billing orders to an invoice", "OFA", "PEDIDOS:SELECCIONAR:ITEMS", "?BUTTON3", "?BUTTON5", "?FACTURAR", true},
    {"orders to a billing order", "PED", "ORD_FACT:SELECCIONAR:ITEMS", "?MARCAR", "?MARCARTODOS", "?ORDEN"},
    {"quotes to an order", "PRE", "PRESUP:SELECCIONAR:ITEMS", "?BUTTON3", "?BUTTON5", "?GENERARPEDIDO"},
};

class SelectionWorkstations : public InvoicingTest {
 protected:
  SelectionWorkstations() {
    sales::export_voucher_dialogs(catalogue);
    sales::export_delivery_notes(catalogue);
    sales::export_orders(catalogue);
    sales::export_billing_orders(catalogue);
    sales::export_quotes(catalogue);
  }

  // Five TOR-10, pending, of the customer that the windows list.
  int source(const std::string& type) {
    const int id =
        store({.id_tipo_cbte = type, .comprobante_nro = 40, .id_moneda = "PES", .cotizacion = 1}, {{"TOR-10", 5, 100}});
    db.execute("update cbtes set comprobante_nro = ? where id_trans = ?", id, id);
    db.execute("update cbtes_items set flag_qa = 'A' where id_trans = ?", id);
    return id;
  }

  // A clerk opens the window on the source, and marks its line with that quantity, or whole.
  void choose(const Path& path, int id, const std::string& quantity) {
    suite::tagged_vouchers(context()).clear();
    suite::tagged_vouchers(context()).tag(id);
    open(path.selection);
    if (quantity == every_line) {
      user.press(path.mark_all);
      return;
    }
    user.click(items, 0);
    user.press(path.mark_one);
    user.type("?GLO:CANTIDAD", quantity);
    user.press("?OK");
    if (user.has_message()) {
      EXPECT_EQ(user.answer(), "Atención: esta facturando una cantidad mayor a la del Pedido");
    }
  }

  // Hands the lines marked to the form, and saves it; the refusal when the save is refused.
  std::string hand_over(const Path& path) {
    user.press(path.hand_over);
    if (path.breaks_down) {
      user.press("Marcar Todos");
      user.press("Facturar");
    }
    if (path.picks_type) user.pick("FAA");
    user.press("?OK");
    return user.has_message() ? user.answer() : "";
  }

  // Whatever windows are left, as the clerk closes them.
  void close_all() {
    for (int left = 10; left > 0 && (user.has_window() || user.has_message()); --left) {
      if (user.has_message()) {
        user.answer("No");
      } else {
        user.press("?CANCEL");
      }
    }
  }

  std::string open_on(int id) { return db.rows("select cantidad_saldo from cbtes_items where id_trans = ?", id)[0][0]; }
};

TEST_F(SelectionWorkstations, WhatAnotherTookMeanwhileIsRefusedOnEveryPathWhetherOrNotLinesMayExceedTheirSource) {
  const struct {
    int may_exceed;
    std::string first;
    std::string second;
    bool refused;
    std::string open_after;
  } cases[] = {
      {0, "4", "3", true, "1.0000"},
      {1, "4", "3", true, "1.0000"},
      {1, every_line, every_line, true, "0.0000"},
      {1, "2", "3", false, "0.0000"},
      // Beyond what was open when listed, while another took part of that.
      {1, "4", "7", true, "1.0000"},
  };
  for (const Path& path : paths) {
    for (const auto& [may_exceed, first, second, refused, open_after] : cases) {
      SCOPED_TRACE(concat(path.name, ", Super_Cant_Pedi ", may_exceed, ": ", first, " then ", second));
      db.set_parameter("Super_Cant_Pedi", may_exceed);
      db.set_parameter("Reasig_Generico", path.breaks_down ? 1 : 0);
      suite::reload_parameters(application());
      const int id = source(path.source_type);

      // The clerk who saves second lists the line first, with its five open.
      choose(path, id, second);
      const std::string late = user.title();
      choose(path, id, first);
      EXPECT_EQ(hand_over(path), "");

      user.switch_to(late);
      const std::string refusal = hand_over(path);
      if (refused) {
        EXPECT_THAT(refusal, HasSubstr("parte del item 1 (TOR-10)"));
      } else {
        EXPECT_EQ(refusal, "");
      }
      close_all();
      EXPECT_EQ(open_on(id), open_after);
      EXPECT_EQ(db.rows("select count(*) from cbtes_aplica where id_trans = ?", id)[0][0], refused ? "1" : "2");
    }
  }
}

}  // namespace
}  // namespace zelvor::testing
