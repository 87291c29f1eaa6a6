/*
 * Links one origin voucher to several destination vouchers of the same customer or supplier.
 * Picking the origin loads the candidates into the pending list; the user moves rows between that
 * list and the applied one, and nothing is written until the window is accepted. Then one
 * transaction stores the links, the observations on both sides and the new states of the
 * destinations. Both lists belong to the origin last picked, so a new pick empties them.
 */
#include "sales/receivables/linking_window.h"

#include <algorithm>

#include "runtime/concat.h"
#include "sales/frame/procedure_window.h"
#include "sales/receivables/application_rows.h"
#include "sales/voucher_rules/transitions.h"
#include "suite/data/voucher_description.h"
#include "suite/data/voucher_words.h"
#include "suite/lookups/pick_list.h"
#include "tables/cbtes.h"
#include "tables/cbtes_aplica.h"
#include "tables/cbtes_tipos.h"
#include "ui/queue_list.h"
#include "ui/screen.h"

namespace zelvor::sales {
namespace {

using RowColumn = ui::ListColumn<ApplicationRow>;

// The values index class_flags, so both must keep the same order. The three purchase classes stay
// last, because is_purchase tests for purchase_orders or higher and of_class takes purchases as
// the upper limit.
enum VoucherClass { no_class, quotes, orders, notes, invoices, purchase_orders, purchase_notes, purchases };

// The commitment flag that is 1 or -1 for the vouchers of each class.
const std::vector<int CbtesTipos::*> class_flags{nullptr,
                                                 &CbtesTipos::compromete_presup,
                                                 &CbtesTipos::compromete_pedido,
                                                 &CbtesTipos::compromete_remitos,
                                                 &CbtesTipos::compromete_factura,
                                                 &CbtesTipos::compromete_o_compras,
                                                 &CbtesTipos::compromete_remitos_com,
                                                 &CbtesTipos::compromete_compras};

// Purchase orders and purchase delivery notes count as purchases too, not just the last class.
bool is_purchase(int voucher_class) { return voucher_class >= purchase_orders; }

// A value outside the classes answers an empty condition, which also keeps the null at index 0
// from being used. For orders the condition is compromete_pedido in 1 or -1, so types with 0 there
// are left out.
Condition of_class(int voucher_class) {
  if (voucher_class <= no_class || voucher_class > purchases) return {};
  return col(class_flags[voucher_class]).in({1, -1});
}

std::vector<RowColumn> columns() {
  return {{"Fecha", &ApplicationRow::fecha, "d6"},
          {"Descripción", &ApplicationRow::descripcion, "s35", 24},
          {"Razón Social", &ApplicationRow::observa, "s200", 30}};
}

// CBTES:ELEGIR, among the vouchers that the filter lets through.
bool cbtes_elegir(Context& context, Cbtes& cbt, const Condition& filter) {
  // The type is joined because the class filter names columns of cbtes_tipos, not of the voucher.
  CbtesTipos cbtt;
  return suite::pick(context, cbt, db::View{cbt}.join(cbtt, cbt.id_tipo_cbte),
                     {.procedure = "Cbtes:Elegir",
                      .title = "Elegir Comprobante",
                      .order = &Cbtes::por_fecha_comp,
                      .columns = {{"Fecha", cbt.fecha_d, "d6"},
                                  {"Tipo", cbt.id_tipo_cbte, "s4"},
                                  {"Número", cbt.comprobante_nro, "n_8"},
                                  {"Destinatario", cbt.destinatario, "s100", 30},
                                  {"Total", cbt.imp_total, "n-15.2"},
                                  {"Trans.", cbt.id_trans, "n_9"}},
                      .searched = {col(&Cbtes::id_tipo_cbte), col(&Cbtes::destinatario), col(&Cbtes::comprobante_nro)},
                      .filter = filter});
}

const std::string no_purchases = "Los comprobantes de compras no se llevan en este módulo: no hay ninguno que listar.";

class LinkingWindow : public ProcedureWindow {
 public:
  explicit LinkingWindow(Context& ctx)
      : ProcedureWindow(ctx, "Cbtes:Aplicar", " Aplicación de Comprobantes"),
        pending_list_(pending_, columns()),
        applied_list_(applied_, columns()) {
    // The check box and both classes are remembered under these names; the origin and the lists
    // are not.
    remember("Loc:Criterio", criterio_);
    remember("Loc:Tipo_Cbte_Ori", tipo_cbte_ori_);
    remember("Loc:Tipo_Cbte_Dest", tipo_cbte_dest_);
    // Choosing a row, dragging it to the other list and pressing the arrow button all end in the
    // same move(). The last argument is true only on the way back to pending.
    pending_list_.on_chosen = [this] { move(pending_list_, pending_, applied_, false); };
    applied_list_.on_chosen = [this] { move(applied_list_, applied_, pending_, true); };
    // Each list accepts only the drag name that the other one gives out, so a row dropped on its
    // own list does nothing.
    pending_list_.drag_as("Drag:QP:Prov_CtaCte", [] { return std::string("QP"); });
    applied_list_.drag_as("Drag:ChildList:Queue", [] { return std::string("QA"); });
    applied_list_.accept_drop("Drag:QP:Prov_CtaCte",
                              [this](const std::string&) { move(pending_list_, pending_, applied_, false); });
    pending_list_.accept_drop("Drag:ChildList:Queue",
                              [this](const std::string&) { move(applied_list_, applied_, pending_, true); });
  }

