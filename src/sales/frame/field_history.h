#pragma once

#include <string>
#include <vector>

#include "suite/framework/window_manager.h"

namespace zelvor::sales {

inline constexpr ui::Key history_key = ui::keys::ctrl(U'\'');

// A key that brings back, in a field of a form, the value that the form last saved from it on this thread.
class FieldHistory {
 public:
  explicit FieldHistory(suite::WindowManager& form) : form_(form) {}

  // From the form's init().
  void offer(std::vector<std::string> fields, ui::Key key = history_key);
  // After a save.
  void keep();

 private:
  suite::WindowManager& form_;
  std::vector<std::string> fields_;
};

}  // namespace zelvor::sales
