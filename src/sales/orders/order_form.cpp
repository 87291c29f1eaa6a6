#include "sales/orders/order_form.h"

#include "runtime/concat.h"
#include "sales/delivery_notes/note_checks.h"
#include "sales/frame/refusal.h"
#include "sales/orders/order_checks.h"
#include "sales/orders/order_lines.h"
#include "sales/orders/order_points.h"
#include "sales/orders/order_save.h"
#include "sales/voucher_dialogs/customer_statistics.h"
#include "sales/voucher_forms/batch_guard.h"
#include "sales/voucher_forms/company_notes.h"
#include "sales/voucher_forms/currency_rate.h"
#include "sales/voucher_forms/customer_fields.h"
#include "sales/voucher_forms/discount_entries.h"
#include "sales/voucher_forms/item_entry.h"
#include "sales/voucher_forms/perceptions_grid.h"
#include "sales/voucher_forms/refusals.h"
#include "sales/voucher_forms/sellers_grid.h"
#include "sales/voucher_forms/vat_rates.h"
#include "sales/voucher_rules/line_amounts.h"
#include "sales/voucher_rules/totals.h"
#include "sales/voucher_rules/transitions.h"
#include "sales/voucher_rules/voucher_state.h"
#include "suite/data/currencies.h"
#include "suite/data/extra_fields_dialog.h"
#include "suite/data/numbering.h"
#include "suite/data/products.h"
#include "suite/data/security.h"
#include "suite/lookups/accounting.h"
#include "suite/lookups/customers.h"
#include "suite/lookups/people.h"
#include "suite/lookups/places.h"
#include "suite/lookups/products.h"
#include "suite/lookups/treasury.h"
#include "suite/lookups/vouchers.h"
#include "suite/sales_services/customer_points.h"
#include "suite/treasury/value_columns.h"
#include "suite/treasury/value_form.h"
#include "tables/cbtes_cond_pago.h"
#include "tables/cbtes_cond_zlvs.h"
#include "tables/cbtes_estados.h"
#include "tables/centro_costos.h"
#include "tables/clientes_suc.h"
#include "tables/crm_campanias.h"
#include "tables/prod_listas_precios.h"
#include "tables/proveedores.h"
#include "tables/tab_puertos.h"
#include "tables/valores_monedas.h"
#include "tables/vendedores.h"
#include "ui/queue_list.h"

namespace zelvor::sales {
namespace {

// How the order's form was opened.
struct OrderOptions : FormOptions {
  // The lines come from the vouchers of tag set 300.
  bool from_tagged = false;
  // The lines come from the quote lines that were selected.
  bool from_quote_lines = false;
  // The stored order is a copy that the caller made, numbered as it is saved.
  bool is_copy = false;
  // ... and it replaces the order it was made from.
  bool replaces = false;
  // Entering a payment value saves the order.
  bool saves_once_paid = false;
};

OrderOptions order_options(CallingEvent evento) {
  OrderOptions options;
  options.procedure = "Pedidos:Ficha";
  options.from_tagged = evento == e_Ped_Facturar;
  options.from_quote_lines = evento == e_Presup_Pedido;
  options.is_copy = evento == e_Ped_Copiar || evento == e_Ped_Reemplazar;
  options.replaces = evento == e_Ped_Reemplazar;
  options.saves_once_paid = evento == e_Ingreso_Valores;
  // The goods go to the branch's own address, and with its carrier.
  options.branch = {.asks_twice = true, .carrier_address = false, .takes_carrier = true};
  options.asks_to_replace_email = true;
  // An order's amounts leave its lines' start dates alone: the save gives an empty one the order's date.
  options.line_period = suite::LinePeriod::kept;
  // Each of a line's amounts is stored before the next is worked out from it.
  options.line_vat = suite::LineVat::on_stored_net;
  // The order shows the statistics itself, on "Ped_Usar_Estadis".
  options.statistics_parameter.clear();
  return options;
}

// The order's header, its tabs of lines, amounts, notes, delivery, sellers and payment, and its save.
class OrderForm : public ProcedureWindow {
 public:
  explicit OrderForm(Context& ctx)
      : ProcedureWindow(ctx, "Pedidos:Ficha", "Ficha de Nota de Pedidos",
                        {.keyboard_navigation = true, .takes_handed_request = true}),
        values_list_(voucher_.values, value_columns()) {
    values_list_.add_to_menu("?VALORES:AGREGAR", keys::insert);
    values_list_.add_to_menu("?BORRARVAL", keys::del);
  }

 private:
  template <db::Record R>
  ui::Control described(ui::Control entry, std::string button, R& record, bool (*pick)(Context&, R&),
                        std::string description, auto& shown) {
    return lookup(entry.width(10), std::move(button), from(record, pick),
                  Display{std::move(description), "", shown}.width(24));
  }

