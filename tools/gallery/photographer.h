#pragma once

#include <QString>
#include <atomic>
#include <set>

#include "desktop/desktop.h"
#include "gallery/scene.h"

namespace zelvor::gallery {

// The desktop for one scene: it plays the steps, and writes pictures whose names start with `stem`. Failures throw.
class Photographer : public desktop::Desktop {
 public:
  explicit Photographer(QString stem) : stem_(std::move(stem)) {}

  // Print jobs become files; a file dialog is cancelled.
  void send(int thread, ui::Output output) override;

  void play(const Scene& scene, suite::Application& application);
  void save(QWidget& widget, const QString& suffix) const;

 private:
  void wait_until_idle();
  desktop::ThreadView* front_thread() const;
  desktop::WindowView& front_window() const;
  int control_named(const std::string& name) const;
  void submit(desktop::Action action);
  void perform(const Step& step);
  void answer_with(const QString& caption);

  void shoot(const QString& suffix);
  void shoot_tabs(int box, const QString& suffix, int& count);
  void save_print(const ui::Report& report);

  QString stem_;
  std::set<int> seen_windows_;
  std::atomic<int> prints_ = 0;
};

// Letters and digits, with dashes between the words.
QString file_name(const QString& text);

}  // namespace zelvor::gallery
