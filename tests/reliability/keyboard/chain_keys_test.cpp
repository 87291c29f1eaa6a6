// The buttons that stay in view in the windows that carry a voucher along the chain, from the quote to its collection,
// are pressed by Alt and a letter of their own: a letter that two controls in view share only moves between them.

#include <gmock/gmock.h>

#include <map>

#include "menu_test.h"
#include "runtime/text.h"
#include "suite/data/catalogue.h"
#include "support/user/window_reading.h"

namespace zelvor::testing {
namespace {

using ui::ControlState;
using ui::Kind;

// The letter after the '&' of a caption, in lower case; none when it has no '&'.
std::string mnemonic(const std::string& label) {
  const std::string single = replace_all(label, "&&", "");
  const std::size_t mark = single.find('&');
  return mark == std::string::npos || mark + 1 >= single.size() ? "" : lower(left(single.substr(mark + 1), 1));
}

bool takes_mnemonic(Kind kind) {
  return kind == Kind::button || kind == Kind::check || kind == Kind::tab || kind == Kind::entry ||
         kind == Kind::memo || kind == Kind::drop_down || kind == Kind::options || kind == Kind::list;
}

// The tabs around a control, innermost first.
std::vector<int> tabs_around(const ui::WindowState& window, int id) {
  std::vector<int> tabs;
  for (int around = window.controls[id].parent; around > 0; around = window.controls[around].parent) {
    if (window.controls[around].kind == Kind::tab) tabs.push_back(around);
  }
  return tabs;
}

// Two controls can never be in view together when they lie on different tabs of one sheet.
bool apart(const ui::WindowState& window, int one, int other) {
  for (const int first : tabs_around(window, one)) {
    for (const int second : tabs_around(window, other)) {
      if (first != second && window.controls[first].parent == window.controls[second].parent) return true;
    }
  }
  return false;
}

// A button in view whatever the tab, but for the one that Esc presses and one whose caption or tip names a key of its
// own ("Aceptar [F10]", the form's "Aceptar" by Ctrl+Enter). One on a tab is the first stop there, where choosing the
// tab leaves the focus.
bool needs_letter(const ui::WindowState& window, const ControlState& control) {
  return control.kind == Kind::button && !control.look.label.empty() && tabs_around(window, control.id).empty() &&
         control.look.icon != ui::Icon::cancel && control.look.icon != ui::Icon::close &&
         control.look.label.find("[F") == std::string::npos && control.look.tip != "Ctrl+Enter";
}

// What is wrong with the window's letters, one line each.
std::vector<std::string> faults_of(const ui::WindowState& window) {
  std::vector<std::string> faults;
  std::map<std::string, std::vector<int>> by_letter;
  for (const ControlState& control : window.controls) {
    if (!takes_mnemonic(control.kind) || !is_shown(window, control.id)) continue;
    const std::string letter = mnemonic(control.look.label);
    if (letter.empty()) {
      if (needs_letter(window, control)) faults.push_back(control.look.label + ": no letter");
      continue;
    }
    for (const int other : by_letter[letter]) {
      if (!apart(window, other, control.id)) {
        faults.push_back(window.controls[other].look.label + " / " + control.look.label + ": both " + letter);
      }
    }
    by_letter[letter].push_back(control.id);
  }
  return faults;
}

using ChainKeys = MenuTest;

TEST_F(ChainKeys, EveryButtonHasALetterThatNoOtherControlInViewShares) {
  for (const char* name :
       {"PEDIDOS:GENERAR", "PEDIDOS:FACTURAR", "REMITOS:FACTURAR", "NC:ZELVOR:APLICAR", "ORDENES_FACTURACION:GENERAR",
        "ORDENES_FACTURACION:FACTURAR", "ORDENES_FACTURACION", "TRASNFERENCIASDEPO:DESPACHO",
        "TRASNFERENCIASDEPO:RECEPCION", "REMITOS:DESPACHO", "RECIBOS", "RECIBOS:FICHA", "FACTURAS:FICHA:POS"}) {
    menu(name);
    if (user.title() == "Elegir Caja Abierta") user.key(ui::keys::enter);
    ASSERT_TRUE(user.has_window()) << name;
    EXPECT_THAT(faults_of(user.window()), ::testing::IsEmpty()) << name << ": " << user.title();
    while (user.has_window()) user.close();
  }
}

// The invoice's footer, as the counter's.
TEST_F(ChainKeys, TheInvoiceFormsButtonsHaveLettersOfTheirOwn) {
  menu("FACTURAS");
  user.key(ui::keys::alt(U'A'));
  user.scan("corralon n");
  user.scan("FAA");
  ASSERT_THAT(user.title(), ::testing::HasSubstr("Factura"));
  EXPECT_THAT(faults_of(user.window()), ::testing::IsEmpty()) << user.title();
}

// What the clerk reaches for by a letter where none was given: a credit note's tab of the voucher it corrects, the
// import of a voucher into its lines, and the rejection of a quote.
TEST_F(ChainKeys, TheKeysAClerkTriesReachTheTabsAndButtonsThatHadNone) {
  menu("FACTURAS");
  user.key(ui::keys::alt(U'A'));
  user.scan("corralon n");
  user.scan("NCA");
  ASSERT_THAT(user.title(), ::testing::HasSubstr("Nota de Cr"));
  EXPECT_THAT(faults_of(user.window()), ::testing::IsEmpty()) << user.title();
  user.key(ui::keys::alt(U'S'));
  EXPECT_EQ(user.shown("?SHEET"), "11) Asoc.");
  user.key(ui::keys::alt(U'2'));
  const std::string form = user.title();
  user.key(ui::keys::alt(U'P'));
  EXPECT_NE(user.title(), form);
  while (user.has_window()) user.close();

  menu("PRESUPUESTOS:CONFIRMAR");
  user.key(ui::keys::alt(U'R'));
  EXPECT_EQ(user.answer("No"), "¿Esta seguro rechazar el comprobante?");
}

// The windows where the items of the marked vouchers are chosen, reached by the letter of "Seleccionar Items".
TEST_F(ChainKeys, TheItemsOfTheMarkedVouchersAreChosenByLetters) {
  for (const char* name :
       {"PEDIDOS:GENERAR", "PEDIDOS:FACTURAR", "REMITOS:FACTURAR", "ORDENES_FACTURACION:GENERAR",
        "ORDENES_FACTURACION:FACTURAR", "TRASNFERENCIASDEPO:DESPACHO", "TRASNFERENCIASDEPO:RECEPCION"}) {
    menu(name);
    const std::string listed = user.title();
    user.key(ui::keys::space);
    user.key(ui::keys::alt(U'S'));
    ASSERT_NE(user.title(), listed) << name;
    EXPECT_THAT(faults_of(user.window()), ::testing::IsEmpty()) << name << ": " << user.title();
    // Space marks the highlighted line, asking its quantity first.
    const std::string selection = user.title();
    user.key(ui::keys::space);
    EXPECT_NE(user.title(), selection) << name;
    while (user.has_window()) user.close();
  }
}

}  // namespace
}  // namespace zelvor::testing
