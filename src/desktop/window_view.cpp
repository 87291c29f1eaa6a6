/*
 * Turns the state of one window into Qt widgets and sends back what the user does there. The
 * constructor makes the views on a canvas inside a scroll area; present() takes each later state,
 * and makes a new arrangement only when a control needs other room. A control's id is its position
 * in state_.controls, and views_, prompts_ and places_ are read by the same number, with null for
 * a view or prompt that a control lacks. arrange() fills places_ and place_marks() reads them, so
 * they run in that order. The close button only sends an input.
 */
#include "desktop/window_view.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QWindow>
#include <algorithm>

#include "desktop/arrangement.h"
#include "desktop/conversions.h"
#include "desktop/frame_views.h"
#include "desktop/theme.h"

namespace zelvor::desktop {
namespace {

using ui::Kind;

// What a screen of 1366 x 768 leaves once a title bar and a task bar have theirs.
constexpr QSize largest_at_first{1350, 700};
constexpr int narrowest = 300;

QMargins margins(const ui::WindowState& window) {
  return window.is_message ? QMargins(16, 16, 16, 12) : QMargins(10, 10, 10, 2);
}

int status_height(const ui::WindowState& window) { return window.is_message ? 0 : theme::field_height() - 4; }

// A new value, focus or status leaves the arrangement standing; another look, other columns or
// another row height calls for a new one.
bool same_room(const ui::ControlState& a, const ui::ControlState& b) {
  return a.look == b.look &&
         (!a.list || (a.list->columns == b.list->columns && a.list->row_height == b.list->row_height));
}

// The disabled group keeps its colour, so a widget that is disabled still looks it.
void set_colour(QWidget& widget, QPalette::ColorRole role, const QColor& colour) {
  QPalette palette = widget.palette();
  for (const auto group : {QPalette::Active, QPalette::Inactive}) palette.setColor(group, role, colour);
  widget.setPalette(palette);
}

QLabel* plain_label(QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setTextFormat(Qt::PlainText);
  return label;
}

}  // namespace

WindowView::WindowView(int thread, ui::WindowState state, std::function<void(ui::Input)> send)
    : thread_(thread),
      state_(std::move(state)),
      send_(std::move(send)),
      scroller_(new QScrollArea(this)),
      canvas_(new QWidget),
      status_(plain_label(this)) {
  scroller_->setFrameShape(QFrame::NoFrame);
  scroller_->setFocusPolicy(Qt::NoFocus);
  // The scroll area now owns the canvas, and with it the views, prompts and marks made on it. That
  // is why deleting scroller_ is enough in the destructor.
  scroller_->setWidget(canvas_);
  status_->setIndent(margins(state_).left());
  set_colour(*status_, QPalette::WindowText, theme::quiet_text);
  build();
  present_controls();
  arrangement_ = std::make_unique<Arrangement>(state_, views_);
}

// The views go first: they may still look at the state while they do.
WindowView::~WindowView() { delete scroller_; }

void WindowView::build() {
  const ControlView::Site site{canvas_, [this](Action action) { send(std::move(action)); }};
  for (const ui::ControlState& control : state_.controls) views_.push_back(make_view(control.kind, site));
  prompts_.resize(views_.size());

  focus_box_ = new QFrame(canvas_);
  focus_box_->setFrameStyle(QFrame::Box);
  focus_box_->setLineWidth(2);
  hint_ = plain_label(canvas_);
  hint_->setFrameStyle(QFrame::Box);
  hint_->setMargin(4);
  hint_->setAutoFillBackground(true);
  set_colour(*hint_, QPalette::Window, theme::note);
  // Both marks lie on top of controls; clicks must pass through to what is beneath.
  for (QFrame* mark : {focus_box_, static_cast<QFrame*>(hint_)}) mark->setAttribute(Qt::WA_TransparentForMouseEvents);
}

// The attribute and the flags must be set before show(). A dialog also needs create() first, since
// without a native window there is no windowHandle() to give a transient parent.
void WindowView::open_over(WindowView* lower, bool takes_keyboard) {
  setAttribute(Qt::WA_ShowWithoutActivating, !takes_keyboard);
  if (lower != nullptr) {
    const auto sizing = state_.is_message ? Qt::WindowFlags() : Qt::WindowMaximizeButtonHint;
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | sizing);
    create();
    windowHandle()->setTransientParent(lower->windowHandle());
  }
  resize(wanted_size());
  fit_contents();

