#pragma once

#include <optional>
#include <vector>

#include "desktop/control_view.h"
#include "desktop/list_columns.h"

class QScrollBar;
class QToolButton;

namespace zelvor::desktop {

class LineEditor;

// The page of rows that a list has in view. Scrolling up and down asks the window for another page.
class ListView : public ViewOf<QWidget> {
 public:
  explicit ListView(const Site& site);

  Extent across() const override;
  Extent down(int width) const override;
  bool take_key(const Keystroke& stroke) override;
  QPoint menu_point() const override;
  QWidget& focus_widget() override;

  // In the widget; row -1 is the heading. Null for a column that is not shown.
  QRect cell_place(int row, int column) const;

 private:
  // What the left button went down on, until it comes up.
  struct Grip {
    enum class On { edge, heading, row };
    On on;
    int column;
    QPoint from;
    bool dragged = false;
  };

  const ui::ListState& list() const { return *state().list; }
  void refresh() override;
  void arrange();
  void place_editor();
  void reveal(int column);
  void rearrange(std::vector<ui::ColumnFormat> format);
  void scroll_as_bar_asks(int action);
  void drag_selected_row();

  int content_x(const QPoint& point) const;
  bool in_headings(const QPoint& point) const;
  // -1 where there is none.
  int row_at(const QPoint& point) const;
  int column_at(const QPoint& point) const;

  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

  QScrollBar* vertical_;
  QScrollBar* horizontal_;
  LineEditor* editor_;
  QToolButton* editor_button_;

  // Ahead of the window's while the user drags a column.
  std::vector<ui::ColumnFormat> format_;
  std::vector<ui::ColumnFormat> window_format_;
  std::optional<ui::CellEditor> open_editor_;
  ListColumns columns_;
  // Headings and rows: all but the frame and the scroll bars.
  QRect area_;
  int page_rows_ = 0;
  int wheel_remainder_ = 0;
  std::optional<Grip> grip_;
};

}  // namespace zelvor::desktop
