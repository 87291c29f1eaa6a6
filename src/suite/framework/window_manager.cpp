/*
 * Runs a window from its opening to its answer. run() calls prime() and then open(), which builds
 * the layout, lets init() adjust it, styles the controls and enters the event loop; the tidying-up
 * steps follow whatever happened. Handlers reach accept() and cancel(), which settle the response
 * through close(). opened_ divides failures of the opening, which a caller or the window itself
 * may take, from later ones, which are shown. Look-ups and list formats are held by shared
 * pointers, since handlers keep references to them while the vectors grow.
 */
#include "suite/framework/window_manager.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "suite/data/application.h"
#include "suite/framework/browse.h"
#include "suite/framework/list_formats.h"
#include "ui/control_tree.h"
#include "ui/list.h"

namespace zelvor::suite {
namespace {

constexpr ui::Colour required_green{0xE9, 0xFF, 0xE9};
constexpr ui::Colour list_grey{0xF0, 0xF0, 0xF0};
constexpr ui::FocusStyle focus_style{
    .background = {192, 255, 255}, .required_background = required_green, .box = {0, 128, 255}};

// Told only of a failure, a clerk would enter the record a second time.
constexpr std::string_view stored_all_the_same =
    "Lo que ingresó quedó guardado: no lo ingrese de nuevo.|Solo falló el cierre de la ventana.||";

std::string last_tab_key(const std::string& sheet) { return "UltimaSeleccionTabHoja" + sheet; }

// A count rather than a flag, so that when scopes are nested the end of the inner one leaves the
// outer one in force.
struct OpeningFailuresHanded {
  int scopes = 0;
};

}  // namespace

OpeningFailuresToCaller::OpeningFailuresToCaller(Context& context) : context_(context) {
  ++context.state<OpeningFailuresHanded>().scopes;
}

OpeningFailuresToCaller::~OpeningFailuresToCaller() { --context_.state<OpeningFailuresHanded>().scopes; }

bool OpeningFailuresToCaller::in_force(Context& context) { return context.state<OpeningFailuresHanded>().scopes > 0; }

WindowManager::WindowManager(Context& ctx, std::string procedure, std::string title)
    : context(ctx),
      window(ctx.screen, std::move(title)),
      request(std::exchange(ctx.request, NoRequest)),
      procedure_(std::move(procedure)) {
  ctx.response = NoResponse;
}

Response WindowManager::run() {
  bool opening_failure_taken = false;
  std::exception_ptr for_the_caller;
  try {
    if (prime()) open();
  } catch (const db::DatabaseError& error) {
    // The exception is only kept here, because the tidying up below must still run before the
    // caller gets it.
    if (!opened_ && OpeningFailuresToCaller::in_force(context)) for_the_caller = std::current_exception();
    // A waiting caller comes first: take_failed_opening() is then not asked at all.
    opening_failure_taken = !opened_ && (for_the_caller || take_failed_opening(error));
    if (!opening_failure_taken) context.screen.show_error(error);
  } catch (const std::exception& error) {
    context.screen.show_error(error);
  }
  // The window has done its work by now, so a failure to tidy up must not hide its answer from the caller.
  for (const auto step : {&WindowManager::kill, &WindowManager::save_list_formats, &WindowManager::close_frame}) {
    // Each step has its own try, so that one failing does not keep the next from running.
    try {
      (this->*step)();
    } catch (const std::exception& error) {
      // The database that failed the opening fails the tidying up too, and whoever took that failure tells of it.
      if (opening_failure_taken && dynamic_cast<const db::DatabaseError*>(&error)) continue;
      // With this answer the record is already saved, and a bare error could make the clerk think
      // otherwise.
      if (response == RequestCompleted && (request == InsertRecord || request == ChangeRecord)) {
        context.screen.message(std::string(stored_all_the_same) + error.what(), "Atención", Icon::warning);
      } else {
        context.screen.show_error(error);
      }
    }
  }
  context.response = response;
  if (for_the_caller) std::rethrow_exception(for_the_caller);
  return response;
}

void WindowManager::open() {
  window.build(layout());
  window.on_close_request = [this] { take_close_request(); };
  window.after_event = [this] {
    for (const auto& lookup : lookups_) lookup->follow();
    after_event();
  };
  prepare_frame();
  // The response is still RequestCancelled here unless a step has changed it, which is what a
  // refused window answers.
  if (!init()) return;
  // Comes after init(), which may have made fields read-only: those must not get the colour of a
  // required field.
  style_controls();
  for (const ui::Control* control : window.controls()) {
    if (control->list()) keep_formats_of(*control->list());
  }
  open_frame();
  if (!window.focus()) focus_first_browse();
  // Its first display reads its lists and look-ups, and is part of its opening too.
  if (!window.is_closing()) {
    try {
      window.settle_before_showing();
    } catch (const db::DatabaseError&) {
      // Passed on so that run() treats it as a failed opening. This handler must stand before the
      // general one, which would show the error and open the window.
      throw;
    } catch (const std::exception& error) {
      // Any other failure is the window's own, as in any later event: the clerk is told, and the window opens.
      context.screen.show_error(error);
    }
  }
  // From here on a database failure that reaches run() is shown, even while an
  // OpeningFailuresToCaller lives.
  opened_ = true;
  window.run();
  for (const std::string& sheet : remembered_sheets_) {
    // Tabs are stored counting from 1: current_tab() 2 is written as 3, and remember_tab() goes
    // back to tabs[2].
    context.app.ini.update(procedure_, last_tab_key(sheet), std::to_string(window[sheet].current_tab() + 1));
  }
}

// A window that lists rows of the database opens with the keys on its first list, where End, the space bar and Enter
// work at once. The fields of the list's tabs, which search or narrow it, are a Shift+Tab away; a field outside them
// that comes first is what the window asks for first, and keeps the focus.
void WindowManager::focus_first_browse() {
  std::vector<const ui::Control*> tabs;
  for (const ui::Control* control : window.controls()) {
    if (control->kind() == ui::Kind::tab) tabs.push_back(control);
  }
  const auto on_a_tab = [&](const ui::Control& control) {
    return std::ranges::any_of(tabs,
                               [&](const ui::Control* tab) { return ui::ControlTree::lies_within(control, *tab); });
  };
  for (ui::Control* control : window.controls()) {
    // Controls are tried in window order. With a code field, a tabbed search field and a browse,
    // the code field stops the search and nothing is selected; without it the search field is
    // passed over and the browse is selected. Read-only fields are passed over as well.
    if (!ui::ControlTree::can_take_focus(*control)) continue;
    if (dynamic_cast<Browse*>(control->list())) return window.select(*control);
    if (control->takes_value() && !control->look().read_only && !on_a_tab(*control)) return;
  }
}

void WindowManager::style_controls() {
  window.focus_style = focus_style;
  for (ui::Control* control : window.controls()) {
    if (control->kind() == ui::Kind::entry && control->look().required && !control->look().read_only) {
      control->background(required_green);
    }
    if (!control->list()) continue;
    control->background(list_grey);
    // A parameter of 0 leaves the list's own row height.
    if (const int height = context.param_int("Browse_Alto_Fila")) control->list()->row_height = height;
  }
}

void WindowManager::keep_formats_of(ui::List& list) {
  ListFormats& formats = *list_formats_.emplace_back(std::make_shared<ListFormats>(context, procedure_, list));
  auto* browse = dynamic_cast<Browse*>(&list);
  // A browse has a set of formats for each order, while any other list uses number 0.
  formats.select(browse ? browse->order_number() : 0);
  if (!browse) return;
  // The handler that was there before is captured and still runs, after the formats have been
  // switched to the new order.
  browse->on_order_changed = [&formats, browse, earlier = browse->on_order_changed] {
    formats.select(browse->order_number());
    if (earlier) earlier();
  };
}

void WindowManager::save_list_formats() {
  for (const auto& formats : list_formats_) formats->save();
}

void WindowManager::close(Response answer) {
  response = answer;
  window.close();
}

void WindowManager::accept() {
  // The order matters: accepting the fields can run handlers that close the window, so
  // is_closing() is asked after it, and nothing is saved once a field is refused or the window is
  // on its way out.
  if (!is_viewing() && window.accept_all() && !window.is_closing() && take_completed()) complete();
}

void WindowManager::cancel() {
  // Leaves without a question when nothing can be lost or the window discards changes by design.
  // has_changes() is asked last, and not at all in the first two cases.
  if (is_viewing() || cancel_action == CancelAction::discard || !has_changes()) return close(RequestCancelled);
  // Saving goes through accept(), so an invalid field or a failed take_completed() keeps the
  // window open.
  if (cancel_action == CancelAction::save) return accept();
  if (cancel_action == CancelAction::confirm_leaving) {
    if (context.screen.confirm("¿Está seguro de que desea cancelar?", "Cancelar", Icon::question, false)) {
      close(RequestCancelled);
    }
    return;
  }
  // The values follow the order of the buttons below, from 1. An answer of stay matches neither
  // test, so the window remains as it was.
  enum { save = 1, discard, stay };
  const int answer = context.screen.ask("¿Desea guardar los cambios antes de salir?", "Cambios sin guardar",
                                        Icon::question, {"&Sí", "&No", "Cancelar"}, stay);
  if (answer == save) accept();
  if (answer == discard) close(RequestCancelled);
}

// The close box does what the window's own way out does.
void WindowManager::take_close_request() {
  for (const ui::Control* control : window.controls()) {
    // Pressing the button runs its own handler, which may differ from cancel(): that of
    // close_button() can answer RequestCompleted. A hidden or disabled button is passed over.
    if (control->is_cancel_button() && ui::ControlTree::is_visible(*control) && !control->is_disabled()) {
      return window.press(control->name());
    }
  }
  cancel();
}

Button WindowManager::ok_button(std::string name, std::string label) {
  Button button{std::move(name), std::move(label), [this] { accept(); }};
  button.icon(Icon::accept).is_default().enabled_when([this] { return !is_viewing(); });
  return button;
}

Button WindowManager::form_ok_button(std::string name, std::string label) {
  Button button = ok_button(std::move(name), std::move(label));
  // Unlike the enabled_when() condition, is_viewing() is evaluated here once, when the button is
  // made. The request must be final by then, as it is in layout(), which runs after prime().
  button.key(keys::ctrl(keys::enter)).tip("Ctrl+Enter").hide(is_viewing());
  return button;
}

Button WindowManager::cancel_button(std::string name, std::string label) {
  Button button{std::move(name), std::move(label), [this] { cancel(); }};
  button.icon(Icon::cancel).cancels();
  return button;
}

Button WindowManager::close_button(std::string name, std::string label) {
  Button button{std::move(name), std::move(label),
                [this] { close(request == SelectRecord ? RequestCancelled : RequestCompleted); }};
  button.icon(Icon::close).cancels();
  return button;
}

Row WindowManager::lookup(ui::Control entry, std::string button, LookupSource source, ui::Control description) {
  // In a viewed record the pick yields no value, so it cannot replace the code.
  if (is_viewing()) source.pick = [](const Value&) { return std::optional<Value>(); };
  // Uses the source before the next statement moves it into the Lookup.
  entry = takes_names(std::move(entry), window, source);
  // The handlers below keep this reference, which stays valid when lookups_ grows because the
  // vector holds pointers.
  Lookup& lookup = *lookups_.emplace_back(std::make_shared<Lookup>(window, entry.name(), std::move(source)));
  entry.validated_by([&lookup] { lookup.validate(); });
  entry.on_key(keys::f(4), [this, button] { window.press(button); });
  return Row{entry,
             Button{std::move(button), "", [&lookup] { lookup.pick(); }}
                 .icon(Icon::search)
                 .tip("Buscar (F4)")
                 .skip()
                 .enabled_when([&lookup] { return lookup.can_pick(); })
                 .visible_when([&lookup] { return lookup.is_shown(); }),
             description.stretch()};
}

void WindowManager::make_read_only(std::initializer_list<std::string_view> buttons_left) {
  for (ui::Control* control : window.controls()) {
    if (control->takes_value()) control->read_only();
    if (control->list()) control->list()->read_only = true;
    if (control->kind() == ui::Kind::button && !control->is_cancel_button() &&
        std::ranges::count(buttons_left, control->name()) == 0) {
      control->enabled_when([] { return false; });
    }
  }
}

// The sheet must exist already, so this belongs in init() or later, not in a constructor.
void WindowManager::remember_tab(std::string sheet) {
  const int number = Value(context.app.ini.fetch(procedure_, last_tab_key(sheet))).integer();
  const std::vector<ui::Control>& tabs = window[sheet].children();
  // A number outside the sheet's present tabs is ignored, so a setting saved when it had more of
  // them does no harm. The tab's id serves as its index in window.controls().
  if (number >= 1 && number <= std::ssize(tabs)) window.show_tab(*window.controls()[tabs[number - 1].id()]);
  remembered_sheets_.push_back(std::move(sheet));
}

}  // namespace zelvor::suite