  const QRect desk = (lower != nullptr ? lower : this)->screen()->availableGeometry();
  constexpr int title_bar = 30;
  QRect place(0, 0, width(), height() + title_bar);
  place.moveCenter(lower != nullptr ? lower->frameGeometry().center() : desk.center());
  // Centred over the lower window, then pushed back onto the desk. With a desk from 0 to 1365, a
  // window 500 wide whose left edge would fall at 1051 moves to 865. The left and top limits are
  // applied last, so a window too large for the desk still shows its title bar.
  move(std::max(std::min(place.left(), desk.right() - place.width()), desk.left()),
       std::max(std::min(place.top(), desk.bottom() - place.height()), desk.top()));

  // Passes a copy of its own state, so the layout counts as unchanged; places_ is still empty if
  // no resize event has come, and then arrange() runs here.
  present(state_);
  show();
  if (takes_keyboard) activateWindow();
}

void WindowView::present(ui::WindowState state) {
  // Has to be compared before the new state replaces the old one. A different number of controls
  // also counts as a new layout.
  const bool same_layout = std::ranges::equal(state.controls, state_.controls, same_room);
  state_ = std::move(state);
  setWindowTitle(qt(state_.title).simplified());
  show_status();
  present_controls();
  if (!same_layout) {
    arrangement_ = std::make_unique<Arrangement>(state_, views_);
    fit_contents();
  }
  // Called outright, because fit_contents() may leave the size as it is, and then no resize event
  // would place the controls.
  if (!same_layout || places_.empty()) arrange();
  show_and_hide();
  place_marks();

  QWidget& target = focused_view() ? focused_view()->focus_widget() : *canvas_;
  if (focusWidget() == &target) return;
  // With this reason a button draws its focus frame.
  setAttribute(Qt::WA_KeyboardFocusChange);
  target.setFocus(Qt::OtherFocusReason);
  if (&target != canvas_) scroller_->ensureWidgetVisible(&target);
}

// Null when nothing has the focus, and also when the focused control has no view. The canvas then
// takes Qt's focus, and take_key() sends keys straight on.
ControlView* WindowView::focused_view() const { return state_.focus >= 0 ? views_.at(state_.focus) : nullptr; }

void WindowView::present_controls() {
  for (const ui::ControlState& control : state_.controls) {
    if (views_[control.id] == nullptr) continue;
    views_[control.id]->present(control, control.id == state_.focus, state_.focus_style);
    if (Arrangement::has_prompt(control)) present_prompt(control);
  }
  present_tabs();
}

// The label is made at the first need and kept. One added to a window already on the screen stays
// hidden until show_and_hide() has run.
void WindowView::present_prompt(const ui::ControlState& control) {
  QLabel*& prompt = prompts_[control.id];
  if (prompt == nullptr) {
    prompt = plain_label(canvas_);
    // With a buddy it underlines its letter.
    prompt->setBuddy(&views_[control.id]->widget());
  }
  prompt->setText(qt(control.look.label).trimmed());
  prompt->setFont(control.look.emphasized ? theme::bold_font() : QFont());
  set_colour(*prompt, QPalette::WindowText, control.look.disabled ? theme::quiet_text : theme::text);
}

// A sheet's children are its tabs, and its grandchildren are what stands on the pages. With sheet
// 4, tab 5 in it and an entry 6 in tab 5, the tab gives its look and the entry sets has_page.
void WindowView::present_tabs() {
  for (const ui::ControlState& sheet : state_.controls) {
    if (sheet.kind != Kind::sheet) continue;
    std::vector<ui::Look> tabs;
    bool has_page = false;
    for (const ui::ControlState& control : state_.controls) {
      if (control.parent == sheet.id) tabs.push_back(control.look);
      has_page |= control.parent >= 0 && state_.controls[control.parent].parent == sheet.id;
    }
    static_cast<SheetView*>(views_[sheet.id])->set_tabs(std::move(tabs), has_page);
  }
}

