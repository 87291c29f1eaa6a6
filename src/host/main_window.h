#pragma once

#include <QMainWindow>
#include <utility>
#include <vector>

#include "desktop/desktop.h"
#include "host/company.h"

class QLabel;
class QListWidget;

namespace zelvor::host {

// The menus of the business areas, the same entries as buttons, and the windows that are open.
class MainWindow : public QMainWindow {
 public:
  MainWindow(const Company& company, suite::Application& application, desktop::Desktop& desktop);
  ~MainWindow() override;

  // On a thread of its own.
  void open(const suite::Procedure& procedure);

  // The user closed it, and every other window has closed.
  std::function<void()> on_finished;

 private:
  struct Area {
    QString title;
    std::vector<const suite::Procedure*> entries;
  };
  // A thread, and the title of a window of its.
  using OpenWindow = std::pair<int, QString>;

  std::vector<Area> areas() const;
  void add_menus();
  QWidget* banner();
  QWidget* launcher();
  QWidget* buttons_of(const Area& area);
  QWidget* open_windows_panel();
  void refresh();
  void bring_forward(int thread);
  void closeEvent(QCloseEvent* event) override;

  const Company& company_;
  suite::Application& application_;
  desktop::Desktop& desktop_;
  QLabel* workplace_ = nullptr;
  QListWidget* window_list_ = nullptr;
  QMenu* window_menu_ = nullptr;
  std::vector<OpenWindow> open_windows_;
};

}  // namespace zelvor::host
