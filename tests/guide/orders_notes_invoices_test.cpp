// docs/guia/pedidos.md, the delivery of docs/guia/remitos.md and docs/guia/facturas.md: one chain.

#include <gmock/gmock.h>

#include <algorithm>

#include "clerk_test.h"
#include "support/reports/report_text.h"

namespace zelvor::testing {
namespace {

using namespace ui::keys;
using ::testing::AllOf;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

// Adds two helpers to the clerk's fixture: one slips a key into a running save, the other counts
// the marked rows of a list.
class OrdersNotesInvoices : public ClerkTest {
 protected:
  // The key is typed at the window in front as the next save commits.
  void type_while_saving(ui::Key key) {
    // The window's id is captured here, before the save, so the key stays addressed to that window
    // even if it has closed when the key is handled. Statements other than "commit" are passed
    // over. The first commit sends the key and then removes the handler, so later commits type
    // nothing.
    db.time_statements([this, key, window = user.window().id](const StatementMonitor::Timing& timing) {
      if (timing.statement != "commit") return;
      user.screen.type_while_busy({window, ui::input::KeyPress{key}});
      db.time_statements(nullptr);
    });
  }

  int marked(std::string_view list) {
    const ui::ListState rows = *user.control(list).list;
    // A row counts when its first cell carries the tagged icon. The test for an empty row must
    // come first, because front() on an empty row is undefined.
    return static_cast<int>(std::ranges::count_if(
        rows.rows, [](const auto& row) { return !row.empty() && row.front().icon == ui::Icon::tagged; }));
  }
};

// Each stage uses what the one before it saved: quote 17 gives order 74, the order gives note 76,
// and the note gives the invoice. A failure early in the chain therefore makes the later checks
// fail too.
TEST_F(OrdersNotesInvoices, TheApprovedLineOfAQuoteIsOrderedDeliveredAndInvoiced) {
  // The order: only the quote's approved line passes to it.
  menu("Presupuestos", "Generación de pedidos desde presupuestos");
  keys({end});
  EXPECT_EQ(user.selected("?BROWSE:1", "Comprobante"), "PRE X 0001-00000017");
  EXPECT_EQ(user.selected("?BROWSE:1", "Destinatario"), "Constructora Tres Arroyitos S.A.");
  EXPECT_EQ(user.rows("?LIST", {"Producto", "Aprob.", "Cantidad"}),
            (Rows{{"TOR-08", "A", "200,00"}, {"TUE-10", "P", "250,00"}, {"AMO-115", "P", "1,00"}}));
  keys({space, alt(U'g')});
  EXPECT_EQ(user.title(), "Nueva Nota de Pedido");
  EXPECT_EQ(user.rows("?CHILDLIST:2", {"Cod.", "Cantidad", "Imp. Final"}), (Rows{{"TOR-08", "200,00", "18.997,00"}}));
  EXPECT_EQ(user.shown("?CBT:IMP_TOTAL"), "18.997,00");
  keys({ctrl(enter)});
  // The quote leaves the list once it is ordered, although two of its three lines were still at P.
  EXPECT_THAT(user.column("?BROWSE:1", "Comprobante"), Not(Contains("PRE X 0001-00000017")));
  keys({escape});
  EXPECT_FALSE(user.has_window());

  // Its delivery note.
  menu("Pedidos", "Generación de remitos y facturación de pedidos");
  keys({end});
  EXPECT_EQ(user.selected("?BROWSE:1", "Comprobante"), "PED X 0001-00000074");
  EXPECT_EQ(user.rows("?LIST", {"Producto", "Pendiente"}), (Rows{{"TOR-08", "200,00"}}));
  keys({space, alt(U'r')});
  EXPECT_EQ(user.title(), "Remito");
  EXPECT_EQ(user.shown("?CBT:ID_TIPO_CBTE"), "REM");
  EXPECT_EQ(user.rows("?CHILDLIST", {"Cod.", "Cantidad"}), (Rows{{"TOR-08", "200,0000"}}));
  // A second Enter, typed while the save runs, lapses with the note: it marks no order in the list behind.
  type_while_saving(enter);
  keys({ctrl(enter)});
  EXPECT_THAT(user.column("?BROWSE:1", "Comprobante"), Not(Contains("PED X 0001-00000074")));
  // With order 74 gone, the selection rests on 73, the row that a stray Enter would reach. That is
  // what gives the zero count of marks its meaning.
  EXPECT_EQ(user.selected("?BROWSE:1", "Comprobante"), "PED X 0001-00000073");
  EXPECT_EQ(marked("?BROWSE:1"), 0);
  keys({escape});
  EXPECT_FALSE(user.has_window());

  // Its invoice, printed.
  menu("Remitos", "Remitos a facturar");
  keys({end});
  EXPECT_EQ(user.selected("?BROWSE:1", "Comprobante"), "REM R 0001-00000076");
  EXPECT_EQ(user.selected("?BROWSE:1", "Destinatario"), "Constructora Tres Arroyitos S.A.");
  EXPECT_EQ(user.rows("?LIST", {"Producto", "Pendiente"}), (Rows{{"TOR-08", "200,00"}}));
  // Counted before invoicing, so that the later check asks only for one note fewer and does not
  // depend on how many notes the sample data holds.
  const std::size_t notes = user.rows("?BROWSE:1").size();
  keys({space, alt(U'f')});
  EXPECT_EQ(user.title(), "Elegir Tipo de Comprobante");
  type("FRA");
  keys({enter});
  EXPECT_EQ(user.shown("?CBT:IMP_TOTAL"), "18.997,00");
  keys({alt(U'm'), ctrl(enter)});
  // The newest print-out is the invoice. Its 15.700,00 times 1.21 gives the 18.997,00 shown as the
  // total in the window.
  EXPECT_THAT(text_of(user.screen.printed().back().report),
              AllOf(HasSubstr("FACTURA"), HasSubstr("0001-00100066"), HasSubstr("Constructora Tres Arroyitos S.A."),
                    HasSubstr("TOR-08"), HasSubstr("15.700,00")));
  EXPECT_EQ(user.title(), "Remitos Pendientes de Facturación");
  EXPECT_EQ(user.rows("?BROWSE:1").size(), notes - 1);

  // The highest id_trans among the FRA rows picks the invoice just saved. Its balance equals its
  // total, as nothing has been paid against it.
  EXPECT_EQ(db.rows("select c.imp_total, c.saldo from cbtes c where c.id_tipo_cbte = 'FRA' and c.id_trans ="
                    " (select max(id_trans) from cbtes where id_tipo_cbte = 'FRA')"),
            (Rows{{"18997.00", "18997.00"}}));
}

}  // namespace
}  // namespace zelvor::testing
