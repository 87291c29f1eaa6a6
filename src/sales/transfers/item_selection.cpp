/*
 * Lets the clerk mark open lines of the tagged transfers, by hand or by barcode, and hands them on
 * to be dispatched or received. One window serves both procedures, and options_.dispatches chooses
 * where they differ. prime() loads the lines into items_, which the list, the marks and the
 * barcode scan share; confirm() passes them on and closes the window. The barcode dialog exchanges
 * its data through the context's state: pending units go in and scanned units come out.
 */
#include "sales/transfers/item_selection.h"

#include <algorithm>

#include "runtime/concat.h"
#include "sales/frame/procedure_window.h"
#include "sales/transfers/transfer_dispatch.h"
#include "sales/transfers/transfer_reception.h"
#include "sales/voucher_dialogs/barcode_entry.h"
#include "suite/data/tags.h"
#include "suite/lookups/people.h"
#include "suite/lookups/prompts.h"
#include "ui/mark_column.h"
#include "ui/queue_list.h"

namespace zelvor::sales {
namespace {

struct SelectionOptions {
  std::string procedure;
  std::string confirm;
  std::string barcode_button;
  // A dispatch needs its carrier; a reception takes the goods of one customer only.
  bool dispatches = false;
};

class ItemSelection : public ProcedureWindow {
 public:
  // The base class reads options.procedure before options is moved into options_, since bases are
  // built before members.
  ItemSelection(Context& ctx, SelectionOptions options)
      : ProcedureWindow(ctx, options.procedure, "Selección de Items Transferidos"), options_(std::move(options)) {
    list_.sortable = true;
    list_.on_chosen = [this] { marks_.mark_item(); };
    list_.add_to_menu("?BUTTON3", keys::space);
  }

 private:
  bool prime() override {
    for (const int id_trans : suite::tagged_vouchers(context).keys()) {
      // Tagged ids with no voucher on file are dropped here, so loaded_ holds those that were
      // found.
      if (context.sql.find<Cbtes>(id_trans)) loaded_.push_back(id_trans);
    }
    items_ = load_open_items(context, loaded_, !options_.dispatches);
    // The heading names the first line's customer. With no open lines the window still opens, with
    // an empty list.
    if (!items_.empty()) {
      id_cliente_ = items_.front().id_cliente;
      razon_social_ = items_.front().destinatario;
    }
    return true;
  }

  ui::Layout layout() override {
    Column layout{Row{Label{"?STRING1", "Cliente: "}, Display{"?LOC:RAZON_SOCIAL", "", razon_social_}.width(50),
                      Display{"?LOC:ID_CLIENTE", "", id_cliente_, "n_14"}, Stretch{}},
                  list_.control("?DETALLE").lines(14),
                  Row{Button{"?BUTTON3", "&Marcar Item", [this] { marks_.mark_item(); }},
                      Button{"?BUTTON6", "&Desmarcar Item", [this] { marks_.unmark_item(); }},
                      Button{"?BUTTON5", "Marcar &Todos", [this] { marks_.mark_all(); }},
                      Button{"?BUTTON5:2", "Marcar &Lista", [this] { marks_.mark_colour(); }},
                      Button{options_.barcode_button, "Ingresar &Códigos de Barra", [this] { scan(); }}, Stretch{}}};
    if (options_.dispatches) {
      layout.add(Form{lookup(Entry{"?LOC:ID_USUARIO_TRANSPORTA", "T&ransportado por:", carrier_, "n_14"},
                             "?ELEGIRUSUARIO", from(user_, usuarios_elegir),
                             Display{"?LOC:USUARIO_NOMBRE", "", [this] { return carrier_name(); }}.width(40))});
    }
    layout.add(
        Buttons{Button{"?CONFIRMAR", options_.confirm, [this] { confirm(); }}.icon(Icon::accept), cancel_button()});
    return layout;
  }

  std::string carrier_name() const {
    // user_ may still be a different user from the number in the entry, so a name is shown just
    // when the two agree.
    if (carrier_ == 0 || user_.id_usuario != carrier_) return "";
    return trim(user_.lastname.str()) + " " + trim(user_.firstname.str());
  }

  void scan() {
    auto& pending = context.state<suite::GqUbicacion>();
    // The dialog gets its work from this shared state, so it has to be filled before the call. The
    // assignment also replaces whatever an earlier scan left there.
    pending = pending_units(items_);
    if (options_.dispatches) context.trace(concat("Registros en GQ:UBICACION: ", pending.size()));
    desp_ingreso_cod_barras(context);
    const bool scanned = context.response == RequestCompleted;
    // Runs after a cancelled scan too, so the list can change its order without any unit being
    // counted.
    sort_by_product();
    if (!scanned) return;
    GqDetalle units = context.state<GqDetalle>();
    std::ranges::stable_sort(units, {}, [](const SelectedLine& unit) { return unit.id_producto.str(); });
    for (const SelectedLine& unit : units) {
      // A scanned line with cantidad 3 is counted one unit at a time. If the second is refused,
      // the first stays counted, the message appears once and the third is skipped; the outer loop
      // goes on with the next scanned line.
      for (int taken = 0; taken < unit.cantidad; ++taken) {
        if (count_scan(items_, unit.id_producto.str(), !options_.dispatches)) continue;
        context.screen.message("El Producto " + unit.id_producto.str() + " no corresponde a la Orden", "ERROR",
                               Icon::stop);
        break;
      }
    }
  }

