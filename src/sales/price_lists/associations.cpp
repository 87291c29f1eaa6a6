/*
 * Shows the associations of one parent price list above a grid of dependent lists, and edits both.
 * The associations are edited in a separate record form, which works on the same row buffer as
 * their grid; the dependents are edited in place, one column at a time, by direct updates. The
 * request decides what is open: it is put in the context before a form is built, and viewing turns
 * off the changes in both grids. One choice of active, inactive or all rows feeds the condition of
 * both.
 */
#include "sales/price_lists/associations.h"

#include "runtime/concat.h"
#include "sales/frame/procedure_window.h"
#include "suite/data/next_id.h"
#include "suite/framework/browse.h"
#include "suite/framework/record_form.h"
#include "suite/lookups/products.h"
#include "tables/prod_listas_precios_asoc.h"

namespace zelvor::sales {
namespace {

using Association = ProdListasPreciosAsoc;

// The record form of one association. The parent's and the list's descriptions come from their own
// rows and are for display; the association itself holds just the two ids.
class AssociationForm : public RecordForm<Association, ProcedureWindow> {
 public:
  AssociationForm(Context& ctx, Association& stored)
      : RecordForm(ctx, stored, "Prod_Listas_Precios_Asoc:Ficha", "Lista de Precio Asociadas: Ficha") {}

 private:
  void prime_fields() override {
    // The proposed number is kept apart from the field, so that write can tell whether the clerk
    // replaced it.
    record.id_lista_precio_asoc = proposed_id_ = next_id(context.sql, &Association::id_lista_precio_asoc);
    record.activo = 1;
  }

  ui::Layout layout() override {
    // The entry is bound to the field by reference, so what is passed must be a member that lives
    // as long as the form, never a temporary.
    const auto field = [](const char* name, const char* label, int& value, const char* picture) {
      return Entry{name, label, value, picture}.width(9);
    };
    return Column{
        Form{field("?PLPA:ID_LISTA_PRECIO_ASOC", "Código:", record.id_lista_precio_asoc, "n-14")
                 .read_only(request != InsertRecord),
             Row{field("?PLPA:ID_LISTA_PRECIO_PADRE", "Lista de Precio Padre:", record.id_lista_precio_padre, "n-7")
                     .on_accepted([this] { find_parent(); }),
                 Display{"?PROLP:DESCRIPCION", "", parent_.descripcion}.width(32).stretch()},
             lookup(field("?PLPA:ID_LISTA_PRECIO", "Lista de Precio:", record.id_lista_precio, "n-7"), "?CALLLOOKUP",
                    from(list_, prod_listas_precios_elegir),
                    Display{"?PROLP2:DESCRIPCION", "", list_.descripcion}.width(32)),
             field("?PLPA:ORDEN", "Orden:", record.orden, "n-14"), Check{"?PLPA:ACTIVO", "Activo:", record.activo},
             Memo{"?PLPA:NOTA", "Nota:", record.nota}.lines(4)},
        Buttons{is_viewing() ? close_button("?OK", "&Aceptar") : ok_button("?OK", "&Aceptar"),
                cancel_button("?CANCEL", "&Cancelar").hide(is_viewing())},
    };
  }

  bool init() override {
    window.status = is_viewing()              ? "Ver Registro"
                    : request == InsertRecord ? "Agregaando un registro"
                                              : "Modificando un registro";
    // The stored row has only the parent's id, so its description is fetched here before the
    // window is first shown; afterwards on_accepted renews it.
    find_parent();
    if (!is_viewing()) window.select("?PLPA:ID_LISTA_PRECIO");
    return RecordForm::init();
  }

  // An id without a row gives a blank parent, which clears the description instead of leaving that
  // of the id typed before.
  void find_parent() { parent_ = context.sql.find_or_blank<ProdListasPrecios>(record.id_lista_precio_padre); }

  // Somebody else may have taken the proposed id while the form was open.
  void write() override {
    // If 12 was proposed and still stands, the insert takes the next free id at that moment. If
    // the clerk typed 40, the row is written with 40. A change also takes the ordinary path, since
    // its id must stay.
    if (request == InsertRecord && record.id_lista_precio_asoc == proposed_id_) {
      insert_with_next_id(context.sql, record, &Association::id_lista_precio_asoc);
    } else {
      RecordForm::write();
    }
  }

  int proposed_id_ = 0;
  ProdListasPrecios parent_;
  ProdListasPrecios list_;
};

// The column keeps references to the date and time and reads them again for each row, so both must
// belong to a buffer that outlives the browse. An empty date shows nothing, whatever the time
// holds.
Browse::Column moment(std::string heading, const Date& date, const Time& time) {
  return {std::move(heading),
          [&date, &time] { return date.empty() ? std::string() : show(date, "d6") + " " + show(time, "t1"); }, "s16"};
}

class AssociationBrowse : public ProcedureWindow {
 public:
  AssociationBrowse(Context& ctx, int parent)
      : ProcedureWindow(ctx, "Prod_Listas_Precios_Asoc", "Listas de Precios Asociadas y Dependientes de ..."),
        id_lista_(parent) {
    associations_.update = [this](Request wanted) { return open_form(wanted); };
    associations_.filter = [this] { return shown(col(&Association::activo)); };
    dependents_.filter = [this] { return shown(col(&ProdListasPrecios::activo)); };
    // In-place edits bypass the record form and its request, so viewing has to be enforced on the
    // grid itself.
    dependents_.read_only = is_viewing();
  }

