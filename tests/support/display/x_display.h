#pragma once

#include <QStringList>
#include <functional>
#include <memory>

namespace zelvor::testing {

class ChildProcess;

// Runs Qt's events, if there is an application, until the condition holds. False when it has not after a long while.
[[nodiscard]] bool eventually(const std::function<bool()>& condition);

// A screen of 1366 x 768 with a window manager, and a keyboard and mouse that are real as far as a program can tell.
class XDisplay {
 public:
  XDisplay();
  ~XDisplay();

  // The value of DISPLAY.
  const QString& name() const { return name_; }
  // Answers what it wrote. Qt's events run meanwhile.
  QString xdotool(const QStringList& arguments) const;

 private:
  QString name_;
  std::unique_ptr<ChildProcess> server_;
  std::unique_ptr<ChildProcess> window_manager_;
};

}  // namespace zelvor::testing
