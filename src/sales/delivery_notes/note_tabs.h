#pragma once

#include <string>
#include <vector>

#include "runtime/date.h"
#include "sales/voucher_browse/voucher_tabs.h"

// What every list of delivery notes offers alike.
namespace zelvor::sales {

// The tabs that such a list shows first, the first with `estimated`, the estimated-date filter, beside its search.
// The state tab's pick button is named by each list.
std::vector<ui::Control> note_tabs(VoucherTabs& tabs, const ui::Control& estimated, std::string state_button);

// The notes estimated after a day, or up to it, with the words that tell the user so. None when the day is empty.
enum class EstimatedSide { after, up_to };
struct EstimatedBound {
  Condition condition;
  std::string notice;
};
EstimatedBound estimated_bound(Date day, EstimatedSide side);

}  // namespace zelvor::sales
