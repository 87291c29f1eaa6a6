#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/report.h"
#include "ui/state.h"

namespace zelvor::ui {

class Mailbox;
class Screen;
class Window;
struct Input;
struct MenuItem;

// Unwinds a procedure thread that was told to quit. It is no std::exception, so that no handler stops it.
struct SessionEnded {};

// One procedure thread's dealings with the user. In the texts of message boxes '|' breaks a line.
class Session {
 public:
  Session(Screen& screen, int thread, std::shared_ptr<Mailbox> mailbox);
  ~Session();

  int thread() const { return thread_; }

  void message(std::string_view text, std::string_view title = {}, Icon icon = Icon::none);
  // "Sí" and "No".
  bool confirm(std::string_view text, std::string_view title = {}, Icon icon = Icon::question,
               bool yes_by_default = true);
  // Answers the button pressed, from 1. Closing the box answers the last.
  int ask(std::string_view text, std::string_view title, Icon icon, const std::vector<std::string>& buttons,
          int by_default = 1);
  void show_error(const std::exception& error);
  // For code that must not wait for the user, as inside a transaction. The message shows, once however often it was
  // given, when the current event or else the procedure has ended.
  void postpone_message(std::string text, std::string title, Icon icon);
  void show_postponed_messages();

  // Answers the item chosen, from 1, or 0.
  int popup(std::vector<MenuItem> items);
  std::optional<std::string> choose_file(std::string title, std::string path, std::string filter, bool to_save = false);
  // Throws Error when the job could not be printed or written.
  void print(PrintJob job);
  void set_clipboard(std::string text);
  void beep();

  // A save has stored what the top window holds. Should that window close before the user gives it anything more,
  // the keys typed at it meanwhile, as a second Enter, go to no other window.
  void saved();
  // Text for the focused field of the next window to open.
  void type_ahead(std::string text) { typed_ahead_ = std::move(text); }
  // Every caption, heading and message passes through it.
  void set_translator(std::function<std::string(const std::string&)> translator) {
    translator_ = std::move(translator);
  }
  std::string translate(const std::string& text) const {
    return translator_ && !text.empty() ? translator_(text) : text;
  }

 private:
  friend class Window;

  // Puts a window on top of the thread's others for as long as it lives.
  class OnTop {
   public:
    OnTop(Session& session, Window& window);
    ~OnTop();

   private:
    Session& session_;
  };

  struct Message {
    std::string text;
    std::string title;
    Icon icon;
  };

  // The next input for the top window, or nothing when the time runs out. It shows that window before it waits.
  // `works_meanwhile`: the window has work of its own to do while it waits (Window::when_idle).
  std::optional<Input> next_input(int milliseconds, bool works_meanwhile = false);
  // Nothing waits for the top window.
  bool has_no_input() const;
  std::optional<Input> take(int milliseconds);
  Input wait_for_reply();
  void show_top_window();
  void report_idle();

  Screen& screen_;
  int thread_;
  std::shared_ptr<Mailbox> mailbox_;
  std::vector<Window*> windows_;
  // Input that came for a window while something else had the thread's attention.
  std::vector<Input> deferred_;
  std::vector<Message> postponed_;
  std::string typed_ahead_;
  std::function<std::string(const std::string&)> translator_;
  bool ended_ = false;
};

}  // namespace zelvor::ui
