/*
 * Provides the one-line and the multi-line text fields, which show the window's state and send
 * back what the user types. Keystrokes are offered to a field, which plays those that read or
 * change text on its Qt widget and declines the rest. A refresh replaces the text when the state's
 * revision has changed, so that other refreshes leave the caret and the user's typing alone. Text
 * set by a refresh must not be sent back as an edit, and each field has its own way to prevent
 * that.
 */
#include "desktop/text_views.h"

#include <QKeyEvent>
#include <algorithm>

#include "desktop/conversions.h"
#include "desktop/theme.h"

namespace zelvor::desktop {
namespace {

bool matches(const Keystroke& stroke, std::initializer_list<QKeySequence::StandardKey> commands) {
  const QKeyEvent event(QEvent::KeyPress, stroke.code, stroke.modifiers);
  // The first binding of each is the one that users know; the others would take keys from the window.
  return std::ranges::any_of(commands, [&](auto command) { return QKeySequence(command) == event.keyCombination(); });
}

// Keys that move, select or copy, and so also work in a read-only field. Left, Right, Home and End
// with Alt are left out.
bool reads_text(const Keystroke& stroke) {
  const bool along = stroke.code == Qt::Key_Left || stroke.code == Qt::Key_Right || stroke.code == Qt::Key_Home ||
                     stroke.code == Qt::Key_End;
  return (along && !stroke.modifiers.testFlag(Qt::AltModifier)) ||
         (stroke.code == Qt::Key_Insert && stroke.modifiers.testFlag(Qt::ControlModifier)) ||
         matches(stroke, {QKeySequence::Copy, QKeySequence::SelectAll});
}

bool changes_text(const Keystroke& stroke) {
  return stroke.types_text() || stroke.code == Qt::Key_Backspace || stroke.code == Qt::Key_Delete ||
         (stroke.code == Qt::Key_Insert && stroke.modifiers.testFlag(Qt::ShiftModifier)) ||
         matches(stroke, {QKeySequence::Cut, QKeySequence::Paste, QKeySequence::Undo, QKeySequence::Redo});
}

}  // namespace

Extent field_width(const ui::Look& look, const QFont& font) {
  constexpr int ordinary = 20;
  constexpr int most_wanted = 42;
  constexpr int most_needed = 14;
  constexpr int padding = 12;
  int characters = look.width > 0 ? look.width : ordinary;
  // Short texts are mostly codes in capitals, which are wider than digits.
  if (characters <= 6) ++characters;
  return Extent{theme::characters_width(std::min(characters, most_needed), font),
                theme::characters_width(std::min(characters, most_wanted), font)}
      .plus(padding);
}

LineEditor::LineEditor(QWidget* parent) : QLineEdit(parent) {
  // Qt never gives this widget the focus by click or Tab; which field has it comes from the
  // window's state.
  setFocusPolicy(Qt::NoFocus);
  setAcceptDrops(false);
  // textEdited reports the user's changes but not setText, so follow() causes no edit.
  connect(this, &QLineEdit::textEdited, [this](const QString& typed) { on_edited(typed.toStdString()); });
}

void LineEditor::follow(const ui::ControlState& state, bool focused) {
  // Without this, each refresh would select the text again, and the next key would replace what
  // was just typed.
  if (revision_ == state.revision && focused == focused_) return;
  // When the focus alone has changed, the text stays and just the selection is renewed.
  if (revision_ != state.revision) setText(qt(state.text).trimmed());
  revision_ = state.revision;
  focused_ = focused;
  const int length = static_cast<int>(text().size());
  // Selected backwards, so that a long text shows its beginning.
  focused ? setSelection(length, -length) : setCursorPosition(0);
}

bool LineEditor::play(const Keystroke& stroke) {
  // A read-only field still takes reading keys. False leaves the stroke to the caller.
  if (!reads_text(stroke) && (isReadOnly() || !changes_text(stroke))) return false;
  stroke.play_on(*this);
  return true;
}

EntryView::EntryView(const Site& site) : ViewOf(site) {
  on_edited = [this](std::string text) { send(ui::input::Edit{id(), std::move(text)}); };
}

void EntryView::refresh() {
  if (isReadOnly() != look().read_only) setReadOnly(look().read_only);
  setEchoMode(look().masked ? Password : Normal);
  setAlignment(qt(look().align) | Qt::AlignVCenter);
  set_colours(QPalette::Text, QPalette::Base, field_colour());
  follow(state(), focused());
}

void EntryView::mousePressEvent(QMouseEvent* event) {
  // Asks the window for the focus first, then lets the line edit place the caret.
  if (!focused()) send(ui::input::Focus{id()});
  QLineEdit::mousePressEvent(event);
}

MemoView::MemoView(const Site& site) : ViewOf(site) {
  setAcceptDrops(false);
  connect(this, &QPlainTextEdit::textChanged, [this] {
    // textChanged also fires when the program sets the text, unlike textEdited, hence the test
    // here and the blocker in refresh().
    if (focused()) send(ui::input::Edit{id(), toPlainText().toStdString()});
  });
}

Extent MemoView::across() const {
  const int characters = look().width > 0 ? std::min(look().width, 100) : 50;
  return {theme::characters_width(std::min(characters, 20)), theme::characters_width(characters), 1};
}

Extent MemoView::down(int) const {
  // Without a number of lines it wants 4. It needs at most 2, so a field of 10 lines may shrink to
  // 2, and one of a single line stays at 1.
  const int lines = look().lines > 0 ? look().lines : 4;
  const int line = fontMetrics().lineSpacing();
  return Extent{std::min(lines, 2) * line, lines * line, 1}.plus(12);
}

bool MemoView::take_key(const Keystroke& stroke) {
  const bool breaks_line = stroke.key() == ui::keys::enter;
  // With Ctrl the page keys change the tab.
  const bool reads =
      reads_text(stroke) || (stroke.moves_vertically() && !stroke.modifiers.testFlag(Qt::ControlModifier));
  // A line break counts as a change, so a read-only field declines it along with the typing keys.
  if (!reads && (isReadOnly() || !(breaks_line || changes_text(stroke)))) return false;
  stroke.play_on(*this);
  return true;
}

void MemoView::refresh() {
  if (isReadOnly() != look().read_only) setReadOnly(look().read_only);
  set_colours(QPalette::Text, QPalette::Base, field_colour());
  if (revision_ == state().revision) return;

  const QString text = qt(state().text);
  // Has to be worked out before the revision and the text are replaced. Going from "a" to "a b"
  // counts as growth; a first text, or one with a different beginning, does not, and a read-only
  // field then shows its start.
  const bool grew = revision_ && !document()->isEmpty() && text.startsWith(toPlainText());
  revision_ = state().revision;
  const QSignalBlocker not_typed(this);
  setPlainText(text);
  // Nothing is selected, or one key would wipe a long text. Typing goes on at the end, and a log follows its last line.
  if (grew || !isReadOnly()) moveCursor(QTextCursor::End);
}

void MemoView::mousePressEvent(QMouseEvent* event) {
  if (!focused()) send(ui::input::Focus{id()});
  QPlainTextEdit::mousePressEvent(event);
}

}  // namespace zelvor::desktop