// One pass is enough only because a parent comes before its children in the list: in_view of the
// parent must be settled when a child asks for it.
void WindowView::show_and_hide() {
  std::vector<bool> in_view(views_.size());
  for (const ui::ControlState& control : state_.controls) {
    bool shown = arrangement_->has_something_to_show(control.id) && (control.parent < 0 || in_view[control.parent]);
    if (shown && control.parent >= 0 && state_.controls[control.parent].kind == Kind::sheet) {
      const std::vector<int>& tabs = arrangement_->children(control.parent);
      // The sheet's value counts its tabs from 0: with tabs 5, 9 and 12 and a value of 1, only 9
      // is shown, and the controls on 5 and 12 go with their parents.
      shown = std::ranges::find(tabs, control.id) - tabs.begin() == state_.controls[control.parent].value;
    }
    in_view[control.id] = shown;
    if (views_[control.id]) views_[control.id]->widget().setVisible(shown);
    if (prompts_[control.id]) prompts_[control.id]->setVisible(shown && Arrangement::has_prompt(control));
  }
}

QSize WindowView::room_on_screen() const { return screen()->availableSize() - QSize(8, 36); }

// Contents of 400 x 300 make a message of 432 x 328; another window becomes 420 x 312 plus its
// status line.
QSize WindowView::with_margins(int width, int height) const {
  return QSize(width, height + status_height(state_)).grownBy(margins(state_));
}

QSize WindowView::wanted_size() const {
  const QSize most = largest_at_first.boundedTo(room_on_screen());
  const int sides = with_margins(0, 0).width();
  const Extent across = arrangement_->across();
  // Window managers draw the title in bold, and leave its buttons and icon about 140 pixels.
  QFont title_font = font();
  title_font.setBold(true);
  const int title = QFontMetrics(title_font).horizontalAdvance(qt(state_.title).simplified()) + 140;
  // The limits hold for the whole window, so the sides are added for the comparison and taken off
  // again. Contents that want 1500 with sides of 20 get 1330 where 1350 is the most, or their
  // least width if that is larger.
  const int width =
      std::max(std::min(std::max({across.wanted + sides, narrowest, title}), most.width()) - sides, across.least);
  const Extent down = arrangement_->down(width);
  // The later limit wins: the least size may exceed the first-opening limit, but nothing exceeds
  // the screen. What does not fit is scrolled.
  return with_margins(width, down.wanted)
      .boundedTo(most)
      .expandedTo(with_margins(width, down.least))
      .boundedTo(room_on_screen());
}

// A window grows for controls that appear, and otherwise keeps the size that the user gave it.
void WindowView::fit_contents() {
  const QSize wanted = wanted_size();
  const int width = wanted.width() - with_margins(0, 0).width();
  setMinimumSize(with_margins(arrangement_->across().least, arrangement_->down(width).least).boundedTo(wanted));
  // Measured against the last wish, not the present size. A window shrunk by the user from 600 x
  // 400 to 500 x 400 stays so while the wish is the same; a wish for 600 x 450 enlarges it to
  // that.
  const bool wants_more = wanted.width() > last_wanted_.width() || wanted.height() > last_wanted_.height();
  if (wants_more && !isMaximized()) resize(size().expandedTo(wanted));
  last_wanted_ = wanted;
}