 private:
  ui::Layout layout() override {
    // The choices carry VoucherClass values, so the order in which they are shown does not affect
    // the filters.
    const std::vector<ui::Choice> origin{
        {"Presupuesto", quotes},        {"Pedidos", orders},    {"Remitos", notes},
        {"Facturas", invoices},         {"Compras", purchases}, {"Ord.Compra", purchase_orders},
        {"Rem.Compras", purchase_notes}};
    const std::vector<ui::Choice> destination{{"Presupuesto", quotes},
                                              {"Pedidos", orders},
                                              {"Remitos", notes},
                                              {"Facturas", invoices},
                                              {"Ord.Compra", purchase_orders},
                                              {"Rem.Compras", purchase_notes},
                                              {"Compras", purchases}};
    return Column{
        Row{Options{"?LOC:TIPO_CBTE_ORI", "Tipo Cbte Origen", tipo_cbte_ori_, origin},
            Options{"?LOC:TIPO_CBTE_DEST", "Tipo Cbte Destino", tipo_cbte_dest_, destination}},
        Row{Check{"?LOC:CRITERIO", "Seleccionar Solo Comprobantes Pendientes", criterio_}, Stretch{},
            Button{"?ELEGIRCBTE", "Elegir Comprobante", [this] { choose_origin(); }}.icon(Icon::search)},
        Form{Display{"?CBT:ID_TIPO_CBTE", "Tipo:", origin_.id_tipo_cbte},
             Display{"?CBT:COMPROBANTE_NRO", "Número:", origin_.comprobante_nro, "n_8B"},
             Display{"?CBT:FECHA_D", "Fecha:", origin_.fecha_d, "d6B"},
             Display{"?CBT:DESTINATARIO", "Destinatario:", origin_.destinatario}.width(40)}
            .columns(2),
        Group{"Comprobantes:", pending_list_.control("?QP:PROV_CTACTE").lines(8).stretch()},
        Row{Stretch{},
            Button{"?APLICAR", "", [this] { move(pending_list_, pending_, applied_, false); }}
                .icon(Icon::next)
                .tip("Aplicar el comprobante"),
            Button{"?DESAPLICAR", "", [this] { move(applied_list_, applied_, pending_, true); }}
                .icon(Icon::previous)
                .tip("Quitar el comprobante"),
            Stretch{}},
        Group{"Comprobantes a Aplicar:", applied_list_.control("?APLICADOS").lines(6).stretch()},
        Buttons{ok_button("?OK", "&Aceptar"), cancel_button("?CANCEL", "&Cancelar")},
    };
  }

