#include "support/display/x_display.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <stdexcept>

namespace zelvor::testing {

bool eventually(const std::function<bool()>& condition) {
  for (const QDeadlineTimer deadline(30'000); !deadline.hasExpired(); QThread::msleep(1)) {
    if (QCoreApplication::instance() != nullptr) {
      QCoreApplication::processEvents();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    if (condition()) return true;
  }
  return false;
}

XDisplay::XDisplay() {
  // It picks a free number, and writes it when it is ready.
  start(server_, "Xvfb",
        {"-displayfd", "1", "-screen", "0", "1366x768x24", "-dpi", "96", "-noreset", "-nolisten", "tcp"});
  while (!server_.canReadLine()) {
    if (!server_.waitForReadyRead()) throw std::runtime_error("Xvfb did not start");
  }
  name_ = ":" + server_.readLine().trimmed();

  start(window_manager_, "openbox", {"--sm-disable", "--startup", "echo managing"});
  for (QByteArray said; !said.contains("managing"); said += window_manager_.readAllStandardOutput()) {
    if (!window_manager_.waitForReadyRead()) throw std::runtime_error("openbox did not start");
  }
}

XDisplay::~XDisplay() {
  for (QProcess* process : {&window_manager_, &server_}) {
    process->terminate();
    process->waitForFinished();
  }
}

void XDisplay::start(QProcess& process, const QString& program, const QStringList& arguments) const {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("DISPLAY", name_);
  environment.insert("LC_ALL", "C.UTF-8");
  process.setProcessEnvironment(environment);
  process.start(program, arguments);
  if (!process.waitForStarted()) throw std::runtime_error("cannot run " + program.toStdString());
}

QString XDisplay::xdotool(const QStringList& arguments) const {
  QProcess process;
  start(process, "xdotool", arguments);
  if (!eventually([&] { return process.state() == QProcess::NotRunning || process.waitForFinished(1); })) {
    throw std::runtime_error("xdotool " + arguments.join(' ').toStdString() + " did not finish");
  }
  return process.readAllStandardOutput().trimmed();
}

}  // namespace zelvor::testing
