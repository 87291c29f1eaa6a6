/*
 * Edits one price list in a form, which opens a second window for the prices prepared for that
 * list. The same form serves event lists and voter rolls: flag_localidades, which a new record
 * takes from the calling event, decides the title and the groups that are shown. validate settles
 * a new list's number before it checks the rest, and remove refuses a list in use before it
 * deletes anything.
 */
#include "suite/stock/price_list_form.h"

#include "suite/data/next_id.h"
#include "suite/framework/browse.h"
#include "suite/framework/record_form.h"
#include "suite/lookups/products.h"
#include "suite/stock/price_list.h"
#include "tables/clientes.h"
#include "tables/clientes_listas_precios.h"
#include "tables/empresas_sedes_sectores.h"
#include "tables/prod_listas_precios_asoc.h"
#include "tables/prod_listas_precios_backup.h"
#include "tables/prod_listas_precios_cli_tipos.h"
#include "tables/prod_listas_precios_items.h"
#include "tables/prod_listas_precios_nuevos.h"
#include "tables/prod_listas_precios_usuarios.h"

namespace zelvor::suite {
namespace {

using List = ProdListasPrecios;

// The prices that a list's update job will put in force. Each is stored as it is typed, and 0 withdraws it.
class NewPrices : public WindowManager {
 public:
  // Only the list's number is kept from the record; the browse's range and save both work from it.
  NewPrices(Context& ctx, const List& list)
      : WindowManager(ctx, "Prod_Listas_Precios:Nuevos", "Precios Nuevos de " + list.descripcion),
        list_(list.id_lista_precio) {}

 private:
  ui::Layout layout() override {
    return Column{
        items_.control("?LIST").lines(14),
        Buttons{items_.row_button("?CHANGE", "&Cambiar", [this] { edit(); }).icon(Icon::change), close_button()}};
  }

  void edit() {
    window.select("?LIST");
    items_.edit();
  }

  // Replaces the prepared price by removing its row and inserting another. Typing 12.5 over 10
  // removes the 10 and stores 12.5; typing 0 only removes. The transaction keeps the two steps
  // together, so a failed insert does not cost the earlier price.
  void save() {
    // The key comes from list_ and the item, so it is the same whether or not a new price was
    // stored before.
    const ProdListasPreciosNuevos typed{list_, item_.id_producto, new_.precio};
    db::Transaction transaction(context.sql);
    context.sql.remove(typed);
    if (!typed.precio.is_zero()) context.sql.insert(typed);
    transaction.commit();
  }

  int list_;
  ProdListasPreciosItems item_;
  Productos pro_;
  ProdListasPreciosNuevos new_;
  // Declared after the buffers because members are built in order of declaration and the view and
  // columns refer to them.
  Browse items_{context,
                db::View{item_}.join(pro_, item_.id_producto).join(new_, item_.id_lista_precio, item_.id_producto),
                {{"Producto", item_.id_producto, "s14"},
                 {"Descripción", pro_.descripcion_detallada, "s100", 38},
                 {"Mon.", item_.id_moneda, "s3", 5},
                 {"Precio actual", item_.precio, "n-19.4", 16},
                 Browse::Column{"Precio nuevo", new_.precio, "n19.4", 16}.editable([this] { save(); })},
                {.range = [this] { return Values{list_}; }, .locator = Locator::incremental}};
};

class PriceListForm : public RecordForm<List> {
 public:
  PriceListForm(Context& ctx, List& stored)
      : RecordForm(ctx, stored, "Prod_Listas_Precios:Ficha", "Lista de Precios: Ficha") {}

 private:
  // The number is shown as a proposal; validate takes a fresh one when the form is accepted.
  void prime_fields() override {
    record.id_lista_precio = next_id(context.sql, &List::id_lista_precio);
    record.flag_localidades = list_kind(context.handover.evento);
    record.activo = 1;
  }

  ui::Layout layout() override {
    const bool is_roll = record.flag_localidades == voter_roll;
    // Kinds 1 and 2 show the event group; kinds 0 and 3 hide it.
    const bool has_group = record.flag_localidades == event_list || record.flag_localidades == show_date_list;
    if (is_roll) window.title = "Padrón de Votantes: Ficha";
    return Column{
        Form{Display{"?PROLP:ID_LISTA_PRECIO", "Código:", record.id_lista_precio, "n_5"},
             Entry{"?PROLP:DESCRIPCION", "Descripción:", record.descripcion}.required(),
             Row{Entry{"?PROLP:FECHA_DESDE_D", is_roll ? "Padrón al:" : "Vigente desde:", record.fecha_desde_d, "d6"},
                 Entry{"?PROLP:FECHA_HASTA_D", "Hasta:", record.fecha_hasta_d, "d6"}, Stretch{}},
             lookup(Entry{"?PROLP:ID_EVENTO_GRUPO", "Grupo / Campeonato:", record.id_evento_grupo, "n_6"},
                    "?CALLLOOKUP:2", from(eveg_, eventos_grupos_elegir),
                    Display{"?EVEG:DESCRIPCION", "", eveg_.descripcion}.width(30))
                 .hide(!has_group),
             Check{"?PROLP:ACTIVO", "Activa", record.activo}},
        dependency().hide(is_roll),
        update_job().hide(is_roll),
        Buttons{ok_button(), cancel_button()},
    };
  }

