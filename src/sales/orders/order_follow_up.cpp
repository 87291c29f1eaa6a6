/*
 * Runs the window in which a stored order is followed up: its dates, notes, responsible person and
 * the components of its lines. Opening it reads the order afresh by the transaction id handed over
 * and decides whether the common dates may still be written. Lines and components are edited
 * through forms of their own, while the header and the common dates wait for the accept, which
 * stores them in one transaction. Only after a completed run does the entry function look at the
 * print box.
 */
#include "sales/orders/order_follow_up.h"

#include <algorithm>

#include "runtime/concat.h"
#include "sales/frame/procedure_window.h"
#include "sales/frame/refusal.h"
#include "sales/orders/item_observation.h"
#include "sales/orders/order_composition.h"
#include "sales/voucher_forms/after_commit.h"
#include "sales/voucher_forms/company_notes.h"
#include "suite/framework/browse.h"
#include "suite/framework/field_history.h"
#include "suite/framework/record_form.h"
#include "suite/sales_reports/order_prints.h"
#include "suite/sales_services/component_form.h"
#include "tables/cbtes_items.h"
#include "tables/cbtes_items_comp.h"
#include "tables/cbtes_tipos.h"
#include "tables/clientes_suc.h"
#include "tables/iva.h"
#include "tables/prod_unid_medidas.h"
#include "tables/productos.h"
#include "tables/productos_comp.h"
#include "tables/seg_usuarios.h"

namespace zelvor::sales {
namespace {

// Who follows the order up from now on.
std::string responsible_person(Context& context) {
  // User -1 is not looked up among the users: the text is then "Operador: -1". Others are given by
  // first and last name.
  const int user = context.user();
  if (user == -1) return concat("Operador: ", user);
  const SegUsuarios person = context.sql.find_or_blank<SegUsuarios>(user);
  return trim(person.firstname.str()) + " " + trim(person.lastname.str());
}

// The window edits a copy of the header in record. Two browses hang below it, the second showing
// the components of the line selected in the first, and writes_dates_ decides whether the common
// dates are open, checked and stored.
class OrderFollowUp : public RecordForm<Cbtes, ProcedureWindow> {
 public:
  explicit OrderFollowUp(Context& ctx)
      : RecordForm(ctx, ctx.record<Cbtes>(), "Pedidos:Actualizar:Ficha", "Ficha Actualización Pedidos") {
    // With no request in the context, the one left in the handover is used. The exchange clears it
    // as it is read, so that a form opened later does not take it up again.
    if (request == NoRequest) request = std::exchange(ctx.handover.accion, NoRequest);
    lines_.update = [this](Request wanted) { return open_line(wanted); };
    components_.update = [this](Request wanted) { return open_component(wanted); };
  }

  bool print_requested() const { return imprimir_ != 0; }

 private:
  bool prime() override {
    // This form only views or changes: an insert or an absent request becomes a change of the
    // order handed over.
    if (request != ViewRecord) request = ChangeRecord;
    const std::optional<Cbtes> order = context.sql.find<Cbtes>(id_trans_);
    if (!order) return refuse(context, "No se encontró el pedido a actualizar.", "Atención", Icon::information);
    record = *order;
    // Opening the order to change it proposes the current user in place of the stored name. It
    // reaches the database only with the accept, and a viewed order keeps showing the stored one.
    if (!is_viewing()) record.persona_recibe = responsible_person(context);
    // Once the lines have components they are followed up one by one, and the common dates no longer apply.
    writes_dates_ =
        !is_viewing() && !context.sql.exists<CbtesItemsComp>(col(&CbtesItemsComp::id_trans) == record.id_trans);
    // Item 1 stands for the whole order here. If it starts on the 3rd and item 2 on the 5th, the
    // window shows the 3rd, and an accept that writes the common dates puts the 3rd on both.
    const CbtesItems first = context.sql.find_or_blank<CbtesItems>(record.id_trans, 1);
    fecha_inicio_ = first.fecha_qa_d;
    fecha_final_ = first.fecha_venc_d;
    return RecordForm::prime();
  }

