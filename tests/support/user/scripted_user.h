#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "support/user/test_screen.h"

namespace zelvor::testing {

using Rows = std::vector<std::vector<std::string>>;
using Texts = std::vector<std::string>;

// Works the program's real windows as a clerk would, without a screen. Every action returns when all procedure
// threads are idle again.
//
// It works in the window that opened last. A control is known by its name ("?OK") or its caption ("Aceptar"); one
// on another tab is reached by choosing that tab. Whatever a clerk could not do throws and so fails the test: using
// a hidden or disabled control, or going on while a message waits for its answer.
class ScriptedUser {
 public:
  TestScreen screen;

  // Types over what the field holds, and leaves it with Tab.
  void type(std::string_view field, std::string_view text);
  // The same, staying in the field.
  void fill(std::string_view field, std::string_view text);
  // Into whatever has the focus, ending with Enter.
  void scan(std::string_view text);
  void key(ui::Key key);
  void focus(std::string_view control);
  void press(std::string_view button);
  void check(std::string_view box, bool checked = true);
  // Of radio buttons or a drop-down list.
  void choose(std::string_view control, std::string_view choice);
  void tab(std::string_view tab);
  // The close box.
  void close();

  // Rows count from 0 among those in view, which are 20 unless resized.
  void click(std::string_view list, int row, std::string_view heading = {});
  void double_click(std::string_view list, int row, std::string_view heading = {});
  // Pages down to the first row that has a cell with this text.
  void select_row(std::string_view list, std::string_view cell);
  // Selects that row and presses Enter, as in a pick list; the window's first list when none is named.
  void pick(std::string_view cell, std::string_view list = {});
  void edit_cell(std::string_view list, int row, std::string_view heading, std::string_view text);
  void click_heading(std::string_view list, std::string_view heading);
  // Right-clicks the selected row and chooses that item.
  void menu(std::string_view list, std::string_view item);
  void resize(std::string_view list, int rows);
  // Answers the file dialog; an empty path cancels it.
  void choose_file(std::string path);

  // Answers the open message with that button, or its default one, and returns its text with '|' between lines.
  std::string answer(std::string_view button = {});
  bool has_message() const;
  // The text of the message in front, lines joined by '|', without answering it.
  std::string message() const;

  bool has_window() const { return screen.front_window_id().has_value(); }
  // Goes on in the open window of another thread that has this title.
  void switch_to(std::string_view title);
  // For windows that work on a timer.
  void wait_until(const std::function<bool()>& condition) { screen.wait_until(condition); }

  ui::WindowState window() const;
  std::string title() const { return window().title; }
  ui::ControlState control(std::string_view name) const;
  // What a field shows, the chosen option, the current tab's caption, or the caption of anything else.
  std::string shown(std::string_view control) const;
  bool is_checked(std::string_view box) const { return control(box).value == 1; }
  bool is_visible(std::string_view control) const;
  bool is_enabled(std::string_view name) const { return is_visible(name) && !control(name).look.disabled; }
  std::string focused() const;
  // The rows in view, in the columns with those headings; in all columns when none is named.
  Rows rows(std::string_view list, const Texts& headings = {}) const;
  Texts column(std::string_view list, std::string_view heading) const;
  std::string selected(std::string_view list, std::string_view heading) const;

  // Sends any input to the window.
  void send(decltype(ui::Input::what) what);

 private:
  // The window, unless it is a message.
  ui::WindowState working_window() const;
  // Opens the tabs around a control that the user can use.
  ui::ControlState reach(std::string_view name);
  void click(std::string_view list, int row, std::string_view heading, ui::input::Click::How how);
};

}  // namespace zelvor::testing
