/*
 * Runs the window where pending orders are approved or sent back, with a second list for the
 * laboratory when it is shown. The buttons collect the orders, ask once, and hand each id to
 * approval_rules, which does the stored change; printing and the check for courses follow once it
 * is stored. A failure before that point is shown as an error of that order, and one after it goes
 * through after_stored(), so the clerk does not repeat a change that was kept. The tags come from
 * the context, not from the window.
 */
#include "sales/orders/order_approval.h"

#include <functional>
#include <string_view>
#include <vector>

#include "runtime/concat.h"
#include "sales/delivery_notes/note_tabs.h"
#include "sales/frame/key_prompts.h"
#include "sales/frame/tagging.h"
#include "sales/orders/approval_rules.h"
#include "sales/orders/holders.h"
#include "sales/orders/order_class.h"
#include "sales/voucher_browse/voucher_browse.h"
#include "suite/data/extra_fields_dialog.h"
#include "suite/data/not_installed.h"
#include "suite/data/security.h"
#include "suite/data/tags.h"
#include "suite/data/voucher_description.h"
#include "suite/data/voucher_words.h"

namespace zelvor::sales {
namespace {

// The states of an order on its way to approval, and with them the suspended ones.
Condition awaiting_approval() {
  return col(&Cbtes::id_estado_cbte).in({Est_Cbte_Pend_Aprob, Est_Cbte_Aprob_Paso1, Est_Cbte_Aprob_Paso2});
}
Condition awaiting_or_suspended() {
  return col(&Cbtes::id_estado_cbte)
      .in({Est_Cbte_Pend_Aprob, Est_Cbte_Aprob_Paso1, Est_Cbte_Aprob_Paso2, Est_Cbte_Suspendido});
}
// Only types with compromete_pedido equal to 1; those with -1, which repeated_order_lines() also
// counts, stay out.
Condition committed_orders() { return col(&CbtesTipos::compromete_pedido) == 1; }

// The orders in state 5 that wait for the laboratory.
struct LaboratoryRow {
  Cbtes cbt;
  CbtesTipos cbtt;
  CbtesEstados cbtest;
};

void print_order(Context& context, int id_trans) { context.call("PEDIDO:IMPRIMIR", {id_trans}); }

class OrderApproval : public VoucherBrowse {
 public:
  explicit OrderApproval(Context& ctx)
      : VoucherBrowse(ctx, {"Pedidos:Confirmar", "Pedidos Pendientes de Aprobación", order_form,
                            of_order_class() && of_business_unit(ctx),
                            [this](ListedVoucher& listed) { return columns(listed); }}),
        shows_laboratory_(ctx.param_int("Pant_Labo_Ocultar") != 1) {
    // Both filters are functions, so the condition is built from the tab and the delivery date in
    // force when the list asks for it, not from those at construction.
    list.filter = [this] { return listed() && of_tab(); };
    laboratory_.filter = [] { return of_order_class() && col(&Cbtes::id_estado_cbte) == Est_Cbte_Pend_Aprob; };
  }

 private:
  // Tab by tab, as the orders are registered: by state any state, the picked one; the others those on the way and
  // some also the suspended.
  Condition of_tab() {
    // The numbers count from zero in the order in which pending_tab() lists its tabs: 4 is the
    // fifth, by state, and 7 the eighth, by delivery date. A tab put in between shifts the ones
    // after it, and these cases must move with them.
    switch (list.order_number()) {
      case 4:
        // An empty condition sets no limit on the state, so orders already approved or voided can
        // be listed here and reach the buttons; approval_rules then decides on each.
        return Condition{};
      case 7:
        return committed_orders() && awaiting_or_suspended() &&
               estimated_bound(delivery_, EstimatedSide::up_to).condition;
      case 8:
        return committed_orders() && awaiting_or_suspended();
      case 5:
      case 6:
      case 9:
      case 10:
        return awaiting_or_suspended();
      default:
        // Orders 0 to 3, by date, number, customer and transaction, leave the suspended ones out.
        return awaiting_approval();
    }
  }

