// The README's first day, by the keys that it names and nothing else: no button is pressed by its name, no row is
// clicked and no field is chosen by hand.

#include <gmock/gmock.h>

#include "menu_test.h"
#include "suite/data/catalogue.h"

namespace zelvor::testing {
namespace {

namespace keys = ui::keys;

class FirstDay : public MenuTest {
 protected:
  void press(std::initializer_list<ui::Key> pressed) {
    for (const ui::Key key : pressed) user.key(key);
  }

  // The vouchers of Corralón Norte stored since the last call: type, total and balance.
  Rows stored() {
    const Rows rows = db.rows(
        "select id_tipo_cbte, imp_total, saldo from cbtes where id_trans > ? and id_cliente = 3 order by id_trans",
        seen_);
    seen_ = std::stoi(db.rows("select max(id_trans) from cbtes").front().front());
    return rows;
  }

  std::string balance_of_newest(std::string_view type) {
    return db
        .rows("select saldo from cbtes where id_trans = (select max(id_trans) from cbtes where id_tipo_cbte = ?)", type)
        .front()
        .front();
  }

  // Escape closes what a step leaves open.
  void leave() {
    press({keys::escape});
    EXPECT_FALSE(user.has_window()) << user.title();
  }

  // Answers the message in front with a key; the message is expected.
  void answer(std::string_view message, ui::Key key) {
    EXPECT_EQ(user.message(), message);
    user.send(ui::input::KeyPress{key});
  }

  int seen_ = 0;
};

TEST_F(FirstDay, FromTheQuoteToTheCreditNoteApplied) {
  stored();

  // A quote.
  menu("PRESUPUESTO:NUEVO");
  user.scan("corralon n");
  press({keys::insert});
  user.scan("TOR-10");
  user.scan("10");
  EXPECT_EQ(user.shown("?CBT:IMP_TOTAL"), "1.210,00");
  press({keys::ctrl(keys::enter)});
  ASSERT_FALSE(user.has_window()) << user.title();

  EXPECT_EQ(stored(), (Rows{{"PRE", "1210.00", "1210.00"}}));
  EXPECT_EQ(user.screen.printed().size(), 1U);

  // Its approval.
  menu("PRESUPUESTOS:CONFIRMAR");
  press({keys::end, keys::f(10)});
  answer("Esta seguro que desea aprobar el Presupuesto seleccionado?", keys::alt(U'S'));
  leave();

  // The order: only an approved quote is listed.
  menu("PEDIDOS:GENERAR");
  press({keys::end, keys::space, keys::alt(U'G')});
  EXPECT_EQ(user.shown("?CBT:IMP_TOTAL"), "1.240,00");
  press({keys::ctrl(keys::enter)});
  leave();

  EXPECT_EQ(stored(), (Rows{{"PED", "1240.00", "1240.00"}}));

  // Its delivery.
  menu("PEDIDOS:FACTURAR");
  press({keys::end, keys::space, keys::alt(U'R')});
  press({keys::ctrl(keys::enter)});
  leave();

  EXPECT_EQ(stored(), (Rows{{"REM", "1210.00", "1210.00"}}));

  // The invoice.
  menu("REMITOS:FACTURAR");
  press({keys::end, keys::space, keys::alt(U'F')});
  user.scan("FRA");
  press({keys::alt(U'M'), keys::ctrl(keys::enter)});
  leave();

  EXPECT_EQ(stored(), (Rows{{"FRA", "1240.00", "1240.00"}}));
  EXPECT_EQ(user.screen.printed().size(), 2U);

  // Its collection.
  menu("RECIBOS:FICHA");
  user.scan("3");
  press({keys::end, keys::space, keys::alt(U'A'), keys::enter});
  ASSERT_FALSE(user.has_window()) << user.title();

  EXPECT_EQ(stored(), (Rows{{"REC", "1240.00", "0.00"}}));
  EXPECT_EQ(balance_of_newest("FRA"), "0.00");
  EXPECT_EQ(user.screen.printed().size(), 3U);

  // A credit note.
  menu("FACTURAS");
  press({keys::alt(U'A')});
  user.scan("corralon n");
  user.scan("NCA");
  press({keys::f(5), keys::insert});
  user.scan("TOR-10");
  user.scan("2");
  EXPECT_EQ(user.shown("?CBT:IMP_TOTAL"), "248,00");
  press({keys::ctrl(keys::enter)});
  leave();

  EXPECT_EQ(stored(), (Rows{{"NCA", "248.00", "248.00"}}));

  // Its application.
  menu("NC:ZELVOR:APLICAR");
  user.scan("3");
  press({keys::page_down, keys::enter, keys::alt(U'P'), keys::alt(U'A')});
  ASSERT_FALSE(user.has_window()) << user.title();
  EXPECT_EQ(balance_of_newest("NCA"), "0.00");
}

}  // namespace
}  // namespace zelvor::testing
