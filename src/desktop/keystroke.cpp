/*
 * Translates key presses between Qt's codes and ui::Key in both directions, and replays a stored
 * press on a widget. A Keystroke copies code, modifiers and text out of the event, so it can
 * outlive it. Both directions share the table of named keys and treat function and keypad keys
 * apart from it.
 */
#include "desktop/keystroke.h"

#include <QKeyEvent>
#include <QWidget>
#include <utility>

namespace zelvor::desktop {
namespace {

namespace keys = ui::keys;

// In the reverse direction the first match wins, so keys::enter becomes Key_Return and not
// Key_Enter.
constexpr std::pair<Qt::Key, ui::Key> named_keys[] = {
    {Qt::Key_Return, keys::enter},   {Qt::Key_Enter, keys::enter},
    {Qt::Key_Tab, keys::tab},        {Qt::Key_Backtab, keys::shift(keys::tab)},
    {Qt::Key_Escape, keys::escape},  {Qt::Key_Backspace, keys::backspace},
    {Qt::Key_Up, keys::up},          {Qt::Key_Down, keys::down},
    {Qt::Key_Left, keys::left},      {Qt::Key_Right, keys::right},
    {Qt::Key_PageUp, keys::page_up}, {Qt::Key_PageDown, keys::page_down},
    {Qt::Key_Home, keys::home},      {Qt::Key_End, keys::end},
    {Qt::Key_Insert, keys::insert},  {Qt::Key_Delete, keys::del},
    {Qt::Key_Menu, keys::menu},
};

std::optional<ui::Key> special_key(int code, Qt::KeyboardModifiers modifiers) {
  for (const auto& [named, key] : named_keys) {
    if (named == code) return key;
  }
  // Key_F5 is four above Key_F1 and gives f(5).
  if (code >= Qt::Key_F1 && code <= Qt::Key_F12) return keys::f(code - Qt::Key_F1 + 1);
  // Only the keypad's plus and minus are special. Those of the main keys go on as typed text.
  if (modifiers.testFlag(Qt::KeypadModifier) && code == Qt::Key_Plus) return keys::keypad_plus;
  if (modifiers.testFlag(Qt::KeypadModifier) && code == Qt::Key_Minus) return keys::keypad_minus;
  return std::nullopt;
}

}  // namespace

Keystroke Keystroke::of(const QKeyEvent& event) { return {event.key(), event.modifiers(), event.text()}; }

Keystroke Keystroke::of(ui::Key key) {
  Keystroke stroke;
  stroke.modifiers.setFlag(Qt::ControlModifier, key.ctrl);
  stroke.modifiers.setFlag(Qt::ShiftModifier, key.shift);
  stroke.modifiers.setFlag(Qt::AltModifier, key.alt);
  for (const auto& [named, known] : named_keys) {
    if (known.code == key.code) return {named, stroke.modifiers, {}};
  }
  if (key.code == keys::keypad_plus.code) return {Qt::Key_Plus, stroke.modifiers | Qt::KeypadModifier, "+"};
  if (key.code == keys::keypad_minus.code) return {Qt::Key_Minus, stroke.modifiers | Qt::KeypadModifier, "-"};
  // Counts on function keys having consecutive codes: f(3) lies two above f(1) and gives Key_F3.
  if (key.code >= keys::f(1).code) {
    return {Qt::Key_F1 + static_cast<int>(key.code - keys::f(1).code), stroke.modifiers, {}};
  }
  // Qt names a letter key by its capital, so 'a' gets the code of Key_A while the text stays "a".
  stroke.code = static_cast<int>(QChar::toUpper(key.code));
  if (key.is_character()) stroke.text = QString::fromUcs4(&key.code, 1);
  return stroke;
}

std::optional<ui::Key> Keystroke::key() const {
  std::optional<ui::Key> key = special_key(code, modifiers);
  if (!key) {
    // Typed text already shows the effect of Shift, so a capital A comes out as that character
    // with no shift flag set.
    if (types_text()) return ui::Key{text.toUcs4().front()};
    // With Ctrl held, a letter is no text and is taken from its key code. Codes outside the range
    // of characters have no ui::Key.
    if (code < Qt::Key_Space || code >= static_cast<int>(ui::Key::first_special)) return std::nullopt;
    key = ui::Key{static_cast<char32_t>(code)};
  }
  key->ctrl = modifiers.testFlag(Qt::ControlModifier);
  key->alt = modifiers.testFlag(Qt::AltModifier);
  // Or-ed in, since Backtab brings its shift from the table and must not lose it.
  key->shift |= modifiers.testFlag(Qt::ShiftModifier);
  return key;
}

bool Keystroke::types_text() const {
  // The check for empty text comes first because front() needs an element.
  return !text.isEmpty() && QChar::isPrint(text.toUcs4().front()) &&
         !modifiers.testAnyFlags(Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
}

bool Keystroke::moves_vertically() const {
  return code == Qt::Key_Up || code == Qt::Key_Down || code == Qt::Key_PageUp || code == Qt::Key_PageDown;
}

// The cast is needed because QWidget::event is protected while QObject::event is public; being
// virtual, the call still reaches the widget's own handler. That handler has finished when the
// call returns, so an event on the stack will do.
void Keystroke::play_on(QWidget& widget) const {
  QKeyEvent event(QEvent::KeyPress, code, modifiers, text);
  // Straight to the widget: the application's filter would only queue it again.
  static_cast<QObject&>(widget).event(&event);
}

}  // namespace zelvor::desktop
