#pragma once

#include <QRect>
#include <vector>

#include "desktop/extent.h"
#include "ui/state.h"

namespace zelvor::desktop {

class ControlView;

// Works out where the controls of a window and their prompts go.
//
// Every box is a grid: a column has one column, a row has one line, a form has as many columns as it says. The prompts
// of a grid's column share a width. A row hands the prompt of its first child to the grid that holds the row.
class Arrangement {
 public:
  struct Place {
    QRect control;
    QRect prompt;
  };

  // By control id. The state and the views must outlive it.
  Arrangement(const ui::WindowState& window, const std::vector<ControlView*>& views);

  Extent across() const;
  Extent down(int width) const;
  // By control id. The tabs that are not current are placed too.
  std::vector<Place> place_in(const QRect& room) const;

  // Not hidden, nor a box whose controls all are.
  bool has_something_to_show(int id) const { return nodes_[id].shown; }
  const std::vector<int>& children(int id) const { return nodes_[id].children; }
  // Whether its label stands apart from it.
  static bool has_prompt(const ui::ControlState& control);

 private:
  static constexpr int none = -1;

  struct Column {
    int prompt = 0;
    int amounts = 0;
    Extent width;
  };
  struct Node {
    std::vector<int> children;
    bool shown = false;
    // The control whose prompt stands to the left of this one.
    int prompted = none;
    // The children that take part, line by line; `none` is an empty cell.
    std::vector<std::vector<int>> lines;
    std::vector<Column> columns;
    int gap = 0;
    Extent width;
  };

  const ui::ControlState& control(int id) const { return window_.controls[id]; }
  ui::Kind kind(int id) const { return control(id).kind; }
  bool is_laid_out(int id) const { return nodes_[id].shown && !control(id).look.placement; }
  bool holds_only_buttons(int id) const;
  bool has_prompt_above(int id) const;
  bool lines_up_with_fields(int id) const;
  bool fills_width(int id) const;
  int line_gap(int id) const;
  int prompt_width(int id) const;
  int prompt_room(int box, int child) const;
  int indent(int box, const Column& column, int child) const;
  int width_in_cell(int child, int room) const;

  void measure(int id);
  void fill_grid(int id);
  void measure_columns(int id);
  void share_out_row(int id);
  std::vector<int> column_widths(int id, int width) const;
  std::vector<Extent> line_heights(int id, const std::vector<int>& widths) const;
  Extent height(int id, int width) const;

  void place(int id, const QRect& room, std::vector<Place>& places) const;
  void place_grid(int id, const QRect& room, std::vector<Place>& places) const;
  void place_cell(int box, const Column& column, int child, const QRect& cell, std::vector<Place>& places) const;

  const ui::WindowState& window_;
  const std::vector<ControlView*>& views_;
  std::vector<Node> nodes_;
};

}  // namespace zelvor::desktop
