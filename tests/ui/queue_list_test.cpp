/*
 * Drives a QueueList through ScriptedUser and checks both the rows on screen and the vector behind
 * them. The fixture's list works directly on lines, so tests may grow, shrink or edit them and the
 * list follows. Expected texts rest on the three starting rows B, A and C, where A has no date.
 */
#include "ui/queue_list.h"

#include "window_fixture.h"

namespace zelvor::ui {
namespace {

using ::testing::ElementsAre;

struct Line {
  Text<10> code;
  Quantity quantity;
  Date expiry;
};

class QueueListTest : public WindowFixture {
 protected:
  using Lines = QueueList<Line>;

  std::vector<Line> lines{{"B", 1, {2026, 5, 1}}, {"A", 2, {}}, {"C", 3, {2026, 5, 1}}};
  Lines list{
      lines,
      {Lines::Column{"Código", &Line::code}.editable(),
       Lines::Column{"Cantidad", &Line::quantity, "n-9.2"}.editable([](Line& line) { return line.quantity < 100; }),
       {"Vence", &Line::expiry, "d6"},
       {"Inversa", [](const Line& line) { return 1 / line.quantity; }, "n6.2"}}};
};

TEST_F(QueueListTest, SendsOnlyThePageAroundTheSelection) {
  lines.resize(100'000, {"X", 1, {}});
  lines.back().code = "FIN";
  open(Column{list.control("?LIST")});
  user.resize("?LIST", 2);

  user.key(keys::page_down);
  EXPECT_THAT(user.column("?LIST", "Código"), ElementsAre("A", "C"));
  user.key(keys::end);
  EXPECT_THAT(user.column("?LIST", "Código"), ElementsAre("X", "FIN"));
  EXPECT_EQ(user.selected("?LIST", "Código"), "FIN");
}

TEST_F(QueueListTest, EnterOnAListThatChoosesRowsNeverPressesTheDefaultButton) {
  list.on_chosen = [this] {
    log.push_back(std::string(list.selected()->code.str()));
    lines.erase(lines.begin() + list.index());
  };
  open(Column{list.control("?LIST"), Button{"?OK", "Aceptar", logs("saved")}.is_default()});
  user.focus("?LIST");
  // Three presses take the three rows; the fourth meets an empty list and still must not reach the
  // default button.
  for (int pressed = 0; pressed < 4; ++pressed) user.key(keys::enter);
  EXPECT_THAT(log, ElementsAre("B", "A", "C"));
  EXPECT_TRUE(user.has_window());
  user.press("?OK");
  EXPECT_THAT(log, ElementsAre("B", "A", "C", "saved"));
}

TEST_F(QueueListTest, ARefusedCellKeepsItsValueAndStaysOpen) {
  list.on_edited = logs("edited");
  open(Column{list.control("?LIST")});

  // 500 breaks the column's condition quantity < 100, so the line keeps 2 while the editor still
  // shows 500.
  user.edit_cell("?LIST", 1, "Cantidad", "500");
  EXPECT_EQ(lines[1].quantity, 2);
  EXPECT_EQ(user.shown("?LIST"), "500");
  user.key(keys::escape);
  EXPECT_FALSE(user.control("?LIST").list->editor);

  user.edit_cell("?LIST", 0, "Código", "\u202EB");
  EXPECT_THAT(user.answer(), ::testing::HasSubstr("U+202E"));
  EXPECT_EQ(lines[0].code, "B");
  user.key(keys::escape);

  // 0 is accepted, but 1 / 0 fails in Inversa and shows as ###. This is the only edit that was
  // taken, hence one "edited" in the log.
  user.edit_cell("?LIST", 1, "Cantidad", "0");
  EXPECT_EQ(user.rows("?LIST")[1], (testing::Texts{"A", "0,00", "", "###"}));
  EXPECT_THAT(log, ElementsAre("edited"));
}

TEST_F(QueueListTest, SortingIsStableWithEmptyDatesFirst) {
  list.sortable = true;
  open(Column{list.control("?LIST")});
  user.click_heading("?LIST", "Vence");
  EXPECT_THAT(user.column("?LIST", "Código"), ElementsAre("A", "B", "C"));
  user.click_heading("?LIST", "Vence");
  // B and C share a date and keep their order in both directions, so descending is not the
  // ascending result reversed.
  EXPECT_THAT(user.column("?LIST", "Código"), ElementsAre("B", "C", "A"));
}

TEST_F(QueueListTest, WhatWasTypedIntoACellStaysInItsOwnRowWhateverKeyFollows) {
  open(Column{list.control("?LIST")});
  for (const auto& [key, typed] : {std::pair{keys::f(2), "X"}, std::pair{keys::ctrl(keys::end), "Y"}}) {
    user.double_click("?LIST", 0, "Código");
    user.send(input::Edit{user.control("?LIST").id, typed});
    // No Enter is sent: the next key alone has to store the text, in row 0 even when Ctrl+End
    // follows.
    user.key(key);
    user.key(keys::tab);
    EXPECT_THAT(user.column("?LIST", "Código"), ElementsAre(typed, "A", "C"));
  }
}

TEST_F(QueueListTest, ScrollingLeavesTheFocusInTheField) {
  Text<10> scanned;
  open(Column{Entry{"?CODE", "", scanned}, list.control("?LIST")});
  user.resize("?LIST", 2);
  user.send(input::ScrollBy{user.control("?LIST").id, 1});
  EXPECT_THAT(user.column("?LIST", "Código"), ElementsAre("A", "C"));
  EXPECT_EQ(user.focused(), "?CODE");
  // scanned is local and the window refers to it, so the window must close before the test body
  // ends.
  user.close();
}

TEST_F(QueueListTest, AStyleThatFailsSpoilsOnlyItsCell) {
  Lines styled{lines, {Lines::Column{"Código", &Line::code}.styled([](Cell& cell, Line& line) {
                 // Only A fails, with 2 - 2 as divisor; B gives -1 and no icon, C gives 1 and the
                 // icon.
                 if (1 / (line.quantity - 2) > 0) cell.icon = Icon::accept;
               })}};
  open(Column{styled.control("?LIST")});
  EXPECT_THAT(user.column("?LIST", "Código"), ElementsAre("B", "###", "C"));
  user.close();
}

}  // namespace
}  // namespace zelvor::ui
