/*
 * Runs a month grid in a window of its own and answers one date, and ties such a grid to a date
 * entry. The date in first_ anchors the grid: labels, clicks and the return from a bad month or
 * year are all worked out from it. Steps and typed values go through show_month, which sets month,
 * year and anchor together. The result starts as the date passed in and changes when finish is
 * called, so closing the window in another way leaves it as it was.
 */
#include "sales/frame/calendar.h"

#include "runtime/concat.h"
#include "ui/layout.h"

namespace zelvor::sales {
namespace {

using namespace ui::layout;

constexpr int first_year = 1801;
constexpr int last_year = 2099;
constexpr int days_in_week = 7;
constexpr ui::Colour start_day_colour{192, 255, 255};
// Six weeks are needed: a month of 31 days that starts on a Saturday has 6 blank cells before it
// and reaches cell 37, past the 35 of five weeks.
constexpr int cells = 6 * days_in_week;

std::string cell_name(int cell) { return concat("?BUTTON", cell + 1); }

// Meant for steps of one: month 13 becomes 1 and month 0 becomes 12, but a larger overshoot is not
// carried over.
int wrapped(int value, int low, int high) {
  if (value < low) return high;
  return value > high ? low : value;
}

class Calendar {
 public:
  Calendar(suite::Context& context, std::string_view title, Date date)
      : window_(context.screen, title.empty() ? "Calendario" : std::string(title)),
        start_(date.empty() ? today() : date),
        result_(date) {}

  Date run() {
    // The controls have to be built before show_month labels them, and the starting day must be
    // shown and enabled before it is selected.
    window_.build(layout());
    window_.key_filter = [this](ui::Key key) { return step_a_week(key); };
    show_month(start_.year(), start_.month());
    window_.select(cell_name(cell_of(start_.day())));
    window_.run();
    return result_;
  }

 private:
  ui::Layout layout() {
    return Column{
        Row{arrow("?PREVMONTH", ui::Icon::previous, "Mes anterior", [this] { step_month(-1); }),
            Entry{"?LOC:MONTH", "Mes", month_, "n2"}.on_accepted([this] { take_typed_month(); }),
            arrow("?NEXTMONTH", ui::Icon::next, "Mes siguiente", [this] { step_month(1); }), Stretch{},
            arrow("?PREVYEAR", ui::Icon::previous, "Año anterior", [this] { step_year(-1); }),
            Entry{"?LOC:YEAR", "Año", year_, "n04"}.on_accepted([this] { take_typed_month(); }),
            arrow("?NEXTYEAR", ui::Icon::next, "Año siguiente", [this] { step_year(1); })},
        grid(),
        Buttons{Button{"?CLOSE", "Salir", [this] { finish(start_); }}.icon(ui::Icon::close)},
    };
  }

  static ui::Control arrow(std::string name, ui::Icon icon, std::string tip, ui::Handler step) {
    return Button{std::move(name), "", std::move(step)}.icon(icon).tip(std::move(tip));
  }

  ui::Control grid() {
    Form grid;
    for (const char* weekday : {"Dom", "Lun", "Mar", "Mie", "Jue", "Vie", "Sáb"}) {
      grid.add(Label{weekday}.align(ui::Align::center));
    }
    for (int cell = 0; cell < cells; ++cell) {
      // The date is worked out at the click, from the month then shown. If the 1st falls on a
      // Wednesday, weekday 3, cell 3 gives the 1st and cell 10 the 8th.
      grid.add(Button{cell_name(cell), "", [this, cell] { finish(first_ + (cell - first_.weekday())); }}.width(5));
    }
    return grid.columns(days_in_week);
  }

  int cell_of(int day) const { return first_.weekday() + day - 1; }

  void show_month(int year, int month) {
    year_ = year;
    month_ = month;
    first_ = Date(year, month, 1);
    for (int cell = 0; cell < cells; ++cell) {
      const int day = cell - first_.weekday() + 1;
      // Cells before the 1st give a day of 0 or less, and those past the end exceed the month's
      // length; both are blanked and disabled, so they cannot be picked.
      const bool in_month = day >= 1 && day <= days_in_month(month, year);
      window_[cell_name(cell)].label(in_month ? concat(day) : "").enable(in_month);
      const bool is_start = in_month && first_ + (day - 1) == start_;
      window_[cell_name(cell)].background(is_start ? std::optional(start_day_colour) : std::nullopt);
    }
  }

  // The month goes round within the same year.
  void step_month(int step) { show_month(year_, wrapped(month_ + step, 1, 12)); }
  // The year goes round as well, from 2099 to 1801 and back.
  void step_year(int step) { show_month(wrapped(year_ + step, first_year, last_year), month_); }

  // The entries write straight into month_ and year_, so both may be out of range until they are
  // checked here, before a Date is made from them.
  void take_typed_month() {
    if (month_ < 1 || month_ > 12) return refuse("Month should be between 1 to 12");
    if (year_ < first_year || year_ > last_year) {
      return refuse(concat("Year should be between ", first_year, " to ", last_year));
    }
    show_month(year_, month_);
  }

  void refuse(const std::string& reason) {
    window_.session().message(reason, "Error Message", ui::Icon::warning);
    // The anchor still holds the last good month, so it restores both entries and the grid.
    show_month(first_.year(), first_.month());
    window_.refuse();
  }

  bool step_a_week(ui::Key key) {
    if ((key != ui::keys::up && key != ui::keys::down) || !window_.focus()) return false;
    // This takes the ids of the day buttons to be consecutive, in the order grid adds them.
    const int cell = window_.focus()->id() - window_[cell_name(0)].id();
    if (cell < 0 || cell >= cells) return false;
    // Up from cell 3 asks for ?BUTTON-3, which does not exist, so the focus stays. A disabled day
    // is not entered either, yet the key counts as handled.
    ui::Control* target = window_.find(cell_name(cell + (key == ui::keys::up ? -days_in_week : days_in_week)));
    if (target && !target->is_disabled()) window_.select(*target);
    return true;
  }

  void finish(Date result) {
    result_ = result;
    window_.close();
  }

  ui::Window window_;
  Date start_;
  Date result_;
  // Of the month in the grid.
  Date first_;
  int month_ = 0;
  int year_ = 0;
};

}  // namespace

Date calendar(suite::Context& context, std::string_view title, Date date) {
  return Calendar(context, title, date).run();
}

ui::Control date_field(suite::Context& context, ui::Window& window, ui::Control entry, std::string button) {
  const std::string hint = "Presione F3 para ver el calendario.";
  // The handlers keep the entry's name and find it again in the window, since the control itself
  // is handed on in the row. They hold the context and the window by reference, so both must
  // outlive the field.
  const std::string field = entry.name();
  const auto pick = [&context, &window, field] {
    const Date before = window[field].value().date();
    const Date picked = calendar(context, "Calendario", before);
    window.select(field);
    // An unchanged date is not entered again, so closing the calendar does not set off what
    // accepting a value would.
    if (picked != before) window.enter_value(field, picked);
  };
  entry.tip(entry.look().tip.empty() ? hint : entry.look().tip + " - " + hint);
  entry.on_key(ui::keys::f(3), [&window, button] { window.press(button); });
  return Row{entry, Button{button, "", pick}
                        .icon(ui::Icon::calendar)
                        .tip(hint)
                        .skip()
                        .enabled_when([&window, field] {
                          return !window[field].is_disabled() && !window[field].look().read_only;
                        })
                        .visible_when([&window, field] { return !window[field].is_hidden(); })};
}

}  // namespace zelvor::sales
