#pragma once

#include <QObject>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

#include "desktop/thread_view.h"
#include "ui/screen.h"

namespace zelvor::desktop {

// The screen of a real user. It lives on Qt's main thread, and all but send() is for that thread alone. It must
// outlive the procedure threads that it serves.
class Desktop : public QObject, public ui::Screen {
 public:
  Desktop();
  ~Desktop() override;

  void send(int thread, ui::Output output) override;

  const std::map<int, std::unique_ptr<ThreadView>>& threads() const { return threads_; }
  // Null when it has ended, or has yet to start.
  ThreadView* find_thread(int thread) const;

  // Asks every window to close, one at a time, as its close box would. If one refuses, nothing more happens.
  void close_all(std::function<void()> on_all_closed);

  // After anything that a thread did.
  std::function<void()> on_change;

 protected:
  // From any thread: answers a question that was not put to the user.
  void post_reply(int thread, ui::input::Reply reply);

 private:
  struct Closing {
    std::function<void()> on_all_closed;
    int thread = 0;
    int window = 0;
  };

  void post(std::function<void()> work);
  void customEvent(QEvent* event) override;
  void receive(int thread, ui::Output output);
  void go_on_closing();
  bool eventFilter(QObject* target, QEvent* event) override;

  std::map<int, std::unique_ptr<ThreadView>> threads_;
  std::optional<Closing> closing_;
  std::mutex posted_mutex_;
  std::deque<std::function<void()>> posted_;
};

}  // namespace zelvor::desktop
