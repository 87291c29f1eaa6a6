#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "desktop/desktop.h"
#include "support/display/x_display.h"
#include "ui/procedure_threads.h"
#include "ui/session.h"

namespace zelvor::testing {

// Real windows, drawn by the real renderer, with no screen unless one is given.
class DesktopTest : public ::testing::Test {
 protected:
  using Procedure = std::function<void(ui::Session&)>;

  explicit DesktopTest(std::unique_ptr<XDisplay> display = nullptr);
  ~DesktopTest() override;
  // Before the members of a derived fixture, which procedures may use, are gone.
  void TearDown() override { threads->quit(); }

  // Starts it and waits until it waits.
  desktop::ThreadView& open(Procedure procedure);
  // Until every thread has dealt with everything, or waits on a dialog.
  void settle();

  static desktop::ControlView& view(const desktop::WindowView& window, const std::string& control);
  // In the window.
  static QRect place(const desktop::WindowView& window, const std::string& control);
  // Through Qt's events, as from a keyboard or mouse. They do not wait.
  static void type(QWidget& window, const QString& text);
  static void press_key(QWidget& window, ui::Key key);
  static void click(QWidget& widget, std::optional<QPoint> where = std::nullopt);

  std::unique_ptr<XDisplay> display;
  QTemporaryDir folder;
  std::optional<QApplication> gui;
  std::optional<desktop::Desktop> desktop;
  std::optional<ui::ProcedureThreads> threads;

 private:
  int argument_count_ = 1;
  char name_[5] = "test";
  char* arguments_[2] = {name_, nullptr};
};

}  // namespace zelvor::testing
