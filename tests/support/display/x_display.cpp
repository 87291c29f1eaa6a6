#include "support/display/x_display.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTemporaryFile>
#include <QThread>
#include <stdexcept>
#include <vector>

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

// Not a QProcess, after whose fork ThreadSanitizer no longer sees the locks that this thread takes.
class XDisplay::Child {
 public:
  Child(const QString& display, const QStringList& command) : command_(command.join(' ').toStdString()) {
    std::vector<QByteArray> words;
    for (const QString& word : QStringList{"env", "DISPLAY=" + display, "LC_ALL=C.UTF-8"} + command)
      words.push_back(word.toUtf8());
    std::vector<char*> arguments;
    for (QByteArray& word : words) arguments.push_back(word.data());
    arguments.push_back(nullptr);

    output_.open();
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, qPrintable(output_.fileName()), O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    running_ = posix_spawnp(&id_, arguments[0], &files, nullptr, arguments.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&files);
  }

  ~Child() {
    if (running_ && kill(id_, SIGTERM) == 0) waitpid(id_, nullptr, 0);
  }

  QString output_up_to(const QByteArray& mark) {
    QByteArray written;
    const auto has_written = [&] { return (written += output_.readAll()).contains(mark); };
    if (!eventually([&] { return has_written() || has_ended(); }) || !has_written())
      throw std::runtime_error(command_ + " did not start");
    return written.trimmed();
  }

  QString whole_output() {
    if (!eventually([this] { return has_ended(); })) throw std::runtime_error(command_ + " did not finish");
    return output_.readAll().trimmed();
  }

 private:
  bool has_ended() {
    running_ = running_ && waitpid(id_, nullptr, WNOHANG) == 0;
    return !running_;
  }

  std::string command_;
  QTemporaryFile output_;
  pid_t id_ = 0;
  bool running_ = false;
};

XDisplay::XDisplay() {
  // It picks a free number, and writes it when it is ready.
  server_ = std::make_unique<Child>(
      "", QString("Xvfb -displayfd 1 -screen 0 1366x768x24 -dpi 96 -noreset -nolisten tcp").split(' '));
  name_ = ":" + server_->output_up_to("\n");
  window_manager_ =
      std::make_unique<Child>(name_, QStringList{"openbox", "--sm-disable", "--startup", "echo managing"});
  window_manager_->output_up_to("managing");
}

XDisplay::~XDisplay() = default;

QString XDisplay::xdotool(const QStringList& arguments) const {
  return Child(name_, QStringList{"xdotool"} + arguments).whole_output();
}

}  // namespace zelvor::testing
