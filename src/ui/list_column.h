#pragma once

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "runtime/picture.h"
#include "runtime/variable.h"
#include "ui/state.h"

namespace zelvor::ui {

// What every column has, whatever its rows are.
struct ColumnTraits {
  ColumnTraits(std::string heading, Picture picture, int width);

  ColumnLook look;
  Picture picture;
  bool is_editable = false;
  bool has_button = false;
};

// A column's hold on one cell, for as long as it is edited.
struct CellAccess {
  Variable variable;
  std::function<bool(const Value& previous)> edited;
  std::function<bool()> press_button;
};

// A value computed for display must never bring its window down: one that fails shows as "###".
std::string text_or_marker(const std::function<std::string()>& text);

// A column of a list. ListColumn<Line> takes each cell from a Line; ListColumn<> takes it from wherever a browse has
// loaded the row. The width, in characters, is the picture's unless given.
//
//   {"Cantidad", &Line::cantidad, "n-16.2"}                                    a field of the row
//   {"Importe", [](const Line& line) { return line.precio * 2; }, "n-17.2"}    computed
//   {"Fecha", cbt.fecha_d, "d6"}                                               a field of a browse's record
template <class... Row>
class ListColumn : public ColumnTraits {
 public:
  template <std::invocable<Row&...> Source>
  ListColumn(std::string heading, Source source, Picture given_picture = {}, int width = 0)
      : ColumnTraits(std::move(heading), std::move(given_picture), width),
        value_([source](Row&... row) { return Value(std::invoke(source, row...)); }) {
    using Result = std::invoke_result_t<Source, Row&...>;
    if constexpr (std::is_lvalue_reference_v<Result> && Storable<std::remove_reference_t<Result>>) {
      variable_ = [source](Row&... row) { return Variable(std::invoke(source, row...)); };
    }
  }
  template <Storable T>
  ListColumn(std::string heading, T& field, Picture given_picture = {}, int width = 0)
      : ListColumn(
            std::move(heading), [&field]() -> T& { return field; }, std::move(given_picture), width) {}

  ListColumn& group(std::string heading) { return set(look.group, std::move(heading)); }
  ListColumn& align(Align align) { return set(look.align, align); }
  // Gives the cell its colours or its icon.
  ListColumn& styled(std::function<void(Cell&, Row&...)> style) { return set(style_, std::move(style)); }

  // The user may type into it.
  ListColumn& editable() { return set(is_editable, true); }
  // `edited(row)` or `edited(row, previous value)` runs when the new value is in its field. If it answers false or
  // throws, the previous value is put back and the cell stays open.
  template <class Edited>
  ListColumn& editable(Edited edited) {
    edited_ = [edited](Row&... row, [[maybe_unused]] const Value& previous) {
      if constexpr (std::is_invocable_v<Edited, Row&..., const Value&>) {
        return agrees(edited, row..., previous);
      } else {
        return agrees(edited, row...);
      }
    };
    return editable();
  }
  // The cell's editor gets a look-up button, which F4 presses too. It fills the row, or answers false.
  ListColumn& with_button(std::function<bool(Row&...)> press) {
    press_button_ = std::move(press);
    return set(has_button, true);
  }

  Value value(Row&... row) const { return value_(row...); }
  // Not bound when the column is computed.
  Variable variable(Row&... row) const { return variable_ ? variable_(row...) : Variable{}; }

  Cell cell(Row&... row) const {
    Cell cell;
    cell.text = text_or_marker([&] {
      cell.text = picture.show(value_(row...));
      if (style_) style_(cell, row...);
      return cell.text;
    });
    return cell;
  }

  CellAccess access(Row&... row) const {
    return {variable(row...), [this, &row...](const Value& previous) { return !edited_ || edited_(row..., previous); },
            [this, &row...] { return press_button_(row...); }};
  }

 private:
  template <class T, class V>
  ListColumn& set(T& property, V&& value) {
    property = std::forward<V>(value);
    return *this;
  }

  template <class Handler, class... Arguments>
  static bool agrees(const Handler& handler, Arguments&... arguments) {
    if constexpr (std::is_void_v<std::invoke_result_t<Handler, Arguments&...>>) {
      handler(arguments...);
      return true;
    } else {
      return handler(arguments...);
    }
  }

  std::function<Value(Row&...)> value_;
  std::function<Variable(Row&...)> variable_;
  std::function<void(Cell&, Row&...)> style_;
  std::function<bool(Row&..., const Value&)> edited_;
  std::function<bool(Row&...)> press_button_;
};

}  // namespace zelvor::ui