 private:
  ui::Layout layout() override {
    const auto updates = [this] { return !is_viewing(); };
    return Column{
        Group{"Listas Asociadas", associations_.control("?BROWSE:1").lines(6),
              Buttons{associations_.row_button("?VIEW", "&Ver", [this] { open_form(ViewRecord); }).icon(Icon::view),
                      associations_.insert_button(), associations_.change_button("?CHANGE:2"),
                      associations_.delete_button()}
                  .enabled_when(updates)},
        Group{"Listas Dependientes", dependents_.control("?LIST").lines(6),
              Buttons{dependents_.row_button("?CHANGE", "&Cambiar", [this] { edit_dependent(); })
                          .icon(Icon::change)
                          .enabled_when(updates)}},
        Row{Options{"?LOC:MOSTAR", "Mostrar:", mostrar_, {{"Activos", "A"}, {"No Activos", "N"}, {"Todos", "T"}}}
                .columns(3),
            Stretch{}, close_button("?CLOSE", "&Salir")},
    };
  }

  bool init() override {
    // Without a parent list there is no description to add, and the general title given to the
    // constructor stays.
    if (id_lista_ == 0) return true;
    window.title = concat(context.screen.translate("Listas de Precios Asociadas y Dependientes de "), " ",
                          context.sql.find_or_blank<ProdListasPrecios>(id_lista_).descripcion);
    return true;
  }

  Condition shown(const db::Field& active) const {
    // The two tests exclude each other: "A" asks for active = 1 and "N" for active = 0. With "T"
    // neither applies, and rows of both kinds are shown.
    return only_if(mostrar_ == "A", active == 1) && only_if(mostrar_ == "N", active == 0);
  }

  Response open_form(Request wanted) {
    // A new association starts under the list that the window was opened for. For other requests
    // the buffer already holds the selected row, whose parent must not be overwritten.
    if (wanted == InsertRecord) plpa_.id_lista_precio_padre = id_lista_;
    context.request = wanted;
    return AssociationForm(context, plpa_).run();
  }

  void edit_dependent() {
    window.select("?LIST");
    dependents_.edit();
  }

  // Only the edited column is written: the rest of the row is as old as the page.
  void save_coefficient() {
    context.sql.execute("update prod_listas_precios set coeficiente = ? where id_lista_precio = ?",
                        dependent_.coeficiente, dependent_.id_lista_precio);
  }

  void save_active() {
    // The test comes before the update, so a typed 2 raises the message and leaves the stored row
    // as it was.
    if (dependent_.activo != 0 && dependent_.activo != 1) throw Error("Activo debe ser 0 o 1.", "Atención");
    context.sql.execute("update prod_listas_precios set activo = ? where id_lista_precio = ?", dependent_.activo,
                        dependent_.id_lista_precio);
  }

  int id_lista_;
  Text<20> mostrar_;

  // The row buffers stand before the browses because the views and columns bind to them while they
  // are initialised; members are built in order of declaration.
  Association plpa_;
  ProdListasPrecios associated_;
  // The range on the parent key limits the rows to this list's associations. Description and dates
  // come through the join from the associated price list, while order, active and note belong to
  // the association.
  Browse associations_{context,
                       db::View{plpa_}.join(associated_, plpa_.id_lista_precio),
                       {{"Código", plpa_.id_lista_precio_asoc, "n-14", 7},
                        {"Lista", plpa_.id_lista_precio, "n-7", 6},
                        {"Descripción", associated_.descripcion, "s45", 28},
                        moment("Desde", associated_.fecha_desde_d, associated_.fecha_desde_t),
                        moment("Hasta", associated_.fecha_hasta_d, associated_.fecha_hasta_t),
                        {"Orden", plpa_.orden, "n-14", 6},
                        {"Activo", plpa_.activo, "n1", 6},
                        {"Nota", plpa_.nota, "s255", 32}},
                       {.key = &Association::por_padre, .range = [this] { return Values{id_lista_}; }}};

  ProdListasPrecios dependent_;
  Browse dependents_{
      context,
      db::View{dependent_},
      {{"Lista", dependent_.id_lista_precio, "n-7", 6},
       {"Descripcion", dependent_.descripcion, "s45", 36},
       moment("Desde", dependent_.fecha_desde_d, dependent_.fecha_desde_t),
       moment("Hasta", dependent_.fecha_hasta_d, dependent_.fecha_hasta_t),
       {"Origen Cálculo", dependent_.origen_calculo, "s1", 13},
       Browse::Column{"Coeficiente", dependent_.coeficiente, "n-11.4"}.editable([this] { save_coefficient(); }),
       Browse::Column{"Activo", dependent_.activo, "n1", 6}.editable([this] { save_active(); })},
      {.key = &ProdListasPrecios::por_descrip,
       .filter = [this] { return col(&ProdListasPrecios::id_lista_precio_padre) == id_lista_; }}};
};

}  // namespace

void prod_listas_precios_asoc(Context& context, int id_lista_padre) {
  AssociationBrowse(context, id_lista_padre).run();
}

// Works on the association that the context currently holds, under the request already set there;
// the caller must have prepared both.
void prod_listas_precios_asoc_ficha(Context& context) { AssociationForm(context, context.record<Association>()).run(); }

}  // namespace zelvor::sales
