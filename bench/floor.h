#pragma once

#include <optional>
#include <string>
#include <vector>

#include "company.h"
#include "engine_counts.h"
#include "rows.h"
#include "runtime/value.h"

namespace zelvor::bench {

int newest_voucher(db::Sql& sql);

// What the engine wrote for a piece of work on the company, and its pages; and the processor's time of the process
// meanwhile, in ms, the embedded engine's work for it included.
struct Written {
  Writes rows;
  std::int64_t pages = 0;
  double processor = 0;
};
Written written_by(EngineWatch& watch, const std::function<void()>& work);

// Writes the rows on a save's list, and only those, as the newest voucher has them, under the next id and number (and
// its payment values under theirs): its own rows of each table on the list, its links to its origins, and their
// lines and headers written back as they stand, the type's counter and the closing of the window's audit.
class Floor {
 public:
  // With `collects`, the account instalments that the voucher's links reach are written, as the voucher left them,
  // after they were put back as they stood before it (outside the time), so that their triggers write the kept sums
  // of the change that the save made.
  Floor(const Company& company, RowList list, bool collects = false);
  // The same rows, read from the company, written into `into`: a copy of it as it was made, beside it, so that the
  // floor writes into a company that no save writes into, as the save writes into one that no floor does; where its
  // triggers keep no sums, the floor is the rows on the list alone. For vouchers of their own: `into` holds none of the
  // origins that a copy links to, nor the instalments that it collects.
  Floor(const Company& company, RowList list, const Company& into);

  // Answers the time of the writes, in one transaction of their own. With `vouchers`, those of the newest so many, as
  // a contract plan writes its notes, and also the plan's batch and its contract. The list is the rows of them all.
  double write_copy(int vouchers = 1);

  const RowList& list() const { return list_; }
  // What the engine wrote for the last copy, the rows of its triggers included, and the pages.
  const Written& written() const { return written_; }

 private:
  Floor(const Company& company, RowList list, bool collects, const Company* into);

  struct Write {
    std::string table;
    bool updates = false;
    std::string statement;
    Values values;
  };
  using Unit = std::vector<Write>;

  std::vector<Unit> copy_of_newest(int vouchers);
  void add_origins(int id_trans, Unit& writes);
  void add_collected(int id_trans, Unit& writes);
  void add_plan(std::vector<Unit>& units);
  void add_closing(Unit& writes);
  // Where the copies are written.
  db::Sql& into() { return into_ ? *into_ : sql_; }
  // Keeps of each table the rows that the list asks for, and throws Error when the save left fewer.
  void keep_listed(std::vector<Unit>& units) const;
  bool lists(const std::string& table) const;

  db::Sql sql_;
  std::optional<db::Sql> into_;
  EngineWatch watch_;
  RowList list_;
  std::vector<std::string> tables_;
  bool collects_;
  bool prepared_ = false;
  int plans_ = 0;
  Written written_;
};

// The saves of a figure and their floors, each set against the save's list: a save fails the figure by any row that it
// writes beyond it.
class WritesTally {
 public:
  explicit WritesTally(RowList list) : list_(std::move(list)) {}
  void saved(const Written& written);
  void floored(const Written& written);
  // The floor of the list's rows alone, the kept sums left out.
  void floored_without_sums(const Written& written);
  // The figure's ratio with what the saves wrote, the most of each count in any of them, and their median pages; and
  // the pages over those of the floor of the list's rows alone, where it was taken.
  Ratio told(Ratio ratio) const;

 private:
  RowList list_;
  Writes saves_;
  Writes floors_;
  std::vector<double> save_pages_;
  std::vector<double> floor_pages_;
  Writes without_sums_;
  std::vector<double> without_sums_pages_;
  std::vector<double> save_processor_;
  std::vector<double> floor_processor_;
  std::vector<double> without_sums_processor_;
};

// The save's trial in turns with the floor's copies of so many vouchers, with what each save wrote, as `written`
// answers after it, set against the floor's list. With `without_sums`, the floor of the list's rows alone is taken in
// the same turns, and the figure is the save over it: the kept sums that the triggers write for the save's rows are
// the program's own, which the list does not ask for. The ratio over the floor with them is told beside it, and, with
// `saved_without_sums` (the same save in a company whose triggers keep no sums, taken in the same turns), the ratio
// of that save over the floor of the list's rows alone: what the save's own work comes to, its sums left out.
Ratio against_floor(int repetitions, const Trial& save, const std::function<Written()>& written, Floor& floor,
                    int vouchers = 1, Floor* without_sums = nullptr, const Trial* saved_without_sums = nullptr);

}  // namespace zelvor::bench
