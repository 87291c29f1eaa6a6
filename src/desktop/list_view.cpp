/*
 * Shows a long list of which list() holds just the rows in view, along with the number of the
 * first and the total. Clicks, vertical scrolling and drops are sent as input, and what they
 * change comes back through refresh. Sideways scrolling and column widths are applied here at
 * once, and the widths are then sent as well. The arrange method lays out columns, bars and editor
 * from the current state, size and format_, and reports how many rows fit. A gesture of the mouse
 * lives in grip_ from press to release.
 */
#include "desktop/list_view.h"

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolButton>
#include <QToolTip>
#include <algorithm>

#include "desktop/conversions.h"
#include "desktop/list_painter.h"
#include "desktop/text_views.h"
#include "desktop/theme.h"

namespace zelvor::desktop {
namespace {

namespace input = ui::input;
using How = input::Click::How;

constexpr int bar_size = 14;
constexpr int list_share = 4;

// The kind is written in hex so that characters not allowed in a MIME type cannot get in: "ab"
// becomes 6162. Dragging and dropping both use it, so equal kinds match.
QString mime_type(const std::string& kind) { return "application/x-zelvor-" + qt(kind).toUtf8().toHex(); }

}  // namespace

ListView::ListView(const Site& site)
    : ViewOf(site),
      vertical_(new QScrollBar(Qt::Vertical, this)),
      horizontal_(new QScrollBar(Qt::Horizontal, this)),
      editor_(new LineEditor(this)),
      editor_button_(new QToolButton(this)) {
  // Without tracking, moves arrive only while a button is down, and the cursor would not change
  // over a column's edge.
  setMouseTracking(true);
  setAcceptDrops(true);
  horizontal_->setSingleStep(theme::characters_width(6));
  editor_button_->setText("...");
  // Pressing the button leaves the keyboard focus where it is.
  editor_button_->setFocusPolicy(Qt::NoFocus);
  for (QScrollBar* bar : {vertical_, horizontal_}) bar->setContextMenuPolicy(Qt::PreventContextMenu);

  editor_->on_edited = [this](std::string text) { send(input::Edit{id(), std::move(text)}); };
  connect(editor_button_, &QToolButton::clicked, [this] { send(input::Press{id()}); });
  // Qt emits actionTriggered for actions on the bar but not for setValue, so arrange can move the
  // bar without sending a scroll.
  connect(vertical_, &QScrollBar::actionTriggered, [this](int action) { scroll_as_bar_asks(action); });
  // Catches up with the state, which arrange keeps from the bar while its slider is held.
  connect(vertical_, &QScrollBar::sliderReleased, [this] { arrange(); });
  // The cells are painted at the new offset, but the editor is a child widget and has to be moved
  // along.
  connect(horizontal_, &QScrollBar::valueChanged, [this] {
    place_editor();
    update();
  });
}

Extent ListView::across() const {
  // A room of 0 will do here, since the extent of the columns does not depend on it.
  const int wanted = look().width > 0 ? theme::characters_width(look().width)
                                      : ListColumns(list().columns, format_, 0).extent().wanted + bar_size + 2;
  return {std::min(wanted, theme::characters_width(30)), std::min(wanted, 1330), list_share};
}

Extent ListView::down(int) const {
  const int lines = look().lines > 0 ? look().lines : 12;
  const int row = ListPainter::row_height(list());
  // With rows of 23 pixels and no number of lines given, it wants 12 * 23 = 276 and accepts 3 * 23
  // = 69, each plus the headings, the bar and the border.
  return Extent{std::min(lines, 3) * row, lines * row, list_share}.plus(ListPainter::headings_height(list()) +
                                                                        bar_size + 2);
}

bool ListView::take_key(const Keystroke& stroke) {
  if (list().editor) return editor_->play(stroke);
  const bool sideways = stroke.key() == ui::keys::left || stroke.key() == ui::keys::right;
  // The window gets the key as well: it may move between cells.
  if (sideways) {
    horizontal_->triggerAction(stroke.code == Qt::Key_Left ? QScrollBar::SliderSingleStepSub
                                                           : QScrollBar::SliderSingleStepAdd);
  }
  return false;
}

QPoint ListView::menu_point() const {
  // The lower edge of the selected row. With a selection of -1 this is the lower edge of the
  // headings.
  return {area_.left() + 40,
          area_.top() + ListPainter::headings_height(list()) + (list().selected + 1) * ListPainter::row_height(list())};
}

QWidget& ListView::focus_widget() { return list().editor ? *editor_ : widget(); }

QRect ListView::cell_place(int row, int column) const {
  const ListColumns::Place* place = columns_.find(column);
  // A hidden column has no place and gives an empty rectangle.
  if (place == nullptr) return {};
  const int left = area_.left() + place->left - horizontal_->value();
  const int headings = ListPainter::headings_height(list());
  const int height = ListPainter::row_height(list());
  // A negative row means the heading. Either result may lie partly or wholly outside area_ when
  // the list is scrolled sideways.
  if (row < 0) return {left, area_.top(), place->width, headings};
  return {left, area_.top() + headings + row * height, place->width, height};
}

void ListView::refresh() {
  // Compared with what the window sent last, not with format_, so a refresh in the middle of
  // resizing does not throw away the widths being dragged.
  if (window_format_ != list().format) format_ = window_format_ = list().format;
  // Has to be worked out before the next line overwrites open_editor_.
  const bool opens_editor = list().editor && list().editor != open_editor_;
  open_editor_ = list().editor;
  if (opens_editor) {
    editor_->follow(state(), false);
    editor_->setAlignment(qt(list().columns.at(open_editor_->column).align) | Qt::AlignVCenter);
  }
  editor_->follow(state(), open_editor_.has_value());
  arrange();
  // Needs the columns and the bar's range that arrange has just set. Done only on opening, so the
  // user can still scroll away while editing.
  if (opens_editor) reveal(open_editor_->column);
}

void ListView::arrange() {
  // There is something to scroll if rows lie above the view or the total exceeds the rows held.
  const bool scrolls = list().first > 0 || list().total > std::ssize(list().rows);
  // One pixel on each side is left for the border that paintEvent draws.
  area_ = rect().adjusted(1, 1, scrolls ? -1 - bar_size : -1, -1);
  vertical_->setVisible(scrolls);
  columns_ = ListColumns(list().columns, format_, area_.width());
  const int overflow = std::max(columns_.width() - area_.width(), 0);
  // The horizontal bar takes its height from the area before the rows that fit are counted.
  if (overflow > 0) area_.setHeight(area_.height() - bar_size);
  horizontal_->setVisible(overflow > 0);
  horizontal_->setGeometry(area_.left(), area_.bottom() + 1, area_.width(), bar_size);
  // May change the bar's value and so call place_editor through valueChanged, which is why area_
  // and columns_ are settled by now. A range of 0 to 0 also brings the list back to its left edge.
  horizontal_->setRange(0, overflow);
  horizontal_->setPageStep(area_.width());

  const int rows =
      std::max((area_.height() - ListPainter::headings_height(list())) / ListPainter::row_height(list()), 1);
  // Only a change is sent. The answer may come through refresh back to here, and sending each time
  // would go round without end.
  if (isVisible() && rows != page_rows_) {
    page_rows_ = rows;
    send(input::PageSize{id(), rows});
  }
  vertical_->setGeometry(area_.right() + 1, area_.top(), bar_size, area_.height());
  // Setting the value now would pull the slider away from under the pointer.
  if (!vertical_->isSliderDown()) {
    // The range reaches at least to the first row: a total of 100 with 20 rows ends at 80, but a
    // first row of 85 extends it to 85.
    vertical_->setRange(0, std::max(list().total - rows, list().first));
    vertical_->setPageStep(rows);
    vertical_->setValue(list().first);
  }
  place_editor();
  update();
}

void ListView::place_editor() {
  QRect place = open_editor_ && list().selected >= 0 ? cell_place(list().selected, open_editor_->column) : QRect();
  place &= area_;
  // A place that is not empty implies that open_editor_ is set, so it can be read here.
  const bool has_button = !place.isEmpty() && open_editor_->has_button;
  editor_button_->setVisible(has_button);
  if (has_button) {
    const int size = theme::field_height() - 2;
    editor_button_->setGeometry(place.right() + 1 - size, place.top() - 1, size, place.height() + 2);
    place.setWidth(place.width() - size);
  }
  editor_->setGeometry(place.adjusted(0, -1, 0, 1));
  // Stays visible while a cell is edited, even when that cell is scrolled out of sight, because Qt
  // takes the focus from a widget that is hidden.
  editor_->setVisible(open_editor_.has_value());
}

void ListView::reveal(int column) {
  const ListColumns::Place* place = columns_.find(column);
  // Scrolls no further than needed. In an area 300 wide, a column from 350 to 450 moves the offset
  // from 0 to 150. If a column is wider than the area, its left edge wins.
  if (place)
    horizontal_->setValue(std::min(place->left, std::max(horizontal_->value(), place->right() - area_.width())));
}

void ListView::rearrange(std::vector<ui::ColumnFormat> format) {
  format_ = std::move(format);
  arrange();
  send(input::Rearrange{id(), format_});
}

void ListView::scroll_as_bar_asks(int action) {
  switch (action) {
    case QScrollBar::SliderSingleStepAdd:
      return send(input::ScrollBy{id(), 1});
    case QScrollBar::SliderSingleStepSub:
      return send(input::ScrollBy{id(), -1});
    case QScrollBar::SliderPageStepAdd:
      return send(input::ScrollBy{id(), page_rows_});
    case QScrollBar::SliderPageStepSub:
      return send(input::ScrollBy{id(), -page_rows_});
    default:
      // When actionTriggered is emitted, sliderPosition has already moved but value has not.
      return send(input::ScrollTo{id(), vertical_->sliderPosition()});
  }
}

// From the widget's x to one counted from the first column, as ListColumns uses: with area_ at 1
// and an offset of 200, 51 becomes 250.
int ListView::content_x(const QPoint& point) const { return point.x() - area_.left() + horizontal_->value(); }

bool ListView::in_headings(const QPoint& point) const {
  return point.y() < area_.top() + ListPainter::headings_height(list());
}

int ListView::row_at(const QPoint& point) const {
  // Must come before the division, which rounds towards zero: 5 pixels above the first row would
  // count as row 0.
  if (in_headings(point)) return -1;
  const int row = (point.y() - area_.top() - ListPainter::headings_height(list())) / ListPainter::row_height(list());
  return row < std::ssize(list().rows) ? row : -1;
}

int ListView::column_at(const QPoint& point) const {
  const ListColumns::Place* place = columns_.at(content_x(point));
  return place ? place->column : -1;
}

bool ListView::event(QEvent* event) {
  // Being shown matters as well, because the number of rows is sent only while the list is
  // visible.
  if (event->type() == QEvent::Resize || event->type() == QEvent::Show) arrange();
  if (event->type() == QEvent::ToolTip) {
    // A cell that is cut shows its whole text.
    const auto& help = static_cast<QHelpEvent&>(*event);
    const int row = row_at(help.pos());
    const int column = column_at(help.pos());
    if (row >= 0 && column >= 0 && column < std::ssize(list().rows[row])) {
      const ui::Cell& cell = list().rows[row][column];
      const QRect place = cell_place(row, column);
      if (ListPainter::cell_width(cell) > place.width()) {
        // Qt hides the tip once the pointer leaves the given place. Cells that fit fall through to
        // the widget's usual tip.
        QToolTip::showText(help.globalPos(), tool_tip(qt(cell.text).trimmed()), this, place);
        return true;
      }
    }
  }
  return QWidget::event(event);
}

void ListView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), isEnabled() ? qt(look().background, theme::field) : theme::window);
  painter.setPen(focused() ? theme::accent : theme::border);
  painter.drawRect(rect().adjusted(0, 0, -1, -1));

  // Set before the translation, since area_ is in the widget's coordinates.
  painter.setClipRect(area_);
  painter.translate(area_.left() - horizontal_->value(), area_.top());
  // The width includes the part scrolled away, so that fills still reach the right edge: an area
  // of 300 at offset 100 is painted from 0 to 400.
  ListPainter{list(), columns_, area_.width() + horizontal_->value(), focused(), isEnabled()}.paint(painter);

  if (!grip_ || grip_->on != Grip::On::heading || !grip_->dragged) return;
  if (const ListColumns::Place* target = columns_.at(content_x(mapFromGlobal(QCursor::pos())))) {
    // The mark goes to the side on which ListColumns::moved will put the column: behind a target
    // to the right, before one to the left.
    const bool after = target->left > content_x(grip_->from);
    painter.fillRect(QRect(after ? target->right() - 2 : target->left, 0, 2, area_.height()), theme::accent);
  }
}