  // These fields depend on each other. A parent may be given alone, but once an origin is chosen
  // validate also demands a parent and a coefficient other than zero, even when the origin is the
  // cost.
  ui::Control dependency() {
    return Group{
        "Lista dependiente",
        Form{lookup(Entry{"?PROLP:ID_LISTA_PRECIO_PADRE", "Lista padre:", record.id_lista_precio_padre, "n_5"},
                    "?CALLLOOKUP", from(parent_, prod_listas_precios_elegir),
                    Display{"?PROLP2:DESCRIPCION", "", parent_.descripcion}.width(30)),
             DropDown{"?PROLP:ORIGEN_CALCULO",
                      "Se calcula desde:",
                      record.origen_calculo,
                      {{"No se recalcula", ""}, {"La lista padre", from_parent_list}, {"El costo", from_cost}}},
             Entry{"?PROLP:COEFICIENTE", "Coeficiente:", record.coeficiente, "n-11.4"},
             Check{"?PROLP:SIN_OFERTAS", "No aplicar las ofertas de los productos", record.sin_ofertas}}};
  }

  // The prices button is disabled while inserting: prepared prices are stored under the list's
  // number, and a new list's number can still change in validate.
  ui::Control update_job() {
    return Group{
        "Programa de actualización",
        Form{Entry{"?PROLP:JOB_NOMBRE", "Nombre:", record.job_nombre}.width(40),
             Row{Entry{"?PROLP:FECHA_DESDE_NUEVA_D", "Prevista para:", record.fecha_desde_nueva, "d6"},
                 Button{"?PRECIOSNUEVOS", "Precios &nuevos...", [this] { NewPrices(context, record).run(); }}.disable(
                     request == InsertRecord),
                 Stretch{}},
             Check{"?PROLP:FLAG_HACER_BACKUP", "Guardar una copia de los precios anteriores",
                   record.flag_hacer_backup}}};
  }

  // The rules are tested in order and the first one broken ends the check, so the user sees one
  // message at a time.
  bool validate() override {
    // A new list's code is only a proposal, which another list may have by now.
    if (request == InsertRecord) record.id_lista_precio = next_id(context.sql, &List::id_lista_precio);
    // This comes after the renumbering because is_name_taken leaves out the row with the record's
    // own number.
    if (is_name_taken(context.sql, record)) return refuse("?PROLP:DESCRIPCION", "Ya existe una lista con ese nombre.");
    // An empty end date leaves the list without a limit, and a list that starts and ends on the
    // same day is accepted.
    if (!record.fecha_hasta_d.empty() && record.fecha_hasta_d < record.fecha_desde_d) {
      return refuse("?PROLP:FECHA_HASTA_D", "La fecha hasta no puede ser anterior a la fecha desde.");
    }
    if (record.id_lista_precio_padre == record.id_lista_precio) {
      return refuse("?PROLP:ID_LISTA_PRECIO_PADRE", "Una lista no puede depender de sí misma.");
    }
    if (!record.origen_calculo.empty() && (record.id_lista_precio_padre == 0 || record.coeficiente.is_zero())) {
      return refuse("?PROLP:ID_LISTA_PRECIO_PADRE",
                    "Para recalcular la lista indique su lista padre y el coeficiente.");
    }
    return true;
  }

  // Returns false so that validate can report, move to the field at fault and fail in a single
  // return.
  bool refuse(std::string_view field, std::string_view text) {
    context.screen.message(text, "Atención", Icon::warning);
    window.select(field);
    return false;
  }

  void write() override {
    request == InsertRecord ? insert_with_next_id(context.sql, record, &List::id_lista_precio) : RecordForm::write();
  }

  // The checks come first, so a refused deletion leaves every table as it was. The reference list
  // is refused even when nothing uses it.
  void remove() override {
    const int id = record.id_lista_precio;
    db::Sql& sql = context.sql;
    if (id == reference_list || sql.exists<List>(col(&List::id_lista_precio_padre) == id) ||
        sql.exists<Clientes>(col(&Clientes::id_lista_precio) == id) ||
        sql.exists<EmpresasSedesSectores>(col(&EmpresasSedesSectores::id_lista_precio) == id)) {
      throw Error(
          "No se puede borrar la lista: es la lista de referencia, o la usan clientes, sectores u otras listas.",
          "Atención");
    }
    // List stands last because the rows are deleted in the order of these arguments: the list's
    // own row goes after those that carry its number.
    remove_rows_of<ProdListasPreciosItems, ProdListasPreciosNuevos, ProdListasPreciosBackup, ProdListasPreciosCliTipos,
                   ProdListasPreciosUsuarios, ProdListasPreciosAsoc, ClientesListasPrecios, List>(id);
    // This table names lists in two columns. The call above cleared the rows where the list is
    // id_lista_precio; these are the ones where it is the parent.
    sql.remove_where<ProdListasPreciosAsoc>(col(&ProdListasPreciosAsoc::id_lista_precio_padre) == id);
  }

  // Each R needs an id_lista_precio field. The fold over the comma operator runs one deletion per
  // type, from left to right.
  template <db::Record... R>
  void remove_rows_of(int id) {
    (context.sql.remove_where<R>(col(&R::id_lista_precio) == id), ...);
  }

  // Buffers for the lookups, which the form uses to show a description beside each code.
  List parent_;
  EventosGrupos eveg_;
};

}  // namespace

Response prod_listas_precios_ficha(Context& context, ProdListasPrecios& prolp) {
  return PriceListForm(context, prolp).run();
}

}  // namespace zelvor::suite