  // The sort is stable, so lines of one product keep their order among themselves.
  void sort_by_product() {
    std::ranges::stable_sort(items_, {}, [](const OpenItem& item) { return item.id_producto.str(); });
  }

  void confirm() {
    // Returns without closing, so the clerk can fill in the carrier and confirm again.
    if (options_.dispatches && carrier_ == 0) {
      context.screen.message("Debe ingresar el transportista", "Atención.. ", Icon::stop);
      window.select("?LOC:ID_USUARIO_TRANSPORTA");
      return;
    }
    // The process ends this selection even when it refuses: the clerk starts again from the browse. Only a failure of
    // the database keeps the window, so that the same items can be tried again.
    try {
      // A dispatch takes the vouchers of the loaded lines; a reception takes loaded_, which may
      // also hold tagged vouchers that have no open line.
      if (options_.dispatches) {
        procesar_despacho(context, vouchers_of(items_), items_, carrier_);
      } else {
        procesar_recepcion(context, loaded_, items_);
      }
    } catch (const db::DatabaseError&) {
      // Handlers are tried in order, so this one and the next have to stand before the one for
      // Error. Rethrowing skips finish(), which leaves the window open.
      throw;
    } catch (const ArithmeticError&) {
      throw;
    } catch (const Error& refusal) {
      context.screen.message(refusal.what(), refusal.title(), Icon::stop);
    }
    // Reached after success and after a refusal alike.
    finish();
  }

  // A caller that asked for a selection gets RequestCancelled and any other gets RequestCompleted;
  // a refusal changes neither.
  void finish() { close(request == SelectRecord ? RequestCancelled : RequestCompleted); }

  // Declaration order matters: marks_ is built from options_, items_ and list_, and list_ from
  // items_, so those have to come first.
  const SelectionOptions options_;
  std::vector<int> loaded_;
  OpenItems items_;
  int id_cliente_ = 0;
  decltype(Cbtes::destinatario) razon_social_;
  int carrier_ = 0;
  SegUsuarios user_;

  using Item = OpenItem;
  ui::QueueList<Item> list_{
      items_,
      {ui::mark_column<Item>("", [](const Item& item) { return item.is_marked() ? Icon::tagged : Icon::untagged; }),
       {"Producto", &Item::id_producto, "s14"},
       {"Análisis", &Item::analisis, "s30", 16},
       {"Cantidad", &Item::cantidad, "n-13.2"},
       {"Descripción Producto", &Item::descripcion_producto, "s100", 36},
       {"Serie", &Item::serie, "s100", 12},
       {"Lote", &Item::lote, "s25", 14},
       {"Cant.Saldo", &Item::cantidad_saldo, "n-13.2"},
       {"Lista", &Item::lista, "s50", 12},
       ui::ListColumn<Item>{"Cbte", &Item::id_tipo_cbte, "s4"}.group("Comprobante"),
       ui::ListColumn<Item>{"Nro", &Item::cbte_nro, "n08"}.group("Comprobante"),
       ui::ListColumn<Item>{"Fecha", &Item::fecha, "d6"}.group("Comprobante"),
       ui::ListColumn<Item>{"Nro. Cliente", &Item::id_cliente, "n09"}.group("Comprobante"),
       {"Destinatario", &Item::destinatario, "s100", 24},
       {"Observacion", &Item::obervacion, "s1000", 24},
       {"Ubicacion Depósito", &Item::ubicacion, "s20"},
       {"Precio", &Item::precio, "n-18.4"},
       {"Precio Grav", &Item::precio_grav, "n-18.5"},
       {" Imp Gravado", &Item::imp_gravado, "n-18.2"},
       {" Imp Final", &Item::imp_final, "n-18.2"},
       {" Porc Iva", &Item::porc_iva, "n-9.4"},
       {" Imp Iva", &Item::imp_iva, "n-18.2"},
       {"Trans.Orig", &Item::id_trans, "n_14"},
       {"Item Orig", &Item::reng, "n_6"}}};
  // A dispatch moves its transfers' lines whole.
  ItemMarks marks_{context, items_, list_, options_.dispatches ? TakenQuantity::whole : TakenQuantity::up_to_open};
};

}  // namespace

void transf_despacho_seleccionar_items(Context& context) {
  ItemSelection(context, {.procedure = "Transf_Despacho:Seleccionar:Items",
                          .confirm = "Des&pachar",
                          .barcode_button = "?BUTTON8",
                          .dispatches = true})
      .run();
}

void transferencias_seleccionar_items(Context& context) {
  ItemSelection(context, {.procedure = "Transferencias:Seleccionar:Items",
                          .confirm = " &Recepcionar",
                          .barcode_button = "?INGRESAR",
                          .dispatches = false})
      .run();
}

}  // namespace zelvor::sales
