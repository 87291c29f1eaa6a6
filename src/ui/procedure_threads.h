#pragma once

#include <functional>
#include <memory>

namespace zelvor::ui {

class Screen;
class Session;

// The threads that procedures run on, one for each that the host or another procedure starts. Safe to share.
class ProcedureThreads {
 public:
  explicit ProcedureThreads(Screen& screen);
  ~ProcedureThreads();

  // Answers the thread's number. An error that the procedure lets through is shown, and ends only its thread.
  int start(std::function<void(Session&)> procedure);
  int running() const;
  // Ends that thread as quit() does, whatever it has open; nothing when it has ended already.
  void end(int number);
  // Tells every thread to quit, without asking the user anything, and waits for them. None starts afterwards.
  void quit();

 private:
  struct Threads;

  Screen& screen_;
  std::unique_ptr<Threads> threads_;
};

}  // namespace zelvor::ui