  Columns columns(ListedVoucher& listed) {
    Cbtes& cbt = listed.cbt;
    const std::string holder = "Titular";
    // This function is handed to the base's constructor, which runs before holders_ and tagging_
    // exist. So it must not read them directly: the tag column comes from a static function, and
    // holders_ is touched only inside the lambdas, when a cell's value is asked for. Those lambdas
    // keep a reference to `listed`, which must outlive the columns.
    return {Tagging::column(context, cbt.id_trans),
            {"Tipo", cbt.id_tipo_cbte, "s4"},
            {"Fecha", cbt.fecha_d, "d6"},
            VoucherColumns(listed).description(),
            {"UN", listed.cbtt.id_unid_negocio, "s10", 5},
            {"Destinatario", cbt.destinatario, "s100", 28},
            {"O/Compra", cbt.cbte_nro_externo, "s25", 12},
            {"Estado", listed.cbtest.descripcion, "s35", 18},
            {"F.Entrega", cbt.fecha_estimada_d, "d6"},
            {"Total", cbt.imp_total, "n-16.2", 13},
            Browse::Column{"Cod.Cliente ", listed.cli.id_cliente_ref, "n_9B"}.group(holder),
            Browse::Column{"Razon Social Titular",
                           [this, &listed]() -> Value { return holders_.of(listed.cli).razon_social; }, "s100", 24}
                .group(holder),
            Browse::Column{"Cod.Anterior Titular",
                           [this, &listed]() -> Value { return holders_.of(listed.cli).id_cliente_externo; }, "s14"}
                .group(holder),
            Browse::Column{"Lista de Precios", [this, &listed]() -> Value { return holders_.price_list(listed.cli); },
                           "s45", 16}
                .group(holder),
            {"Trans", cbt.id_trans, "n_14", 9},
            {"Datos Part. 1", cbt.nota_part1, "s30", 16},
            {"Datos Part. 2", cbt.nota_part2, "s30", 16},
            {"Centro de Costo", listed.cen.descripcion, "s200", 16}};
  }

  ui::Layout layout() override {
    Sheet outer{"?SHEET2", shown_with_right(right_pending_tab, pending_tab())};
    if (shows_laboratory_) outer.add(shown_with_right(right_laboratory_tab, laboratory_tab()));
    return Column{outer, Row{Stretch{}, close_button("?CANCEL", "Salir")}};
  }

  ui::Tab pending_tab() {
    Row top{Stretch{}};
    // The follow-up form is offered here only where the laboratory's tab is in use as well.
    if (shows_laboratory_) top.add(follow_up_button("?ACTUALIZARLABO", [this] { return row.cbt.id_trans; }));
    return ui::Tab{
        "Pendientes",
        top,
        Sheet{"?CURRENTTAB", tabs.by_date("&1 - Por Fecha"), tabs.by_number("&2 - Por Número"),
              tabs.by_customer("&3 - Por Cliente", Cbtes::por_cliente_id), tabs.by_transaction("&4 - Por Transacción"),
              tabs.by_state("&5 - Por Estado", "?BUTTON7"), tabs.by_first_note("&6 - Por DP. 1"),
              tabs.by_second_note("&7 - Por DP. 2"), by_delivery_tab(),
              tabs.by_seller("&9 - Por Vendedor", "?BUTTON14"), tabs.by_type("&A) Por Tipo", of_order_class()),
              tabs.by_cost_centre("&B) Por Centro de Costo", "?ELEGIRCENTRO", "Elegir Centro de Costo")},
        tagging_.list("?LIST").width(150).lines(14),
        tagging_.buttons(Tagging::Buttons::extended),
        Row{needs_right(right_change_in_approval, list.change_button()),
            Button{"?DATOSADIC:2", "Datos Adicionales Modificación Masiva", [this] { edit_tagged_fields(); }},
            extra_fields_button(), view_button(), statistics_button(),
            action("?IMPRIMIR", "Imprimir", [](Context& ctx, const Cbtes& cbt) { print_order(ctx, cbt.id_trans); })
                .icon(Icon::print),
            Stretch{},
            Button{"?APROBAR", "[F10] Aprobar ", [this] { on_orders(&OrderApproval::approve, true); }}
                .key(keys::f(10))
                .icon(Icon::accept)
                .enabled_when([this] { return list.has_selection(); }),
            Button{"?DESAPROBAR", "[F11] DesAprobar", [this] { on_orders(&OrderApproval::unapprove, false); }}
                .key(keys::f(11))
                .icon(Icon::remove)
                .enabled_when([this] { return list.has_selection(); })}};
  }

  ui::Tab by_delivery_tab() {
    // The key is the one of the laboratory's tab by date, so the rows are sorted by it; the
    // delivery date typed here limits the list and does not sort it.
    return list.tab("&8 - Por Fecha Entrega", {.key = &Cbtes::por_fecha_comp},
                    Row{Entry{"?LOC:FECHA_ENTREGA", "Ingrese Fecha Entrega:", fecha_entrega_, "d6"},
                        Button{"?BUTTON13", "Aplicar",
                               [this] {
                                 // The filter reads delivery_, not the entry, so typing alone
                                 // changes nothing. With the 15th applied and the 20th typed, any
                                 // reload still goes by the 15th until "Aplicar" is pressed.
                                 delivery_ = fecha_entrega_;
                                 list.reload();
                               }}
                            .icon(Icon::filter),
                        Stretch{}});
  }

