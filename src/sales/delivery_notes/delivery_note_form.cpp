#include "sales/delivery_notes/delivery_note_form.h"

#include "runtime/concat.h"
#include "sales/delivery_notes/note_checks.h"
#include "sales/delivery_notes/note_save.h"
#include "sales/delivery_notes/note_sources.h"
#include "sales/frame/refusal.h"
#include "sales/voucher_forms/customer_fields.h"
#include "sales/voucher_forms/item_entry.h"
#include "sales/voucher_forms/refusals.h"
#include "sales/voucher_forms/sellers_grid.h"
#include "sales/voucher_rules/voucher_state.h"
#include "suite/lookups/voucher_type_filters.h"
#include "tables/cbtes_estados.h"

namespace zelvor::sales {
namespace {

// How the note's form was opened.
struct NoteOptions : FormOptions {
  // The lines come from the orders of tag set 300, and deliver them.
  bool from_tagged_orders = false;
};

NoteOptions note_options(CallingEvent evento) {
  NoteOptions options;
  options.procedure = "Remitos:Ficha";
  options.takes_sole_type = true;
  options.from_tagged_orders = evento == e_Ped_Remitir;
  return options;
}

// The note's header, its lines and sellers, and its save.
class DeliveryNoteForm : public ProcedureWindow {
 public:
  explicit DeliveryNoteForm(Context& context)
      : ProcedureWindow(context, "Remitos:Ficha", "Remito",
                        {.keyboard_navigation = true, .takes_handed_request = true}) {
    remember("LOC:ASIGNO_LOTE", entry_.asigno_lote);
  }

 private:
  ui::Layout layout() override {
    return Column{
        transaction_band(),
        customer_fields_.layout(),
        header(),
        Sheet{"?SHEET", Tab{"&1) Productos", grid_.control("?CHILDLIST"), line_buttons()}.named("?TABPRODUCTOS"),
              delivery_tab(), observations_tab(), Tab{"&4) Vendedores", sellers_.layout()}.named("?TABVENDEDORES")},
        footer(),
    };
  }

  ui::Control transaction_band() {
    return Row{Display{"?CBT:ID_TRANS", "Transacción:", cbt_.id_trans, "n_14"},
               Display{"?CBTEST:DESCRIPCION", "Estado:", standing_.descripcion}.width(16), type_.type_field()};
  }

  ui::Control header() {
    return Form{type_.number_field(), date_field(Entry{"?CBT:FECHA_D", "Fecha:", cbt_.fecha_d, "d6"}, "?CALENDARIO:2"),
                Entry{"?CBT:CBTE_NRO_EXTERNO", "O/Compra:", cbt_.cbte_nro_externo}.width(25),
                Entry{"?CBT:PEDIDO_NRO", "Pedido Nro:", cbt_.pedido_nro}.width(25),
                Entry{"?CBT:NRO_PERM_EMBARQUE", "Nro.Embarque:", cbt_.nro_perm_embarque}.width(20)}
        .columns(2)
        .named("?GCABECERA");
  }

  ui::Control line_buttons() {
    const auto line_button = [this](std::string name, std::string label, ui::Handler action) {
      return Button{std::move(name), std::move(label), std::move(action)}.enabled_when(
          [this] { return grid_.has_selection(); });
    };
    grid_.add_to_menu("?AGREGAR", keys::insert);
    grid_.add_to_menu("?CAMBIARITEM");
    grid_.add_to_menu("?BORRARITEM", keys::del);
    return Column{Row{Button{"?AGREGAR", "&Agregar", [this] { entry_.add(); }}.icon(Icon::add),
                      line_button("?CAMBIARITEM", "&Cambiar", [this] { entry_.change(); }).icon(Icon::change),
                      line_button("?BORRARITEM", "&Borrar", [this] { grid_.remove(); }).icon(Icon::remove),
                      line_button("?SUBIR", "Subir", [this] { grid_.move(-1); }),
                      line_button("?BAJAR", "Bajar", [this] { grid_.move(1); }), Stretch{},
                      Button{"?IMPORTARPROD", "Importar Productos", [this] { entry_.import_products(); }},
                      line_button("?ASIGLOTE", "Asignar &Lote", [this] { grid_.assign_lots(); })},
                  Row{Check{"?LOC:ASIGNO_LOTE", "Asignar Lote automáticamente", entry_.asigno_lote}, Stretch{},
                      Display{"?CBT:CANTIDAD", "Cantidad Items:", cbt_.cantidad, "n-14.2"}}};
  }

  ui::Control delivery_tab() {
    return Tab{
        "&2) Datos de Entrega",
        Form{Entry{"?CBT:PATENTE_TRANSPORTE", "Patente Transporte:", cbt_.patente_transporte}.width(7),
             Entry{"?CBT:PATENTE_TRANSPORTE_ACOPLADO", "Patente Transporte Acoplado:", cbt_.patente_transporte_acoplado}
                 .width(7),
             Entry{"?CBT:IMP_NOGRAVADO", "Valor Declarado:", cbt_.imp_nogravado, "n-15.2"},
             Entry{"?CBT:PERSONA_RECIBE", "Persona que Reciben:", cbt_.persona_recibe}.stretch()},
        Memo{"?CBT:DIR_ENTREGA", "Dirección de Entrega:", cbt_.dir_entrega}}
        .named("?TABENTREGA");
  }

