// Lines chosen of one delivery note in "Seleccionar Items", invoiced by two workstations at once on a real server.

#include <gmock/gmock.h>

#include "sales/delivery_notes/item_selection.h"
#include "server_test.h"
#include "suite/data/parameters.h"
#include "suite/data/tags.h"

namespace zelvor::testing {
namespace {

using ::testing::HasSubstr;

class SharedNoteLines : public ServerTest {
 protected:
  // All work as one user, whose first windows store their preferences: racing for that would be a refused statement.
  SharedNoteLines() {
    db.set_parameter("Super_Cant_Pedi", 1);
    suite::reload_parameters(application());
    suite::tagged_vouchers(context()).tag(note(1));
    start(sales::remitos_seleccionar_items);
    user.press("?BUTTON4");
    user.press("?FACTURAR");
    user.pick("FAA");
    abandon();
  }

  // Five TOR-10 to invoice.
  int note(int number) {
    return store({.id_tipo_cbte = "REM", .comprobante_nro = number, .id_moneda = "PES"}, {{"TOR-10", 5, 100}});
  }
};

// Both list the note with its five open before either accepts, and lines may exceed their source: whoever comes
// second is refused what the first took, however much each chose.
TEST_F(SharedNoteLines, TwoInvoiceOneNoteAtOnceAndItIsInvoicedOnce) {
  const struct {
    std::string first;
    std::string second;
  } cases[] = {{"", ""}, {"4", "3"}, {"2", "5"}};
  for (int number = 2; const auto& [first, second] : cases) {
    SCOPED_TRACE(concat("\"", first, "\" and \"", second, "\""));
    const int id = note(number++);
    workstations.clear();
    start_at_once("InvoicesChosenLinesOfTheSharedNote", 2, [&](int workstation) {
      return Texts{concat("NOTE=", id), "QUANTITY=" + (workstation == 1 ? first : second)};
    });

    int stored = 0;
    for (const ChildProcess& workstation : workstations) {
      const std::string output = workstation.output();
      if (output.find("answer: saved") != std::string::npos) {
        ++stored;
      } else {
        EXPECT_THAT(output, HasSubstr("Otro puesto tomó mientras tanto parte del item 1 (TOR-10)"));
      }
    }
    EXPECT_EQ(stored, 1);
    // What the note lost is what its one invoice took.
    EXPECT_EQ(db.rows("select count(*), cast(sum(l.cantidad) + max(i.cantidad_saldo) as integer) from cbtes_aplica l"
                      " join cbtes_items i on i.id_trans = l.id_trans and i.item = l.item where l.id_trans = ?",
                      id),
              (Rows{{"1", "5"}}));
  }
}

}  // namespace
}  // namespace zelvor::testing
