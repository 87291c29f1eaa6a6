/*
 * Asks for a range of dates, or for a single month, in one window class with two layouts. The
 * fields and the month and year buttons work on the object's own copies of the dates. Accepting
 * checks them and sets accepted_, and only then do the calling functions copy them back to the
 * caller and report completion in the context's response.
 */
#include "sales/frame/date_range.h"

#include "sales/frame/calendar.h"
#include "ui/layout.h"
#include "ui/window.h"

namespace zelvor::sales {
namespace {

using namespace ui::layout;

class DateRange {
 public:
  DateRange(suite::Context& context, Date from, Date to)
      : desde(from), hasta(to), context_(context), window_(context.screen, "Rango de Fechas") {}
  // A period: the month of one date, which it becomes the first day of.
  DateRange(suite::Context& context, Date from)
      : desde(from), context_(context), window_(context.screen, "Período"), is_period_(true) {}

  // Blocks until the window closes. Closing it without a successful accept() leaves accepted_
  // false, which the callers treat as cancelled.
  bool run() {
    window_.build(layout());
    window_.run();
    return accepted_;
  }

  // Public because date_range() and period() read the results here after run(). A period leaves
  // hasta unused.
  Date desde;
  Date hasta;

 private:
  ui::Layout layout() {
    if (is_period_) {
      return Column{
          Form{date_field(context_, window_, Entry{"?GLO:FECHA_DESDE", "&Período:", desde, "d6"}, "?CALENDARIO1")},
          Row{Button{"?MESANTERIOR", "&Mes Anterior", [this] { desde = base().first_of_month().plus_months(-1); }},
              Button{"?MESACTUAL", "Mes &Actual", [this] { desde = today().first_of_month(); }},
              Button{"?MESSIGUIENTE", "Mes &Siguiente", [this] { desde = base().first_of_month().plus_months(1); }}},
          buttons(),
      };
    }
    return Column{
        Form{date_field(context_, window_, Entry{"?GLO:FECHA_DESDE", "Fecha &Desde:", desde, "d6"}, "?CALENDARIO1"),
             date_field(context_, window_, Entry{"?GLO:FECHA_HASTA", "Fecha &Hasta:", hasta, "d6"}, "?CALENDARIO2")},
        Form{Button{"?MESANTERIOR", "&Mes Anterior", [this] { take_month(base().plus_months(-1)); }},
             Button{"?MESACTUAL", "Mes &Actual", [this] { take_month(today()); }},
             Button{"?MESSIGUIENTE", "Mes &Siguientre", [this] { take_month(base().plus_months(1)); }},
             Button{"?ANIOANTERIOR", "Año A&nterior", [this] { take_year(base().year() - 1); }},
             Button{"?ANIOACTUAL", "Año Ac&tual", [this] { take_year(today().year()); }},
             Button{"?ANIOSIGUIENTE", "Año S&iguiente", [this] { take_year(base().year() + 1); }}}
            .columns(3),
        buttons(),
    };
  }

  ui::Layout buttons() {
    return Buttons{Button{"?OKBUTTON", "&Aceptar", [this] { accept(); }}.icon(ui::Icon::accept),
                   Button{"?CANCELAR", "&Cancelar", [this] { window_.close(); }}.icon(ui::Icon::cancel).cancels()};
  }

  // The date from which the previous and next buttons count. An empty field counts from today, so
  // the buttons work before anything is typed.
  Date base() const { return desde.empty() ? today() : desde; }

  // Sets both ends from one day. With desde at 15/03/2024, the previous month passes 15/02/2024
  // and gives 01/02/2024 to 29/02/2024; hasta plays no part in the step.
  void take_month(Date day) {
    desde = day.first_of_month();
    hasta = day.last_of_month();
  }

  // From any desde in 2024, the previous year gives 01/01/2023 to 31/12/2023.
  void take_year(int year) {
    desde = Date(year, 1, 1);
    hasta = Date(year, 12, 31);
  }

  // A rejected date keeps the window open and puts the user back in the first field, with
  // accepted_ still false.
  void accept() {
    if (is_period_) {
      if (desde.empty()) {
        context_.screen.message("Debe ingresar el período.", "Error", ui::Icon::warning);
        return window_.select("?GLO:FECHA_DESDE");
      }
      // The field takes any day of the month, so 17/05/2024 typed by hand becomes 01/05/2024, as
      // the buttons would give.
      desde = desde.first_of_month();
    } else if (desde > hasta) {
      // Equal dates do not get here: a range of one day is valid.
      context_.screen.message("Rango de Fechas no Válido !", "Error", ui::Icon::warning);
      return window_.select("?GLO:FECHA_DESDE");
    }
    accepted_ = true;
    window_.close();
  }

  suite::Context& context_;
  ui::Window window_;
  bool is_period_ = false;
  bool accepted_ = false;
};

}  // namespace

bool date_range(suite::Context& context, Date& desde, Date& hasta) {
  DateRange range(context, desde, hasta);
  const bool accepted = range.run();
  context.response = accepted ? suite::RequestCompleted : suite::RequestCancelled;
  // On cancel the caller's dates stay as they were, even if buttons changed the copies.
  if (accepted) {
    desde = range.desde;
    hasta = range.hasta;
  }
  return accepted;
}

bool period(suite::Context& context, Date& desde) {
  DateRange range(context, desde);
  const bool accepted = range.run();
  context.response = accepted ? suite::RequestCompleted : suite::RequestCancelled;
  if (accepted) desde = range.desde;
  return accepted;
}

}  // namespace zelvor::sales
