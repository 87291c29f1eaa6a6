#pragma once

#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "suite/framework/record_form.h"
#include "ui/queue_list.h"

namespace zelvor::suite {

// The lines of a header, edited in place. Insert adds one and Delete removes one; nothing is written until the form
// saves its vector.
template <class Line>
class Grid : public ui::QueueList<Line> {
 public:
  using Column = ui::ListColumn<Line>;

  Grid(Context& context, std::vector<Line>& lines, std::vector<Column> columns)
      : ui::QueueList<Line>(lines, std::move(columns)), context_(context) {}

  // Each button also goes into the popup menu and answers its key in the list.
  Button insert_button(std::string name, std::string label = "&Agregar") {
    return button(std::move(name), std::move(label), Icon::add, keys::insert, [this] { insert(); });
  }
  Button change_button(std::string name, std::string label = "&Cambiar") {
    return for_selection(button(std::move(name), std::move(label), Icon::change, {}, [this] { this->edit(); }));
  }
  Button delete_button(std::string name, std::string label = "&Borrar") {
    return for_selection(button(std::move(name), std::move(label), Icon::remove, keys::del, [this] { remove(); }));
  }

  // Adds a line and opens its first cell.
  void insert() {
    Line line{};
    if (prime_fields) prime_fields(line);
    this->rows().push_back(std::move(line));
    this->select(this->size() - 1);
    is_new_ = true;
    this->edit_whole_row();
  }

  void remove() {
    if (!this->has_selection() || !confirm_deletion(context_, delete_question)) return;
    if (before_deleting) before_deleting(*this->selected());
    erase_selected();
  }

  std::function<void(Line&)> prime_fields;
  // A new line that is left so is dropped.
  std::function<bool(const Line&)> is_empty_row;
  std::function<void(const Line&)> before_deleting;
  std::string delete_question;

 private:
  Button button(std::string name, std::string label, Icon icon, ui::Key key, ui::Handler action) {
    this->add_to_menu(name, key);
    Button made{std::move(name), std::move(label), std::move(action)};
    made.icon(icon).enabled_when([this] { return !this->read_only; });
    return made;
  }

  Button for_selection(Button button) {
    button.enabled_when([this] { return this->has_selection(); });
    return button;
  }

  void editing_ended() override {
    if (std::exchange(is_new_, false) && this->has_selection() && is_empty_row && is_empty_row(*this->selected())) {
      erase_selected();
    }
  }

  // Losing a line changes the totals as editing one does.
  void erase_selected() {
    this->rows().erase(this->rows().begin() + this->index());
    if (this->on_edited) this->on_edited();
  }

  Context& context_;
  bool is_new_ = false;
};

// A column of codes of table R, with its pick list. A code that names a row takes that row, an empty one a blank row,
// and any other opens the pick list on it, as the column's button does; a cancelled pick leaves the line as it was.
template <db::Record R, class Line, class Key>
ui::ListColumn<Line> looked_up(ui::ListColumn<Line> column, Context& context, Key R::*key,
                               std::type_identity_t<std::function<Key(const Line&)>> code, bool (*pick)(Context&, R&),
                               std::type_identity_t<std::function<void(Line&, const R&)>> take) {
  const auto pick_for = [&context, key, code, pick, take](Line& line) {
    R chosen{};
    chosen.*key = code(line);
    if (!pick(context, chosen)) return false;
    take(line, chosen);
    return true;
  };
  column
      .editable([&context, code, take, pick_for](Line& line) {
        const Key typed = code(line);
        const std::optional<R> found = context.sql.find<R>(typed);
        if (!found && !typed.empty()) return pick_for(line);
        take(line, found.value_or(R{}));
        return true;
      })
      .with_button(pick_for);
  return column;
}

}  // namespace zelvor::suite
