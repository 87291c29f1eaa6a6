/*
 * Decides whether a date falls in a closed period, from two closing dates kept as parameters and
 * from table rows that close a range of days for one kind, "I" for VAT or "C" for the books. The
 * parameters are compared first, so the table is queried only when they leave the answer open. One
 * entry point judges a stored voucher silently, the other judges a single date and shows the
 * message itself.
 */
#include "suite/data/periods.h"

#include <set>
#include <string>

#include "runtime/concat.h"
#include "runtime/picture.h"
#include "suite/data/context.h"
#include "suite/data/voucher_words.h"
#include "tables/cbtes_tipos.h"
#include "tables/periodos_cerrados.h"

namespace zelvor::suite {
namespace {

bool in_closed_period(Context& context, std::string_view kind, Date date) {
  return context.sql.exists<PeriodosCerrados>(col(&PeriodosCerrados::tipo) == kind &&
                                              col(&PeriodosCerrados::fecha_desde) <= date &&
                                              col(&PeriodosCerrados::fecha_hasta) >= date);
}

bool vat_closed(Context& context, Date date) {
  // The VAT closing day is itself closed (<=), while the accounting one in books_closed is still
  // open (<). With both parameters at the 31st and no table row, the 31st is closed for VAT but
  // open for the books.
  return !date.empty() && (date <= context.param("Fecha_Cierre_Iva").date() || in_closed_period(context, "I", date));
}

bool books_closed(Context& context, Date date) {
  return !date.empty() && (date < context.param("Fecha_Cierre_Cont").date() || in_closed_period(context, "C", date));
}

// The kinds of closed period of the table that hold the date, of those given.
std::set<std::string> closed_kinds(Context& context, Date date, const Values& kinds) {
  std::set<std::string> closed;
  for (const PeriodosCerrados& period : context.sql.select<PeriodosCerrados>(
           col(&PeriodosCerrados::tipo).in(kinds) && col(&PeriodosCerrados::fecha_desde) <= date &&
           col(&PeriodosCerrados::fecha_hasta) >= date)) {
    closed.insert(trim(period.tipo));
  }
  return closed;
}

}  // namespace

Period verif_cierre(Context& context, Date fecha, Date periodo, int id_asiento, std::string_view type) {
  // These close a voucher of whatever type, so the type is looked up only when none of them
  // applies.
  if (id_asiento != 0 || books_closed(context, fecha) || books_closed(context, periodo)) return Period::closed;
  const bool in_vat_book = words_of(context.sql.find_or_blank<CbtesTipos>(type)).is_invoice;
  return in_vat_book && (vat_closed(context, fecha) || vat_closed(context, periodo)) ? Period::closed : Period::open;
}

Period cbtes_validarfechacierre(Context& context, Date fecha) {
  if (fecha.empty()) return Period::open;
  // The VAT book's periods and the books' are asked for together.
  bool vat = fecha <= context.param("Fecha_Cierre_Iva").date();
  bool books = fecha < context.param("Fecha_Cierre_Cont").date();
  // A date that the VAT parameter closes needs no query: vat alone settles the result, and the
  // message names VAT even when the books are closed too.
  if (!vat) {
    const std::set<std::string> closed = closed_kinds(context, fecha, {Value("I"), Value("C")});
    vat = closed.contains("I");
    books = books || closed.contains("C");
  }
  if (!vat && !books) return Period::open;
  context.screen.beep();
  context.screen.message(
      concat("La fecha ", show(fecha, "d6"), " pertenece a un período ", vat ? "de IVA" : "contable", " cerrado."),
      "Período cerrado", ui::Icon::stop);
  return Period::closed;
}

}  // namespace zelvor::suite
