#include "suite/lookups/pick_list.h"

namespace zelvor::suite {
namespace {

class PickListWindow : public WindowManager {
 public:
  PickListWindow(Context& context, db::View view, PickList list)
      : WindowManager(context, std::move(list.procedure), std::move(list.title)),
        start_(view.current_key()),
        searched_(std::move(list.searched)),
        rows_(context, std::move(view), std::move(list.columns), {.key = list.order}) {
    rows_.filter = [this, filter = std::move(list.filter)] { return filter && matching_rows(); };
  }

 private:
  ui::Layout layout() override {
    return Column{
        Form{Entry{"?BUSCAR", "&Buscar:", search_, "s50"}
                 .live()
                 .on_key(keys::up, [this] { rows_.move_by(-1); })
                 .on_key(keys::down, [this] { rows_.move_by(1); })
                 .on_key(keys::page_up, [this] { rows_.move_by_pages(-1); })
                 .on_key(keys::page_down, [this] { rows_.move_by_pages(1); })},
        rows_.control("?LIST").lines(14),
        Buttons{rows_.select_button(*this), cancel_button()},
    };
  }

  bool init() override {
    rows_.select_key(start_);
    return true;
  }

  Condition matching_rows() const {
    const std::string text = trim(search_);
    if (text.empty()) return {};
    const std::optional<Decimal> number = Decimal::parse(text);
    Condition matches;
    for (const db::Field& field : searched_) {
      if (field.column().type->kind == ValueKind::text) {
        matches = matches || field.contains_ignoring_case(text);
      } else if (number) {
        matches = matches || field == *number;
      }
    }
    return matches;
  }

  Values start_;
  std::vector<db::Field> searched_;
  Text<50> search_;
  Browse rows_;
};

}  // namespace

bool run_pick_list(Context& context, db::View view, PickList list) {
  return PickListWindow(context, std::move(view), std::move(list)).run() == RequestCompleted;
}

}  // namespace zelvor::suite
