#pragma once

#include "desktop/dialogs.h"

namespace zelvor::desktop {

// Shows the job a page at a time, to be printed or saved from there. Replies when it is closed.
QWidget* open_preview(ui::PrintJob job, QWidget* parent, OnReply on_reply);

}  // namespace zelvor::desktop
