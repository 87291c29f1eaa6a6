#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "suite/data/context.h"
#include "suite/framework/lookup.h"
#include "ui/layout.h"
#include "ui/window.h"

namespace zelvor::suite {

using namespace ui::layout;
using ui::Icon;
namespace keys = ui::keys;

class ListFormats;

// While it lives, a window that its thread opens and whose opening the database fails hands the failure to whoever
// opened it, rather than show it: a step after a commit, which tells the clerk that what was committed is stored.
class OpeningFailuresToCaller {
 public:
  explicit OpeningFailuresToCaller(Context& context);
  ~OpeningFailuresToCaller();
  OpeningFailuresToCaller(const OpeningFailuresToCaller&) = delete;
  OpeningFailuresToCaller& operator=(const OpeningFailuresToCaller&) = delete;

  // Whether one lives on the thread of that context.
  static bool in_force(Context& context);

 private:
  Context& context_;
};

// What happens to unsaved changes when a window is cancelled.
enum class CancelAction { ask_to_save, confirm_leaving, save, discard };

// The base of every window. A derived class declares its layout and overrides the steps that it needs; run() takes
// them in this order: prime(), layout(), init(), the event loop, kill().
class WindowManager {
 public:
  WindowManager(const WindowManager&) = delete;
  virtual ~WindowManager() = default;

  // Also leaves the answer in the context. A window that refused to open answers RequestCancelled.
  Response run();

  const std::string& procedure() const { return procedure_; }
  bool is_viewing() const { return request == ViewRecord; }

  // These close the window when the current handler has returned.
  void close(Response answer);
  void complete() { close(RequestCompleted); }
  // Accepts every field and then saves through take_completed(), as "Aceptar" does.
  void accept();
  // Leaves, once unsaved changes are dealt with, as "Cancelar", Esc and the close box do.
  void cancel();

  Button ok_button(std::string name = "?OK", std::string label = "Aceptar");
  // The "Aceptar" of a voucher form: Ctrl+Enter presses it from any field or list, and it is hidden while the voucher
  // is only viewed.
  Button form_ok_button(std::string name = "?OK", std::string label = "Aceptar");
  Button cancel_button(std::string name = "?CANCEL", std::string label = "Cancelar");
  // Of a window that has nothing to save. It completes the request, unless that was to select a row.
  Button close_button(std::string name = "?CLOSE", std::string label = "Salir");

  // A code that must be on file, its button for the pick list (F4 in the field), and its description:
  //
  //   lookup(Entry{"?LOC:ID", "Cliente:", id_}, "?CALLLOOKUP", from(cli_, clientes_elegir),
  //          Display{"?CLI:RAZON_SOCIAL", "", cli_.razon_social})
  //
  // A code that is not on file opens the pick list, and is refused when that is cancelled. The record follows the
  // code however that changes, and the entry's own handlers run after a pick as after typing.
  Row lookup(ui::Control entry, std::string button, LookupSource source, ui::Control description = Stretch{});
  // The table behind a look-up field. `leading_key` are the fields that come before the code in its primary key.
  template <db::Record R, class Pick>
  LookupSource from(R& record, Pick pick, auto&... leading_key) {
    return lookup_source(context, record, pick, {Variable(leading_key)...});
  }

  // Nothing can be changed, and only the button that cancels and those named can be pressed.
  void make_read_only(std::initializer_list<std::string_view> buttons_left = {});
  // The sheet opens on the tab that it was left on.
  void remember_tab(std::string sheet);

  Context& context;
  ui::Window window;
  // Taken from the context, which is left without one for whatever this window calls.
  Request request;

 protected:
  // `procedure` is the mixed-case name that settings are stored under: "Clientes:Estadistica".
  WindowManager(Context& context, std::string procedure, std::string title);

  // Loads or clears what the window will show. False keeps it from opening.
  virtual bool prime() { return true; }
  virtual ui::Layout layout() = 0;
  // The controls exist and are not yet shown. False keeps the window from opening. Where it gives no control the
  // focus, the window opens on its first browse in view, unless a field outside the browse's tabs comes before it.
  virtual bool init() { return true; }
  // After every event, when lists and look-ups are up to date.
  virtual void after_event() {}
  // Validates and saves. True closes the window with RequestCompleted; false or an exception keeps it open.
  virtual bool take_completed() { return true; }
  virtual bool has_changes() { return false; }
  // Also when the window refused to open.
  virtual void kill() {}

  // The database failed while the window opened, at any of its steps up to its first display: the window does not
  // open. True where the window has dealt with the failure (a caller that tells the clerk itself what it cost);
  // otherwise the clerk is shown it.
  virtual bool take_failed_opening(const db::DatabaseError& /*error*/) { return false; }

  // For a module's frame: what all of its windows do before init(), after it, and after kill().
  virtual void prepare_frame() {}
  virtual void open_frame() {}
  virtual void close_frame() {}

  Response response = RequestCancelled;
  CancelAction cancel_action = CancelAction::ask_to_save;

 private:
  void open();
  void focus_first_browse();
  void style_controls();
  void keep_formats_of(ui::List& list);
  void save_list_formats();
  void take_close_request();

  std::string procedure_;
  // The clerk has the window: its opening is over.
  bool opened_ = false;
  std::vector<std::shared_ptr<Lookup>> lookups_;
  std::vector<std::shared_ptr<ListFormats>> list_formats_;
  std::vector<std::string> remembered_sheets_;
};

}  // namespace zelvor::suite