  ui::Layout layout() override {
    return Column{
        Row{Group{"Comprobante", voucher_fields(), Stretch{}}.stretch(),
            Group{"Cliente", Column{customer_fields_.layout(), customer_extras()}}.stretch()},
        Group{"Condiciones", terms()}.named("?GCABECERA"),
        Sheet{"?SHEET1", items_tab(), amounts_tab(), observations_tab(), delivery_tab(),
              Tab{"&Vendedores", sellers_.layout()}.named("?TAB4"), payment_tab()},
        footer(),
    };
  }

  ui::Layout voucher_fields() {
    return Form{
        type_.type_field(),
        date_field(Entry{"?CBT:FECHA_D", "Fecha:", cbt_.fecha_d}.required().on_accepted([this] { accept_date(); }),
                   "?CALENDARIO:FECHA"),
        type_.number_field(), date_field(Entry{"?CBT:FECHA_VENC_D", "Venc.:", cbt_.fecha_venc_d}, "?CALENDARIO:VTO"),
        date_field(Entry{"?CBT:FECHA_ESTIMADA_D:2", "F.Estimada:", cbt_.fecha_estimada_d}, "?CALENDARIO:FEC_ESTIMADA")}
        .columns(2);
  }

  ui::Layout customer_extras() {
    return Form{
        described(Entry{"?CBT:ID_IVA", "Iva:", cbt_.id_iva}.upper_case().on_accepted([this] { follow_amounts(); }),
                  "?BOTIVA", iva_, ivas_elegir, "?IVA:DESCRIPCION", iva_.descripcion),
        Display{"?CLI:NRO_ANMAT", "ANMAT:", customer_.cli.nro_anmat}.width(20)}
        .columns(2);
  }

  ui::Layout terms() {
    return Form{
        described(Entry{"?CBT:ID_VENDEDOR", "Nro.Vend.:", cbt_.id_vendedor}.upper_case(), "?CALLLOOKUP:VENDEDOR",
                  seller_, vendedores_elegir, "?VEN:DESCRIPCION", seller_.descripcion),
        Entry{"?CBT:CBTE_NRO_EXTERNO", "O/Compra :", cbt_.cbte_nro_externo}.width(25),
        described(Entry{"?CBT:ID_COND_PAGO", "Cond.Pago:", cbt_.id_cond_pago, "n_5B"}.enabled_when(
                      [this] { return !customer_.is_occasional(); }),
                  "?CALLLOOKUP:COND_PAGO", cbtcp_, cbtes_cond_pago_elegir, "?CBTCP:DESCRIPCION", cbtcp_.descripcion),
        described(Entry{"?CBT:ID_COND_ZLV", "Cond.Venta:", cbt_.id_cond_zlv}, "?CALLLOOKUP:CONDZLV", cbtcv_,
                  cbtes_cond_zlvs_elegir, "?CBTCV:DESCRIPCION", cbtcv_.descripcion),
        described(Entry{"?CBT:ID_MONEDA", "Moneda:", cbt_.id_moneda}.required().upper_case().on_accepted(
                      [this] { accept_currency(); }),
                  "?CALLLOOKUP:MONEDA", vmon_, valores_monedas_elegir, "?VMON:DESCRIPCION", vmon_.descripcion),
        currency_.rate_entry().on_accepted([this] { accept_rate(); }),
        discounts_.bonus_entry("?CBT:PORC_BONIFICACION", "Bonif. Cliente:"),
        described(Entry{"?CBT:ID_CAMP", "Campaña:", cbt_.id_camp, "n_5B"}, "?CALLLOOKUP:CAMPANA", crmca_,
                  campanas_elegir, "?CRMCA:DESCRIPCION", crmca_.descripcion),
        described(Entry{"?CBT:ID_CENTRO_COSTO", "Centro Costo:", cbt_.id_centro_costo}, "?CALLLOOKUP", cen_,
                  centro_costos_elegir, "?CEN:DESCRIPCION", cen_.descripcion),
    }
        .columns(3);
  }

