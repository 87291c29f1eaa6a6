#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ui/control.h"
#include "ui/list_column.h"

namespace zelvor::ui {

class Window;
namespace input {
struct Click;
}

struct MenuAction {
  // "-" is a separator.
  std::string text;
  Handler run;
  bool enabled = true;
  bool checked = false;
};

// What every list does, wherever its rows come from: keys and clicks, the popup menu, the column format, dragging,
// and editing in place. It lives as long as the window that shows it.
class List {
 public:
  List(const List&) = delete;
  virtual ~List() = default;

  // The list's place in a layout.
  Control control(std::string name);
  const std::string& name() const { return control_->name(); }
  const std::vector<ColumnTraits>& columns() const { return columns_; }

  virtual bool has_selection() const = 0;
  // Moves the selection that many rows down, or up, as far as there are rows.
  virtual void move_by(int rows) = 0;
  void move_by_pages(int pages) { move_by(pages * page_size_); }
  virtual void go_to_first() = 0;
  virtual void go_to_last() = 0;
  // Brings the list up to date with what it shows. The window does this after every event.
  virtual void refresh() = 0;

  // Adds a button of the window to the popup menu, under its own caption; that key presses it from the list.
  void add_to_menu(std::string button, Key key = {});
  // Adds whatever the function answers when the menu opens, after a separator.
  void add_to_menu(std::function<std::vector<MenuAction>()> actions) { menu_sections_.push_back(std::move(actions)); }

  const std::vector<ColumnFormat>& format() const { return format_; }
  // One that does not name each of this list's columns once counts as none.
  void set_format(std::vector<ColumnFormat> format);

  void drag_as(std::string kind, std::function<std::string()> text);
  void accept_drop(std::string kind, std::function<void(const std::string& text)> drop);

  bool is_editable() const { return next_editable(-1, 1).has_value(); }
  bool is_editing() const { return editing_.has_value(); }
  // Opens the editor on the selected row: on that column, or on the first that has one.
  void edit(std::optional<int> column = std::nullopt);

  // Nothing can be edited in place.
  bool read_only = false;
  int row_height = 10;
  // Another row is the selected one, or none is.
  Handler on_new_selection;
  // Enter, or a double click on a cell that cannot be edited.
  Handler on_chosen;
  std::function<void(int column)> on_clicked;
  // A cell was changed and its column agreed.
  Handler on_edited;

 protected:
  List() = default;

  template <class Column>
  void describe_columns(const std::vector<Column>& columns) {
    columns_.assign(columns.begin(), columns.end());
  }

  Window& window() const { return *window_; }
  int page_size() const { return page_size_; }
  // Enter goes from cell to cell as Tab does, for a row that is being filled in.
  void edit_whole_row();

  // The rows in view, the selection and the scroll bar.
  virtual void fill(ListState& state) = 0;
  virtual void select_in_view(int row) = 0;
  virtual void scroll_by(int rows) = 0;
  virtual void scroll_to(int first) = 0;
  // False when the list cannot be sorted so. No column restores its own order, where it has one.
  virtual bool sort(std::optional<int> column, bool descending) = 0;
  virtual void take_character(char32_t) {}
  virtual CellAccess selected_cell(int column) = 0;
  // The editor has left the row.
  virtual void editing_ended() {}

  void forget_sorting() { sorted_column_.reset(); }

 private:
  friend class Window;

  void attach(Window& window, Control& control);
  ListState state();
  void resize(int rows);

  bool take_key(Key key);
  void take_click(const input::Click& click);
  void take_heading(int column);
  void take_drop(const std::string& text) { on_drop_ ? on_drop_(text) : void(); }
  bool choose_row();
  void show_menu();

  std::string editor_text();
  bool take_editing_key(Key key);
  void press_cell_button();
  bool store_cell();
  void step_editor(int step);
  bool finish_editing();
  void stop_editing();
  std::optional<int> next_editable(int from, int step) const;

  Window* window_ = nullptr;
  Control* control_ = nullptr;
  std::vector<ColumnTraits> columns_;
  std::vector<ColumnFormat> format_;
  int page_size_ = 20;
  std::optional<int> sorted_column_;
  bool sorted_descending_ = false;
  std::vector<std::pair<std::string, Key>> menu_buttons_;
  std::vector<std::function<std::vector<MenuAction>()>> menu_sections_;
  std::string drag_kind_;
  std::function<std::string()> drag_text_;
  std::string drop_kind_;
  std::function<void(const std::string&)> on_drop_;
  std::optional<int> editing_;
  bool editing_whole_row_ = false;
};

}  // namespace zelvor::ui
