#pragma once

#include <functional>
#include <string>

#include "db/condition.h"
#include "ui/layout.h"

namespace zelvor::sales {

// Two bounds for a voucher's total, and the buttons that apply and clear them. Both bounds always count.
class AmountFilter {
 public:
  // `apply` is given the condition, and the words that tell the user of it.
  AmountFilter(std::function<void(Condition, std::string)> apply, ui::Handler clear)
      : apply_(std::move(apply)), clear_(std::move(clear)) {}
  AmountFilter(const AmountFilter&) = delete;

  ui::Control controls();
  // Applies the same bounds from another tab.
  ui::Control apply_button();

 private:
  void apply(bool only_pending);

  std::function<void(Condition, std::string)> apply_;
  ui::Handler clear_;
  Money desde_;
  Money hasta_;
};

}  // namespace zelvor::sales
