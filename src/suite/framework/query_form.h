#pragma once

#include <string>
#include <vector>

#include "db/condition.h"
#include "ui/session.h"
#include "ui/window.h"

namespace zelvor::suite {

// A column that a query by example can ask about.
struct QueryField {
  std::string heading;
  db::Field field;
};

// A list's query by example: for any of its columns, a comparison with a value that the user types. It remembers what
// was typed, so the next time the form opens with it.
class QueryByExample {
 public:
  explicit QueryByExample(std::vector<QueryField> fields);

  // Opens the form. Answers true when the user accepted it or cleared it, and so changed the condition.
  bool ask(ui::Session& screen);
  // Every row passes when nothing is asked.
  const Condition& condition() const { return condition_; }

 private:
  struct Line {
    QueryField field;
    int comparison = 0;
    std::string typed;
  };

  // Throws Error, and selects the field, when a value is not of its column's kind.
  static Condition condition_of(ui::Window& window, const Line& line);

  std::vector<Line> lines_;
  Condition condition_;
};

}  // namespace zelvor::suite
