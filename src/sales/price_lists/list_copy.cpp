/*
 * Copies a price list under a new id, together with its customers, customer types, user
 * permissions and items, and multiplies the item prices by a coefficient. Choosing the origin
 * fills copy_ with a proposal that the user may edit; copy() then checks it, and write_copy()
 * writes the header and its rows in one transaction. origin_id_ decides which rows are read, while
 * copy_ supplies the new header and the id and dates that go into the rows.
 */
#include "sales/price_lists/list_copy.h"

#include "runtime/concat.h"
#include "sales/frame/date_range.h"
#include "sales/frame/procedure_window.h"
#include "sales/price_lists/price_writes.h"
#include "suite/data/next_id.h"
#include "suite/lookups/products.h"
#include "suite/stock/price_list.h"
#include "tables/clientes_listas_precios.h"
#include "tables/prod_listas_precios_cli_tipos.h"
#include "tables/prod_listas_precios_usuarios.h"

namespace zelvor::sales {
namespace {

constexpr const char* explanation =
    "Este proceso se utiliza para copiar los precios de una lista a una nueva multiplicando el precio por un "
    "coeficiente de variación.";

class ListCopy : public ProcedureWindow {
 public:
  explicit ListCopy(Context& ctx) : ProcedureWindow(ctx, "Precios:Copiar", "Copiar Lista de Precios") {}

 private:
  ui::Layout layout() override {
    const auto origin = Entry{"?PROLP:ID_LISTA_PRECIO", "Lista de Precio Origen:", origin_id_, "n-7"};
    // The button proposes the copy afresh even when nothing is picked.
    const auto pick_origin = [this](Context&, ProdListasPrecios& list) {
      if (prod_listas_precios_elegir(context, list)) return true;
      propose_copy();
      return false;
    };
    return Column{
        Label{"?MENSAJE", explanation}.width(66).lines(2),
        Form{lookup(ui::Control(origin).on_accepted([this] { propose_copy(); }), "?CALLLOOKUP",
                    from(origin_, pick_origin), Display{"?PROLP:DESCRIPCION", "", origin_.descripcion}.width(36)),
             Row{Entry{"?PROLP2:ID_LISTA_PRECIO", "Nueva Lista de Precio:", copy_.id_lista_precio, "n-7"},
                 Entry{"?PROLP2:DESCRIPCION", "", copy_.descripcion}.width(36).stretch()}},
        Form{Entry{"?LOC:COEFICIENTE", "Coeficiente de varción de precio ( 1 = mismo precio): ", coeficiente_,
                   "n-13.5"}},
        Group{"Vigencia:",
              Row{Entry{"?PROLP2:FECHA_DESDE_D", "Desde:", copy_.fecha_desde_d, "d6"},
                  Entry{"?PROLP2:FECHA_HASTA_D", "Hasta:", copy_.fecha_hasta_d, "d6"},
                  Button{"?RANGODEFECHAS", "", [this] { choose_dates(); }}.icon(Icon::calendar).tip("Rango de Fechas"),
                  Stretch{}}},
        Buttons{Button{"?PAUSE", "C&opiar", [this] { copy(); }}.icon(Icon::copy), cancel_button("?PROGRESS:CANCEL")},
    };
  }

  void propose_copy() {
    if (origin_.id_lista_precio == 0) return;
    // Starts from the whole origin record, so a field that is not reset below carries over to the
    // new list.
    copy_ = origin_;
    // Only a proposal, since the user can change it and another user may take it meanwhile; copy()
    // therefore looks again whether it is free.
    copy_.id_lista_precio = next_id(context.sql, &ProdListasPrecios::id_lista_precio);
    // "Mayorista" becomes "Mayorista (copia)", because copy() refuses a description that is
    // already taken.
    copy_.descripcion += " (copia)";
    // The validity belongs to the origin and is not proposed for the copy. If the user leaves the
    // dates empty, the copied items get empty dates too.
    copy_.fecha_desde_d = copy_.fecha_hasta_d = {};
    copy_.fecha_desde_t = copy_.fecha_hasta_t = {};
    copy_.logo_visitante.clear();
  }

