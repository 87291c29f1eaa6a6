#pragma once

#include <QColor>
#include <QRect>
#include <optional>

#include "desktop/list_columns.h"

class QPainter;

namespace zelvor::desktop {

// Draws the headings and the rows in view, from the top left corner of the first column.
struct ListPainter {
  static int headings_height(const ui::ListState& list);
  static int row_height(const ui::ListState& list);
  // What the heading and the cells in view need in order to show whole.
  static int fitting_width(const ui::ListState& list, int column);
  static int cell_width(const ui::Cell& cell);

  void paint(QPainter& painter) const;

  const ui::ListState& list;
  const ListColumns& columns;
  int width;
  bool focused;
  bool enabled;

 private:
  void paint_groups(QPainter& painter, int height) const;
  void paint_heading(QPainter& painter, int column, const QRect& place) const;
  void paint_row(QPainter& painter, int row, const QRect& place) const;
  // `marked`: the colour that the selected row asked for, which it is filled with.
  void paint_cell(QPainter& painter, const ui::Cell& cell, ui::Align align, const QRect& place, bool selected,
                  const std::optional<QColor>& marked) const;
};

}  // namespace zelvor::desktop
