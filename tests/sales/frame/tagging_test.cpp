/*
 * Checks the marking of rows in a browse, by keys, by mouse and by buttons. The window lists 45 of
 * the 50 vouchers stored, which tells "all that are listed" from "all there are". The marks are
 * kept in a set outside the window, so they are still there when it opens again, and the opening
 * then asks whether to clear them.
 */
#include "sales/frame/tagging.h"

#include "sales/frame/procedure_window.h"
#include "support/program/program_test.h"
#include "tables/cbtes.h"

namespace zelvor::testing {
namespace {

using sales::Tagging;

class TaggingBrowse : public sales::ProcedureWindow {
 public:
  explicit TaggingBrowse(suite::Context& ctx) : ProcedureWindow(ctx, "Marcar", "Marcar") {}

 private:
  ui::Layout layout() override {
    return ui::Column{tagging_.list("?LIST"), tagging_.buttons(Tagging::Buttons::extended)};
  }
  bool init() override {
    tagging_.clear_asking();
    return true;
  }

  Cbtes cbt_;
  // The order of these members matters: the list refers to cbt_, and the tagging to both.
  suite::Browse list_{context,
                      db::View{cbt_},
                      {Tagging::column(context, cbt_.id_trans), {"Id", cbt_.id_trans}},
                      {.filter = [] { return col(&Cbtes::id_trans) <= 45; }}};
  Tagging tagging_{context, list_, cbt_.id_trans};
};

class Tags : public ProgramTest {
 protected:
  Tags() {
    for (int id = 1; id <= 50; ++id) db.execute("insert into cbtes (id_trans) values (?)", id);
  }

  void open_browse() {
    start([](suite::Context& own) { TaggingBrowse(own).run(); });
  }
  suite::TagSet<int>& tags() { return suite::tagged_vouchers(context()); }
};

TEST_F(Tags, RowsAreMarkedOneByOneOrAllThatAreListed) {
  open_browse();
  // Marks the row the list opens on, Id 1. The click then goes to row 2 counted from 0, which is
  // Id 3.
  user.key(ui::keys::space);
  user.click("?LIST", 2, "Id");
  user.press("?TAGONE");
  EXPECT_EQ(tags().keys(), (std::vector{1, 3}));
  EXPECT_EQ(user.control("?LIST").list->rows[2][0].icon, ui::Icon::tagged);

  user.press("?FLIPALL");
  // Flipping 45 rows with 2 marked leaves 43. Ids 46 to 50 are outside the filter and stay
  // unmarked.
  EXPECT_EQ(tags().size(), 43);
  EXPECT_EQ(user.control("?LIST").list->rows[2][0].icon, ui::Icon::untagged);
  user.press("?TAGALL");
  user.press("?UNTAGONE");
  // All 45 are marked, and then Id 3, still the selected row, is taken out.
  EXPECT_EQ(tags().size(), 44);
  EXPECT_FALSE(tags().contains(3));
  user.press("?UNTAGALL");
  EXPECT_TRUE(tags().empty());
}

TEST_F(Tags, KeptMarksAreFoundBeyondThePage) {
  tags().tag(40);
  open_browse();
  EXPECT_EQ(user.answer("No"), "¿Limpiar los registros marcados?");
  // Record 40 is not on the page first loaded, so the search has to go on through the rest of the
  // list.
  user.press("?NEXTTAG");
  EXPECT_EQ(user.selected("?LIST", "Id"), "40");
  user.press("?PREVTAG");
  EXPECT_EQ(user.answer(), "There are no more tagged records!");
  // A search that finds nothing leaves the selection where it was.
  EXPECT_EQ(user.selected("?LIST", "Id"), "40");
  user.close();

  open_browse();
  user.answer();
  EXPECT_TRUE(tags().empty());
}

}  // namespace
}  // namespace zelvor::testing
