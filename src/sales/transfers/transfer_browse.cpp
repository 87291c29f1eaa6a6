/*
 * Runs one window for both the dispatch and the reception of transfers, and settles their states
 * afterwards. The two entry functions at the end open it with different options, which listed()
 * combines with the current tab to filter the list. select_items() puts the highlighted row in the
 * context and hands over to the selection procedure; when that reports completion,
 * recompute_states() derives the states of the tagged transfers from their open quantities.
 * back_to_pending() goes the other way and reopens a fulfilled transfer. The handlers read the
 * current row straight from row_, which the list is built on.
 */
#include "sales/transfers/transfer_browse.h"

#include "sales/frame/procedure_window.h"
#include "sales/frame/tagging.h"
#include "sales/transfers/item_selection.h"
#include "sales/voucher_browse/voucher_columns.h"
#include "sales/voucher_browse/voucher_tabs.h"
#include "sales/voucher_rules/transitions.h"
#include "suite/data/voucher_words.h"
#include "tables/cbtes_items.h"

namespace zelvor::sales {
namespace {

struct BrowseOptions {
  std::string procedure;
  std::string title;
  // States listed on every tab but the completed one, which looks for Est_Cbte_Cumplido instead.
  std::vector<int> pending_states;
  // Only a dispatched transfer can be received.
  bool receives = false;
};

db::View transfer_view(ListedVoucher& row) {
  return db::View{row.cbt}
      .join(row.cbtt, row.cbt.id_tipo_cbte)
      .join(row.cbtest, row.cbt.id_estado_cbte)
      .join(row.cli, row.cbt.id_cliente);
}

// A transfer has no stock of its own: its companion takes the goods out, and the reception takes them in.
Condition is_transfer() { return col(&CbtesTipos::tipo) == "D" && !col(&CbtesTipos::compromete_stock).in({1, -1}); }

// Whether a voucher that is not void has taken goods from its lines.
bool has_live_receptions(db::Sql& sql, int id_trans) {
  return sql.value<int>(
             "select count(*) from cbtes_aplica a join cbtes d on d.id_trans = a.id_trans_d"
             " where a.id_trans = ? and a.cantidad <> 0 and d.id_estado_cbte <> ?",
             id_trans, suite::Est_Cbte_Anulado) > 0;
}

class TransferBrowse : public ProcedureWindow {
 public:
  TransferBrowse(Context& ctx, BrowseOptions options)
      : ProcedureWindow(ctx, options.procedure, options.title), options_(std::move(options)) {
    list_.filter = [this] { return listed(); };
  }

 private:
  ui::Layout layout() override {
    return Column{
        Sheet{"?CURRENTTAB", tabs_.by_date("Por Fecha"), tabs_.by_number("Por Número"),
              tabs_.by_customer("Por Cliente", Cbtes::por_cliente_id), tabs_.by_transaction("Por Transacción"),
              tabs_.by_first_note("Por DP. 1"), tabs_.by_second_note("Por DP. 2"), by_delivery_date(), completed()},
        tagging_.list("?BROWSE:1").lines(14),
        lines_.control("?LIST").lines(6),
        tagging_.buttons(),
        Label{"?STRING1", "Nota: Si selecciona mas de una Orden, tomará la sucursal de la primer Orden seleccionada."},
        Buttons{list_.row_button("?FACTURAR:2", "&Seleccionar Items", [this] { select_items(); }).icon(Icon::view),
                close_button().icon(Icon::close)}};
  }

  Tab by_delivery_date() {
    return list_.tab(
        "Fecha Entrega",
        {.filter =
             [this] { return only_if(!fecha_entrega_.empty(), col(&Cbtes::fecha_estimada_d) <= fecha_entrega_); }},
        Row{date_field(Entry{"?LOC:FECHA_ENTREGA", "Fecha Entrega:", fecha_entrega_}, "?CALENDARIO"),
            Button{"?APLICARFILTRO", "Aplicar", [this] { list_.reload(); }}.icon(Icon::filter), Stretch{}});
  }

