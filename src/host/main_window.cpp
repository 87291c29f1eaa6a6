/*
 * Lays out the main window once and then keeps its changing parts up to date. Menus and buttons
 * are both built from the catalogue's procedures, grouped by area, and lead to `open`, which
 * starts the procedure on a thread. Each change that the desktop reports runs `refresh`, which
 * sets the workplace text and the cursor and lists the open windows again. Choosing one of those
 * goes back to the desktop by thread number. Closing only asks the desktop to close everything,
 * and `on_finished` tells the owner when that is done.
 */
#include "host/main_window.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStackedWidget>
#include <algorithm>

#include "desktop/conversions.h"
#include "desktop/icons.h"
#include "desktop/theme.h"
#include "host/module.h"

namespace zelvor::host {
namespace {

namespace theme = desktop::theme;
using desktop::qt;

// Menu texts mark their access key with '&', which a list or a heading would show as it is:
// "&Ventas" becomes "Ventas".
QString without_mnemonic(QString text) { return text.remove('&'); }

// The selectors match the object names given through `styled`, so a name must change in both
// places. The arguments fill %1 to %6 in order, and one colour may serve several rules.
QString style_sheet() {
  return QString(R"(
    #banner { background: %1; }
    #banner QLabel { color: white; }
    #badge { border: 1px solid white; border-radius: 4px; padding: 3px 8px; }
    #side { background: %2; border: none; outline: none; }
    #side::item { border: none; padding: 9px 12px; }
    #side::item:hover { background: %3; }
    #side::item:selected { background: %4; color: %1; }
    #side::item:selected:focus { background: %5; color: white; }
    #heading { color: %1; }
    #entry { background: white; border: 1px solid %6; border-radius: 5px; padding: 14px; text-align: left; outline: none; }
    #entry:hover, #entry:focus { background: %4; border-color: %5; }
  )")
      .arg(theme::heading.name(), theme::panel.name(), theme::fixed_field.name(), theme::pale_accent.name(),
           theme::accent.name(), theme::border.name());
}

// The widget has no parent yet. The caller must put it in a layout or a container, which then owns
// it.
template <class Widget>
Widget* styled(const char* name) {
  auto* widget = new Widget;
  widget->setObjectName(name);
  return widget;
}

QLabel* label(const char* style, const QString& text, const QFont& font = {}) {
  auto* label = styled<QLabel>(style);
  // Otherwise Qt guesses the format, and a company name with tags in it would be drawn as rich
  // text.
  label->setTextFormat(Qt::PlainText);
  label->setText(text);
  label->setFont(font);
  return label;
}

QListWidget* side_list() {
  auto* list = styled<QListWidget>("side");
  list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  return list;
}

}  // namespace

// The menus, the banner and the panel set the pointers that `refresh` uses without a check, so it
// is connected and called last.
MainWindow::MainWindow(const Company& company, suite::Application& application, desktop::Desktop& desktop)
    : company_(company), application_(application), desktop_(desktop) {
  setWindowTitle("Zelvor - " + qt(company.name()));
  setStyleSheet(style_sheet());
  add_menus();

  setCentralWidget(new QWidget);
  auto* grid = new QGridLayout(centralWidget());
  grid->setContentsMargins({});
  grid->setSpacing(0);
  grid->addWidget(banner(), 0, 0, 1, 2);
  grid->addWidget(launcher(), 1, 0);
  grid->addWidget(open_windows_panel(), 1, 1);
  grid->setRowStretch(1, 1);
  grid->setColumnStretch(0, 1);
  // On a screen with 1024 x 768 available the limit is 1016 x 732, so the window opens at 1016 x
  // 680.
  resize(QSize(1200, 680).boundedTo(screen()->availableSize() - QSize(8, 36)));

  desktop_.on_change = [this] { refresh(); };
  refresh();
}

// The callback holds `this`, and the desktop outlives the window: the module's shutdown procedure
// still runs on it afterwards.
MainWindow::~MainWindow() { desktop_.on_change = {}; }

void MainWindow::open(const suite::Procedure& procedure) {
  // The procedure is captured by reference and used on another thread, so it must be one that
  // lives in the application's catalogue, not a temporary.
  application_.start([&procedure](suite::Context& context) { run_from_menu(procedure, context); });
}

// Areas come in the order in which the catalogue first names them, and so do the entries in each:
// procedures of areas A, B, A give A with two and B with one. The pointers lead into the
// catalogue, which must not change while the window lives.
std::vector<MainWindow::Area> MainWindow::areas() const {
  std::vector<Area> areas;
  for (const suite::Procedure& procedure : application_.catalogue.procedures()) {
    if (procedure.menu.area.empty()) continue;
    auto area = std::ranges::find(areas, qt(procedure.menu.area), &Area::title);
    // Inserting may move the vector's storage, so the iterator is taken anew from the result.
    if (area == areas.end()) area = areas.insert(area, {qt(procedure.menu.area)});
    area->entries.push_back(&procedure);
  }
  return areas;
}

void MainWindow::add_menus() {
  menuBar()->addMenu("&Archivo")->addAction("&Salir", QKeySequence("Ctrl+Q"), [this] { close(); });
  for (const Area& area : areas()) {
    QMenu* menu = menuBar()->addMenu(area.title);
    for (const suite::Procedure* entry : area.entries) {
      // Copies the pointer, as the Area around it is gone once the menus are built.
      menu->addAction(qt(entry->menu.text), [this, entry] { open(*entry); });
    }
  }
  window_menu_ = menuBar()->addMenu("&Ventanas");
  // The first `refresh` returns early when nothing is open, so the menu has to start disabled.
  window_menu_->setEnabled(false);
}

QWidget* MainWindow::banner() {
  auto* banner = styled<QWidget>("banner");
  QFont large = theme::bold_font();
  large.setPointSizeF(large.pointSizeF() * 1.7);
  // Left empty here; `refresh` writes the text.
  workplace_ = label("", {});

  auto* grid = new QGridLayout(banner);
  grid->setContentsMargins(18, 14, 18, 14);
  grid->addWidget(label("", qt(company_.name()), large), 0, 0);
  grid->addWidget(workplace_, 1, 0);
  grid->setColumnStretch(0, 1);
  if (company_.is_demonstration())
    grid->addWidget(label("badge", "Empresa de demostración"), 0, 1, 2, 1, Qt::AlignVCenter);
  return banner;
}

QWidget* MainWindow::launcher() {
  QListWidget* titles = side_list();
  titles->setFixedWidth(theme::characters_width(28));
  auto* pages = new QStackedWidget;
  // Title and page are added together, so a row's number is also its page's index, which the
  // connection below relies on.
  for (const Area& area : areas()) {
    titles->addItem(without_mnemonic(area.title));
    pages->addWidget(buttons_of(area));
  }
  connect(titles, &QListWidget::currentRowChanged, pages, &QStackedWidget::setCurrentIndex);
  titles->setCurrentRow(0);

  auto* launcher = new QWidget;
  auto* row = new QHBoxLayout(launcher);
  row->setContentsMargins({});
  row->addWidget(titles);
  row->addWidget(pages, 1);
  return launcher;
}

QWidget* MainWindow::buttons_of(const Area& area) {
  constexpr int columns = 2;
  auto* page = new QWidget;
  auto* grid = new QGridLayout(page);
  grid->setContentsMargins(14, 14, 18, 14);
  grid->setSpacing(8);
  grid->addWidget(label("heading", without_mnemonic(area.title), theme::emphasized_font()), 0, 0, 1, columns);
  for (int index = 0; const suite::Procedure* entry : area.entries) {
    auto* button = styled<QPushButton>("entry");
    button->setText("  " + without_mnemonic(qt(entry->menu.text)));
    button->setIcon(desktop::icon_of(entry->menu.request == suite::InsertRecord ? ui::Icon::add : ui::Icon::document));
    // So that Enter presses the one that has the focus.
    button->setAutoDefault(true);
    connect(button, &QPushButton::clicked, [this, entry] { open(*entry); });
    // Row 0 is the heading: entries 0 and 1 go in row 1, and entry 2 starts row 2.
    grid->addWidget(button, 1 + index / columns, index % columns);
    ++index;
  }
  for (int column = 0; column < columns; ++column) grid->setColumnStretch(column, 1);
  // The row after the last takes the spare height, which keeps the buttons together at the top.
  grid->setRowStretch(grid->rowCount(), 1);

  auto* scroller = new QScrollArea;
  scroller->setFrameShape(QFrame::NoFrame);
  scroller->setFocusPolicy(Qt::NoFocus);
  scroller->setWidgetResizable(true);
  scroller->setWidget(page);
  return scroller;
}

QWidget* MainWindow::open_windows_panel() {
  window_list_ = side_list();
  window_list_->setSelectionMode(QListWidget::NoSelection);
  // A row of the list is an index into `open_windows_`, so `refresh` must always rebuild the two
  // together.
  const auto choose = [this](QListWidgetItem* item) { bring_forward(open_windows_.at(window_list_->row(item)).first); };
  connect(window_list_, &QListWidget::itemClicked, choose);
  connect(window_list_, &QListWidget::itemActivated, choose);

  QLabel* heading = label("heading", "Ventanas abiertas", theme::bold_font());
  heading->setContentsMargins(12, 16, 12, 8);
  auto* panel = styled<QWidget>("side");
  panel->setFixedWidth(theme::characters_width(36));
  auto* column = new QVBoxLayout(panel);
  column->setContentsMargins({});
  column->addWidget(heading);
  column->addWidget(window_list_);
  return panel;
}

void MainWindow::refresh() {
  workplace_->setText(qt(company_.describe_workplace(application_.glo)));

  // A thread with neither a window nor a dialog has nothing to show yet, so the cursor is busy
  // until it does.
  const auto is_opening = [](const auto& entry) { return !entry.second->top() && !entry.second->dialog(); };
  std::ranges::any_of(desktop_.threads(), is_opening) ? setCursor(Qt::BusyCursor) : unsetCursor();

  std::vector<OpenWindow> open_now;
  for (const auto& [number, thread] : desktop_.threads()) {
    // A dialog stands for its thread only while there is no window on top.
    if (!thread->top() && thread->dialog()) open_now.emplace_back(number, thread->dialog()->windowTitle());
    for (const auto& window : thread->windows()) {
      // A message is listed only when it is all that the thread shows.
      if (!window->state().is_message || thread->windows().size() == 1)
        open_now.emplace_back(number, window->windowTitle());
    }
  }
  // Rebuilding would lose the current row and the scroll position, so it is done only when a
  // thread or a title differs.
  if (open_now == open_windows_) return;
  open_windows_ = std::move(open_now);

  window_list_->clear();
  window_menu_->clear();
  for (const auto& [thread, title] : open_windows_) {
    (new QListWidgetItem(title, window_list_))->setToolTip(desktop::tool_tip(title));
    // A single '&' would become an access key: "Compras & Ventas" needs "&&" to show one.
    window_menu_->addAction(QString(title).replace("&", "&&"), [this, number = thread] { bring_forward(number); });
  }
  window_menu_->setEnabled(!open_windows_.empty());
}

void MainWindow::bring_forward(int thread) {
  // The thread may have ended since it was listed; then nothing happens.
  if (desktop::ThreadView* view = desktop_.find_thread(thread)) view->bring_forward();
}

// The window's close button and "Salir" both come here. The event is refused, so the window stays
// while the others close.
void MainWindow::closeEvent(QCloseEvent* event) {
  event->ignore();
  desktop_.close_all(on_finished);
}

}  // namespace zelvor::host