  ui::Control items_tab() {
    const auto line_button = [this](std::string name, std::string label, ui::Handler action) {
      return Button{std::move(name), std::move(label), std::move(action)}.enabled_when(
          [this] { return grid_.has_selection() && !is_viewing(); });
    };
    grid_.add_to_menu("?AGREGAR", keys::insert);
    grid_.add_to_menu("?CAMBIAR");
    grid_.add_to_menu("?BORRAR", keys::del);
    return Tab{
        "&Detalle",
        Row{described(Entry{"?CBT:ID_LISTA", "Lista de Precio:", cbt_.id_lista, "n_5B"}
                          .on_accepted([this] { accept_price_list(); })
                          .enabled_when([this] { return !list_locked_; }),
                      "?LOOKUP:PRECIOS", prolp_, prod_listas_precios_elegir, "?PROLP:DESCRIPCION", prolp_.descripcion),
            Stretch{}},
        grid_.control("?CHILDLIST:2"),
        Row{Button{"?AGREGAR", "&Agregar", [this] { add_line(); }}.icon(Icon::add),
            line_button("?CAMBIAR", "Cambiar", [this] { entry_.change(); }).icon(Icon::change),
            line_button("?BORRAR", "Bo&rrar", [this] { remove_line(); }).icon(Icon::remove),
            line_button("?SUBIR", "Subir", [this] { grid_.move(-1); }),
            line_button("?BAJAR", "Bajar", [this] { grid_.move(1); }), Stretch{},
            Button{"?IMPORTAR", "Importar Productos", [this] { import_products(); }},
            Button{"?IMPORTAR:CBTE", "Importar desde otro Cbte", [this] { import_other_order(); }}.enabled_when(
                [this] { return cbt_.id_cliente != 0; }),
            Button{"?ACT_PRECIOS", "Actualizar Precios", [this] { refresh_prices(); }}.enabled_when(
                [this] { return !voucher_.lines.empty(); })},
        Row{Entry{"?LOC:CANTIDAD", "Actualizar Cantidad:", cantidad_, "n-12.2"}
                .on_accepted([this] { take_quick_quantity(); })
                .tip("La cantidad va al item marcado, y se pasa al siguiente"),
            Stretch{}, Display{"?CBT:CANTIDAD", "Cantidad de Productos:", cbt_.cantidad, "n-16.4"},
            Display{"?LOC:TOTAL_ITEMS_GRAV", "Subtotal:", [this] { return items_subtotal(); }, "n-17.2"}}}
        .named("?DETALLE");
  }

  // An order of a type without lines to go by has its amounts typed: a net or its VAT, or the two together.
  ui::Control typed_amount(std::string name, std::string label, Variable variable, ui::Handler derive = {}) {
    return Entry{std::move(name), std::move(label), variable, "n-17.2"}
        .enabled_when([this] { return voucher_.type.flag_items_req == 0 && !is_viewing(); })
        .on_accepted([this, derive] {
          if (window.accepting_all()) return;
          if (derive) derive();
          amounts_.update_amounts();
          window.display();
        });
  }

  ui::Control amounts_tab() {
    const auto amount = [](std::string name, std::string label, Variable variable) {
      return Display{std::move(name), std::move(label), variable, "n-17.2"};
    };
    const Form rates = vat_rates(
        voucher_,
        [](const AmountField& field, ui::Handler) {
          return Display{field.name, field.label, field.variable, "n6.2"};
        },
        [this](const AmountField& field, ui::Handler derive) {
          return typed_amount(field.name, field.label, field.variable, std::move(derive));
        });
    return Tab{
        "Importes",
        Row{Group{"Descuentos", Form{amount("?LOC:SUBTOTAL", "Subtotal:", cbt_.imp_subtotal),
                                     Row{discounts_.bonus_entry("?CBT:PORC_BONIFICACION:2"),
                                         amount("?CBT:IMP_BONIFICACION", "", cbt_.imp_bonificacion)},
                                     Row{discounts_.special_discount_entry("?CBT:PORC_DESCESPECIAL"),
                                         amount("?CBT:IMP_DESCESPECIAL", "", cbt_.imp_descespecial)},
                                     typed_amount("?CBT:IMP_EXENTO", "Exento:", cbt_.imp_exento),
                                     typed_amount("?CBT:IMP_NOGRAVADO", "No Gravado:", cbt_.imp_nogravado)}},
            Group{"Importes gravados", rates, Stretch{}}.stretch()},
        Group{"Percepciones", perceptions_.list(),
              Row{perceptions_.buttons(),
                  Button{"?CALCRET", "Cálculo Automático de Percepciones", [this] { recompute_perceptions(); }}.icon(
                      Icon::calculate),
                  Stretch{}, amount("?CBT:IMP_PERCEP", "Total Percepciones:", cbt_.imp_percep)},
              Check{"?LOC:NORECALCULARRETENCION", "No Recalcular Percepciones Automáticamente",
                    amounts_.no_recalcular_retencion}}}
        .named("?TAB:IMPORTES");
  }

  ui::Control observations_tab() {
    return Tab{
        "&Observaciones",
        Form{lookup(Entry{"?CBT:ID_PUERTO", "Puerto:", cbt_.id_puerto}.width(5).upper_case(), "?CALLLOOKUP:3",
                    from(ttp_, tab_puertos_elegir), Display{"?TTP:DESCRIPCION", "", ttp_.descripcion}.width(30)),
             note_entry(context, 1, cbt_.nota_part1).stretch(), note_entry(context, 2, cbt_.nota_part2).stretch()},
        Memo{"?CBT:OBSERVACION", "", cbt_.observacion},
        Form{Entry{"?CBT:EMAIL", "Email Factura:", cbt_.email}.stretch().tip(
            "Varias direcciones se separan con punto y coma")}}
        .named("?TAB5");
  }