  ui::Layout layout() override {
    return Column{header(), customer(), dates(),
                  Sheet{"?CURRENTTAB", Tab{"&General", lines_tab()}, Tab{"&Observaciones", notes_tab()}},
                  Row{Check{"?LOC:IMPRIMIR", "Imprimir Comprobante", imprimir_}, Stretch{},
                      ok_button("?OK", "&Aceptar").hide(is_viewing()),
                      cancel_button("?CANCEL", is_viewing() ? "Cerrar" : "&Cancelar")}};
  }

  ui::Control header() {
    return Form{
        Row{Display{"?CBT:ID_TIPO_CBTE", "Tipo:", record.id_tipo_cbte},
            Display{"?CBTT:DESCRIPCION", "", cbtt_.descripcion}.width(30),
            Display{"?CBT:FECHA_D", "Fecha:", record.fecha_d},
            Display{"?CBT:FECHA_VENC_D", "Venc.:", record.fecha_venc_d}, Stretch{}},
        Row{Display{"?CBT:ID_SUCURSAL", "Nro:", record.id_sucursal, "n04"},
            Display{"?CBT:COMPROBANTE_NRO", "  -  ", record.comprobante_nro, "n08"},
            Entry{"?CBT:CBTE_NRO_EXTERNO", "O/Compra:", record.cbte_nro_externo}.width(16),
            date_field(Entry{"?CBT:FECHA_ESTIMADA_D", "Fecha Estimada:", record.fecha_estimada_d}, "?CALENDARIO:3"),
            Stretch{}}};
  }

  ui::Control customer() {
    return Group{"Cliente", Form{Row{Display{"?CBT:ID_CLIENTE", "Cliente:", record.id_cliente, "n_8"},
                                     Display{"?CBT:DESTINATARIO", "", record.destinatario}.width(40).stretch()},
                                 Row{Display{"?CBT:ID_IVA", "Iva:", record.id_iva},
                                     Display{"?IVA:DESCRIPCION", "", iva_.descripcion}.width(28),
                                     Display{"?CBT:CUIT", "Cuit:", record.cuit, "P##-########-#P"}, Stretch{}},
                                 Row{Display{"?CBT:SUC_DESTINA", "Sucursal:", record.suc_destina, "n_4"},
                                     Display{"?CLIS:DESCRIPCION", "", branch_.descripcion}.width(40).stretch()}}}
        .named("?GCABECERA2")
        .hide(context.param_on("Oculta_clte_Act_Ped"));
  }

  ui::Control dates() {
    // Asked through a function, not read once, because compose() turns the flag off while the
    // window is open and the two entries must then close.
    const auto writable = [this] { return writes_dates_; };
    const char* tip = "Se graban en todos los items del pedido, mientras no tengan composición.";
    return Form{
        Row{date_field(Entry{"?LOC:FECHA_INICIO:2", "Fecha Inicio:", fecha_inicio_}.tip(tip).enabled_when(writable),
                       "?CALENDARIO"),
            date_field(Entry{"?LOC:FECHA_FINAL", "Fecha Finalización:", fecha_final_}.tip(tip).enabled_when(writable),
                       "?CALENDARIO:2"),
            Stretch{}}};
  }

  ui::Control lines_tab() {
    const auto changes = [this] { return !is_viewing(); };
    return Column{
        Group{"Items", lines_.control("?LIST:2").lines(7),
              Buttons{Button{"?BUTTON9:2", "Generar Composición de Productos", [this] { compose(); }}.enabled_when(
                          [this] { return !is_viewing() && lines_.has_selection(); }),
                      Stretch{},
                      lines_.row_button("?VER_OBSERVA", "Ver", [this] { open_line_to_view(); })
                          .icon(Icon::view)
                          .hide(!is_viewing()),
                      lines_.change_button("?CHANGE:2", "Actualización Observaciones Item").enabled_when(changes)}}
            .named("?GROUP3"),
        Group{
            "Composición del item", components_.control("?LIST").lines(5),
            Buttons{
                Stretch{}, components_.row_button("?VIEW", "Ver", [this] { view_component(); }).icon(Icon::view),
                components_.insert_button().enabled_when([this] { return !is_viewing() && lines_.has_selection(); }),
                components_.change_button().enabled_when(changes), components_.delete_button().enabled_when(changes)}}};
  }