  ui::Control observations_tab() {
    return Tab{"&3) Observaciones",
               Form{Entry{"?CBT:NOTA_PART1", "Datos Part. 1:", cbt_.nota_part1}.stretch(),
                    Entry{"?CBT:NOTA_PART2", "Datos Part. 2:", cbt_.nota_part2}.stretch(),
                    Entry{"?CBT:EMAIL", "Email Factura:", cbt_.email}.stretch()},
               Memo{"?CBT:OBSERVACION", "", cbt_.observacion}}
        .named("?TABOBSERVACIONES");
  }

  ui::Layout footer() {
    return Row{Stretch{}, ok_button().key(keys::ctrl(keys::enter)).tip("Ctrl+Enter").hide(is_viewing()),
               cancel_button("?CANCEL", is_viewing() ? "Cerrar" : "Cancelar")};
  }

  bool prime() override {
    if (request == InsertRecord) {
      // A caller may have filled in part of the header. A stored note left in the buffer is no such thing.
      if (const Cbtes primed = std::exchange(context.record<Cbtes>(), {}); primed.id_trans == 0) cbt_ = primed;
      cbt_.id_tipo_cbte.clear();
      cbt_.id_estado_cbte = Est_Cbte_Nuevo;
      cbt_.fecha_d = today();
      take_current_vat_rates(context, cbt_);
      return true;
    }
    if (request != ChangeRecord) request = ViewRecord;
    std::optional<Voucher> stored = load_voucher(context.sql, context.record<Cbtes>().id_trans);
    if (!stored) return beep_and_refuse(context, "Error al leer el cbte.", "Error", Icon::stop);
    voucher_ = std::move(*stored);
    stored_ = cbt_;
    customer_.cliente = cbt_.id_cliente;
    customer_.cli = context.sql.find_or_blank<Clientes>(cbt_.id_cliente);
    return true;
  }

  bool init() override {
    if (is_viewing()) make_read_only();
    window.status = is_viewing()              ? "View Record"
                    : request == InsertRecord ? "Agregando un Registro a Cbtes"
                                              : "Cambiando un Registro de Cbtes";
    type_.init();
    if (request == InsertRecord && !type_.elegir_tipo_cbte()) return false;
    if (request == InsertRecord && options_.from_tagged_orders) take_tagged_orders();
    window.select("?CBT:ID_CLIENTE");
    opened_ = voucher_;
    return true;
  }

  void after_event() override {
    customer_fields_.follow();
    if (standing_.id_estado_cbte != cbt_.id_estado_cbte || standing_.descripcion.empty()) {
      standing_ = context.sql.find_or_blank<CbtesEstados>(cbt_.id_estado_cbte);
    }
  }

  void take_tagged_orders() {
    context.trace("Evento: e_Ped_Remitir");
    import_tagged_orders(context, voucher_);
    if (cbt_.id_cliente != 0) {
      customer_.cli = context.sql.find_or_blank<Clientes>(customer_.cliente = cbt_.id_cliente);
      if (cbt_.cuit.empty()) cbt_.cuit = customer_.cli.cuit;
    }
    amounts_.calcular_totales();
    const int most = voucher_.type.cant_max_lineas;
    if (most != 0 && std::ssize(voucher_.lines) > most) {
      context.screen.message("La cantidad de items importados supera la cantidad máxima de items a imprimir.",
                             "Atención", Icon::warning);
    }
  }

  bool has_changes() override { return opened_ && voucher_ != *opened_; }

  bool take_completed() override {
    if (!passes(context, window, note_stock_suffices(context, voucher_))) return false;
    const bool is_new = voucher_.is_new();
    save_delivery_note(context, voucher_, {.delivers_orders = options_.from_tagged_orders});
    if (is_new) finish_saved_note(context, voucher_);
    context.record<Cbtes>() = cbt_;
    return true;
  }

  // The note's own types, of the company's working branch; the company may name the one that every note takes.
  std::optional<Condition> note_types() {
    const std::string own = trim(context.param_text("Cbte_Remito"));
    if (!own.empty()) return col(&CbtesTipos::id_tipo_cbte) == own;
    return col(&CbtesTipos::compromete_remitos).in({1, -1}) && types_of_working_branch(context);
  }

  VoucherType::Hooks type_hooks() {
    return {.fitting = [this] { return note_types(); }, .taken = [] {}, .leave = [this] { cancel(); }};
  }

  // The calling event is this form's alone: whatever the note calls starts without one.
  NoteOptions options_ = note_options(std::exchange(context.handover.evento, e_Ninguno));
  Voucher voucher_;
  Cbtes& cbt_ = voucher_.cbt;
  Cbtes stored_;
  CbtesEstados standing_;
  VoucherAmounts amounts_{context, voucher_};
  VoucherCustomer customer_{context, voucher_, request, options_, amounts_};
  VoucherType type_{context, window, voucher_, customer_, request, options_, stored_, type_hooks()};
  CustomerFields customer_fields_{*this, customer_, type_, amounts_, options_};
  ItemGrid grid_{context, voucher_, amounts_};
  ItemEntry entry_{context, voucher_, customer_, options_, amounts_, grid_, {.show = [this] { window.display(); }}};
  SellersGrid sellers_{context, voucher_};
  std::optional<Voucher> opened_;
};

}  // namespace

void remitos_ficha(Context& context) { DeliveryNoteForm(context).run(); }

}  // namespace zelvor::sales
