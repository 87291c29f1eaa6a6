#include <gmock/gmock.h>

#include "suite/data/catalogue.h"
#include "suite/lookups/prompts.h"
#include "support/invoicing/invoicing_test.h"

namespace zelvor::testing {
namespace {

// Every line form's entry of a quantity refuses what the line cannot take, and says why; the entry stays for another.
// The counter's own dialog takes whatever is typed (its tests are the counter's).
class QuantityEntry : public InvoicingTest {
 protected:
  QuantityEntry() { zelvor_exports(catalogue); }

  // Up to the quantity of a line of TOR-10 in that voucher form.
  void line_form(const std::string& form) {
    open_new(form);
    if (user.window().title.starts_with("Elegir")) user.pick("Ferretería del Sur");
    user.press("?AGREGAR");
    user.type("?CBTI:ID_PRODUCTO", "TOR-10");
  }

  int front() const { return user.has_window() ? user.window().id : -1; }

  std::optional<Decimal> prompted;
};

TEST_F(QuantityEntry, ZeroAndTheWrongSignAreRefusedWithTheReason) {
  const std::string positive = "La cantidad debe ser mayor que cero.";
  const std::string not_zero = "La cantidad no puede ser cero.";
  const std::string negative = "La cantidad de un item que devuelve mercadería debe ser menor que cero.";
  struct Case {
    std::string path;
    std::function<void()> open;
    std::string field, ok;
    // What "0" and "-5" are told, blank where the line takes it; then what the line takes.
    std::string zero, minus_five, taken;
  };
  const std::vector<Case> cases{
      {"an order's line", [&] { line_form("PEDIDOS:FICHA"); }, "?CBTI:CANTIDAD", "?OK", not_zero, "", "3"},
      {"a note's line", [&] { line_form("REMITOS:FICHA"); }, "?CBTI:CANTIDAD", "?OK", not_zero, "", "3"},
      // An invoice takes goods back in exchange as a line of less than nothing.
      {"an invoice's line", [&] { line_form("FACTURAS:FICHA"); }, "?CBTI:CANTIDAD", "?OK", not_zero, "", "3"},
      {"a quote's line", [&] { line_form("PRESUPUESTO:NUEVO"); }, "?CBTI:CANTIDAD", "?OK", positive, positive, "3"},
      {"a selection of a line that takes goods",
       [&] {
         start([this](suite::Context& context) {
           prompted = suite::seleccion_items_cantidad_cambiar(context, 4, "TOR-10");
         });
       },
       "?GLO:CANTIDAD", "?OK", positive, positive, "3"},
      {"a selection of a line that gives goods back",
       [&] {
         start([this](suite::Context& context) {
           prompted = suite::seleccion_items_cantidad_cambiar(context, -4, "TOR-10");
         });
       },
       "?GLO:CANTIDAD", "?OK", negative, "", "-3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    c.open();
    const int entry = front();
    for (const auto& [typed, told] : {std::pair{"0", c.zero}, {"-5", c.minus_five}}) {
      user.type(c.field, typed);
      user.press(c.ok);
      if (told.empty()) {
        EXPECT_NE(front(), entry) << typed;
        if (front() == entry) user.answer();
        break;
      }
      EXPECT_EQ(user.answer(), told) << typed;
      EXPECT_EQ(front(), entry) << typed;
      EXPECT_EQ(user.focused(), c.field) << typed;
    }
    if (front() == entry) {
      user.type(c.field, c.taken);
      user.press(c.ok);
      EXPECT_NE(front(), entry);
    }
    // Whatever it asks on the way out, nothing is kept.
    for (int step = 0; step < 6 && user.has_window(); ++step) {
      user.has_message() ? void(user.answer("No")) : user.close();
    }
  }
}

}  // namespace
}  // namespace zelvor::testing