  void choose_dates() {
    Handover& dates = context.handover;
    // Only the empty ends are filled from the copy, so a range already in the handover takes
    // precedence over the dates on the form.
    if (dates.fecha_desde.empty()) dates.fecha_desde = copy_.fecha_desde_d;
    if (dates.fecha_hasta.empty()) dates.fecha_hasta = copy_.fecha_hasta_d;
    date_range(context);
    copy_.fecha_desde_d = dates.fecha_desde;
    copy_.fecha_hasta_d = dates.fecha_hasta;
  }

  void copy() {
    check_origin(context.sql, origin_id_);
    check_destination(copy_.id_lista_precio);
    // A coefficient of zero would turn every copied price into 0, so it is refused here.
    check_coefficient(coeficiente_, ZeroCoefficient::refused);
    // Both the id and the description must be new, and this is settled before anything is written.
    if (context.sql.find<ProdListasPrecios>(copy_.id_lista_precio) || is_name_taken(context.sql, copy_)) {
      context.screen.beep();
      context.screen.message("No se puede copiar la lista de precios porque el código o descripción esta duplicada.",
                             "Error", Icon::warning);
      return window.select("?PROLP2:ID_LISTA_PRECIO");
    }
    try {
      write_copy();
    } catch (const std::exception&) {
      // announce() has replaced the explanation with the name of a step. It is put back before the
      // exception goes on, since the window stays open for another try.
      window["?MENSAJE"].label(explanation);
      throw;
    }
    announce("Copia terminada.");
    complete();
  }

  void write_copy() {
    // The header and all rows become final together at commit(); an exception on the way skips it,
    // so no partly filled list is committed.
    db::Transaction transaction(context.sql);
    context.sql.insert(copy_);
    copy_rows<ClientesListasPrecios>("Copiando listas de clientes...");
    copy_rows<ProdListasPreciosCliTipos>("Copiando tipos de clientes...");
    copy_rows<ProdListasPreciosUsuarios>("Copiando persmisos de usuarios...");
    copy_rows<Item>("Copiando items...", [this](Item& item) { reprice(item); });
    transaction.commit();
  }

  // The new id may hold rows already: a process can fill a list that has no header.
  template <db::Record R>
  void copy_rows(std::string step, const std::function<void(R&)>& change = {}) {
    announce(std::move(step));
    context.sql.remove_where<R>(col(&R::id_lista_precio) == copy_.id_lista_precio);
    for (R& row : context.sql.select<R>(col(&R::id_lista_precio) == origin_id_)) {
      // The list id is the only field changed for all four tables; the rest goes over as read
      // unless `change` alters it, as it does for the items.
      row.id_lista_precio = copy_.id_lista_precio;
      if (change) change(row);
      context.sql.insert(row);
    }
  }

  // The try covers the whole body: a price that cannot be calculated comes out as an error naming
  // its product, and the whole copy is given up.
  void reprice(Item& item) const try {
    item.fecha_desde_d = copy_.fecha_desde_d;
    item.fecha_hasta_d = copy_.fecha_hasta_d;
    item.fecha_desde_t = item.fecha_hasta_t = Time::midnight();
    // A price of 200 with a coefficient of 1.1 becomes 220; the initial 1 leaves it as it was.
    item.precio *= coeficiente_;
  } catch (const ArithmeticError& error) {
    throw Error(concat("No se copió la lista por el precio del producto ", item.id_producto, ".|", error.what()));
  }

  void announce(std::string text) {
    window["?MENSAJE"].label(std::move(text));
    // Redrawn at once, because the copy goes on inside the same button handler and the step would
    // otherwise not show in time.
    window.display();
  }

  int origin_id_ = 0;
  ProdListasPrecios origin_;
  ProdListasPrecios copy_;
  Fixed<11, 5> coeficiente_ = 1;
};

}  // namespace

void precios_copiar(Context& context) { ListCopy(context).run(); }

}  // namespace zelvor::sales