  ui::Control delivery_tab() {
    return Tab{
        "&Entrega / Embarque",
        Form{Entry{"?CBT:NRO_PERM_EMBARQUE", "Nro. Permiso de Embarque:", cbt_.nro_perm_embarque}.width(20),
             Row{date_field(Entry{"?CBT:FECHA_PERM_EMBAR_D", "Fecha Permiso de Embarque:", cbt_.fecha_perm_embar_d},
                            "?CALENDARIO"),
                 Entry{"?CBT:FECHA_PERM_EMBAR_T", "Hora:", cbt_.fecha_perm_embar_t, "t1"}, Stretch{}},
             lookup(Entry{"?CBT:ID_TRANSPORTISTA", "Transportista:", cbt_.id_transportista, "n_9B"}, "?ELEGIRTRANS",
                    from(carrier_, transporte_elegir),
                    Display{"?TPES:RAZON_SOCIAL", "", carrier_.razon_social}.width(30)),
             Row{date_field(Entry{"?CBT:FECHA_ESTIMADA_D", "Fecha Estimada de Entrega:", cbt_.fecha_estimada_d},
                            "?CALENDARIO:4"),
                 Entry{"?CBT:HORA_ESTIMADA_T", "Hora:", cbt_.fecha_estimada_t, "t1"}, Stretch{}},
             Entry{"?CBT:PERSONA_RECIBE", "Personas que Reciben:", cbt_.persona_recibe}.stretch()},
        Memo{"?CBT:DIR_ENTREGA", "Dirección de Entrega:", cbt_.dir_entrega}}
        .named("?TAB8");
  }

  ui::Control payment_tab() {
    const auto remove_value = [this] {
      voucher_.values.erase(voucher_.values.begin() + values_list_.index());
      window.display();
    };
    return Tab{"&Forma de Pago", points_row(), values_list_.control("?LISTVALORES"),
               Row{Button{"?VALORES:AGREGAR", "Agregar", [this] { add_value(); }}.icon(Icon::add),
                   Button{"?BORRARVAL", "Borrar", remove_value}.icon(Icon::remove).enabled_when([this] {
                     return values_list_.has_selection() && !is_viewing();
                   }),
                   Stretch{},
                   Display{"?LOC:IMPORTE_VALORES",
                           "Total Forma de Pago:", [this] { return valores_totalizar(voucher_.values); }, "n-17.2"}}}
        .named("?TABFORMA")
        .on_selected([this] {
          points_wanted_ = true;
          take_customer_points();
        });
  }

  ui::Control points_row() {
    return Row{Display{"?LOC:PTOS_ACUMULADOS", "Puntos Acumulados:", ptos_acumulados_, "n-14"},
               Entry{"?LOC:PTOS_A_DESCONTAR", "Ptos a Descontar:", ptos_a_descontar_, "n14"}
                   .enabled_when([this] { return !is_viewing(); })
                   .on_accepted([this] { accept_points_to_discount(); }),
               Button{"?GENERARDESC", "Generar Descuento Puntos", [this] { generar_descuento_puntos(); }}.enabled_when(
                   [this] { return !is_viewing(); }),
               Stretch{}};
  }

  ui::Layout footer() {
    return Row{
        Button{"?DATOSADIC", "Datos Adicionales", [this] { edit_extra_fields(); }},
        Check{"?LOC:IMPRIMIR", "Imprimir Comprobante", imprimir_},
        Display{"?CBT:ID_TRANS", "Trans:", cbt_.id_trans, "n_9B"},
        Stretch{},
        Check{"?LOC:CALCULARIMPORTES", "Calcular Importes", amounts_.calcular_importes},
        Button{"?CALCIMPORTES", "", [this] { recompute(); }}.icon(Icon::calculate).tip("Calcular los importes"),
        Display{"?CBT:IMP_TOTAL", "Importe Total:", cbt_.imp_total, "n-17.2"}.emphasized(),
        Display{"?LOC:MONEDA", "", cbt_.id_moneda}.width(4),
        form_ok_button("?OK", "Ace&ptar"),
        cancel_button("?CANCEL", is_viewing() ? "Cerrar" : "&Cancelar"),
    };
  }

  bool prime() override {
    // Opened with no request, as from the host's list of procedures, it takes a new order.
    if (request == NoRequest) request = InsertRecord;
    if (request == InsertRecord) return prime_new();
    if (request != ChangeRecord) request = ViewRecord;
    // An id of no voucher opens nothing: a form over an empty header would store a new order in its place.
    const Cbtes handed = context.record<Cbtes>();
    std::optional<Voucher> stored = load_voucher(context.sql, handed.id_trans);
    if (!stored) return beep_and_refuse(context, "Error al leer el cbte.", "Error", Icon::stop);
    voucher_ = std::move(*stored);
    stored_ = cbt_;
    // A replacement learns from its caller which order it replaces, and starts with no payment condition.
    if (options_.replaces) {
      cbt_.id_trans_origen = handed.id_trans_origen;
      cbt_.id_cond_pago = handed.id_cond_pago;
    }
    shown_customer_ = customer_.cliente = cbt_.id_cliente;
    customer_.cli = context.sql.find_or_blank<Clientes>(cbt_.id_cliente);
    imprimir_ = voucher_.type.flag_imprime != 0;
    if (options_.is_copy && voucher_.type.id_estado_cbte != 0) {
      take(transitions::first_save, cbt_, voucher_.type.id_estado_cbte);
    }
    if (options_.is_copy && cbt_.comprobante_nro == 0) {
      cbt_.comprobante_nro = cbtes_tipos_traer_tipo_num(context, cbt_.id_tipo_cbte).number;
    }
    extra_fields_ = xcampos_cargar(context, cbt_.id_trans, cbt_.id_tipo_cbte);
    return true;
  }