  void choose_origin() {
    // Purchases are refused before the pick opens, so the current origin and lists stay in place.
    if (is_purchase(tipo_cbte_ori_)) return context.screen.message(no_purchases, "Atención", Icon::information);
    Cbtes picked;
    const Condition filter =
        of_class(tipo_cbte_ori_) && only_if(criterio_, suite::not_in_void_state(col(&Cbtes::id_estado_cbte)));
    // A cancelled pick leaves the origin and both lists as they were.
    if (!cbtes_elegir(context, picked, filter)) return;
    origin_ = picked;
    // The business unit belongs to the type, not to the voucher; it is read here once for the
    // filter of load_pending. A missing type gives a blank unit.
    origin_unit_ = context.sql.find_or_blank<CbtesTipos>(origin_.id_tipo_cbte).id_unid_negocio.str();
    load_pending();
  }

  // Runs only after a pick, so a change of destination class or of the check box shows at the next
  // pick. The lists are emptied before the refusal of purchases, so that no rows of the former
  // origin remain beside the new one.
  void load_pending() {
    pending_.clear();
    applied_.clear();
    if (is_purchase(tipo_cbte_dest_)) return context.screen.message(no_purchases, "Atención", Icon::information);
    // A voucher without a customer is matched by its supplier.
    const Condition party = origin_.id_cliente != 0 ? col(&Cbtes::id_cliente) == origin_.id_cliente
                                                    : col(&Cbtes::id_proveedor) == origin_.id_proveedor;
    // The unit matters only when the session has one. Even then the destination is compared with
    // the origin's unit, not with the session's, and coalesce lets a null unit match a blank one.
    const std::string unit = trim(context.glo.id_unid_negocio.get());
    const Condition condition =
        party && suite::not_in_void_state(col(&Cbtes::id_estado_cbte)) && of_class(tipo_cbte_dest_) &&
        only_if(criterio_, col(&Cbtes::id_estado_cbte) != Est_Cbte_Cumplido) &&
        only_if(!unit.empty(), Condition{"coalesce(cbtes_tipos.id_unid_negocio, '') = ?", {origin_unit_}});
    // Only the ids are selected; each voucher is then read whole, because its description is made
    // from the full record.
    const db::Rows ids = context.sql
                             .run(
                                 "select cbtes.id_trans from cbtes join cbtes_tipos on cbtes_tipos.id_tipo_cbte ="
                                 " cbtes.id_tipo_cbte where " +
                                     condition.sql + " order by cbtes.fecha, cbtes.id_trans",
                                 condition.values)
                             .rows;
    for (const db::Row& id : ids) {
      const Cbtes cbt = context.sql.find<Cbtes>(id[0].integer()).value();
      // The original amount is kept beside the working one so that move() can restore it. In
      // national currency, 200 at a rate of 1000 becomes 200000.
      ApplicationRow row{.fecha = cbt.fecha_d,
                         .descripcion = cbtes_descrip(context, cbt),
                         .importe = cbt.imp_total,
                         .id_trans = cbt.id_trans,
                         .id_moneda = cbt.id_moneda,
                         .observa = cbt.destinatario.str(),
                         .imp_original = cbt.imp_total,
                         .importe_mc = cbt.imp_total * cbt.cotizacion,
                         .cotizacion = cbt.cotizacion};
      pending_.push_back(std::move(row));
    }
    sort_by_date(pending_);
  }

  // Takes the selected row out of one list and puts it in the other, so a voucher is in one of
  // them at a time. With no row selected nothing happens.
  void move(ui::QueueList<ApplicationRow>& list, std::vector<ApplicationRow>& from, std::vector<ApplicationRow>& to,
            bool back) {
    const ApplicationRow* selected = list.selected();
    if (selected == nullptr) return;
    // Copied before the erase, which would leave the selected pointer dangling.
    ApplicationRow row = *selected;
    if (back) row.importe = row.imp_original;
    from.erase(from.begin() + list.index());
    to.push_back(std::move(row));
    sort_by_date(to);
  }