void ListView::mousePressEvent(QMouseEvent* event) {
  const QPoint point = event->pos();
  // A click on headings or on empty space is sent too, with -1 for the row or column that is not
  // there.
  if (event->button() == Qt::RightButton) return send(input::Click{id(), row_at(point), column_at(point), How::right});
  if (event->button() != Qt::LeftButton) return;
  if (!in_headings(point)) {
    if (row_at(point) >= 0) grip_ = {Grip::On::row, column_at(point), point};
    send(input::Click{id(), row_at(point), column_at(point), How::once});
  } else if (const ListColumns::Place* place = columns_.with_right_edge_near(content_x(point))) {
    // Tried before the heading, because the pixels around an edge belong to a heading as well.
    grip_ = {Grip::On::edge, place->column, point};
  } else if (column_at(point) >= 0) {
    grip_ = {Grip::On::heading, column_at(point), point};
  }
}

void ListView::mouseMoveEvent(QMouseEvent* event) {
  const QPoint point = event->pos();
  // Drops a grip whose release did not arrive here.
  if (!event->buttons().testFlag(Qt::LeftButton)) grip_.reset();
  if (!grip_) {
    const bool on_edge = in_headings(point) && columns_.with_right_edge_near(content_x(point));
    return on_edge ? setCursor(Qt::SplitHCursor) : unsetCursor();
  }
  // An edge follows from the first move. Rows and headings wait for Qt's drag distance, so that a
  // shaky click remains a click. Once set, dragged stays set even if the pointer returns.
  grip_->dragged |=
      grip_->on == Grip::On::edge || (point - grip_->from).manhattanLength() >= QApplication::startDragDistance();
  if (!grip_->dragged) return;
  if (grip_->on == Grip::On::row) return drag_selected_row();
  const ListColumns::Place* place = columns_.find(grip_->column);
  if (grip_->on == Grip::On::edge && place) format_ = columns_.resized(place->column, content_x(point) - place->left);
  // For an edge this applies the new width, and for a heading it repaints the mark of where it
  // would land.
  arrange();
}

