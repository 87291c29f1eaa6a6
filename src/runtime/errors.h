#pragma once

#include <stdexcept>
#include <string>
#include <utility>

namespace zelvor {

// A failure whose text is written for the user, in Spanish. Throwing one ends the current action: open transactions
// roll back as their scopes unwind, and the event loop shows the text and keeps the window as it was.
class Error : public std::runtime_error {
 public:
  explicit Error(const std::string& text, std::string title = "Error")
      : std::runtime_error(text), title_(std::move(title)) {}

  const std::string& title() const { return title_; }

 private:
  std::string title_;
};

// A value too large for its field, or a division by zero.
class ArithmeticError : public Error {
 public:
  using Error::Error;
};

}  // namespace zelvor