void WindowView::arrange() {
  const int status = status_height(state_);
  scroller_->setGeometry(0, 0, width(), height() - status);
  status_->setGeometry(0, height() - status, width(), status);

  QSize room = scroller_->size().shrunkBy(margins(state_));
  const int bar = scroller_->verticalScrollBar()->sizeHint().width();
  // A scroll bar takes its room from the other direction. With room for 480 x 300, a bar of 16 and
  // contents at least 350 high, the width falls to 464 and the height becomes 350, of which the
  // user scrolls to the rest.
  if (arrangement_->across().least > room.width()) room.rheight() -= bar;
  if (arrangement_->down(room.width()).least > room.height()) room.rwidth() -= bar;
  room.setWidth(std::max(room.width(), arrangement_->across().least));
  room.setHeight(std::max(room.height(), arrangement_->down(room.width()).least));

  QRect whole({}, room.grownBy(margins(state_)));
  std::vector<ui::Rect> places;
  for (int id = 0; const auto& [control, prompt] : arrangement_->place_in(whole - margins(state_))) {
    if (views_[id]) views_[id]->widget().setGeometry(control);
    if (prompts_[id]) prompts_[id]->setGeometry(prompt);
    if (views_[id] && state_.controls[id].look.placement) {
      views_[id]->widget().raise();
      // A control with a placement of its own may reach beyond the arranged area, and the canvas
      // grows to the right and down to hold it. The part at negative coordinates is cut off first:
      // at x -20 with a width of 200, it counts up to 180.
      whole |= control & QRect(0, 0, QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
    places.push_back({control.x(), control.y(), control.width(), control.height()});
    ++id;
  }
  canvas_->resize(whole.size());
  // Sent only when a place has changed, so presenting the same layout again does not send the same
  // measures.
  if (places != places_) send(ui::input::Measure{places_ = std::move(places)});
}

void WindowView::place_marks() {
  const auto place_of = [&](int id) {
    const ui::Rect& place = places_.at(id);
    return QRect(place.x, place.y, place.width, place.height);
  };
  // Without a focus, button stands in as a kind that gets no box.
  const Kind kind = state_.focus >= 0 ? state_.controls[state_.focus].kind : Kind::button;
  const bool boxed = state_.focus_style && kind != Kind::button && kind != Kind::sheet && kind != Kind::tab;
  focus_box_->setVisible(boxed);
  if (boxed) {
    set_colour(*focus_box_, QPalette::WindowText, qt(state_.focus_style->box));
    focus_box_->setGeometry(place_of(state_.focus).adjusted(-1, -1, 1, 1));
    focus_box_->raise();
  }

  hint_->setVisible(state_.hint.has_value());
  if (state_.hint) {
    hint_->setText(qt(state_.hint->text));
    hint_->adjustSize();
    const QPoint corner = place_of(state_.hint->control).topLeft();
    // Kept within the canvas: at 400 wide, a hint of 150 for a control at 300 moves to 250. A hint
    // wider than the canvas starts at 0, so its beginning can be read.
    hint_->move(std::max(std::min(corner.x(), canvas_->width() - hint_->width()), 0),
                std::max(std::min(corner.y(), canvas_->height() - hint_->height()), 0));
    hint_->raise();
  }
}

void WindowView::set_busy(bool busy) {
  if (busy == busy_) return;
  busy_ = busy;
  busy ? setCursor(Qt::BusyCursor) : unsetCursor();
  show_status();
}

// state_.status is left untouched while busy, so it comes back afterwards. A message has no height
// for this line, and there the cursor alone shows it.
void WindowView::show_status() { status_->setText(busy_ ? "Procesando..." : qt(state_.status)); }

// Alert keys skip the focused view. Any other key goes to that view first, and is sent as a
// KeyPress only if the view does not take it.
void WindowView::take_key(const Keystroke& stroke) {
  const std::optional<ui::Key> key = stroke.key();
  if (!key) return;
  const bool alerted = std::ranges::find(state_.alert_keys, *key) != state_.alert_keys.end();
  if (!alerted && focused_view() && focused_view()->take_key(stroke)) return;
  send(ui::input::KeyPress{*key});
}

QPoint WindowView::menu_point() const {
  const ControlView* view = focused_view();
  return view ? view->widget().mapToGlobal(view->menu_point()) : mapToGlobal(rect().center());
}

void WindowView::resizeEvent(QResizeEvent*) {
  arrange();
  place_marks();
}

void WindowView::closeEvent(QCloseEvent* event) {
  // Qt must not close the window itself: it stays until the thread answers the input by closing
  // it.
  event->ignore();
  send(ui::input::Close{});
}

}  // namespace zelvor::desktop