void ListView::mouseReleaseEvent(QMouseEvent* event) {
  // Taken out first, so the gesture is over for whatever the calls below set off.
  const std::optional<Grip> grip = std::exchange(grip_, std::nullopt);
  if (!grip || grip->on == Grip::On::row) return;
  if (grip->dragged) {
    // For an edge, format_ already has the width from the last move. A heading released over no
    // column passes -1, which changes nothing.
    rearrange(grip->on == Grip::On::edge ? format_ : columns_.moved(grip->column, column_at(event->pos())));
  } else if (grip->on == Grip::On::heading) {
    send(input::ClickHeading{id(), grip->column});
  }
}

void ListView::mouseDoubleClickEvent(QMouseEvent* event) {
  const QPoint point = event->pos();
  if (event->button() != Qt::LeftButton) return;
  if (!in_headings(point)) return send(input::Click{id(), row_at(point), column_at(point), How::twice});
  const ListColumns::Place* edge = columns_.with_right_edge_near(content_x(point));
  const int column = edge ? edge->column : column_at(point);
  // Sets no grip, so the release that follows a double click does nothing more.
  if (column >= 0) rearrange(columns_.resized(column, ListPainter::fitting_width(list(), column)));
}

void ListView::wheelEvent(QWheelEvent* event) {
  const QPoint angle = event->angleDelta();
  if (event->modifiers().testFlag(Qt::ShiftModifier) || std::abs(angle.x()) > std::abs(angle.y())) {
    // Depending on the platform, a turn with Shift arrives in x or in y, so the two are added.
    return horizontal_->setValue(horizontal_->value() - (angle.x() + angle.y()) / 2);
  }
  constexpr int angle_per_row = 40;
  // Small turns are saved up until they make a row. Three upward turns of 15 reach -45, which
  // sends -1 and leaves -5; a turn of 120 downwards sends 3 rows at once.
  wheel_remainder_ -= angle.y();
  if (const int rows = wheel_remainder_ / angle_per_row) send(input::ScrollBy{id(), rows});
  wheel_remainder_ %= angle_per_row;
}

