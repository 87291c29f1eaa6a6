/*
 * Checks how the rows a save writes are judged against a list of what it should write and against
 * the counts of a floor. The tests start from counts that agree with the list, alter some of them
 * and compare the fault and the report that check_writes returns; an empty fault means that the
 * save passes. The last test covers the arithmetic that turns two readings into counts.
 */
#include "bench/rows.h"

#include <gtest/gtest.h>

namespace zelvor::bench {
namespace {

// An invoice of two lines on account, and the kept sums that a trigger writes for its instalment.
const RowList invoice{{"TRANSACCIONES", 1, 0, "the transaction"},
                      {"CBTES", 1, 0, "the header"},
                      {"CBTES_ITEMS", 2, 0, "the lines"},
                      {"CLIENTES_CTACTE", 1, 0, "the instalment"},
                      {"CBTES_TIPOS", 0, 1, "the counter"}};

// Counts stand in the order inserted, updated, deleted. CTACTE_SUMAS is not on the invoice's list,
// so its two rows pass only because the floor has them too.
Writes as_listed() {
  return {{"TRANSACCIONES", {1, 0, 0}},   {"CBTES", {1, 0, 0}},       {"CBTES_ITEMS", {2, 0, 0}},
          {"CLIENTES_CTACTE", {1, 0, 0}}, {"CBTES_TIPOS", {0, 1, 0}}, {"CTACTE_SUMAS", {2, 0, 0}}};
}

TEST(WritesCheck, ASaveFailsByWhatItWritesBeyondItsList) {
  struct Case {
    std::string name;
    Writes save;
    Writes floor;
    std::string fault;
  };
  // Takes the counts by value, so each case alters its own copy. All three counts of the table are
  // replaced, and a table not yet there is added.
  const auto changed = [](Writes writes, const std::string& table, TableWrites counts) {
    writes[table] = counts;
    return writes;
  };
  // Too few rows are no fault in the save but are one in the floor: with CBTES_TIPOS at zero, it
  // lacks the listed update.
  const std::vector<Case> cases{
      {"what the list asks", as_listed(), as_listed(), ""},
      {"the header written again", changed(as_listed(), "CBTES", {1, 1, 0}), as_listed(),
       "CBTES 1 updated beyond the list"},
      {"a line more", changed(as_listed(), "CBTES_ITEMS", {3, 0, 0}), as_listed(),
       "CBTES_ITEMS 1 inserted beyond the list"},
      {"an instalment written and deleted", changed(as_listed(), "CLIENTES_CTACTE", {2, 0, 1}), as_listed(),
       "CLIENTES_CTACTE 1 inserted beyond the list; CLIENTES_CTACTE 1 deleted beyond the list"},
      {"a table that the list does not name", changed(as_listed(), "CBTES_VEND", {1, 0, 0}), as_listed(),
       "CBTES_VEND 1 inserted beyond the list"},
      {"more kept sums than the floor's rows make", changed(as_listed(), "CTACTE_SUMAS", {2, 2, 0}), as_listed(),
       "CTACTE_SUMAS 2 updated beyond the list"},
      {"fewer rows than the list", changed(as_listed(), "CBTES_ITEMS", {1, 0, 0}), as_listed(), ""},
      {"a floor short of the list", as_listed(), changed(as_listed(), "CBTES_TIPOS", {}),
       "the floor wrote 0 inserted, 0 updated of CBTES_TIPOS, short of the list"},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    const WritesCheck check = check_writes(invoice, each.save, each.floor, 40, 30);
    EXPECT_EQ(check.fault, each.fault);
  }
}

TEST(WritesCheck, TheKeptSumsAreHeldTogether) {
  const std::vector<std::string> kept{"CTACTE_SUMAS", "CTACTE_SUMAS_APLICA"};
  Writes floor = as_listed();
  floor["CTACTE_SUMAS_APLICA"] = {3, 0, 0};
  Writes save = as_listed();
  // The save's 4 + 1 rows equal the floor's 2 + 3, though neither table matches by itself.
  save["CTACTE_SUMAS"] = {4, 0, 0};
  save["CTACTE_SUMAS_APLICA"] = {1, 0, 0};
  // Five rows of sums each, in other tables.
  EXPECT_EQ(check_writes(invoice, save, floor, 40, 30, kept).fault, "");
  // Updated rows weigh the same as inserted ones: 4 + 1 + 2 = 7 against 5 leaves 2 beyond.
  save["CTACTE_SUMAS_APLICA"].updated = 2;
  const WritesCheck check = check_writes(invoice, save, floor, 40, 30, kept);
  EXPECT_EQ(check.fault, "the kept sums 2 rows beyond the floor's");
  EXPECT_NE(check.report.find("  the kept sums together: the save 7 rows, the floor 5\n"), std::string::npos)
      << check.report;
  // Held alone, a table of them fails by what it wrote beyond the floor's.
  EXPECT_EQ(check_writes(invoice, save, floor, 40, 30).fault,
            "CTACTE_SUMAS 2 inserted beyond the list; CTACTE_SUMAS_APLICA 2 updated beyond the list");
}

TEST(WritesCheck, TheReportSetsEachTableOfTheSaveAgainstTheList) {
  Writes save = as_listed();
  save["CBTES"].updated = 2;
  const WritesCheck check = check_writes(invoice, save, as_listed(), 41, 29);
  EXPECT_NE(check.report.find("  CBTES: the save 1 inserted, 2 updated; the list 1 inserted, 0 updated (the header);"
                              " the floor 1 inserted, 0 updated\n"),
            std::string::npos)
      << check.report;
  EXPECT_NE(check.report.find("  CTACTE_SUMAS: the save 2 inserted, 0 updated; the list 0 inserted, 0 updated"
                              " (not on it); the floor 2 inserted, 0 updated\n"),
            std::string::npos)
      << check.report;
  EXPECT_NE(check.report.find("  pages written: the save 41, the floor 29\n"), std::string::npos) << check.report;
}

TEST(WritesCheck, CountsAreWhatWasWrittenBetweenTwoReadings) {
  const Writes before{{"CBTES", {10, 4, 0}}, {"CBTES_ITEMS", {100, 0, 0}}};
  const Writes after{{"CBTES", {11, 5, 0}}, {"CBTES_ITEMS", {100, 0, 0}}, {"TRANSACCIONES", {1, 0, 0}}};
  // CBTES goes from 10 to 11 inserted and from 4 to 5 updated. CBTES_ITEMS did not change and
  // drops out, while TRANSACCIONES, absent before, counts from zero.
  EXPECT_EQ(after - before, (Writes{{"CBTES", {1, 1, 0}}, {"TRANSACCIONES", {1, 0, 0}}}));
  // The larger figure is taken count by count, not table by table: 1 inserted on one side and 2
  // updated on the other give {1, 2, 0}.
  EXPECT_EQ(most_of({{"CBTES", {1, 0, 0}}}, {{"CBTES", {0, 2, 0}}, {"CAJAS_MOV", {1, 0, 0}}}),
            (Writes{{"CBTES", {1, 2, 0}}, {"CAJAS_MOV", {1, 0, 0}}}));
}

}  // namespace
}  // namespace zelvor::bench