  Tab completed() {
    // The position of this tab in layout(), counted from 0: six tabs from tabs_ take 0 to 5, the
    // delivery date takes 6, and this one 7. Adding or moving a tab before it means changing the
    // number, or listed() applies the fulfilled state to the wrong tab.
    completed_order_ = 7;
    return list_.tab("Por Estado Completo", {.key = &Cbtes::por_estado_id},
                     Row{list_.row_button("?VOLVERPENDIENTE", "Volver a Pendiente", [this] { back_to_pending(); })
                             .icon(Icon::accept),
                         Stretch{}});
  }

  bool init() override {
    // A selection leaves the tags in place, and recompute_states() works on whatever is tagged.
    // Clearing them on opening keeps an earlier window's tags out of this one.
    tagging_.clear();
    return true;
  }

  Condition listed() const {
    const bool done = list_.order_number() == completed_order_;
    return is_transfer() &&
           (done ? col(&Cbtes::id_estado_cbte) == suite::Est_Cbte_Cumplido
                 : col(&Cbtes::id_estado_cbte).in({options_.pending_states.begin(), options_.pending_states.end()})) &&
           of_this_place();
  }

  // Dispatched from the branch that holds the transfer; received by the branch or business unit of its type.
  Condition of_this_place() const {
    // A branch of 0 or a blank business unit drops its own condition only. On reception the two
    // are independent: with unit set and branch 0, the transfers of that unit are listed for all
    // its branches.
    const int branch = context.glo.id_sucursal.get();
    if (!options_.receives) return only_if(branch != 0, col(&Cbtes::id_sucursal) == branch);
    const std::string unit = trim(context.glo.id_unid_negocio.get());
    return only_if(!unit.empty(), col(&CbtesTipos::id_unid_negocio) == unit) &&
           only_if(branch != 0, col(&CbtesTipos::id_sucursal) == branch);
  }

  void select_items() {
    const int state = row_.cbt.id_estado_cbte;
    if (options_.receives &&
        (state == suite::Est_Cbte_Pend_Aprob || state == suite::Est_Cbte_A_Despachar || suite::in_void_state(state))) {
      context.screen.message("El Comprobante debe estar despachado", "Despacho pendiente", Icon::stop);
      return;
    }
    context.record<Cbtes>() = row_.cbt;
    if (options_.receives) {
      transferencias_seleccionar_items(context);
    } else {
      transf_despacho_seleccionar_items(context);
    }
    if (context.response != RequestCompleted) return;
    recompute_states();
    list_.reload();
    lines_.reload();
  }

  // From what is left open of each tagged transfer: nothing makes it fulfilled, and less than all partly so.
  void recompute_states() {
    db::Transaction transaction(context.sql);
    for (const int id_trans : suite::tagged_vouchers(context).keys()) {
      std::optional<Cbtes> cbt = context.sql.lock<Cbtes>(id_trans);
      if (!cbt) continue;
      const db::Rows sums = context.sql.rows(
          "select coalesce(sum(cantidad), 0), coalesce(sum(cantidad_saldo), 0) from cbtes_items where id_trans = ?",
          id_trans);
      const Decimal total = sums.front()[0].as<Decimal>();
      const Decimal open = sums.front()[1].as<Decimal>();
      // Nothing has moved, so the state stands. This is also the case after procesar_despacho,
      // which writes no quantities: a transfer of 10 with 10 open remains dispatched. With 4 of 10
      // open it becomes partial, with 0 fulfilled. A transfer without lines sums to 0 and 0, and
      // the zero test sends it on to fulfilled.
      if (open == total && !open.is_zero()) continue;
      // A refused transition skips this transfer only; the loop goes on with the other tagged
      // ones.
      if (!take(transitions::transfer_by_open_quantities, *cbt,
                open.is_zero() ? suite::Est_Cbte_Cumplido : suite::Est_Cbte_Parcial)) {
        continue;
      }
      context.sql.update(*cbt);
    }
    transaction.commit();
  }

