/*
 * Plays a scene on a real desktop without a user, and saves what it shows. play() opens the scene
 * and performs its steps; after each of these it waits until the threads are at rest, then shoots
 * the front window or popup menu. Steps become the same actions that a user's input would submit
 * to the front thread. Prints and file dialogs never reach the screen: send() handles them and
 * replies at once. Failures throw, which ends the scene.
 */
#include "gallery/photographer.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QMenu>
#include <QRegularExpression>
#include <QThread>
#include <algorithm>
#include <iostream>

#include "desktop/conversions.h"
#include "desktop/printing.h"
#include "runtime/errors.h"
#include "suite/data/application.h"

namespace zelvor::gallery {
namespace {

namespace input = ui::input;
using desktop::qt;

void announce(const QString& path) { std::cout << path.toStdString() + "\n" << std::flush; }

void save_image(const QImage& image, const QString& path) {
  if (!image.save(path)) throw Error("cannot write " + path.toStdString());
  announce(path);
}

// The ids come in the order of the controls, so for a sheet the position in the result is the
// index of the tab. shoot_tabs() also uses an id as a position in window.controls.
std::vector<int> children_of(const ui::WindowState& window, int parent) {
  std::vector<int> children;
  for (const ui::ControlState& control : window.controls) {
    if (control.parent == parent) children.push_back(control.id);
  }
  return children;
}

}  // namespace

QString file_name(const QString& text) {
  // Decomposing splits an accented letter into letter and mark, and the marks are removed. '&'
  // must go in the same step, since the next would turn it into a dash: "&Órdenes de pago" becomes
  // "ordenes-de-pago".
  QString plain = text.normalized(QString::NormalizationForm_D).toLower();
  plain.remove(QRegularExpression("[&\\p{M}]"));
  return plain.replace(QRegularExpression("[^a-z0-9_]+"), " ").trimmed().replace(' ', '-');
}

void Photographer::send(int thread, ui::Output output) {
  const auto* print = std::get_if<ui::output::Print>(&output);
  if (print != nullptr) save_print(print->job.report);
  // The print is saved above, before `output` is moved from. A print and a file dialog get an
  // empty reply, because the procedure waits for one and nobody is there to give it.
  if (print == nullptr && !std::holds_alternative<ui::output::ChooseFile>(output)) {
    Desktop::send(thread, std::move(output));
  } else {
    post_reply(thread, {});
  }
}

void Photographer::save_print(const ui::Report& report) {
  constexpr int most_pages = 3;
  const desktop::ReportPages pages(report);
  // Counts the prints of the whole scene from 1, so the second one gives ".print2.pdf" and
  // ".print2.page1.png". The PDF has all pages, the images only the first three.
  const QString stem = stem_ + QString(".print%1").arg(++prints_);
  desktop::write_pdf(pages, stem.toStdString() + ".pdf");
  announce(stem + ".pdf");
  for (int page = 0; page < std::min(pages.count(), most_pages); ++page) {
    save_image(desktop::page_image(pages, page, 110), stem + QString(".page%1.png").arg(page + 1));
  }
}

void Photographer::save(QWidget& widget, const QString& suffix) const {
  save_image(widget.grab().toImage(), stem_ + suffix + ".png");
}

void Photographer::play(const Scene& scene, suite::Application& application) {
  application.start(scene.open);
  wait_until_idle();
  shoot({});
  // The opening picture has no suffix; the picture after the first step gets ".step1".
  for (int number = 1; const Step& step : scene.steps) {
    perform(step);
    wait_until_idle();
    shoot(QString(".step%1").arg(number++));
  }
}

void Photographer::wait_until_idle() {
  // An open popup menu counts as waiting, since its thread will not become idle until somebody
  // answers.
  const auto waits = [](const auto& entry) { return entry.second->is_idle() || entry.second->dialog() != nullptr; };
  const QDeadlineTimer deadline(60'000);
  // Twice in a row: showing a window makes it send its measures.
  for (int quiet = 0; quiet < 2; quiet = std::ranges::all_of(threads(), waits) ? quiet + 1 : 0) {
    if (deadline.hasExpired()) throw Error("the window is still busy after a minute");
    QThread::msleep(2);
    // The views live on this thread, so nothing would be shown or answered without this.
    QApplication::processEvents();
  }
}

desktop::ThreadView* Photographer::front_thread() const {
  // The last in the order of threads(), or null when none is left.
  return threads().empty() ? nullptr : threads().rbegin()->second.get();
}

desktop::WindowView& Photographer::front_window() const {
  if (front_thread() == nullptr || front_thread()->top() == nullptr) throw Error("no window is open");
  return *front_thread()->top();
}

int Photographer::control_named(const std::string& name) const {
  const ui::WindowState& window = front_window().state();
  for (const ui::ControlState& control : window.controls) {
    if (equal_ignoring_case(control.name, name)) return control.id;
  }
  throw Error("no control " + name + " in \"" + window.title + '"');
}

void Photographer::submit(desktop::Action action) {
  // front_window() throws if nothing is open, which makes the use of front_thread() below valid.
  const int window = front_window().state().id;
  front_thread()->submit({window, std::move(action)});
}

void Photographer::perform(const Step& step) {
  const auto strike = [this](ui::Key key) {
    // Called only for its exception, since front_thread() may be null.
    front_window();
    front_thread()->submit(desktop::Keystroke::of(key));
  };
  switch (step.kind) {
    case Step::Kind::press:
      return submit(input::Press{control_named(step.control)});
    case Step::Kind::type:
      if (!step.control.empty()) submit(input::Focus{control_named(step.control)});
      // Enter is struck as a carriage return. UCS-4 keeps a character beyond 16 bits as one key
      // instead of two halves.
      for (const char32_t letter : qt(step.text).replace('\n', '\r').toUcs4()) strike({letter});
      return;
    case Step::Kind::key:
      return strike(step.key);
    case Step::Kind::answer:
      return answer_with(qt(step.text));
    case Step::Kind::choose:
      return submit(input::Choose{control_named(step.control), step.number});
    case Step::Kind::click_row:
      return submit(input::Click{control_named(step.control), step.number, 0, input::Click::How::once});
  }
}

void Photographer::answer_with(const QString& caption) {
  // Without a thread or a dialog the cast yields null, and the search goes on to the buttons of
  // the window. It does so too when no item of the menu has the caption.
  if (auto* menu = dynamic_cast<QMenu*>(front_thread() ? front_thread()->dialog() : nullptr)) {
    for (QAction* item : menu->actions()) {
      if (item->text().remove('&') != caption) continue;
      item->trigger();
      return menu->hide();
    }
  }
  for (const ui::ControlState& control : front_window().state().controls) {
    if (control.kind == ui::Kind::button && qt(control.look.label).remove('&') == caption) {
      return submit(input::Press{control.id});
    }
  }
  throw Error("no answer \"" + caption.toStdString() + "\" in \"" + front_window().state().title + '"');
}

void Photographer::shoot(const QString& suffix) {
  // A step may end the last procedure. Then there is nothing to picture, and that is no failure.
  if (front_thread() == nullptr) return;
  if (QWidget* menu = front_thread()->dialog()) return save(*menu, suffix);
  desktop::WindowView& window = front_window();
  save(window, suffix);
  for (const ui::ControlState& control : window.state().controls) {
    // A scene that ends in a message is often not the one that was meant.
    if (window.state().is_message && control.name == "?TEXT")
      announce("  message: " + qt(control.look.label).simplified());
  }
  int count = 0;
  // insert() tells whether the id is new, so later steps in the same window do not go through its
  // tabs again.
  if (seen_windows_.insert(window.state().id).second) shoot_tabs(0, suffix, count);
}

// Walks down the controls from `box` and pictures the tabs of each sheet it meets, including
// sheets within tabs. `count` is shared by all levels, so the file numbers follow the order of the
// pictures and do not repeat.
void Photographer::shoot_tabs(int box, const QString& suffix, int& count) {
  // A copy, because choosing tabs changes the live state, while the tab and focus to go back to
  // are read from here at the end.
  const ui::WindowState window = front_window().state();
  const auto choose_tab = [&](int index) {
    submit(input::Choose{box, index});
    wait_until_idle();
    // A tab may have something to say when it is chosen.
    while (front_window().state().is_message) {
      save(front_window(), suffix + QString(".tab%1-message").arg(++count, 2, 10, QChar('0')));
      submit(input::Close{});
      wait_until_idle();
    }
    // The window may refuse the tab or give way to another. Only a tab that is really in view may
    // be pictured under its label.
    return front_window().state().id == window.id && front_window().state().controls[box].value == index;
  };

  const std::vector<int> children = children_of(window, box);
  const ui::ControlState& control = window.controls[box];
  // The current tab first, since its picture is taken already.
  for (const int child : children) {
    // A box that is no sheet shows all its children. In a sheet only the current tab is in view,
    // and a negative value means none.
    const bool in_view = control.kind != ui::Kind::sheet || (control.value >= 0 && child == children[control.value]);
    if (in_view && !window.controls[child].look.hidden) shoot_tabs(child, suffix, count);
  }
  if (control.kind != ui::Kind::sheet) return;

  bool moved = false;
  for (int index = 0; index < std::ssize(children); ++index) {
    const ui::Look& tab = window.controls[children[index]].look;
    // The current tab was walked above. choose_tab() stands last, so that hidden and disabled tabs
    // are never chosen.
    if (index == control.value || tab.hidden || tab.disabled || !choose_tab(index)) continue;
    moved = true;
    save(front_window(), suffix + QString(".tab%1-").arg(++count, 2, 10, QChar('0')) + file_name(qt(tab.label)));
    shoot_tabs(children[index], suffix, count);
  }
  // Left alone if no tab was changed, which spares the window needless events.
  if (moved) choose_tab(control.value);
  // The steps that follow expect the focus where the window had put it.
  if (moved && window.focus >= 0) submit(input::Focus{window.focus});
}

}  // namespace zelvor::gallery