  bool take_completed() override {
    // Rows reach this list only from the pending one, which is filled after a pick, so a list with
    // rows also means there is an origin.
    if (applied_.empty()) {
      context.screen.message("Debe aplicar algún Comprobante.", "Error");
      return false;
    }
    // The transaction is local to save(), so it has already ended when the message is shown and no
    // locks wait for the user. The lists are left as they were for another try.
    try {
      save();
    } catch (const std::exception& error) {
      context.screen.message(concat("Ocurrio un error al guardar|", error.what()), "Error", Icon::stop);
      return false;
    }
    return true;
  }

  // Each destination is linked once, and noted as fulfilled by the origin; the origin notes their numbers.
  void save() {
    db::Sql& sql = context.sql;
    db::Transaction transaction(sql);
    std::string collected;
    for (const ApplicationRow& row : applied_) {
      // A link stored earlier is not inserted again, while the notes and state below are still
      // brought up to date. Item 0 on both sides means whole vouchers are linked, not instalments
      // or lines.
      if (!sql.find<CbtesAplica>(origin_.id_trans, 0, row.id_trans, 0)) {
        sql.insert(CbtesAplica{.id_trans = origin_.id_trans, .item = 0, .id_trans_d = row.id_trans, .item_d = 0});
      }
      std::optional<Cbtes> destination = sql.lock<Cbtes>(row.id_trans);
      if (!destination) continue;
      // Each number brings its own slash: destinations 101 and 102 give /101/102.
      collected += concat("/", destination->comprobante_nro);
      const CbtesTipos type = sql.find_or_blank<CbtesTipos>(destination->id_tipo_cbte);
      // An invoice or receipt that is still open on the account stays open.
      const suite::TypeWords words = suite::words_of(type);
      const bool on_account = words.is_invoice || words.is_receipt;
      // An invoice with a balance of 50 keeps its present state; an order, or an invoice with no
      // balance, becomes fulfilled.
      const Target state = on_account && !destination->saldo.is_zero()
                               ? Target{destination->id_estado_cbte, suite::chosen::kept}
                               : Target(Est_Cbte_Cumplido);
      sql.execute("update cbtes set observacion = ? where id_trans = ?",
                  concat(trim(destination->observacion.str()), " Cbte: ", origin_.comprobante_nro), row.id_trans);
      take_and_store(sql, transitions::linked_voucher, *destination, state);
    }
    // Read again under lock, so the note is added to the text stored now and not to the one seen
    // when the origin was picked.
    const std::optional<Cbtes> origin = sql.lock<Cbtes>(origin_.id_trans);
    if (!origin) throw Error(concat("Error al leer los cbtes. Trans.: ", origin_.id_trans));
    // Held in the column's own type, so that the check below compares it as the field keeps it. An
    // origin noted Urgente becomes Urgente Cbtes.: /101/102.
    const decltype(Cbtes::observacion) noted = concat(trim(origin->observacion.str()), " Cbtes.: ", trim(collected));
    sql.execute("update cbtes set observacion = ? where id_trans = ?", noted, origin_.id_trans);
    // The check handed over reads the origin and the links again, and answers true only when the
    // note matches and every applied row has its link.
    commit_application(context, transaction, [&] {
      const std::optional<Cbtes> stored = sql.lock<Cbtes>(origin_.id_trans);
      return stored && stored->observacion == noted && std::ranges::all_of(applied_, [&](const ApplicationRow& row) {
               return sql.lock<CbtesAplica>(origin_.id_trans, 0, row.id_trans, 0).has_value();
             });
    });
  }

  // Plain integers, since the options and the remembered settings work on them; 0 means that no
  // class was chosen.
  int tipo_cbte_ori_ = no_class;
  int tipo_cbte_dest_ = no_class;
  bool criterio_ = false;
  // Blank until the first pick. The form shows its fields directly, so replacing it changes what
  // is displayed.
  Cbtes origin_;
  std::string origin_unit_;
  std::vector<ApplicationRow> pending_;
  std::vector<ApplicationRow> applied_;
  // Declared after the vectors they are built on, because members are constructed in this order.
  ui::QueueList<ApplicationRow> pending_list_;
  ui::QueueList<ApplicationRow> applied_list_;
};

}  // namespace

void cbtes_aplicar(suite::Context& context) { LinkingWindow(context).run(); }

}  // namespace zelvor::sales