  bool prime_new() {
    // A caller may have filled in part of the header. A stored order left in the buffer is no such thing.
    if (const Cbtes primed = std::exchange(context.record<Cbtes>(), {}); primed.id_trans == 0) cbt_ = primed;
    transitions::open_for_typing(cbt_);
    if (cbt_.id_moneda.empty()) {
      cbt_.id_moneda = "PES";
      cbt_.cotizacion = 1;
    }
    cbt_.fecha_d = cbt_.fecha_venc_d = cbt_.periodo_iva_d = cbt_.periodo_d = today();
    if (context.param_int("Inicio_fecha_ped") == 1) cbt_.fecha_estimada_d = today();
    take_current_vat_rates(context, cbt_);
    if (set_voucher_type(context.sql, voucher_, Text<4>(context.param_text("Pedido_A_Facturar")))) {
      imprimir_ = voucher_.type.flag_imprime != 0;
      cbt_.id_sucursal = voucher_.type.id_sucursal;
      cbt_.comprobante_nro = cbtes_tipos_traer_tipo_num(context, cbt_.id_tipo_cbte).number;
    }
    if (context.param_int("Est_Inic_Proceso") == 0) {
      const SegUsuarios user = context.sql.find_or_blank<SegUsuarios>(context.user());
      cbt_.persona_recibe = concat(trim(user.firstname), " ", trim(user.lastname));
    }
    return true;
  }

  bool init() override {
    if (refuse_during_batch(context)) return false;
    if (is_viewing()) make_read_only();
    window.status = is_viewing()              ? "View Record"
                    : request == InsertRecord ? "Agregando un Registro a Cbtes"
                                              : "Cambiando un Registro de Cbtes";
    window.title = request == InsertRecord ? "Nueva Nota de Pedido" : "Ficha de Nota de Pedidos";
    amounts_.calcular_importes = context.param_on("Calc_Imp_Ped");
    type_.init();
    if (request == InsertRecord && cbt_.id_tipo_cbte.empty() && !type_.elegir_tipo_cbte()) return false;
    if (request == InsertRecord && options_.from_quote_lines) take_quote_lines();
    if (request == InsertRecord && options_.from_tagged) take_tagged_vouchers();
    if (request == InsertRecord && context.param_int("Pedir_LP_Ing_Ped") == 1) pick_price_list_once();
    if (request == InsertRecord && !options_.from_tagged && !options_.from_quote_lines) {
      // Once the customer is chosen the clerk goes on to the lines.
      window.post([this] {
        if (customer_fields_.elegir_cli() && cbt_.id_cliente != 0) window.select("?CHILDLIST:2");
      });
    }
    if (options_.saves_once_paid) saves_once_paid_ = true;
    window.select("?CBT:ID_CLIENTE");
    opened_ = voucher_;
    return true;
  }

  void take_quote_lines() {
    import_selected_quote_lines(context, voucher_, quote_lines_added_);
    take_customer_of_header();
  }

  void take_tagged_vouchers() {
    context.trace("Evento: e_Ped_Facturar");
    import_tagged_vouchers(context, voucher_);
    take_customer_of_header();
  }

  void take_customer_of_header() {
    if (cbt_.id_cliente != 0) {
      customer_.cli = context.sql.find_or_blank<Clientes>(shown_customer_ = customer_.cliente = cbt_.id_cliente);
      if (cbt_.cuit.empty()) cbt_.cuit = customer_.cli.cuit;
      if (cbt_.destinatario.empty()) cbt_.destinatario = customer_.cli.razon_social;
      if (cbt_.id_iva.empty()) cbt_.id_iva = customer_.cli.id_iva;
    }
    follow_amounts();
  }

  void after_event() override {
    customer_fields_.follow();
    const bool occasional = customer_.is_occasional();
    for (const char* field : {"?CBT:DESTINATARIO", "?CBT:CUIT", "?CBT:ID_IVA"}) {
      if (ui::Control* control = window.find(field)) control->enable(occasional && !is_viewing());
    }
    if (occasional && !is_viewing()) cbt_.id_cond_pago = Cond_Pago_Contado;
    if (customer_.cliente != asked_customer_) offer_to_suspend_earlier_orders();
    if (customer_.cliente != shown_customer_) statistics_.show(shown_customer_ = customer_.cliente);
    if (points_wanted_) take_customer_points();
  }

  bool has_changes() override { return opened_ && voucher_ != *opened_; }

