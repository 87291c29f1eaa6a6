#pragma once

#include <QWidget>
#include <functional>

#include "ui/screen.h"

// Questions that Qt's own widgets ask. None runs an event loop or blocks another thread's windows: each opens, is
// handed to the caller, and replies once. The parent may be null.
namespace zelvor::desktop {

using OnReply = std::function<void(ui::input::Reply)>;

QWidget* open_menu(const ui::output::Popup& popup, QWidget* parent, const QPoint& where, OnReply on_reply);
QWidget* open_file_dialog(const ui::output::ChooseFile& choice, QWidget* parent, OnReply on_reply);

}  // namespace zelvor::desktop
