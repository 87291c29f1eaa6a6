/*
 * Paints the headings, group captions and rows of a list, and holds the measurements that its
 * painting shares with the view. The band of headings comes first and rows of equal height are
 * stacked below it, with each cell's x and width taken from ListColumns. The static functions
 * measure with fonts of their own and need no painter, so the view can call them for layout and
 * hit tests. A ListPainter refers to its list and columns without owning them, so both must
 * outlive it.
 */
#include "desktop/list_painter.h"

#include <QPainter>
#include <algorithm>

#include "desktop/conversions.h"
#include "desktop/icons.h"
#include "desktop/theme.h"

namespace zelvor::desktop {
namespace {

constexpr int padding = ListColumns::padding;

int line_height() { return QFontMetrics(QFont()).height(); }

// One column with a group is enough to add the strip for all.
int groups_height(const ui::ListState& list) {
  const bool any =
      std::ranges::any_of(list.columns, [](const ui::ColumnLook& column) { return !column.group.empty(); });
  return any ? line_height() + 5 : 0;
}

void paint_right_edge(QPainter& painter, const QRect& place, const QColor& colour) {
  painter.fillRect(QRect(place.right(), place.y(), 1, place.height()), colour);
}

void paint_bottom_edge(QPainter& painter, const QRect& place, const QColor& colour) {
  painter.fillRect(QRect(place.x(), place.bottom(), place.width(), 1), colour);
}

void paint_text(QPainter& painter, const QRect& place, Qt::Alignment align, const QString& text) {
  // A text up to one pixel too wide is still drawn whole; a longer one ends in dots.
  painter.drawText(place, align | Qt::AlignVCenter,
                   painter.fontMetrics().elidedText(text, Qt::ElideRight, place.width() + 1));
}

void paint_sort_mark(QPainter& painter, QPointF centre, bool descending) {
  // As y grows downwards, a positive tip makes the triangle point down.
  const qreal tip = descending ? 2.5 : -2.5;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(theme::accent);
  painter.drawPolygon(QPolygonF({{-3.5, -tip}, {3.5, -tip}, {0, tip}}).translated(centre));
  painter.restore();
}

}  // namespace

int ListPainter::headings_height(const ui::ListState& list) {
  int lines = 0;
  for (const ui::ColumnLook& column : list.columns) {
    if (!column.heading.empty())
      lines = std::max(lines, 1 + static_cast<int>(std::ranges::count(column.heading, '\n')));
  }
  // With neither headings nor groups this is 0 and the rows start at the top. Two heading lines of
  // 17 pixels make 2 * 17 + 9 = 43, and groups add 17 + 5 = 22.
  return groups_height(list) + (lines > 0 ? lines * line_height() + 9 : 0);
}

int ListPainter::row_height(const ui::ListState& list) {
  // The list gives its row height in tenths. With lines of 17 pixels, 10 makes rows of 23 and 25
  // makes rows of 57. The lower bound keeps the height above zero, and the view divides by it.
  return std::max((line_height() + 6) * list.row_height / 10, line_height());
}

int ListPainter::cell_width(const ui::Cell& cell) {
  // Has to match how paint_cell spends the width: padding at both ends, and the icon followed by
  // one more.
  const int icon = cell.icon == ui::Icon::none ? 0 : theme::icon_size + padding;
  return QFontMetrics(QFont()).horizontalAdvance(qt(cell.text).trimmed()) + icon + 2 * padding;
}

int ListPainter::fitting_width(const ui::ListState& list, int column) {
  // The column must be a valid index here, whereas a row may have fewer cells and is then passed
  // over.
  int width = QFontMetrics(theme::bold_font()).size(0, qt(list.columns[column].heading)).width() + 3 * padding;
  for (const std::vector<ui::Cell>& row : list.rows) {
    if (column < std::ssize(row)) width = std::max(width, cell_width(row[column]) + 2);
  }
  return width;
}

void ListPainter::paint(QPainter& painter) const {
  const int headings = headings_height(list);
  const int groups = groups_height(list);
  painter.setFont(theme::bold_font());
  painter.fillRect(QRect(0, 0, width, headings), theme::fixed_field);
  for (const ListColumns::Place& place : columns.places()) {
    // A column without a group has its heading take the full height of the band; the others start
    // below the strip of groups.
    const int top = list.columns[place.column].group.empty() ? 0 : groups;
    paint_heading(painter, place.column, QRect(place.left, top, place.width, headings - top));
  }
  // Comes after the headings because paint_groups sets no pen and writes in the ink that
  // paint_heading left.
  paint_groups(painter, groups);
  paint_bottom_edge(painter, QRect(0, 0, width, headings), theme::border);

  // Cells are measured in the default font, so the bold one has to go before the rows are drawn.
  painter.setFont(QFont());
  const int height = row_height(list);
  for (int row = 0; row < std::ssize(list.rows); ++row) {
    paint_row(painter, row, QRect(0, headings + row * height, width, height));
  }
}

void ListPainter::paint_groups(QPainter& painter, int height) const {
  const auto& places = columns.places();
  for (auto first = places.begin(); first != places.end();) {
    const std::string& group = list.columns[first->column].group;
    // A group spans neighbours in the order shown. Columns of groups A, A, B, A get two captions
    // for A. The first column matches itself, so the span is never empty and the loop moves on.
    const auto end =
        std::find_if(first, places.end(), [&](auto& place) { return list.columns[place.column].group != group; });
    if (!group.empty()) {
      const QRect place(first->left, 0, std::prev(end)->right() - first->left, height);
      paint_right_edge(painter, place, theme::border);
      paint_bottom_edge(painter, place, theme::border);
      paint_text(painter, place, Qt::AlignHCenter, qt(group));
    }
    first = end;
  }
}

void ListPainter::paint_heading(QPainter& painter, int column, const QRect& place) const {
  const ui::ColumnLook& look = list.columns[column];
  QRect caption = place.adjusted(padding, 0, -padding, -1);
  if (column == list.sorted_column) {
    // Filled before the edge and the text, which it would otherwise cover.
    painter.fillRect(place, theme::pale_accent);
    paint_sort_mark(painter, QPointF(place.right() - 5, place.center().y() + 1), list.sorted_descending);
    // The mark reaches 8.5 pixels in from the right edge. With its padding of 5 and these 6 the
    // caption ends 11 pixels in, clear of it.
    caption.setRight(caption.right() - 6);
  }
  paint_right_edge(painter, place, theme::border);
  painter.setPen(enabled ? theme::heading : theme::disabled_text);
  const QString heading = qt(look.heading).trimmed();
  // Eliding works on a single line, so a heading of several lines is drawn as it is.
  if (heading.contains('\n')) return painter.drawText(caption, qt(look.align) | Qt::AlignVCenter, heading);
  paint_text(painter, caption, qt(look.align), heading);
}

void ListPainter::paint_row(QPainter& painter, int row, const QRect& place) const {
  const std::vector<ui::Cell>& cells = list.rows[row];
  const bool selected = row == list.selected;
  // A row whose cells ask for a colour of their own when selected takes it whole, so that it reads as one row.
  std::optional<QColor> marked;
  if (selected) {
    const auto asking =
        std::ranges::find_if(cells, [](const ui::Cell& cell) { return cell.selected_background.has_value(); });
    // If several cells ask, the first one decides.
    if (asking != cells.end()) marked = qt(*asking->selected_background);
    painter.fillRect(place, marked.value_or(focused ? theme::accent : theme::pale_accent));
  } else if (row % 2 == 1) {
    painter.fillRect(place, theme::stripe);
  }
  for (const ListColumns::Place& column : columns.places()) {
    // A row may have fewer cells than there are columns, and the rest stays blank.
    if (column.column >= std::ssize(cells)) continue;
    const QRect cell(column.left, place.y(), column.width, place.height());
    paint_cell(painter, cells[column.column], list.columns[column.column].align, cell, selected, marked);
    // No rules within the selection, which is to look like one bar.
    if (!selected) paint_right_edge(painter, cell, theme::rule);
  }
}

void ListPainter::paint_cell(QPainter& painter, const ui::Cell& cell, ui::Align align, const QRect& place,
                             bool selected, const std::optional<QColor>& marked) const {
  QColor ink = enabled ? qt(cell.colour, theme::text) : theme::quiet_text;
  if (marked) {
    // Picks the ink by how dark the fill is. Yellow has a grey value of 215 and gets theme::text,
    // a navy of 0, 0, 128 has 20 and gets theme::field.
    ink = qGray(marked->rgb()) < 140 ? theme::field : theme::text;
  } else if (selected && focused) {
    ink = theme::field;
  } else if (!selected && cell.background) {
    painter.fillRect(place, qt(*cell.background));
  }

  const QString text = qt(cell.text).trimmed();
  QRect inside = place.adjusted(padding, 0, -padding, 0);
  if (cell.icon != ui::Icon::none) {
    QRect icon(0, 0, theme::icon_size, theme::icon_size);
    icon.moveCenter(place.center());
    // An icon alone stays in the middle of the cell; with text it goes to the left and the text
    // follows it.
    if (!text.isEmpty()) icon.moveLeft(inside.left());
    // Dark icons would be lost on the selection.
    if (selected && focused) painter.fillRect(icon, theme::pale_accent);
    icon_of(cell.icon).paint(&painter, icon);
    inside.setLeft(icon.right() + padding);
  }
  painter.setPen(ink);
  if (place.height() >= 2 * line_height() && qt(align) == Qt::AlignLeft) {
    // A wrapped text that is too tall starts at the top, as centring it would cut off its
    // beginning too.
    const bool fits = painter.boundingRect(inside, Qt::TextWordWrap, text).height() <= inside.height();
    return painter.drawText(inside, Qt::TextWordWrap | (fits ? Qt::AlignVCenter : Qt::AlignTop), text);
  }
  // One line has to do here, so "a", a line break and "b" are shown as "a b".
  paint_text(painter, inside, qt(align), QString(text).replace('\n', ' ').remove('\r'));
}

}  // namespace zelvor::desktop
