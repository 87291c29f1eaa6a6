/*
 * Drives the dialogs that change a saved voucher's number or its seller, as a user would, and
 * checks the rows they write. Each test opens a dialog through the fixture, answers it and then
 * reads its result and the tables.
 */
#include "suite/sales_services/voucher_changes.h"

#include "books.h"
#include "suite/sales_services/receipt_form.h"

namespace zelvor::suite {
namespace {

class VoucherChanges : public Books {
 protected:
  void run(bool (*dialog)(Context&, int), int id_trans) {
    // The arguments are copied because the dialog is still waiting for input after run has
    // returned.
    start([=, this](Context& context) { changed = dialog(context, id_trans); });
  }

  bool changed = false;
};

TEST_F(VoucherChanges, ANewNumberMustBeFreeAndShowsWhereverTheOldOneDid) {
  const int invoice = add_invoice({100});
  add_invoice({200});
  start([&](Context& context) { recibos_ficha(context, 2, invoice); });
  user.key(ui::keys::enter);
  user.key(ui::keys::enter);

  run(cbte_cambiarnro, invoice);
  // The second invoice already has number 2. The dialog refuses it but stays open for another.
  user.scan("2");
  EXPECT_THAT(user.answer(), HasSubstr("Ya existe"));
  user.scan("77");
  EXPECT_TRUE(changed);
  EXPECT_EQ(db.rows("select descripcion from clientes_ctacte order by id_trans"),
            (Rows{{"FAC A 0001-00000077"}, {"FAC A 0001-00000002"}, {"REC X 0001-00000001"}}));
  EXPECT_EQ(db.rows("select observacion from cbtes_items where id_producto = ''"), (Rows{{"FAC A 0001-00000077"}}));

  db.execute("update cbtes set nro_auto_trib = '1' where id_trans = ?", invoice);
  run(cbte_cambiarnro, invoice);
  EXPECT_THAT(user.answer(), HasSubstr("autorizado"));
  EXPECT_FALSE(changed);
}

TEST_F(VoucherChanges, ANewSellerReplacesTheOldOneAndNothingElseIsWritten) {
  const int invoice = add_invoice({100});
  db.execute("insert into cbtes_vend (id_trans, id_vendedor) values (?, 'V1')", invoice);
  run(cbte_cambiarcobrador, invoice);
  user.type("?CBT:ID_VENDEDOR", "V2");
  user.type("?CBT:ID_COBRADOR", "V1");
  // Written while the dialog is open: saving the whole record as first read would lose this note.
  db.execute("update cbtes set nota_part1 = 'de otro puesto'");
  user.press("?OK");
  // The join has no condition, so an old seller left in cbtes_vend would appear as a second row.
  EXPECT_EQ(db.rows("select c.id_vendedor, id_cobrador, v.id_vendedor, nota_part1 from cbtes c, cbtes_vend v"),
            (Rows{{"V2", "V1", "V2", "de otro puesto"}}));
}

}  // namespace
}  // namespace zelvor::suite
