#include "ui/screen.h"

#include <chrono>

namespace zelvor::ui {

std::uint64_t Mailbox::push(Input input) {
  const std::scoped_lock lock(mutex_);
  inputs_.push_back(std::move(input));
  filled_.notify_one();
  return ++pushed_;
}

std::optional<Input> Mailbox::take(int milliseconds) {
  std::unique_lock lock(mutex_);
  const auto filled = [this] { return !inputs_.empty(); };
  if (milliseconds < 0) {
    filled_.wait(lock, filled);
  } else if (!filled_.wait_for(lock, std::chrono::milliseconds(milliseconds), filled)) {
    return std::nullopt;
  }
  Input input = std::move(inputs_.front());
  inputs_.pop_front();
  ++taken_;
  return input;
}

bool Mailbox::empty() const {
  const std::scoped_lock lock(mutex_);
  return inputs_.empty();
}

}  // namespace zelvor::ui
