#include "ui/session.h"

#include <algorithm>
#include <utility>

#include "runtime/errors.h"
#include "runtime/text.h"
#include "ui/layout.h"
#include "ui/screen.h"
#include "ui/window.h"

namespace zelvor::ui {
namespace {

// What the screen reports of a window's shape stays true while another window covers it. What the user does to a
// covered window is void.
bool describes_shape(const Input& input) {
  return std::holds_alternative<input::PageSize>(input.what) || std::holds_alternative<input::Measure>(input.what) ||
         std::holds_alternative<input::Rearrange>(input.what);
}

}  // namespace

Session::Session(Screen& screen, int thread, std::shared_ptr<Mailbox> mailbox)
    : screen_(screen), thread_(thread), mailbox_(std::move(mailbox)) {}

Session::~Session() = default;

void Session::message(std::string_view text, std::string_view title, Icon icon) { ask(text, title, icon, {"Aceptar"}); }

bool Session::confirm(std::string_view text, std::string_view title, Icon icon, bool yes_by_default) {
  return ask(text, title, icon, {"&Sí", "&No"}, yes_by_default ? 1 : 2) == 1;
}

int Session::ask(std::string_view text, std::string_view title, Icon icon, const std::vector<std::string>& buttons,
                 int by_default) {
  Window box(*this, title.empty() ? "Zelvor" : std::string(title));
  box.is_message_ = true;

  const int last = static_cast<int>(buttons.size());
  int answer = last;
  Buttons choices;
  for (int number = 1; number <= last; ++number) {
    Button button{"?BUTTON" + std::to_string(number), buttons[number - 1], [&, number] {
                    answer = number;
                    box.close();
                  }};
    if (number == by_default) button.is_default();
    choices.add(std::move(button));
  }
  const std::string lines = replace_all(valid_utf8(translate(std::string(text))), "|", "\n");
  box.build(Column{Row{Image{icon}.hide(icon == Icon::none), Label{"?TEXT", lines}.stretch()}, choices});
  box.select("?BUTTON" + std::to_string(std::clamp(by_default, 1, last)));
  box.run();
  return answer;
}

void Session::show_error(const std::exception& error) {
  if (const auto* known = dynamic_cast<const Error*>(&error)) {
    message(known->what(), known->title(), Icon::stop);
  } else {
    message(std::string("Error interno: ") + error.what(), "Error", Icon::stop);
  }
}

void Session::postpone_message(std::string text, std::string title, Icon icon) {
  if (std::ranges::count(postponed_, text, &Message::text) > 0) return;
  postponed_.push_back({std::move(text), std::move(title), icon});
}

void Session::show_postponed_messages() {
  for (const Message& waiting : std::exchange(postponed_, {})) message(waiting.text, waiting.title, waiting.icon);
}

int Session::popup(std::vector<MenuItem> items) {
  for (MenuItem& item : items) item.text = translate(item.text);
  show_top_window();
  screen_.send(thread_, output::Popup{std::move(items)});
  report_idle();
  return std::get<input::Reply>(wait_for_reply().what).number;
}

std::optional<std::string> Session::choose_file(std::string title, std::string path, std::string filter, bool to_save) {
  show_top_window();
  screen_.send(thread_, output::ChooseFile{translate(title), std::move(path), std::move(filter), to_save});
  report_idle();
  std::string chosen = std::get<input::Reply>(wait_for_reply().what).text;
  if (chosen.empty()) return std::nullopt;
  return chosen;
}

void Session::print(PrintJob job) {
  screen_.send(thread_, output::Print{std::move(job)});
  const std::string failure = std::get<input::Reply>(wait_for_reply().what).text;
  if (!failure.empty()) throw Error(failure);
}

void Session::set_clipboard(std::string text) { screen_.send(thread_, output::Clipboard{std::move(text)}); }

void Session::beep() { screen_.send(thread_, output::Beep{}); }

Session::OnTop::OnTop(Session& session, Window& window) : session_(session) {
  session_.show_top_window();
  session_.windows_.push_back(&window);
}

Session::OnTop::~OnTop() {
  const Window& window = *session_.windows_.back();
  session_.windows_.pop_back();
  std::erase_if(session_.deferred_, [&](const Input& input) { return input.window == window.id(); });
  if (window.was_shown_) session_.screen_.send(session_.thread_, output::Closed{window.id(), window.saved_});
}

void Session::saved() {
  if (!windows_.empty()) windows_.back()->saved_ = true;
}

std::optional<Input> Session::next_input(int milliseconds, bool works_meanwhile) {
  const int top = windows_.back()->id();
  if (const auto waiting = std::ranges::find(deferred_, top, &Input::window); waiting != deferred_.end()) {
    Input input = std::move(*waiting);
    deferred_.erase(waiting);
    return input;
  }
  for (;;) {
    if (mailbox_->empty()) {
      show_top_window();
      screen_.send(thread_, output::Idle{mailbox_->taken(), milliseconds == 0, works_meanwhile});
    }
    std::optional<Input> input = take(milliseconds);
    if (!input || input->window == top) return input;
    const bool is_open = std::ranges::find(windows_, input->window, &Window::id) != windows_.end();
    if (is_open && describes_shape(*input)) deferred_.push_back(std::move(*input));
  }
}

bool Session::has_no_input() const {
  return mailbox_->empty() && std::ranges::none_of(deferred_, [top = windows_.back()->id()](const Input& input) {
           return input.window == top;
         });
}

std::optional<Input> Session::take(int milliseconds) {
  if (ended_) throw SessionEnded{};
  std::optional<Input> input = mailbox_->take(milliseconds);
  ended_ = input && std::holds_alternative<input::Quit>(input->what);
  if (ended_) throw SessionEnded{};
  return input;
}

Input Session::wait_for_reply() {
  for (;;) {
    Input input = *take(-1);
    if (std::holds_alternative<input::Reply>(input.what)) return input;
    deferred_.push_back(std::move(input));
  }
}

void Session::show_top_window() {
  if (windows_.empty()) return;
  windows_.back()->was_shown_ = true;
  screen_.send(thread_, output::Show{windows_.back()->state()});
}

void Session::report_idle() { screen_.send(thread_, output::Idle{mailbox_->taken()}); }

}  // namespace zelvor::ui
