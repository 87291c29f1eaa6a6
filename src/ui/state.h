#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ui/keys.h"

// A window as plain data: all that a screen needs to draw it, and all that a test can see of it.
namespace zelvor::ui {

enum class Kind {
  column,     // children one under another
  row,        // children side by side
  form,       // children in `columns` columns, their labels aligned; a row child takes its first child's label
  buttons,    // a row pushed to the right
  group,      // a column in a titled frame
  sheet,      // shows one of its tabs
  tab,        // a column
  stretch,    // empty room
  label,      // text of any length, wrapped; '\n' breaks a line
  output,     // a value that is only shown
  entry,      // one line of input
  memo,       // several lines of input
  check,      // check box
  options,    // radio buttons
  drop_down,  // the same choice in a drop-down list
  button,
  list,
  progress,  // 0 to 100
  picture,   // its icon, large, or the image file named by its text
};

enum class Icon {
  none,
  information,
  question,
  warning,
  stop,
  finished,
  accept,
  cancel,
  close,
  add,
  change,
  remove,
  view,
  search,
  filter,
  refresh,
  print,
  document,
  spreadsheet,
  copy,
  calendar,
  calculate,
  cash,
  card,
  run,
  pause,
  previous,
  next,
  tagged,
  untagged,
};

enum class Align { natural, left, right, center, decimal };

struct Colour {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;

  bool operator==(const Colour&) const = default;
};

// In pixels, from the window's top left corner.
struct Rect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  bool operator==(const Rect&) const = default;
};

struct Look {
  // The caption of a button, check box, group or tab, the text of a label, the prompt of anything else. '&' marks
  // the letter that Alt chooses it by.
  std::string label;
  std::string tip;
  Icon icon = Icon::none;
  Align align = Align::natural;
  // Room wanted, in characters and in lines; 0 leaves it to the screen.
  int width = 0;
  int lines = 0;
  // Of a form; radio buttons stand in that many columns.
  int columns = 1;
  // Share of the spare room. Lists, memos and whatever holds them take it by themselves.
  int stretch = 0;
  std::vector<std::string> choices;
  bool hidden = false;
  bool disabled = false;
  bool required = false;
  bool read_only = false;
  bool masked = false;
  // Bold and larger: a total, a heading.
  bool emphasized = false;
  bool is_default = false;
  std::optional<Colour> colour;
  std::optional<Colour> background;
  // Takes the control out of the layout and puts it there.
  std::optional<Rect> placement;

  bool operator==(const Look&) const = default;
};

struct ColumnLook {
  std::string heading;
  // Neighbours of one group share a heading above their own.
  std::string group;
  // In characters.
  int width = 10;
  Align align = Align::left;

  bool operator==(const ColumnLook&) const = default;
};

// How the user arranged a column. A list's formats stand in the order shown.
struct ColumnFormat {
  int column = 0;
  // In pixels; 0 is the column's own width.
  int width = 0;
  bool hidden = false;

  bool operator==(const ColumnFormat&) const = default;
};

struct Cell {
  std::string text;
  Icon icon = Icon::none;
  std::optional<Colour> colour;
  std::optional<Colour> background;
  std::optional<Colour> selected_background;

  bool operator==(const Cell&) const = default;
};

// The entry open over a cell of the selected row. Its text is the list control's own.
struct CellEditor {
  int column = 0;
  bool has_button = false;

  bool operator==(const CellEditor&) const = default;
};

// A list sends only the rows in view, so its length costs nothing.
struct ListState {
  std::vector<ColumnLook> columns;
  // Empty: every column, as declared.
  std::vector<ColumnFormat> format;
  std::vector<std::vector<Cell>> rows;
  // Among `rows`; -1 for none.
  int selected = -1;
  // For the scroll bar: rows before the first one in view, and in all. A browse only estimates them.
  int first = 0;
  int total = 0;
  // In the suite's window units, where 10 is the ordinary height.
  int row_height = 10;
  int sorted_column = -1;
  bool sorted_descending = false;
  std::optional<CellEditor> editor;
  // Dragging the selected row carries `drag_text` to any list whose `drop_kind` is this list's `drag_kind`.
  std::string drag_kind;
  std::string drag_text;
  std::string drop_kind;

  bool operator==(const ListState&) const = default;
};

struct ControlState {
  // The control's place in WindowState::controls, where a parent stands before its children. The root is 0.
  int id = 0;
  int parent = -1;
  Kind kind = Kind::column;
  std::string name;
  // `hidden` and `disabled` are this control's own; only hiding reaches its children.
  Look look;
  // What an output, entry, memo or cell editor shows. While the user types, the screen is ahead of it: the screen
  // replaces what it shows only when `revision` changes.
  std::string text;
  int revision = 0;
  // Check box: 0 or 1. Options, drop-down: the choice, or -1. Sheet: the current tab among its children. Progress.
  int value = 0;
  std::optional<ListState> list;

  bool operator==(const ControlState&) const = default;
};

// How the control that has the focus is marked. Buttons and tabs are not; lists only get the box.
struct FocusStyle {
  Colour background;
  Colour required_background;
  Colour box;

  bool operator==(const FocusStyle&) const = default;
};

// A yellow note laid over a control.
struct Hint {
  int control = 0;
  std::string text;

  bool operator==(const Hint&) const = default;
};

// The controls of a window and their nesting never change; everything else may.
struct WindowState {
  // Unique in the process.
  int id = 0;
  std::string title;
  std::string status;
  // A message box, whose text is the label "?TEXT".
  bool is_message = false;
  std::vector<ControlState> controls;
  // -1 for none. The window decides where the focus goes; the screen follows.
  int focus = -1;
  // Keys that the window wants even where a text field could use them.
  std::vector<Key> alert_keys;
  std::optional<FocusStyle> focus_style;
  std::optional<Hint> hint;

  bool operator==(const WindowState&) const = default;
};

}  // namespace zelvor::ui
