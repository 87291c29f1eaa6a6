/*
 * Runs the window behind the pick lists, a search box above a browse, and its variant with a mark
 * column. Typed text becomes a condition that narrows the rows, and accepting a whole code moves
 * to its row. Rows are read into the records of the caller's view, which is how a choice reaches
 * the caller. Marks are a set of key texts, shared by the icons, the buttons and the counter.
 */
#include "suite/lookups/pick_list.h"

#include "ui/mark_column.h"

namespace zelvor::suite {
namespace {

// What the text typed as the picture shows it is as stored; blank when it cannot be read so.
std::string as_stored(const Picture& picture, const std::string& typed) {
  // Blank tells the caller to search for the text only as typed, whether there is no picture or
  // the picture rejects it.
  if (picture.empty()) return {};
  try {
    return picture.read(typed).text();
  } catch (const Error&) {
    return {};
  }
}

class PickListWindow : public WindowManager {
 public:
  PickListWindow(Context& ctx, const db::View& view, PickList list)
      : WindowManager(ctx, std::move(list.procedure), std::move(list.title)),
        view_(view),
        rows_(ctx, view, std::move(list.columns), {.key = list.order}),
        start_(view.current_key()),
        searched_(std::move(list.searched)) {
    // The lambda owns the caller's filter and reads the search text anew each time it is called.
    rows_.filter = [this, filter = std::move(list.filter)] { return filter && matching_rows(); };
  }

 protected:
  ui::Control search_entry() {
    return Entry{"?BUSCAR", "&Buscar:", search_, "s50"}
        .live()
        .on_accepted([this] { select_typed_code(); })
        .on_key(keys::up, [this] { rows_.move_by(-1); })
        .on_key(keys::down, [this] { rows_.move_by(1); })
        .on_key(keys::page_up, [this] { rows_.move_by_pages(-1); })
        .on_key(keys::page_down, [this] { rows_.move_by_pages(1); });
  }

  db::View view_;
  Browse rows_;

 private:
  ui::Layout layout() override {
    return Column{Form{search_entry()}, rows_.control("?LIST").lines(14),
                  Buttons{rows_.select_button(*this), cancel_button()}};
  }

  bool init() override {
    rows_.select_key(start_);
    return true;
  }

  Condition matching_rows() const {
    const std::string text = trim(search_);
    if (text.empty()) return {};
    const std::optional<Decimal> number = Decimal::parse(text);
    // One matching field is enough. Typing 12 finds the numeric code 12 and names containing "12",
    // but not code 123; text that is not a number skips the numeric fields.
    Condition matches;
    for (const auto& [field, typed_as] : searched_) {
      if (field.column().type->kind == ValueKind::text) {
        matches = matches || field.contains_ignoring_case(text);
        if (const std::string stored = as_stored(typed_as, text); !stored.empty() && stored != text) {
          matches = matches || field.contains_ignoring_case(stored);
        }
      } else if (number) {
        matches = matches || field == *number;
      }
    }
    return matches;
  }

  // Whoever types a whole code and Enter means that row, however many others contain the text.
  void select_typed_code() {
    const std::string text = trim(search_);
    // The text is remembered before anything else, so accepting it a second time does not pull the
    // selection back from a row the user has since moved to.
    if (std::exchange(last_search_, text) == text || text.empty()) return;
    rows_.refresh();
    if (!rows_.has_selection()) return;

    const auto select_code = [this](Value code) {
      // Only the last part of the key is replaced. With the selected row at (5, 12), typing 7
      // looks for (5, 7).
      Values key = view_.current_key();
      key.back() = std::move(code);
      return rows_.select_key(key);
    };
    if (start_.back().kind() == ValueKind::text) {
      // Tried as typed first, then in capitals: "ab1", then "AB1".
      if (!select_code(text)) select_code(upper(text));
    } else if (const std::optional<Decimal> number = Decimal::parse(text)) {
      select_code(*number);
    }
  }

  // The key that the record held on opening. It also tells whether codes are text or numbers.
  Values start_;
  std::vector<Searched> searched_;
  Text<50> search_;
  std::string last_search_;
};

class MarkingListWindow : public PickListWindow {
 public:
  MarkingListWindow(Context& ctx, const db::View& view, PickList list, std::set<std::string>& marked, bool needs_one)
      : PickListWindow(ctx, view, with_mark_column(std::move(list), view, marked)),
        marked_(marked),
        needs_one_(needs_one) {
    rows_.on_chosen = [this] { flip_and_advance(); };
    rows_.on_clicked = [this](int column) {
      if (column == 0) flip();
    };
  }

 private:
  // Static because it runs before the base class is built. The icon reads `marked` by reference,
  // so the set must outlive the window, and a redraw is enough to show a change.
  static PickList with_mark_column(PickList list, const db::View& view, const std::set<std::string>& marked) {
    const auto mark = [view, &marked] {
      return marked.contains(view.current_key().front().text()) ? Icon::tagged : Icon::untagged;
    };
    list.columns.insert(list.columns.begin(), ui::mark_column("", mark));
    return list;
  }

  ui::Layout layout() override {
    const auto flip = [this] { flip_and_advance(); };
    return Column{
        Form{search_entry()},
        rows_.control("?LIST").lines(14),
        Row{rows_.row_button("?MARCAR", "&Marcar (Ins)", flip, keys::space).key(keys::insert).skip(),
            Button{"?MARCARTODOS", "Marcar &Todos", [this] { mark_listed(); }},
            Button{"?DESMARCARTODOS", "&Desmarcar Todos", [this] { unmark_all(); }}, Stretch{},
            Display{"?MARCADOS", "Marcados:", [this] { return Value(static_cast<int>(marked_.size())); }, "n_6"}},
        Buttons{ok_button("?SELECT"), cancel_button()},
    };
  }

  std::string code() const { return view_.current_key().front().text(); }

  void flip() {
    // `erase` answers 0 when the code was not marked, and only then is it inserted.
    if (rows_.has_selection() && marked_.erase(code()) == 0) marked_.insert(code());
    rows_.redraw();
  }

  void flip_and_advance() {
    flip();
    rows_.move_by(1);
  }

  void mark_listed() {
    // Adds to the marks, so codes marked under an earlier search stay.
    rows_.for_each_row([this] { marked_.insert(code()); });
    rows_.redraw();
  }

  void unmark_all() {
    // Clears the codes that the current search hides as well.
    marked_.clear();
    rows_.redraw();
  }

  bool take_completed() override {
    // With no mark, `flip` marks the selected row. If no row is selected the set stays empty and
    // the acceptance is refused.
    if (needs_one_ && marked_.empty()) flip();
    return !needs_one_ || !marked_.empty();
  }

  std::set<std::string>& marked_;
  bool needs_one_;
};

}  // namespace

bool run_pick_list(Context& context, db::View view, PickList list) {
  return PickListWindow(context, view, std::move(list)).run() == RequestCompleted;
}

bool run_marking_list(Context& context, db::View view, PickList list, std::set<std::string>& marked, bool needs_one) {
  // The window edits this copy, so cancelling leaves the caller's marks alone.
  std::set<std::string> edited = marked;
  if (MarkingListWindow(context, view, std::move(list), edited, needs_one).run() != RequestCompleted) return false;
  marked = std::move(edited);
  return true;
}

}  // namespace zelvor::suite