  // Whether "Calcular Importes" is on or off the totals are worked out here, so that no order is stored with old
  // ones; the perceptions only when what they go by has changed since they were.
  bool take_completed() override {
    amounts_.update_amounts_now();
    if (!passes_checks()) return false;
    const bool is_new = voucher_.is_new();
    const std::vector<std::string> notices = [&] {
      const auto closing = closed_by_its_save();
      return save_order(context, voucher_,
                        {.suspends_earlier = suspends_earlier_,
                         .numbers_copy = options_.is_copy,
                         .replaces = options_.replaces,
                         .extra_fields = &extra_fields_,
                         .refuses_taken_meanwhile = true});
    }();
    for (const std::string& notice : notices) {
      context.screen.message(notice, "Verifique la deuda del cliente", Icon::warning);
    }
    context.handover.id_trans = cbt_.id_trans;
    context.record<Cbtes>() = cbt_;
    finish_saved_order(context, voucher_, is_new, imprimir_);
    return true;
  }

  bool passes_checks() {
    if (!passes(context, window, values_cover_total(context, voucher_))) {
      add_value();
      return false;
    }
    if (!passes(context, window, points_within_limit(context, voucher_))) return false;
    if (!xcampos_valid()) return false;
    if (!passes(context, window, coupons_within_limit(context, voucher_))) return false;
    if (!lines_of_other_customers_accepted()) return false;
    if (voucher_.is_new() && !repeated_products_accepted()) return false;
    return passes(context, window, date_is_not_future(context, cbt_)) &&
           passes(context, window, required_fields_filled(context, cbt_)) && passes(context, window, items_given());
  }

  Verdict items_given() const {
    if (voucher_.lines.empty()) {
      return Refusal{"Debe especificar los productos a pedir!", "Atencion!", Icon::warning, true, "?CHILDLIST:2"};
    }
    return no_line_is_negative(voucher_, "?CHILDLIST:2");
  }

  bool xcampos_valid() {
    for (ExtraField& field : extra_fields_) {
      if (field.definition.requerido != 0 && field.value().get().empty()) {
        edit_extra_fields();
        return false;
      }
    }
    return true;
  }

  bool lines_of_other_customers_accepted() {
    // The items are numbered as the save will number them.
    for (int item = 1; VoucherLine & line : voucher_.lines) line.item = item++;
    const std::string items = lines_of_other_customers(voucher_);
    if (items.empty()) return true;
    context.screen.beep();
    return context.screen.ask(concat("Existen item/s (", items, ") con cliente que difiere de la cabecera."),
                              "Control de Pedidos", Icon::question, {"&Ignorar", "&Cancelar"}, 2) == 1;
  }

  bool repeated_products_accepted() {
    const int months = context.param_int("Ped_Val_Rep");
    if (months == 0) return true;
    for (const VoucherLine& line : voucher_.lines) {
      const int count = repeated_order_lines(context, cbt_, line.id_producto, months);
      if (count == 0) continue;
      context.screen.beep();
      const std::string text =
          concat("Existen pedidos (", count, ") con el mismo producto|\"", trim(line.id_producto), " ",
                 trim(line.descripcion_producto), "\"|ingresado en los últimos meses (", months, ")");
      if (context.screen.ask(text, "Control de Pedidos Repetidos", Icon::question, {"&Ignorar", "&Cancelar"}, 2) != 1) {
        return false;
      }
    }
    return true;
  }

  // "Calcular Importes" off leaves the totals to its button and to "Aceptar".
  void follow_amounts() {
    if (amounts_.calcular_importes) recompute();
    window.display();
  }

  void recompute() {
    amounts_.calcular_percepciones_ahora();
    window.display();
  }

  void recompute_perceptions() {
    if (amounts_.no_recalcular_retencion) return;
    recompute();
  }

  Decimal items_subtotal() const {
    Decimal sum;
    for (const VoucherLine& line : voucher_.lines) {
      if (std::ranges::find(points_products_, trim(line.id_producto)) == points_products_.end()) {
        sum += line.imp_gravado;
      }
    }
    return sum;
  }

  void accept_date() {
    if (window.accepting_all()) return;
    if (cbt_.periodo_iva_d.empty()) cbt_.periodo_iva_d = cbt_.fecha_d.first_of_month();
    if (cbt_.periodo_d.empty()) cbt_.periodo_d = cbt_.fecha_d.first_of_month();
    follow_amounts();
  }

  void accept_currency() {
    if (window.accepting_all()) return;
    currency_.accept_currency();
    accept_rate();
  }

  void accept_rate() {
    if (window.accepting_all()) return;
    cbt_.cotizacion = checked_rate(context, cbt_.id_moneda, cbt_.cotizacion);
    follow_amounts();
  }

  // The list of an order is chosen once.
  void accept_price_list() {
    if (window.accepting_all() || cbt_.id_lista == 0) return;
    const auto list = context.sql.find<ProdListasPrecios>(cbt_.id_lista);
    if (!list || list->activo == 0) {
      context.screen.message("Atención lista de precios inválida", "Error al seleccionar Lista de Precios", Icon::stop);
    }
    list_locked_ = true;
  }

