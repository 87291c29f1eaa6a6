/*
 * Gives a window three pairs of Ctrl keys: one copies and shows the procedure's name, one opens
 * the debug switches, and one names controls and then opens the layout capture. The control viewer
 * keeps its place in window.hint, which serves both as the note on screen and as the starting
 * point of the next step. The handlers run long after add_developer_keys() has returned, so they
 * hold the procedure name by copy, while the context and the window are held by reference and must
 * outlive them.
 */
#include "sales/frame/developer_keys.h"

#include "runtime/concat.h"
#include "sales/frame/customisation.h"
#include "sales/frame/debug_windows.h"
#include "ui/control_tree.h"

namespace zelvor::sales {
namespace {

namespace keys = ui::keys;

void show_procedure_info(ui::Session& screen, const std::string& procedure) {
  const std::string text = concat("Procedimiento: ", procedure, " - Aplicación: ZELVOR");
  screen.set_clipboard(text);
  screen.message(text + "|(copiado al portapapeles)", "Datos del procedimiento actual", ui::Icon::warning);
}

// Names the first control that has a name and can be seen, from that place on and round the window.
void show_control_name(ui::Window& window, int from, int step) {
  const int count = static_cast<int>(window.controls().size());
  for (int away = 0; away < count; ++away) {
    // Adding 2 * count keeps the left side of % from going negative, since from can be -1. With 5
    // controls, from -1, step -1 and away 4, it is (-1 - 4 + 10) % 5 = 0.
    ui::Control& control = *window.controls()[(from + step * away + 2 * count) % count];
    if (control.name().empty() || !ui::ControlTree::is_visible(control)) continue;
    window.hint = ui::Hint{control.id(), control.name()};
    window.session().set_clipboard(control.name());
    if (control.kind() != ui::Kind::sheet) window.select(control);
    return;
  }
}

void start_control_name_viewer(ui::Window& window) {
  // Once a control has been named the hint is set, so pressing the key again does not register the
  // two arrow keys a second time.
  if (!window.hint) {
    const auto step = [&window](int by) {
      show_control_name(window, (window.hint ? window.hint->control : 0) + by, by);
    };
    window.on_key(keys::ctrl(keys::shift(keys::right)), [step] { step(1); });
    window.on_key(keys::ctrl(keys::shift(keys::left)), [step] { step(-1); });
  }
  show_control_name(window, window.focus() ? window.focus()->id() : 0, 1);
}

}  // namespace

void add_developer_keys(suite::Context& context, ui::Window& window, const std::string& procedure) {
  const auto on_ctrl = [&](char32_t digit, char32_t letter, const ui::Handler& handler) {
    window.on_key(keys::ctrl(digit), handler);
    window.on_key(keys::ctrl(letter), handler);
  };
  on_ctrl('1', 'I', [&context, procedure] { show_procedure_info(context.screen, procedure); });
  on_ctrl('2', 'D', [&context] { l_debug_config(context); });
  on_ctrl('3', 'W', [&context, &window, procedure] {
    start_control_name_viewer(window);
    capture_window_layout(context, window, procedure);
  });
}

}  // namespace zelvor::sales
