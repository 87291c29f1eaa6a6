#pragma once

#include <deque>
#include <string>
#include <string_view>

namespace zelvor::testing {

// The last things that a random user did. While a journal lives, a crash of the process prints it.
class Journal {
 public:
  // The heading says how to replay the run. With `echo`, every entry is also printed as it is made.
  Journal(std::string heading, bool echo);
  ~Journal();
  Journal(const Journal&) = delete;
  Journal& operator=(const Journal&) = delete;

  // Bytes that are no printable UTF-8 are spelt out, and a long entry is cut.
  void add(std::string_view entry);
  // Fit for a signal handler.
  void print() const;

 private:
  std::string heading_;
  bool echo_;
  int count_ = 0;
  std::deque<std::string> entries_;
};

}  // namespace zelvor::testing
