#include "ui/queue_list.h"

#include <numeric>
#include <utility>

namespace zelvor::ui {

std::vector<int> stable_order(const Values& keys, bool descending) {
  std::vector<int> order(keys.size());
  std::iota(order.begin(), order.end(), 0);
  std::ranges::stable_sort(
      order, [&](int a, int b) { return descending ? keys[b].compare(keys[a]) < 0 : keys[a].compare(keys[b]) < 0; });
  return order;
}

void IndexedList::refresh() {
  bring_selection_into_view();
  if (std::exchange(announced_, index()) != index() && on_new_selection) on_new_selection();
}

void IndexedList::fill(ListState& state) {
  bring_selection_into_view();
  for (int row = first_; row < std::min(size(), first_ + page_size()); ++row) state.rows.push_back(cells(row));
  state.selected = has_selection() ? selected_ - first_ : -1;
  state.first = first_;
  state.total = size();
}

void IndexedList::scroll_to(int first) {
  first_ = std::clamp(first, 0, std::max(0, size() - page_size()));
  select(std::clamp(selected_, first_, first_ + page_size() - 1));
}

void IndexedList::bring_selection_into_view() {
  select(selected_);
  scroll_to(std::clamp(first_, selected_ - page_size() + 1, selected_));
}

}  // namespace zelvor::ui
