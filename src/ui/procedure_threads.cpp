#include "ui/procedure_threads.h"

#include <algorithm>
#include <list>
#include <mutex>
#include <thread>

#include "ui/screen.h"
#include "ui/session.h"

namespace zelvor::ui {
namespace {

void run_to_its_end(const std::function<void(Session&)>& procedure, Session& session) {
  try {
    try {
      procedure(session);
    } catch (const std::exception& error) {
      session.show_error(error);
    }
    session.show_postponed_messages();
  } catch (const SessionEnded&) {
    // Told to quit; everything it held has been released on the way here.
  }
}

}  // namespace

struct ProcedureThreads::Threads {
  struct Thread {
    std::shared_ptr<Mailbox> mailbox;
    int number = 0;
    bool ended = false;
    std::jthread thread;
  };

  mutable std::mutex mutex;
  std::list<Thread> all;
  int last_number = 0;
  bool quitting = false;
};

ProcedureThreads::ProcedureThreads(Screen& screen) : screen_(screen), threads_(std::make_unique<Threads>()) {}

ProcedureThreads::~ProcedureThreads() { quit(); }

int ProcedureThreads::start(std::function<void(Session&)> procedure) {
  const std::scoped_lock lock(threads_->mutex);
  if (threads_->quitting) return 0;
  threads_->all.remove_if([](const Threads::Thread& thread) { return thread.ended; });

  const int number = ++threads_->last_number;
  Threads::Thread& started = threads_->all.emplace_back(std::make_shared<Mailbox>(), number);
  // Announced by the starter, so the screen knows of the thread before the starter can go idle.
  screen_.send(number, output::Started{started.mailbox});
  started.thread = std::jthread([this, number, &started, procedure = std::move(procedure)] {
    {
      Session session(screen_, number, started.mailbox);
      run_to_its_end(procedure, session);
    }
    {
      const std::scoped_lock ending(threads_->mutex);
      started.ended = true;
    }
    screen_.send(number, output::Ended{});
  });
  return number;
}

int ProcedureThreads::running() const {
  const std::scoped_lock lock(threads_->mutex);
  return static_cast<int>(std::ranges::count(threads_->all, false, &Threads::Thread::ended));
}

void ProcedureThreads::end(int number) {
  const std::scoped_lock lock(threads_->mutex);
  const auto thread = std::ranges::find(threads_->all, number, &Threads::Thread::number);
  if (thread != threads_->all.end() && !thread->ended) thread->mailbox->push({0, input::Quit{}});
}

void ProcedureThreads::quit() {
  std::list<Threads::Thread> ending;
  {
    const std::scoped_lock lock(threads_->mutex);
    threads_->quitting = true;
    ending.swap(threads_->all);
  }
  for (Threads::Thread& thread : ending) thread.mailbox->push({0, input::Quit{}});
}

}  // namespace zelvor::ui
