#include "support/display/x_display.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <stdexcept>
#include <vector>

#include "support/process/child_process.h"

namespace zelvor::testing {

bool eventually(const std::function<bool()>& condition) {
  for (const QDeadlineTimer deadline(120'000); !deadline.hasExpired(); QThread::msleep(1)) {
    if (QCoreApplication::instance() != nullptr) {
      QCoreApplication::processEvents();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    if (condition()) return true;
  }
  return false;
}

namespace {

// What these programs complain of is dropped, since their output is read as an answer.
std::unique_ptr<ChildProcess> start_on(const QString& display, const QStringList& command) {
  std::vector<std::string> words{
      "DISPLAY=" + display.toStdString(), "LC_ALL=C.UTF-8", "sh", "-c", "exec \"$@\" 2>/dev/null", "sh"};
  for (const QString& word : command) words.push_back(word.toStdString());
  return std::make_unique<ChildProcess>(words);
}

QString answer_of(const ChildProcess& child) { return QString::fromStdString(child.output()).trimmed(); }

}  // namespace

XDisplay::XDisplay() {
  // It picks a free number, and writes it when it is ready.
  server_ = start_on("", QString("Xvfb -displayfd 1 -screen 0 1366x768x24 -dpi 96 -noreset -nolisten tcp").split(' '));
  server_->wait_for_output("\n");
  name_ = ":" + answer_of(*server_);
  window_manager_ = start_on(name_, QStringList{"openbox", "--sm-disable", "--startup", "echo managing"});
  window_manager_->wait_for_output("managing");
}

// Asked to end, the server removes its socket.
XDisplay::~XDisplay() {
  window_manager_->kill(SIGTERM);
  server_->kill(SIGTERM);
}

QString XDisplay::xdotool(const QStringList& arguments) const {
  const auto tool = start_on(name_, QStringList{"xdotool"} + arguments);
  if (!eventually([&] { return tool->has_ended(); })) throw std::runtime_error("xdotool did not finish");
  return answer_of(*tool);
}

}  // namespace zelvor::testing