  ui::Control notes_tab() {
    return Form{note_entry(context, 1, record.nota_part1).width(50),
                note_entry(context, 2, record.nota_part2).width(50),
                Memo{"?CBT:OBSERVACION", "Observación:", record.observacion}.lines(6),
                Entry{"?CBT:PERSONA_RECIBE", "Responsable:", record.persona_recibe}.width(50)};
  }

  bool init() override {
    window.status = is_viewing() ? "View Record" : "Cambiando un Registro de Cbtes";
    if (is_viewing()) make_read_only({"?VER_OBSERVA", "?VIEW"});
    cbtt_ = context.sql.find_or_blank<CbtesTipos>(record.id_tipo_cbte);
    iva_ = context.sql.find_or_blank<Iva>(record.id_iva);
    branch_ = context.sql.find_or_blank<ClientesSuc>(record.id_cliente, record.suc_destina);
    window.select("?LIST:2");
    return true;
  }

  Response open_line(Request wanted) {
    context.request = wanted;
    return cbtes_items_observa_ficha(context, line_);
  }

  void open_line_to_view() { open_line(ViewRecord); }

  // A new component comes from the formula that the line's other components come from.
  Response open_component(Request wanted) {
    // Stays empty when an existing component is opened, and also for a line's first component, as
    // there is no other to take a formula from.
    std::string formula;
    if (wanted == InsertRecord) {
      formula = context.sql
                    .first<CbtesItemsComp>(col(&CbtesItemsComp::id_trans) == line_.id_trans &&
                                           col(&CbtesItemsComp::item) == line_.item)
                    .value_or(CbtesItemsComp{})
                    .id_formula;
    }
    context.request = wanted;
    return cbtes_items_comp_ficha(context, component_, line_, formula);
  }

  void view_component() {
    context.request = ViewRecord;
    cbtes_items_comp_ficha(context, component_, line_, {});
  }

  // The composition commits line by line, outside this form's own save, so cancelling the form
  // afterwards does not take the new components back.
  void compose() {
    generate_composition(context, record.id_trans);
    // From here on the accept neither checks nor stores the common dates, including ones typed
    // before the composition was asked for.
    writes_dates_ = false;
    // The lines are reloaded first because the range of the components goes by the current line.
    lines_.reload();
    components_.reload();
  }

  bool validate() override {
    // The start date is required only while the common dates are to be written; the finish date
    // may stay empty.
    if (!writes_dates_ || !fecha_inicio_.empty()) return true;
    beep_and_refuse(context, "Atención: Debe ingresar la Fecha de Inicio. ", "Error");
    window.select("?LOC:FECHA_INICIO:2");
    return false;
  }

  // The dates and the header are stored together, or the clerk is told and may accept again.
  void write() override {
    // This update touches each line of the order, so it must run in the same transaction as the
    // header's: when the header turns out to be gone, the error below leaves the dates unchanged
    // too.
    if (writes_dates_) {
      context.sql.execute("update cbtes_items set fecha_qa = ?, fecha_venc = ? where id_trans = ?", fecha_inicio_,
                          fecha_final_, record.id_trans);
    }
    // The row is read again under a lock and only the six fields edited here are put on it.
    // Storing record itself would overwrite what others changed in the rest of the header since
    // the form was opened.
    std::optional<Cbtes> stored = context.sql.lock<Cbtes>(record.id_trans);
    if (!stored) throw Error("El pedido ya no existe.", "Error");
    stored->cbte_nro_externo = record.cbte_nro_externo;
    stored->fecha_estimada_d = record.fecha_estimada_d;
    stored->nota_part1 = record.nota_part1;
    stored->nota_part2 = record.nota_part2;
    stored->observacion = record.observacion;
    stored->persona_recibe = record.persona_recibe;
    context.sql.update(*stored);
    // Takes over the whole row as written, which commit() needs: it compares entire headers, and
    // one with older values in the other fields would look as if it had not been stored.
    record = *stored;
  }

  bool take_completed() override {
    if (!validate()) return false;
    db::Transaction transaction(context.sql);
    write();
    commit(transaction);
    // pedidos_actualizar_ficha reads the order's id from this buffer after the form has run.
    context.record<Cbtes>() = record;
    keep_field_history(*this);
    // Turned off only now, since both write() and the check in commit() go by it.
    writes_dates_ = false;
    return true;
  }

