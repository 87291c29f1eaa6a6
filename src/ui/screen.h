#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "ui/report.h"
#include "ui/state.h"

// The messages between a procedure thread and the screen, which share nothing else.
namespace zelvor::ui {

// From the screen. Numbers are control ids, list columns as declared, and list rows among those in view.
namespace input {

// The text of the focused entry, memo or cell editor is now this. It is read when the user leaves the field.
struct Edit {
  int control;
  std::string text;
};
// Every key that the focused text field does not use itself, the alert keys, and every key on any other control.
struct KeyPress {
  Key key;
};
// A click into a field.
struct Focus {
  int control;
};
// A click on a button, a check box, or the button of a list's cell editor.
struct Press {
  int control;
};
// A click on an option, a drop-down's item or a sheet's tab.
struct Choose {
  int control;
  int index;
};
struct Click {
  enum class How { once, twice, right };
  int control;
  // -1 below the last row.
  int row;
  int column;
  How how;
};
struct ClickHeading {
  int control;
  int column;
};
struct ScrollBy {
  int control;
  int rows;
};
struct ScrollTo {
  int control;
  int first;
};
struct Drop {
  int control;
  std::string text;
};
// The list has room for that many rows.
struct PageSize {
  int control;
  int rows;
};
struct Rearrange {
  int control;
  std::vector<ColumnFormat> format;
};
// Where the controls lie, by id.
struct Measure {
  std::vector<Rect> places;
};
// The close box.
struct Close {};
// To a Popup, the item chosen from 1, or 0. To a ChooseFile, the path. To a Print, why it failed.
struct Reply {
  int number = 0;
  std::string text;
};
// Ends the thread at once, whatever it has open.
struct Quit {};

}  // namespace input

struct Input {
  // Only the thread's top window takes what the user does.
  int window = 0;
  std::variant<input::Edit, input::KeyPress, input::Focus, input::Press, input::Choose, input::Click,
               input::ClickHeading, input::ScrollBy, input::ScrollTo, input::Drop, input::PageSize, input::Rearrange,
               input::Measure, input::Close, input::Reply, input::Quit>
      what;
};

// A procedure thread's queue of input.
class Mailbox {
 public:
  // From any thread. Answers how many inputs it has been given so far.
  std::uint64_t push(Input input);

  // For its own thread. A negative time waits for ever.
  std::optional<Input> take(int milliseconds);
  bool empty() const;
  std::uint64_t taken() const { return taken_; }

 private:
  mutable std::mutex mutex_;
  std::condition_variable filled_;
  std::deque<Input> inputs_;
  std::uint64_t pushed_ = 0;
  std::uint64_t taken_ = 0;
};

struct MenuItem {
  // "-" is a separator.
  std::string text;
  bool enabled = true;
  bool checked = false;
};

// From a procedure thread.
namespace output {

struct Started {
  std::shared_ptr<Mailbox> mailbox;
};
// A new window goes on top of the thread's others, and is modal to them alone.
struct Show {
  WindowState window;
};
struct Closed {
  int window;
  // Its save had stored what it held: the keys typed at it while the save ran were meant for it alone, and no window
  // that it leaves in front takes them.
  bool after_its_save = false;
};
// The thread waits, having dealt with that many inputs. Until it has dealt with all that it was given it is busy,
// and the screen holds back keys and clicks for it: they belong to whatever has the focus afterwards.
struct Idle {
  std::uint64_t inputs_taken;
  // It only looks for input between two turns of a job, and goes on by itself.
  bool between_turns = false;
  // It takes any input at once, but meanwhile does work of its own that no one waits for, and reports idle again
  // when that is done.
  bool works_meanwhile = false;
};
// These three wait for a Reply.
struct Popup {
  std::vector<MenuItem> items;
};
struct ChooseFile {
  std::string title;
  std::string path;
  // "Imágenes (*.jpg *.png)"
  std::string filter;
  bool to_save = false;
};
struct Print {
  PrintJob job;
};
struct Clipboard {
  std::string text;
};
struct Beep {};
struct Ended {};

}  // namespace output

using Output = std::variant<output::Started, output::Show, output::Closed, output::Idle, output::Popup,
                            output::ChooseFile, output::Print, output::Clipboard, output::Beep, output::Ended>;

// The desktop, or the scripted user of a test.
class Screen {
 public:
  virtual ~Screen() = default;
  // Called from any thread; never waits for the user.
  virtual void send(int thread, Output output) = 0;
};

}  // namespace zelvor::ui