  // Goods that a live voucher has received would otherwise be received twice. Both the state and the receptions are
  // read under the transfer's lock, which a reception takes too: another workstation may have voided or received it
  // since it was listed.
  void back_to_pending() {
    const int id_trans = row_.cbt.id_trans;
    {
      // The inner block ends the transaction before the message below, so the row is not kept
      // locked while the user reads it.
      db::Transaction transaction(context.sql);
      std::optional<Cbtes> cbt = context.sql.lock<Cbtes>(id_trans);
      if (!cbt) return;
      take(transitions::transfer_back_to_dispatched, *cbt, suite::Est_Cbte_Despachado);
      if (has_live_receptions(context.sql, id_trans)) {
        throw Error("El Comprobante tiene recepciones vigentes: anúlelas antes de volverlo a pendiente.", "Atención");
      }
      context.sql.update(*cbt);
      // Opens every line in full again, for example 10 ordered and 0 open back to 10 open. That is
      // right only because the check above has ruled out live receptions. The dispatched state
      // puts the transfer among the pending ones of the reception window.
      context.sql.execute("update cbtes_items set cantidad_saldo = cantidad where id_trans = ?", id_trans);
      transaction.commit();
    }
    context.screen.message("Comprobante actualizado con éxito", "Fin proceso", Icon::finished);
    list_.reload();
    lines_.reload();
  }

  const BrowseOptions options_;
  int completed_order_ = -1;
  Date fecha_entrega_;

  // Declaration order matters here: members are initialized from top to bottom, and list_ binds to
  // row_, tagging_ and tabs_ to list_, and lines_ to line_. Each must stay below what it refers
  // to.
  ListedVoucher row_;
  Browse list_{context,
               transfer_view(row_),
               {Tagging::column(context, row_.cbt.id_trans),
                {"Fecha", row_.cbt.fecha_d, "d6"},
                VoucherColumns(row_).description(),
                {"UN", row_.cbtt.id_unid_negocio, "s10"},
                {"Destinatario", row_.cbt.destinatario, "s100", 30},
                {"Observación", row_.cbt.observacion, "s255", 25},
                {"Estado", row_.cbtest.descripcion, "s35", 14},
                {"Trans", row_.cbt.id_trans, "n_14"},
                {"Datos Part. 1", row_.cbt.nota_part1, "s30"},
                {"Datos Part. 2", row_.cbt.nota_part2, "s30"}}};
  Tagging tagging_{context, list_, row_.cbt.id_trans};
  VoucherTabs tabs_{context, list_};

  CbtesItems line_;
  // The range is a function, so a reload reads the id of the row that is current then.
  Browse lines_{context,
                db::View{line_},
                {{"Producto", line_.id_producto, "s14"},
                 {"Descripción", line_.descripcion_producto, "s100", 50},
                 {"Cant.Orig.", line_.cantidad, "n-13.2"},
                 {"Pendiente", line_.cantidad_saldo, "n-13.2"}},
                {.range = [this] { return Values{row_.cbt.id_trans}; }}};
};

}  // namespace

void trasnferenciasdepo_despacho(Context& context) {
  TransferBrowse(context, {.procedure = "TrasnferenciasDepo:Despacho",
                           .title = "Despacho de Transferencias de Mercadería",
                           .pending_states = {suite::Est_Cbte_A_Despachar, suite::Est_Cbte_Parcial}})
      .run();
}

void trasnferenciasdepo_recepcion(Context& context) {
  // Setting receives changes three things together: the place is matched on the voucher type
  // instead of the voucher, undispatched or void rows are refused, and the reception selection is
  // called.
  TransferBrowse(context, {.procedure = "TrasnferenciasDepo:Recepcion",
                           .title = "Recepción de Transferencias de Mercadería",
                           .pending_states = {suite::Est_Cbte_Despachado, suite::Est_Cbte_Parcial},
                           .receives = true})
      .run();
}

}  // namespace zelvor::sales
