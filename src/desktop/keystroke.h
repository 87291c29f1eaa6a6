#pragma once

#include <QString>
#include <optional>

#include "ui/keys.h"

class QKeyEvent;
class QWidget;

namespace zelvor::desktop {

// A key as it was pressed, kept until its turn comes.
struct Keystroke {
  static Keystroke of(const QKeyEvent& event);
  static Keystroke of(ui::Key key);

  // Nothing for a key that means nothing to a window, such as Shift alone.
  std::optional<ui::Key> key() const;
  bool types_text() const;
  // Goes up or down, by a line or a page.
  bool moves_vertically() const;
  // Lets the widget do with it what it does by itself.
  void play_on(QWidget& widget) const;

  int code = 0;
  Qt::KeyboardModifiers modifiers;
  QString text;
};

}  // namespace zelvor::desktop
