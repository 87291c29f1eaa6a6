/*
 * Runs the desktop inside a test and plays the user. The constructor prepares the environment,
 * then the application, the desktop and its threads, in that order. Tests start a procedure with
 * open(), which waits until the threads settle, then find controls by name and send key and mouse
 * events directly to the widgets.
 */
#include "support/display/desktop_test.h"

#include <QMouseEvent>
#include <algorithm>
#include <stdexcept>

#include "desktop/theme.h"
#include "runtime/os.h"

namespace zelvor::testing {

DesktopTest::DesktopTest(std::unique_ptr<XDisplay> x_display) : display(std::move(x_display)) {
  const std::string screen_file = folder.filePath("screen.json").toStdString();
  os::write_file(screen_file,
                 R"({"screens": [{"width": 1366, "height": 768, "logicalDpi": 96, "logicalBaseDpi": 96}]})");
  qputenv("QT_QPA_PLATFORM", display ? "xcb" : ("offscreen:configfile=" + screen_file).c_str());
  qputenv("DISPLAY", display ? display->name().toUtf8() : "");
  qputenv("QT_LOGGING_RULES", "default.warning=false");
  for (const char* variable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR"})
    qputenv(variable, folder.path().toUtf8());
  // No session bus: without an address the bus library starts one by forking, and a child forked from a process of
  // many threads may hang in it (as it does under the thread sanitizer), holding up the window's thread.
  qputenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + folder.filePath("no-session-bus")).toUtf8());
  // Qt chooses its platform when the application is built, so the variables above must be set by
  // now.
  gui.emplace(argument_count_, arguments_);
  desktop::theme::apply();
  threads.emplace(desktop.emplace());
}

DesktopTest::~DesktopTest() = default;

desktop::ThreadView& DesktopTest::open(Procedure procedure) {
  const int number = threads->start(std::move(procedure));
  settle();
  return *desktop->threads().at(number);
}

// A thread that shows a dialog counts as settled, since it waits for the user and would not become
// idle by itself.
void DesktopTest::settle() {
  const auto waits = [](const auto& entry) { return entry.second->is_idle() || entry.second->dialog() != nullptr; };
  if (!eventually([&] { return std::ranges::all_of(desktop->threads(), waits); })) {
    throw std::runtime_error("a thread stays busy");
  }
}

desktop::ControlView& DesktopTest::view(const desktop::WindowView& window, const std::string& control) {
  for (const ui::ControlState& state : window.state().controls) {
    // The first control with the name wins.
    if (state.name == control) return *window.view(state.id);
  }
  throw std::runtime_error("no control " + control + " in " + window.state().title);
}

QRect DesktopTest::place(const desktop::WindowView& window, const std::string& control) {
  const QWidget& widget = view(window, control).widget();
  // The position is relative to the window, not to the control's parent.
  return {widget.mapTo(&window, QPoint()), widget.size()};
}

void DesktopTest::type(QWidget& window, const QString& text) {
  // A newline is sent as a carriage return: "ab\n" gives the keys a, b and \r. UCS-4 keeps a
  // character beyond 16 bits as one key.
  for (const char32_t letter : text.toUcs4()) press_key(window, {letter == U'\n' ? U'\r' : letter});
}

void DesktopTest::press_key(QWidget& window, ui::Key key) {
  const auto stroke = desktop::Keystroke::of(key);
  QKeyEvent event(QEvent::KeyPress, stroke.code, stroke.modifiers, stroke.text);
  // The focus is looked up for each key, so a key that moves it sends the next one to the new
  // widget. Without a focused widget, the window gets the key.
  QApplication::sendEvent(window.focusWidget() ? window.focusWidget() : &window, &event);
}

void DesktopTest::click(QWidget& widget, std::optional<QPoint> where) {
  // By default near the left edge at half height: (8, 10) in a widget 20 high.
  const QPoint point = where.value_or(QPoint(8, widget.height() / 2));
  for (const auto type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    // Qt reports the buttons held after the event, so the left one is down at the press and none
    // at the release.
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
    QMouseEvent event(type, point, widget.mapToGlobal(point), Qt::LeftButton, held, {});
    QApplication::sendEvent(&widget, &event);
  }
}

}  // namespace zelvor::testing