  ui::Tab laboratory_tab() {
    // The entries of these tabs move the highlight to the nearest place in the key with locate();
    // they do not narrow the list, unlike the delivery date of the other one.
    return ui::Tab{"Laboratorio",
                   Sheet{"?CURRENTLAB",
                         laboratory_.tab("&1 - Por Fecha", {.key = &Cbtes::por_fecha_comp},
                                         Row{Entry{"?CBT2:FECHA_D", "Búsqueda Rápida:", lab_date_, "d6"}
                                                 .tip("Dia de la Fecha del Comprobante")
                                                 .on_accepted([this] { laboratory_.locate(lab_date_); }),
                                             Stretch{}}),
                         laboratory_.tab("&2 - Por Número", {.key = &Cbtes::por_nro, .locator = Locator::incremental},
                                         Row{Entry{"?CBT2:COMPROBANTE_NRO", "Búsqueda Rápida:", lab_number_, "n14B"}
                                                 .tip("Numero de Comprobante")
                                                 .on_accepted([this] { laboratory_.locate(lab_number_); }),
                                             Stretch{}})},
                   laboratory_.control("?LIST:2").width(150).lines(16),
                   Row{follow_up_button("?CHANGE:3", [this] { return lab_row_.cbt.id_trans; }), Stretch{},
                       laboratory_.row_button("?APROBAR:2", "Aprobar [F10]", [this] { approve_in_laboratory(); })
                           .key(keys::f(10))
                           .icon(Icon::accept)}};
  }

  // "&Actualizar": the follow-up form of the order highlighted.
  Button follow_up_button(std::string name, std::function<int()> id_trans) {
    Button button{std::move(name), "&Actualizar", [this, id_trans] {
                    // Posted before the call, so the reload is queued however the form ends, even
                    // by an error.
                    window.post([this] { reload_lists(); });
                    // The form takes no argument: it finds the order in the handover and its mode
                    // in the request, so both must be set before the call. The id is read at the
                    // press, through the function, since the highlighted row changes.
                    context.handover.id_trans = id_trans();
                    context.request = ChangeRecord;
                    context.call("PEDIDOS:ACTUALIZAR:FICHA");
                  }};
    // An id of 0 means that no order is highlighted.
    button.enabled_when([id_trans] { return id_trans() != 0; });
    return button;
  }

  bool init() override {
    // The form may have changed a customer or its price list, so what holders_ has kept is dropped
    // and read again.
    list.on_order_changed = [this] { holders_.forget(); };
    // Tags live in the context and may be left from an earlier list, where they would silently
    // become the orders to approve.
    tagging_.clear_asking();
    return true;
  }

  void reload_lists() {
    list.reload();
    laboratory_.reload();
  }

  // On the tagged orders that the tab lists, in its order, or else on the highlighted one. One that fails tells why,
  // and the others go on.
  void on_orders(void (OrderApproval::*operation)(int), bool approving) {
    if (!list.has_selection()) return;
    TagSet<int>& tags = tagged_vouchers(context);
    const bool tagged = !tags.empty();
    const std::string_view question =
        approving ? (tagged ? "¿Esta seguro que desea aprobar los comprobantes seleccionados?"
                            : "¿Esta seguro que desea aprobar el comprobante seleccionado?")
                  : (tagged ? "¿Esta seguro que desea volver al estado anterior los comprobantes seleccionados?"
                            : "¿Esta seguro que desea volver al estado anterior el Comprobante seleccionado?");
    if (!confirm_operation(question)) return;
    std::vector<int> orders;
    if (tagged) {
      // The ids are gathered before any order is touched, because a change of state can take an
      // order out of the filter while the list is being walked. With 10, 20 and 30 tagged and only
      // 30 and 10 on the tab, in that order, the result is 30, 10. If the tab lists none of them,
      // nothing is done, and the highlighted order is not taken instead.
      list.for_each_row([&] {
        if (tags.contains(row.cbt.id_trans)) orders.push_back(row.cbt.id_trans);
      });
      // All tags go, also those of orders not listed and of orders that fail below, which must be
      // tagged again for another try.
      tags.clear();
    } else {
      orders.push_back(row.cbt.id_trans);
    }
    int done = 0;
    for (const int id_trans : orders) {
      // The try is inside the loop, so one refusal does not stop the rest. Of three orders with
      // one refused, the status reads "Pedidos aprobados: 2."
      try {
        (this->*operation)(id_trans);
        ++done;
      } catch (const Error& failure) {
        // Of several orders, the clerk is told which one.
        const std::string whose =
            orders.size() > 1 ? concat(cbtes_descrip(context, context.sql.find_or_blank<Cbtes>(id_trans)), ": ") : "";
        context.screen.message(whose + failure.what(), failure.title(), Icon::warning);
      }
    }
    window.status = concat(approving ? "Pedidos aprobados: " : "Pedidos vueltos atrás o anulados: ", done, ".");
    window.select("?LIST");
    after_stored([this] { list.reload(); });
  }

