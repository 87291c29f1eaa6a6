/*
 * Runs a window in which the user hides, shows and reorders the columns of a list. The constructor
 * copies the list's format, the buttons and the space key change that copy, and only accepting
 * hands it to the list, so cancelling leaves the list as it was.
 */
#include "suite/framework/column_setup.h"

#include <algorithm>

#include "runtime/concat.h"
#include "ui/layout.h"
#include "ui/mark_column.h"
#include "ui/queue_list.h"
#include "ui/window.h"

namespace zelvor::suite {
namespace {

using namespace ui::layout;
using ui::ColumnFormat;

class ColumnSetup {
 public:
  ColumnSetup(ui::Session& screen, ui::List& list) : window_(screen, "Configurar Columnas"), list_(list) {
    // The format may have fewer entries than the list has columns; each entry added takes the next
    // index. An empty format over three columns becomes 0, 1, 2.
    format_ = list.format();
    while (format_.size() < list.columns().size()) format_.push_back({static_cast<int>(format_.size())});
  }

  void run() {
    window_.build(Column{
        Row{columns_.control("?COLUMNAS").on_key(ui::keys::space, [this] { flip(); }),
            Column{Button{"?MOSTRAR", "&Mostrar / Ocultar", [this] { flip(); }},
                   Button{"?SUBIR", "&Subir", [this] { move(-1); }}, Button{"?BAJAR", "&Bajar", [this] { move(1); }},
                   Stretch{}}},
        Buttons{Button{"?OK", "&Aceptar", [this] { accept(); }}.icon(ui::Icon::accept).enabled_when([this] {
                  // At least one column must stay visible before the format can be accepted.
                  return !std::ranges::all_of(format_, &ColumnFormat::hidden);
                }),
                Button{"?CANCEL", "&Cancelar", [this] { window_.close(); }}.icon(ui::Icon::cancel).cancels()},
    });
    columns_.on_chosen = [this] { flip(); };
    window_.run();
  }

 private:
  // A column with neither group nor heading is named by its position from 1: column 2 reads
  // "Columna 3".
  std::string heading(const ColumnFormat& format) const {
    const ui::ColumnLook& look = list_.columns()[format.column].look;
    const std::string heading = trim(concat(look.group, " ", look.heading));
    return heading.empty() ? concat("Columna ", format.column + 1) : heading;
  }

  void flip() { columns_.selected()->hidden = !columns_.selected()->hidden; }

  // The selection moves first and the two entries are then swapped, so it stays on the column
  // being moved. If the index does not change, the swap has no effect.
  void move(int step) {
    const int from = columns_.index();
    columns_.move_by(step);
    std::swap(format_[from], format_[columns_.index()]);
  }

  void accept() {
    list_.set_format(format_);
    window_.close();
  }

  ui::Window window_;
  ui::List& list_;
  // Declared before the list below, whose initializer takes it.
  std::vector<ColumnFormat> format_;
  ui::QueueList<ColumnFormat> columns_{
      format_,
      {ui::mark_column<ColumnFormat>(
           "Visible", [](const ColumnFormat& it) { return it.hidden ? ui::Icon::untagged : ui::Icon::tagged; }),
       {"Columna", [this](const ColumnFormat& it) { return heading(it); }, {}, 30}}};
};

}  // namespace

void set_up_columns(ui::Session& screen, ui::List& list) { ColumnSetup(screen, list).run(); }

}  // namespace zelvor::suite