  void pick_price_list_once() {
    ProdListasPrecios list{.id_lista_precio = cbt_.id_lista};
    prod_listas_precios_elegir(context, list);
    cbt_.id_lista = list.id_lista_precio;
    list_locked_ = true;
  }

  // The customer's points are summed over their whole history, so only once the clerk works with them: on the payment
  // tab, where they are shown, and for a discount. From then on they follow a change of customer.
  void take_customer_points() {
    if (cbt_.id_cliente == points_of_) return;
    points_of_ = cbt_.id_cliente;
    ptos_acumulados_ = points_of_ == 0 ? Decimal(0) : clientes_ptos_millas_calcular(context, points_of_, today());
  }

  void accept_points_to_discount() {
    if (window.accepting_all()) return;
    take_customer_points();
    if (ptos_a_descontar_ <= ptos_acumulados_) return;
    context.screen.message("No se pueden descontar mas puntos de los acumulados", "Atención", Icon::stop);
    ptos_a_descontar_ = ptos_acumulados_;
    window.display();
  }

  // One points line at most while the form is open; it takes the place of the order's bonification.
  void generar_descuento_puntos() {
    if (customer_.is_occasional()) {
      context.screen.message("No se pueden descontar puntos al cliente 1 o Varios", "Atención", Icon::stop);
      return;
    }
    if (points_line_added_) return;
    take_customer_points();
    amounts_.update_amounts();
    ptos_a_descontar_ = points_to_discount(context, voucher_, ptos_acumulados_);
    if (std::optional<VoucherLine> line = points_line(context, voucher_, ptos_a_descontar_)) {
      points_line_added_ = true;
      voucher_.lines.push_back(std::move(*line));
      cbt_.porc_bonificacion = 0;
      cbt_.imp_bonificacion = 0;
      amounts_.update_amounts();
      ptos_a_descontar_ = 0;
    }
    window.display();
  }

  void offer_to_suspend_earlier_orders() {
    asked_customer_ = customer_.cliente;
    if (request != InsertRecord || cbt_.id_cliente == 0 || context.param_int("Suspende_ped_ant") != 1) return;
    if (count_open_orders(context.sql, cbt_.id_cliente) == 0) return;
    suspends_earlier_ = context.screen.ask("Atención: Este cliente posee pedidos pendientes. Desea suspenderlos?",
                                           "Suspensión Pedidos Anteriores", Icon::question, {"&Si", "&No"}, 2) == 1;
  }

  void add_line() {
    const std::size_t first_new = voucher_.lines.size();
    entry_.add();
    clear_listed_component_customers(context, voucher_, first_new);
    if (voucher_.lines.size() > first_new) take_product_terms(voucher_.lines[first_new]);
    window.display();
  }

  // A product may ask for later delivery, or for an order type of its own.
  void take_product_terms(const VoucherLine& line) {
    const auto product = context.sql.find<Productos>(line.id_producto);
    if (!product) return;
    if (context.param_int("Cliente_Omrel") == 130) {
      const Date earliest = cbt_.fecha_d + product->dias_entrega;
      if (earliest > cbt_.fecha_estimada_d) cbt_.fecha_estimada_d = earliest;
    }
    const std::string own_type = trim(product->id_tipo_cbte_ped);
    if (context.param_int("UTIL_CBTE_PED_PROD") != 1 || !voucher_.is_new() || own_type.empty()) return;
    if (set_voucher_type(context.sql, voucher_, Text<4>(own_type))) {
      cbt_.comprobante_nro = cbtes_tipos_traer_tipo_num(context, cbt_.id_tipo_cbte).number;
    }
  }

  void remove_line() {
    grid_.remove();
    window.display();
  }

  void take_quick_quantity() {
    if (window.accepting_all() || cantidad_.is_zero() || !grid_.has_selection()) return;
    if (!grid_.take_quantity(cantidad_)) {
      recompute();
      cantidad_ = 0;
      context.screen.beep();
      context.screen.message("Ultimo item del comprobante.", "Atención", Icon::warning);
    }
    window.select("?LOC:CANTIDAD");
  }

  // Each product tagged comes in with the company's default quantity, and its amounts worked out for it.
  void import_products() {
    const std::size_t first_new = voucher_.lines.size();
    entry_.import_products();
    const Decimal quantity = context.param("Pedi_Cant_x_Defec").decimal();
    for (std::size_t n = first_new; n < voucher_.lines.size(); ++n) {
      VoucherLine& line = voucher_.lines[n];
      line.cantidad = line.cantidad_saldo = quantity;
      line.bultos = 0;
      calcular_item(context.sql, line, cbt_, options_.line_rules());
    }
    follow_amounts();
  }