  // A connection lost at the commit leaves open whether the follow-up was stored: the rows tell, once the server has
  // ended that transaction.
  void commit(db::Transaction& transaction) {
    try {
      transaction.commit();
    } catch (const db::DatabaseError& error) {
      // Other database failures have a known outcome and go up unchanged. So does a lost
      // connection while a transaction is still open, where the fresh one needed for the check
      // cannot be started.
      if (error.kind() != db::DatabaseError::Kind::connection_lost || context.sql.in_transaction()) throw;
      // The header is locked in a new transaction and not merely read: write() held a lock on that
      // row, so the answer waits until the server has let go of it.
      const db::Transaction check(context.sql);
      // Both halves must agree: the header equals the one written and, if the common dates were
      // stored, each line has both of them. With three lines of which one still shows its earlier
      // start date, the result is false.
      const bool stored =
          context.sql.lock<Cbtes>(record.id_trans) == record &&
          (!writes_dates_ ||
           std::ranges::all_of(context.sql.select<CbtesItems>(col(&CbtesItems::id_trans) == record.id_trans),
                               [this](const CbtesItems& line) {
                                 return line.fecha_qa_d == fecha_inicio_ && line.fecha_venc_d == fecha_final_;
                               }));
      // Passes on the original connection failure. When the rows do match, the function returns
      // normally and the accept goes on as after an ordinary commit.
      if (!stored) throw;
    }
  }

  // The unit is not kept on the order's component. It is found through the formula's own
  // definition of that part, by product, parent and formula, and is blank when the formula no
  // longer has the part.
  std::string unit_of_component() {
    const auto part =
        context.sql.find<ProductosComp>(component_.id_producto, component_.id_producto_padre, component_.id_formula);
    if (!part) return {};
    return context.sql.find_or_blank<ProdUnidMedidas>(part->id_unidad_medida).descripcion.str();
  }

  // Read once, when the form is built, so that forms opened from here may change the handover
  // without moving this one to another order.
  const int id_trans_ = context.handover.id_trans;
  Date fecha_inicio_;
  Date fecha_final_;
  int imprimir_ = 0;
  bool writes_dates_ = false;
  CbtesTipos cbtt_;
  Iva iva_;
  ClientesSuc branch_;

  // Holds the current line for the browse below, and with it for the line's form, the range of the
  // components and a new component's formula. It has to be declared before the browses, which are
  // built on it.
  CbtesItems line_;
  Browse lines_{context,
                db::View{line_},
                {{"Código", line_.id_producto, "s14"},
                 {"Descripción", line_.descripcion_producto, "s99", 30},
                 {"F.Inicio", line_.fecha_qa_d, "d6B"},
                 {"F.Finaliz.", line_.fecha_venc_d, "d6B"},
                 {"Observacion", line_.observacion, "s255", 24},
                 {"Cantidad", line_.cantidad, "n-16.4"}},
                {.range = [this] { return Values{record.id_trans}; }}};

  CbtesItemsComp component_;
  Productos product_;
  // Needs both the order and the item in its range: an item number repeats from order to order.
  Browse components_{context,
                     db::View{component_}.join(product_, component_.id_producto),
                     {{"Sub-Producto", product_.descripcion_resumida, "s60", 24},
                      {"Cantidad Alfa", component_.cantidad_alfa, "s100", 12},
                      {"Unid.Med.", [this] { return Value(unit_of_component()); }, "s25", 10},
                      {"Método", product_.id_producto_externo, "s40", 12},
                      {"Observación", component_.observacion, "s255", 24},
                      {"Cantidad", component_.cantidad, "n-16.4"}},
                     {.range = [this] {
                       return Values{line_.id_trans, line_.item};
                     }}};
};

}  // namespace

void pedidos_actualizar_ficha(Context& context) {
  OrderFollowUp form(context);
  if (form.run() != RequestCompleted || !form.print_requested()) return;
  const int id_trans = context.record<Cbtes>().id_trans;
  after_commit(context, id_trans, [&] { suite::pedido_imprimir(context, id_trans); });
}

}  // namespace zelvor::sales