  // A step that follows a stored change of state, which its failure must not make the clerk do again.
  void after_stored(const std::function<void()>& step) {
    // The error ends here and does not reach the loop of on_orders(), so an order whose printing
    // failed still counts as done.
    try {
      step();
    } catch (const Error& failure) {
      context.screen.message(concat(failure.what(), "|El cambio de estado del pedido quedó guardado."), failure.title(),
                             Icon::warning);
    }
  }

  void approve(int id_trans) {
    const Approval approval = approve_order(context, id_trans);
    // Shown as the rule's own reason, and not counted as done.
    if (!approval.refusal.empty()) throw Error(approval.refusal, "ERROR");
    // approve_order() has finished its transaction by now, so a printer's failure cannot roll the
    // approval back.
    after_stored([&] { after_approval(approval); });
  }

  // Only once the approval is stored.
  void after_approval(const Approval& approval) {
    // Tests the state that the approval left, as returned in `approval.cbt`, and not that of the
    // row in the list, which is not reloaded until all the orders are through.
    if (!suite::in_void_state(approval.cbt.id_estado_cbte) && enrols_courses(context, approval.cbt.id_trans)) {
      not_installed(context, "Campus Virtual", "Registrar Moodle");
    }
    if (approval.prints) print_order(context, approval.cbt.id_trans);
  }

  void unapprove(int id_trans) {
    // In one step no right is needed, so `authorised` is simply true; the right "Autoriza_Anular"
    // is consulted in the chain alone, as || stops at the first true.
    const bool authorised =
        approval_scheme(context) == ApprovalScheme::single_step || is_authorised(context, "Autoriza_Anular");
    unapprove_order(context, id_trans, authorised);
  }

  void approve_in_laboratory() {
    // Posted first, so the lists are refreshed and the laboratory's list selected again after a
    // "no" or an error too.
    window.post([this] {
      reload_lists();
      window.select("?LIST:2");
    });
    if (!confirm_operation("Esta seguro que desea aprobar el Comprobante seleccionado?")) return;
    // Without the qualifier the name would find this method, which takes no arguments and hides
    // the function.
    const Approval approval = sales::approve_in_laboratory(context, lab_row_.cbt.id_trans);
    if (approval.prints) after_stored([&] { print_order(context, approval.cbt.id_trans); });
  }

  // The extra fields of the highlighted order, as the user leaves them, go to every tagged one.
  void edit_tagged_fields() {
    TagSet<int>& tags = tagged_vouchers(context);
    if (tags.empty()) {
      context.screen.beep();
      context.screen.message("Debe marcar algún registro.", "Error", Icon::warning);
      return;
    }
    // The fields start from the highlighted order, which need not be tagged itself.
    ExtraFields fields = xcampos_cargar(context, row.cbt.id_trans, row.cbt.id_tipo_cbte);
    if (xcampos_datos(context, ChangeRecord, fields)) {
      // Goes over every tagged id, also those that the current tab does not list, unlike
      // on_orders(). If the dialog is not accepted nothing is saved, but the tags are cleared all
      // the same.
      for (const int id_trans : tags.keys()) xcampos_guardar(context, id_trans, fields);
    }
    tags.clear();
    list.reload();
  }

  // Decided once, when the window is built: the laboratory shows unless parameter
  // "Pant_Labo_Ocultar" is 1.
  const bool shows_laboratory_;
  Holders holders_{context};
  Tagging tagging_{context, list, row.cbt.id_trans};
  Date fecha_entrega_;
  // As "Aplicar" left it.
  Date delivery_;

  // Must stay declared before laboratory_, whose view and columns refer to its fields: members are
  // built in the order of declaration and destroyed in reverse.
  LaboratoryRow lab_row_;
  Date lab_date_;
  int lab_number_ = 0;
  Browse laboratory_{context,
                     db::View{lab_row_.cbt}
                         .join(lab_row_.cbtt, lab_row_.cbt.id_tipo_cbte)
                         .join(lab_row_.cbtest, lab_row_.cbt.id_estado_cbte),
                     {{"Tipo Cbte", lab_row_.cbt.id_tipo_cbte, "s4"},
                      {"Nro.Cbte", lab_row_.cbt.comprobante_nro, "n_8"},
                      {"Fecha", lab_row_.cbt.fecha_d, "d6"},
                      {"Estado Cbte.", lab_row_.cbtest.descripcion, "s35", 20},
                      {"Responsable", lab_row_.cbt.persona_recibe, "s100", 40}}};
};

}  // namespace

void pedidos_confirmar(Context& context) { OrderApproval(context).run(); }

}  // namespace zelvor::sales