  void import_other_order() {
    context.record<Cbtes, 3>() = {};
    context.request = SelectRecord;
    context.call("CBTES:SELECCIONAR:PEDIDOS", {cbt_.id_cliente});
    if (std::exchange(context.response, NoResponse) == RequestCompleted) {
      if (const auto source = context.sql.find<Cbtes>(context.record<Cbtes, 3>().id_trans)) {
        const bool open_only = context.screen.ask("Desea importar solo cantidades pendientes?", "Confirmación Proceso",
                                                  Icon::question, {"&Si", "&No"}) == 1;
        import_order_lines(context, voucher_, *source, open_only);
      }
    }
    follow_amounts();
  }

  void refresh_prices() {
    if (!context.screen.confirm("Desea actualizar los precios según última Lista de Precios?",
                                "Confirmación de Listas de Precios")) {
      return;
    }
    const PriceLists lists{cbt_.id_lista, customer_.cli.id_lista_precio};
    for (VoucherLine& line : voucher_.lines) {
      const ListPrice price = produc_precio(context, line.id_producto, lists, cbt_.id_moneda.str());
      line.precio = price.precio;
      line.bonif = price.bonif;
      calcular_item(context.sql, line, cbt_, options_.line_rules());
    }
    follow_amounts();
  }

  void add_value() {
    window.select("?LISTVALORES");
    const Decimal missing = voucher_.national(cbt_.imp_total) - valores_totalizar(voucher_.values);
    if (!valores_ficha(context, voucher_.values, {.importe = missing})) return;
    values_list_.go_to_last();
    window.display();
    if (saves_once_paid_) window.post([this] { accept(); });
  }

  void edit_extra_fields() { xcampos_datos(context, request, extra_fields_); }

  VoucherType::Hooks type_hooks() {
    return {.fitting =
                [] {
                  return std::optional<Condition>(col(&CbtesTipos::compromete_pedido).in({1, -1}));
                },
            .taken =
                [this] {
                  imprimir_ = voucher_.type.flag_imprime != 0;
                  if (voucher_.is_new()) extra_fields_ = xcampos_cargar(context, 0, cbt_.id_tipo_cbte);
                  recompute();
                },
            .leave = [this] { cancel(); }};
  }

  // The calling event is this form's alone: whatever the order calls starts without one.
  OrderOptions options_ = order_options(std::exchange(context.handover.evento, e_Ninguno));
  Voucher voucher_;
  Cbtes& cbt_ = voucher_.cbt;
  Cbtes stored_;
  VoucherAmounts amounts_{context, voucher_, AmountRules::of_order()};
  VoucherCustomer customer_{context, voucher_, request, options_, amounts_};
  VoucherType type_{context, window, voucher_, customer_, request, options_, stored_, type_hooks()};
  CustomerFields customer_fields_{*this, customer_, type_, amounts_, options_};
  DiscountEntries discounts_{context, window, voucher_, stored_, amounts_};
  ItemGrid grid_{context, voucher_, amounts_, options_,
                 ItemHeadings{.price = "Precio S/Iva", .origin = "Transac.Origen"}};
  ItemEntry entry_{context, voucher_, customer_, options_, amounts_, grid_, {.show = [this] { window.display(); }}};
  SellersGrid sellers_{context, voucher_};
  PerceptionsGrid perceptions_{context, voucher_, [this] { amounts_.calcular_totales(); }, "Tipo Impuesto"};
  ui::QueueList<PaymentValue> values_list_;
  ExtraFields extra_fields_;
  std::vector<std::string> points_products_ = points_products(context);

  Iva iva_;
  Vendedores seller_;
  CbtesCondPago cbtcp_;
  CbtesCondZlvs cbtcv_;
  ValoresMonedas vmon_;
  CrmCampanias crmca_;
  CentroCostos cen_;
  ProdListasPrecios prolp_;
  TabPuertos ttp_;
  Proveedores carrier_;

  Decimal cantidad_;
  // The customer's points, the points that the clerk would take off, and whether a points line was added.
  Decimal ptos_acumulados_;
  Decimal ptos_a_descontar_;
  int points_of_ = 0;
  bool points_wanted_ = false;
  bool points_line_added_ = false;
  bool imprimir_ = false;
  bool list_locked_ = false;
  bool suspends_earlier_ = false;
  bool saves_once_paid_ = false;
  int asked_customer_ = 0;
  // The customer whose statistics were shown: those of a stored order's or a caller's customer are not.
  int shown_customer_ = 0;
  int quote_lines_added_ = 0;
  CurrencyRate currency_{context, cbt_, {.typed_rate_stands = false}};
  std::optional<Voucher> opened_;
  CustomerStatisticsOpener statistics_{context, "Ped_Usar_Estadis", {}};
};

}  // namespace

void pedidos_ficha(Context& context) { OrderForm(context).run(); }

void pedidos_ficha_param(Context& context, const std::string& id_trans) {
  const int id = Value(id_trans).integer();
  context.record<Cbtes>() = {.id_trans = id};
  context.request = id != 0 ? ChangeRecord : InsertRecord;
  OrderForm(context).run();
}

}  // namespace zelvor::sales