void ListView::drag_selected_row() {
  // Until the window has selected the row under the pointer, the text is still that of another.
  if (list().drag_kind.empty() || row_at(grip_->from) != list().selected) return;
  // The drag takes over the mouse and its release, so mouseReleaseEvent would not clear the grip.
  grip_.reset();
  auto* mime = new QMimeData;
  mime->setData(mime_type(list().drag_kind), QByteArray::fromStdString(list().drag_text));
  auto* drag = new QDrag(this);
  // The drag owns the mime data from here on, and Qt deletes the drag itself when it is over.
  drag->setMimeData(mime);
  drag->exec(Qt::CopyAction);
}

void ListView::dragEnterEvent(QDragEnterEvent* event) {
  // For a drag from another program the source is null, so only lists of this program are let in.
  const bool from_another_list = event->source() != nullptr && event->source() != this;
  event->setAccepted(from_another_list && !list().drop_kind.empty() &&
                     event->mimeData()->hasFormat(mime_type(list().drop_kind)));
}

void ListView::dropEvent(QDropEvent* event) {
  // Does not check the kind again, as a drop follows only where dragEnterEvent has accepted.
  send(input::Drop{id(), event->mimeData()->data(mime_type(list().drop_kind)).toStdString()});
  event->acceptProposedAction();
}

}  // namespace zelvor::desktop
