#include "sales/pos/pos_form.h"

#include "runtime/concat.h"
#include "sales/frame/procedure_window.h"
#include "sales/frame/refusal.h"
#include "sales/pos/after_sale.h"
#include "sales/pos/pos_options.h"
#include "sales/pos/pos_save.h"
#include "sales/pos/quick_sale.h"
#include "sales/pos/sale_checks.h"
#include "sales/voucher_dialogs/items_preview.h"
#include "sales/voucher_forms/batch_guard.h"
#include "sales/voucher_forms/cash_payment.h"
#include "sales/voucher_forms/company_notes.h"
#include "sales/voucher_forms/currency_rate.h"
#include "sales/voucher_forms/customer_fields.h"
#include "sales/voucher_forms/delivery_tab.h"
#include "sales/voucher_forms/discount_entries.h"
#include "sales/voucher_forms/entry_grid.h"
#include "sales/voucher_forms/instalments_grid.h"
#include "sales/voucher_forms/item_entry.h"
#include "sales/voucher_forms/perceptions_grid.h"
#include "sales/voucher_forms/printed_lines.h"
#include "sales/voucher_forms/rejected_cheque.h"
#include "sales/voucher_forms/sellers_grid.h"
#include "sales/voucher_forms/voucher_footer.h"
#include "sales/voucher_rules/accounting_entry.h"
#include "sales/voucher_rules/adjustment_lines.h"
#include "sales/voucher_rules/new_lines.h"
#include "sales/voucher_rules/transitions.h"
#include "sales/voucher_rules/voucher_state.h"
#include "suite/data/currencies.h"
#include "suite/data/not_installed.h"
#include "suite/data/numbering.h"
#include "suite/data/periods.h"
#include "suite/data/security.h"
#include "suite/lookups/accounting.h"
#include "suite/lookups/customers.h"
#include "suite/lookups/people.h"
#include "suite/lookups/products.h"
#include "suite/lookups/treasury.h"
#include "suite/lookups/voucher_type_filters.h"
#include "suite/lookups/vouchers.h"
#include "suite/treasury/descriptions.h"
#include "tables/cajas.h"
#include "tables/cajas_periodos.h"
#include "tables/cbtes_cond_pago.h"
#include "tables/cbtes_cond_zlvs.h"
#include "tables/cbtes_estados.h"
#include "tables/centro_costos.h"
#include "tables/crm_campanias.h"
#include "tables/empresas_sedes_sectores.h"
#include "tables/iva.h"
#include "tables/prod_listas_precios.h"
#include "tables/valores_monedas.h"
#include "tables/valores_tarjetas_cred.h"
#include "tables/vendedores.h"

namespace zelvor::sales {
namespace {

// The surcharge of a card payment was split out of its amount, and so keeps the VAT it was stored with: worked out
// again from its net, a sale opened once more would come a cent off what its values paid.
void keep_surcharge_vat(Context& context, Voucher& voucher) {
  const std::string surcharge = context.param_text("ID_PROD_RECA_FPAG");
  if (surcharge.empty()) return;
  for (VoucherLine& line : voucher.lines) {
    if (line.id_producto == surcharge) line.keeps_vat = true;
  }
}

class PosForm : public ProcedureWindow {
 public:
  // `lost_at_opening`: in the sale loop, which tells the clerk itself when the database is lost as a sale opens.
  explicit PosForm(Context& ctx, std::optional<std::string>* lost_at_opening = nullptr)
      : ProcedureWindow(ctx, "Facturas:Pos", "Ficha de Factura",
                        {.keyboard_navigation = true, .takes_handed_request = true}),
        lost_at_opening_(lost_at_opening) {
    remember("Loc:Items_Avanzado", items_avanzado_);
    remember("Loc:NoRecalcularItems", amounts_.no_recalcular_items);
  }

 private:
  ui::Layout layout() override {
    return Column{
        Group{"Cliente", customer_fields_.layout()}.named("?GCABECERA2"),
        Sheet{"?SHEET1", quick_.tab(), header_tab(), items_tab(),
              Tab{"&3) Cuotas", instalments_.layout()}.named("?TAB6"), amounts_tab(),
              Tab{"&5) Asiento", entry_.layout([this] { generar_asiento(); })}.named("?GASIENTO"),
              payment_.tab("&6) Forma de Pago"), observations_tab(), delivery_.tab("?TAB8"),
              Tab{"&9) Vendedores", sellers_.layout()}.named("?TAB9"), others_tab()},
        footer(),
    };
  }

  template <db::Record R>
  ui::Control described(ui::Control entry, std::string button, R& record, bool (*pick)(Context&, R&),
                        std::string description, auto& shown) {
    return lookup(entry.width(8), std::move(button), from(record, pick),
                  Display{std::move(description), "", shown}.width(24));
  }

  ui::Control header_tab() {
    return Tab{
        "&1) Cabecera",
        Form{
            type_.type_field(), type_.number_field(),
            Display{"?CBT:ID_TRANS", "Transacción:", [this] { return shown_id_trans(); }, "n_14"},
            date_field(Entry{"?CBT:FECHA_D", "Fecha:", cbt_.fecha_d}.required(), "?CALENDARIO:3"),
            date_field(Entry{"?CBT:FECHA_VENC_D", "Vencimiento:", cbt_.fecha_venc_d}, "?CALENDARIO:VTO"),
            described(Entry{"?CBT:ID_COND_PAGO", "Cond.Pago:", cbt_.id_cond_pago, "n_5B"}
                          .enabled_when([this] { return !customer_.is_occasional(); })
                          .on_accepted([this] { payment_condition_changed(); }),
                      "?CALLLOOKUP:CONDPAGO", cbtcp_, cbtes_cond_pago_elegir, "?CBTCP:DESCRIPCION", cbtcp_.descripcion),
            described(Entry{"?CBT:ID_MONEDA", "Moneda:", cbt_.id_moneda}.required().upper_case().on_accepted(
                          [this] { currency_changed(); }),
                      "?CALLLOOKUP:MONEDA", vmon_, valores_monedas_elegir, "?VMON:DESCRIPCION", vmon_.descripcion),
            currency_.rate_entry().on_accepted([this] { amounts_.calcular_percepciones(); }),
            described(Entry{"?CBT:ID_VENDEDOR", "Vendedor:", cbt_.id_vendedor}.upper_case(), "?BVEND", seller_,
                      vendedores_elegir, "?VEN:DESCRIPCION", seller_.descripcion),
            described(Entry{"?CBT:ID_COBRADOR", "Cobrador:", cbt_.id_cobrador}.upper_case(), "?CALLLOOKUP:COBRADOR",
                      collector_, vendedores_elegir, "?VEN3:DESCRIPCION", collector_.descripcion),
            described(Entry{"?CBT:ID_COND_ZLV", "Cond. de Venta:", cbt_.id_cond_zlv}.upper_case(),
                      "?CALLLOOKUP:CONDZLV", cbtcv_, cbtes_cond_zlvs_elegir, "?CBTCV:DESCRIPCION", cbtcv_.descripcion),
            described(Entry{"?CBT:ID_CAMP", "Campaña:", cbt_.id_camp, "n_5B"}, "?CALLLOOKUP:CAMPANA", crmca_,
                      campanas_elegir, "?CRMCA:DESCRIPCION", crmca_.descripcion),
            Entry{"?CBT:REMITO_NRO", "Remito:", cbt_.remito_nro}, Entry{"?CBT:PEDIDO_NRO", "Pedido:", cbt_.pedido_nro},
            Entry{"?CBT:CBTE_NRO_EXTERNO", "Orden de Compra:", cbt_.cbte_nro_externo},
            Entry{"?CBT:ID_CONTRATO", "Contrato:", cbt_.id_contrato, "n_9B"},
            discounts_.bonus_entry("?CBT:PORC_BONIFICACION")}
            .columns(2),
        Group{
            "Centro de Beneficio",
            Row{described(Entry{"?CBT:ID_CENTRO_COSTO", "Centro de Beneficio:", cbt_.id_centro_costo}.upper_case(),
                          "?CALLLOOKUP:CENTROCOSTO", cen_, centro_costos_elegir, "?CEN2:DESCRIPCION", cen_.descripcion),
                Stretch{}}}
            .named("?GCCOSTOS"),
        cheque_.group(),
        Group{"Tarjeta",
              Form{described(Entry{"?CBT:ID_TARJETA", "Tarjeta:", cbt_.id_tarjeta}.upper_case(), "?CALLLOOKUP:TARJETAS",
                             tar_, valores_tarjetas_cred_elegir, "?TAR:DESCRIPCION", tar_.descripcion),
                   Entry{"?CBT:TARJETA_NRO", "Tarjeta nro:", cbt_.tarjeta_nro}}}
            .named("?GROUP:TARJETAS")
            .visible_when([this] { return pays_by_debit(); }),
        Row{Button{"?IRDETALLE", "[F5] - Detalle de Productos", [this] { window.select("?DETALLE"); }}.key(keys::f(5)),
            Stretch{}}}
        .named("?TABCAB");
  }

  ui::Control items_tab() {
    const auto has_line = [this] { return grid_.has_selection() && !is_viewing(); };
    grid_.add_to_menu("?AGREGAR", keys::insert);
    grid_.add_to_menu("?CAMBIARITEM");
    grid_.add_to_menu("?DELETECHILDBUTTON:3", keys::del);
    return Tab{
        "&2) Detalle",
        Row{described(Entry{"?CBT:ID_LISTA", "Lista de Precio:", cbt_.id_lista, "n_5B"}.enabled_when(
                          [this] { return !list_locked_ && voucher_.lines.empty(); }),
                      "?ELEGIRLISTA", prolp_, prod_listas_precios_elegir, "?PROLP:DESCRIPCION", prolp_.descripcion),
            Stretch{}, Check{"?LOC:ITEMS_AVANZADO", "Ver Opciones Avanzadas", items_avanzado_}}
            .named("?GLISTA"),
        grid_.control("?ITEMS"),
        Row{Check{"?LOC:ASIGNO_LOTE", "Asignar Lote automáticamente", entry_lines_.asigno_lote},
            Check{"?LOC:NORECALCULARITEMS", "No Recalcular Importes Items", amounts_.no_recalcular_items},
            Entry{"?LOC:CANTIDAD", "Ingreso Rápido de Cantidades:", cantidad_, "n-12.2"}.on_accepted(
                [this] { take_quick_quantity(); }),
            Button{"?IMPORTARPROD", "Importar Productos", [this] { entry_lines_.import_products(); }},
            Button{"?IMPORTARPROD:2", "Importar Cbte.", [this] { import_voucher(); }}.enabled_when(
                [this] { return cbt_.id_cliente != 0; }),
            Button{"?ASIGLOTE", "Asignar Lote", [this] { grid_.assign_lots(); }}.enabled_when(has_line),
            Button{"?ASIGLOTE:2", "Generer Item", [this] { recalcular_precios(); }}.tip(
                "Agrega la diferencia con los precios de la lista del cliente."),
            Button{"?IMPORTARPROD:3", "Importar Curva",
                   [this] { not_installed(context, "Stock", "Importación de curvas de talles y colores"); }},
            Stretch{}}
            .named("?GITEMSAVAN")
            .visible_when([this] { return items_avanzado_; }),
        Row{Button{"?AGREGAR", "&Agregar", [this] { entry_lines_.add(); }}.icon(Icon::add).hide(is_viewing()),
            Button{"?CAMBIARITEM", "Cambiar", [this] { entry_lines_.change(); }}
                .icon(Icon::change)
                .enabled_when(has_line),
            Button{"?DELETECHILDBUTTON:3", "Bo&rrar", [this] { remove_line(); }}
                .icon(Icon::remove)
                .enabled_when(has_line),
            Stretch{}, Display{"?LOC:CANTLINEAS", "Líneas:", [this] { return std::ssize(voucher_.lines); }, "n4"}}}
        .named("?DETALLE")
        .on_selected([this] { window.select("?ITEMS"); });
  }

  ui::Control amounts_tab() {
    const auto amount = [](std::string name, std::string label, Variable variable) {
      return Display{std::move(name), std::move(label), variable, "n-17.2"};
    };
    return Tab{"&4) Importes",
               Row{Group{"Descuentos y conceptos no gravados",
                         Form{amount("?LOC:SUBTOTAL", "Subtotal:", cbt_.imp_subtotal),
                              amount("?CBT:IMP_BONIFICACION", "Bonificación:", cbt_.imp_bonificacion),
                              amount("?CBT:IMP_DESCESPECIAL", "Desc. Especial:", cbt_.imp_descespecial),
                              amount("?CBT:IMP_EXENTO", "Exento:", cbt_.imp_exento),
                              amount("?CBT:IMP_NOGRAVADO", "No Gravado:", cbt_.imp_nogravado)}}
                       .named("?GIMPEXE"),
                   Group{"Importes gravados", Form{amount("?CBT:IMP_GRAVADO", "Gravado 1:", cbt_.imp_gravado),
                                                   amount("?CBT:IMP_IVA", "Iva 1:", cbt_.imp_iva),
                                                   amount("?CBT:IMP_GRAVADO2", "Gravado 2:", cbt_.imp_gravado2),
                                                   amount("?CBT:IMP_IVA2", "Iva 2:", cbt_.imp_iva2),
                                                   amount("?CBT:IMP_GRAVADO3", "Gravado 3:", cbt_.imp_gravado3),
                                                   amount("?CBT:IMP_IVA3", "Iva 3:", cbt_.imp_iva3)}
                                                  .columns(2)}
                       .named("?GGRAVADO")
                       .stretch()},
               Group{"Percepciones y Retenciones", perceptions_.list(),
                     Row{perceptions_.buttons(),
                         Button{"?CALCRET", "Cálculo Automático de Percepciones",
                                [this] { amounts_.calcular_percepciones_ahora(); }}
                             .icon(Icon::calculate),
                         Stretch{}, amount("?CBT:IMP_PERCEP", "Total Percepciones:", cbt_.imp_percep)},
                     Check{"?LOC:NORECALCULARRETENCION", "No Recalcular Percepciones en  forma Automática",
                           amounts_.no_recalcular_retencion}}}
        .named("?IMPORTE");
  }

  ui::Control observations_tab() {
    const NotePromptOptions counter_notes{.named_by_company = false};
    return Tab{"&7) Observaciones", Memo{"?CBT:OBSERVACION", "", cbt_.observacion},
               Form{note_entry(context, 1, cbt_.nota_part1, counter_notes).stretch(),
                    note_entry(context, 2, cbt_.nota_part2, counter_notes).stretch()},
               Buttons{Button{"?CAGAR_OBSERVA", "Cargar O&bservación del Cliente",
                              [this] { customer_fields_.cargar_observa(); }}}}
        .named("?TAB5");
  }

  ui::Control others_tab() {
    return Tab{
        "Otros",
        Group{"Estado del Comprobante",
              Row{Button{"?DESANULAR", "Des-Anular", [this] { unvoid(); }}.width(24).enabled_when(
                      [this] { return cbt_.id_estado_cbte == Est_Cbte_Anulado; }),
                  Label{"(Vuelve el Cbte. a Estado Pendiente)"}.stretch()},
              Row{Button{"?VALIDARESTADO", "Chequear Estado Actual", [this] { check_state(); }}.width(24).enabled_when(
                      [this] { return cbt_.id_estado_cbte != Est_Cbte_Anulado; }),
                  Label{"(Chequea y arregla los movimientos, llevandolos al estado actual del Cbte.)"}.stretch()}}
            .enabled_when([this] { return !voucher_.is_new() && !is_viewing(); }),
        Stretch{}}
        .named("?TAB10");
  }

  ui::Layout footer() {
    return voucher_footer(*this, cbt_, imprimir_, [this] { return voucher_.is_cash() && !is_viewing(); },
                          {.recalculate = [this] { recalculate(); },
                           .accept_in_cash = [this] { accept_in_cash(); },
                           .accept_with_card = [this] { accept_with_card(); },
                           .make_delivery_note = [this] { generar_remito(); }},
                          {.counter = true});
  }

  bool is_new_sale() const { return request == InsertRecord; }

  bool pays_by_debit() {
    const int debit = context.param_int("Cond_Pag_Debito");
    return debit != 0 && cbt_.id_cond_pago == debit;
  }

  // ---- Opening

  bool prime() override {
    return opening([this] { return prime_sale(); });
  }

  bool init() override {
    return opening([this] { return init_sale(); });
  }

  void prepare_frame() override {
    opening([this] {
      ProcedureWindow::prepare_frame();
      return true;
    });
  }

  void open_frame() override {
    if (!opening([this] {
          ProcedureWindow::open_frame();
          return true;
        })) {
      window.close();
    }
  }

  // Opening stores nothing of the sale, so the loop may simply open it again once the server is back.
  bool opening(const std::function<bool()>& step) {
    if (lost_at_opening_ == nullptr) return step();
    if (*lost_at_opening_) return false;
    try {
      return step();
    } catch (const db::DatabaseError& error) {
      *lost_at_opening_ = error.what();
      return false;
    }
  }

  bool prime_sale() {
    if (refuse_during_batch(context)) return false;
    if (request == DeleteRecord) {
      return beep_and_refuse(context, "Un comprobante no se puede borrar: debe anularlo.", "Atención");
    }
    if (is_new_sale()) return prime_new();
    std::optional<Voucher> stored = load_voucher(context.sql, context.record<Cbtes>().id_trans);
    if (!stored) return beep_and_refuse(context, "Error al leer el cbte.", "Error", Icon::stop);
    voucher_ = std::move(*stored);
    keep_surcharge_vat(context, voucher_);
    stored_ = cbt_;
    customer_.cliente = cbt_.id_cliente;
    customer_.cli = context.sql.find_or_blank<Clientes>(cbt_.id_cliente);
    quick_.cliente_pos = cbt_.id_cliente;
    amounts_.accept_perceptions();
    if (request != ChangeRecord) request = ViewRecord;
    return true;
  }

  bool prime_new() {
    context.record<Cbtes>() = {};
    transitions::born_pending(cbt_);
    cbt_.cant_cuotas = 1;
    cbt_.id_cond_pago = Cond_Pago_Contado;
    take_current_vat_rates(context, cbt_);
    cbt_.id_moneda = national_currency(context);
    cbt_.cotizacion = current_rate(context, cbt_.id_moneda);
    if (today() > context.param("Fecha_Cierre_Iva").date()) {
      cbt_.fecha_d = today();
    } else {
      context.screen.message("Período de IVA Cerrado. Verifique la Fecha.", "ATENCION", Icon::stop);
    }
    cbt_.periodo_d = cbt_.periodo_iva_d = cbt_.fecha_d.first_of_month();
    // The save takes the sale's own id; until then the last one given out is shown.
    cbt_.id_trans = 0;
    provisional_id_trans_ = provisional_transaction_id(context, ProvisionalId::last_given);
    return true;
  }

  bool init_sale() {
    if (is_viewing()) make_read_only({"?IRDETALLE"});
    window.status = is_viewing()    ? "View Record"
                    : is_new_sale() ? "Agregando un Registro a Cbtes"
                                    : "Cambiando un Registro de Cbtes";
    window.on_key(keys::f(9), [this] { confirm_as_note(); });
    window.on_key(keys::f(2), [this] { window.select("?LOC:CODIGOBARRA"); });
    window.on_key(keys::f(11), [this] { window.select("?ITEMSPOS"); });
    window.on_key(keys::f(6), [this] { generar_asiento(); });
    entry_lines_.asigno_lote = context.param_on("Asig_lote_auto");
    // At the counter the clerk may always turn the sale into another type, a credit note above all.
    type_.unlock();
    type_.init();
    instalments_.refuses_early_start = true;
    if (is_new_sale() ? !open_new() : !open_stored()) return false;
    currency_.stands();
    quick_.load_page();
    if (is_new_sale()) quick_.prepare_first_scan();
    fill_due_date();
    if (options_.regenerates_entry && request == ChangeRecord) {
      imprimir_ = false;
      window.post([this] {
        instalments_.calcular_cuotas();
        generar_asiento();
        accept();
      });
    }
    window.select("?LOC:CODIGOBARRA");
    opened_ = voucher_;
    return true;
  }

  bool open_new() {
    if (!take_cash_period()) return false;
    take_sector_list();
    // A sale may be set to open on an invoice; once it is open, its type may be any.
    only_invoices_ = context.param_int("Pos_Zlv_Rap_Fac") != 0;
    if (!take_default_customer()) return false;
    if (!take_default_type()) return false;
    only_invoices_ = false;
    if (!customer_may_buy()) return false;
    amounts_.calcular_percepciones();
    if (verif_cierre(context, cbt_.fecha_d, cbt_.periodo_d, cbt_.id_asiento, cbt_.id_tipo_cbte) != Period::open) {
      return beep_and_refuse(context,
                             "No se puede modificar el comprobante por:|período de iva o contable cerrado, o asiento "
                             "resúmen generado.",
                             "Atencion");
    }
    return true;
  }

  bool open_stored() {
    imprimir_ = voucher_.type.flag_imprime == 1;
    cheque_.init();
    if (const auto period =
            context.sql.value<int>("select id_periodo_caja from cajas_mov where id_trans = ?", cbt_.id_trans)) {
      voucher_.id_periodo_caja = period;
    }
    take_sector_of(voucher_.id_periodo_caja);
    amounts_.calcular_totales();
    return customer_may_buy();
  }

  // A new sale needs an open period of a register, which chooses the sector's buttons and price list. A pick that
  // is cancelled takes no period.
  bool take_cash_period() {
    int period = context.glo.id_periodo_caja.get();
    if (context.param_on("Recibo_Pedir_Caja_Sp") || period == 0) {
      CajasPeriodos chosen{.id_periodo_caja = period};
      if (!cajas_periodos_elegirabierta(context, chosen)) {
        return refuse(context, "Debe seleccionar una caja.", "Atención");
      }
      period = chosen.id_periodo_caja;
      context.glo.id_periodo_caja.set(period);
    }
    voucher_.id_periodo_caja = period;
    take_sector_of(period);
    return true;
  }

  void take_sector_of(int period) {
    const auto cash_period = context.sql.find<CajasPeriodos>(period);
    const auto cash_register = cash_period ? context.sql.find<Cajas>(cash_period->id_caja) : std::nullopt;
    quick_.id_sector = cash_register ? cash_register->id_sector : 0;
    sector_cost_centre_ = context.sql.find_or_blank<EmpresasSedesSectores>(quick_.id_sector).id_centro_costo;
    context.trace(concat("Loc:ID_Sector: ", quick_.id_sector));
  }

  void take_sector_list() {
    if (quick_.id_sector == 0) return;
    const auto sector = context.sql.find<EmpresasSedesSectores>(quick_.id_sector);
    if (!sector) return;
    list_locked_ = sector->id_lista_precio > 0;
    if (list_locked_) cbt_.id_lista = sector->id_lista_precio;
  }

  bool take_default_customer() {
    if (context.param_int("ID_Cliente_POS") == 0) {
      if (!customer_fields_.elegir_cli()) return false;
      quick_.cliente_pos = cbt_.id_cliente;
    } else {
      quick_.cliente_pos = context.param_int("ID_Cliente_CF");
    }
    if (!quick_.ensure_customer()) return false;
    // The customer of a new sale is the register's; only an occasional buyer's name and tax id are typed.
    customer_fields_.lock();
    window["?CBT:ID_CLIENTE"].disable();
    window["?ELEGIRCLIENTE"].disable();
    return true;
  }

  bool take_default_type() {
    const std::string code = context.param_text("CBTE_FACT_RAPIDA");
    if (code.empty()) return type_.elegir_tipo_cbte(VoucherType::Terms::of_customer);
    if (!set_voucher_type(context.sql, voucher_, code)) {
      return refuse(context, concat("No existe el tipo de comprobante \"", code, "\"."), "Error");
    }
    take_type_terms();
    return true;
  }

  // What a type that the form chose by itself brings: its branch, the number it proposes, and its printing.
  void take_type_terms() {
    if (voucher_.type.flag_imprime == 1) imprimir_ = true;
    propose_from_type(context, voucher_.type, cbt_, cbt_.comprobante_nro, options_.type_proposal);
  }

  bool customer_may_buy() {
    if (clientes_tipos_verificar_usu(context, customer_.cli.id_tipo_cli, CustomerOperation::invoice) !=
        Permission::granted) {
      return beep_and_refuse(context, "No tiene permisos para esta operación con este tipo de cliente / categoría.",
                             "Error", Icon::stop);
    }
    if (customer_.cli.activo != 0) return true;
    context.screen.beep();
    if (is_new_sale() && context.param_on("Fac_Cli_InAct")) {
      return refuse(context, "ATENCION: Cliente inactivo. No esta permitido realizar esta operación.",
                    "Cliente Inactivo");
    }
    context.screen.message("ATENCION: Cliente inactivo. No debe realizar esta operación.", "Cliente Inactivo");
    return true;
  }

  void fill_due_date() {
    if (!is_viewing()) sales::fill_due_date(context.sql, cbt_, plan_);
  }

  // ---- Every event

  void after_event() override {
    customer_fields_.follow();
    prepare_entry_rules();
    if (is_new_sale()) {
      // The occasional customer buys on a name and tax id typed for each sale, in cash.
      if (customer_.is_occasional()) {
        cbt_.id_cond_pago = Cond_Pago_Contado;
        if (trim(cbt_.destinatario) == "NO DEFINIDO") {
          cbt_.destinatario.clear();
          cbt_.cuit.clear();
        }
      }
      if (cbt_.periodo_d.empty()) cbt_.periodo_d = cbt_.fecha_d.first_of_month();
      cbt_.periodo_iva_d = cbt_.periodo_d;
    }
    if (!standing_ || standing_->id_estado_cbte != cbt_.id_estado_cbte) {
      standing_ = context.sql.find_or_blank<CbtesEstados>(cbt_.id_estado_cbte);
    }
    window.title = concat("Ficha de ", trim(voucher_.type.descripcion), " (Transacción: ", shown_id_trans(),
                          " Estado: ", trim(standing_->descripcion), ") Comprobante: ", cbt_.comprobante_nro, " ",
                          cbt_.destinatario);
  }

  int shown_id_trans() const { return voucher_.is_new() ? provisional_id_trans_ : cbt_.id_trans; }

  bool has_changes() override { return opened_ && voucher_ != *opened_; }

  // ---- Handlers

  void payment_condition_changed() {
    cbt_.fecha_venc_d = {};
    fill_due_date();
    payment_.pedir_caja();
    amounts_.calcular_percepciones();
  }

  void currency_changed() {
    currency_.accept_currency();
    amounts_.calcular_percepciones();
  }

  void take_quick_quantity() {
    if (window.accepting_all()) return;
    grid_.take_quick_quantity(cantidad_);
    amounts_.calcular_percepciones();
  }

  void remove_line() {
    grid_.remove();
    amounts_.calcular_percepciones();
  }

  void import_voucher() {
    entry_lines_.import_voucher(ImportOffers::observation_only());
    amounts_.calcular_percepciones();
  }

  void preview() {
    SelectedLines printed = printed_lines(context.sql, voucher_.lines);
    vista_previa_ = preview_items(context, printed).value_or(true);
  }

  void recalcular_precios() {
    if (context.param_int("Gen_Bonif_Dif_Pcio") != 1) return;
    if (auto line = price_difference_line(context, voucher_, customer_.cli.id_lista_precio)) {
      append_line(voucher_, std::move(*line));
    }
    amounts_.calcular_percepciones();
  }

  void generar_asiento() {
    amounts_.update_amounts();
    generar_asiento_factura(context, voucher_, entry_options(), {.kept = &checks_.entry_rules()});
  }

  // Before the cashier scans, the rows of the entry's rules are read for what the sale names besides its products: its
  // customer, type and branch. They are read again only when the customer or the type changes; the products' own
  // accounts are left to the save, since reading them after each scan would lengthen every scan.
  void prepare_entry_rules() {
    if (is_viewing() || voucher_.type.genera_asiento == 0) return;
    EntryRulesFor named{cbt_.id_cliente, cbt_.id_tipo_cbte.str()};
    if (named == entry_rules_for_ || std::exchange(entry_rules_awaited_, true)) return;
    window.when_idle([this, named = std::move(named)] {
      entry_rules_awaited_ = false;
      Voucher heading = voucher_;
      heading.lines.clear();
      checks_.entry_rules().prepare(context, heading);
      entry_rules_for_ = named;
    });
  }

  EntryOptions entry_options() const {
    return EntryOptions::of_counter_sale(sector_cost_centre_, amounts_.no_recalcular_items);
  }

  void recalculate() {
    amounts_.update_amounts_now();
    fill_due_date();
    if (!voucher_.is_cash()) instalments_.calcular_cuotas();
    generar_asiento();
  }

  void unvoid() {
    if (!unvoid_voucher(context, voucher_)) return;
    window.post([this] { recalculate(); });
    context.screen.message("Proceso exitoso", "Des-anulación");
  }

  void check_state() {
    if (check_voucher_state(context, voucher_)) context.screen.message("Proceso exitoso", "Des-anulación");
  }

  bool has_something_to_sell() {
    amounts_.update_amounts();
    if (cbt_.imp_total > 0) return true;
    context.screen.message("Debe ingresar primero el item a facturar", "ATENCION: Importe Inválido", Icon::stop);
    return false;
  }

  void accept_in_cash() {
    if (!has_something_to_sell()) return;
    window.select("?TABFORMA");
    if (payment_.shortfall() > 0 && !payment_.ingresar_valores(ProposedMeans::cash)) return;
    accept();
  }

  void accept_with_card() {
    if (!has_something_to_sell()) return;
    window.select("?TABFORMA");
    if (payment_.ingresar_valores(ProposedMeans::card)) accept();
  }

  // F9: the sale becomes the company's sales note, or its return, and is saved at once. Its number is taken by
  // the save from the type's counter, so a sale that is not saved uses none.
  void confirm_as_note() {
    const std::string sale_note = context.param_text("CBTE_NOTA_ZLV");
    const std::string return_note = context.param_text("CBTE_DEVOLUC");
    if (is_viewing() || sale_note.empty() || return_note.empty()) return;
    if (context.screen.ask("Desea confirmar el Comprobante?", "Confirmación de Comprobantes", Icon::question,
                           {"&Si", "&No"}) != 1) {
      return;
    }
    const std::string code = voucher_.type.compromete_factura == 1 ? sale_note : return_note;
    if (!set_voucher_type(context.sql, voucher_, code)) {
      return context.screen.message(concat("No existe el tipo de comprobante \"", code, "\"."), "Error");
    }
    cbt_.comprobante_nro = cbtes_tipos_traer_tipo_num(context, code).number;
    number_from_counter_ = true;
    amounts_.update_amounts_now();
    if (!voucher_.is_cash()) instalments_.calcular_cuotas();
    // The save makes the entry of the new type, if it has one.
    voucher_.entry.clear();
    accept();
  }

  // "Generar Remito": the goods leave on the customer's account, as the company's delivery note that charges for them.
  void generar_remito() {
    const std::string code = context.param_text("CBTE_REMITO_CARGO");
    const int on_account = context.param_int("Cond_Pago_CTACTE");
    if (code.empty() || on_account == 0) {
      return context.screen.message("Debe configurar los parámetros correspondientes",
                                    "ATENCION: configuración incompleta");
    }
    if (voucher_.lines.empty()) {
      context.screen.message("Debe ingresar primero el item a Remitir", "ATENCION: Importe Inválido");
      return window.select("?LOC:CODIGOBARRA");
    }
    // A sale is never stored under a type that does not exist.
    if (!set_voucher_type(context.sql, voucher_, code)) {
      return context.screen.message("Error al intentar leer el tipo de Cbte.");
    }
    cbt_.id_cond_pago = on_account;
    take_type_terms();
    number_from_counter_ = true;
    amounts_.update_amounts_now();
    fill_due_date();
    instalments_.calcular_cuotas();
    // The save makes the entry of the new type, if it has one.
    voucher_.entry.clear();
    accept();
  }

  // ---- The save

  bool take_completed() override {
    // A sale is saved once: whatever was queued behind the save finds it done.
    if (saved_) return false;
    context.handover.bonif_factura = 0;
    if (!checks_.pass()) return false;
    {
      const auto closing = closed_by_its_save();
      save_sale(context, voucher_,
                {.unnumbered = options_.unnumbered,
                 .number_from_counter = number_from_counter_,
                 .printed = imprimir_,
                 .products = &checks_.products(),
                 .customer = &customer_.cli});
    }
    saved_ = true;
    finish_saved_sale(context, voucher_, {.is_new = is_new_sale(), .imprimir = imprimir_});
    context.record<Cbtes>() = cbt_;
    return true;
  }

  void kill() override {
    Handover& handover = context.handover;
    context.trace(concat("Kill antes de llamar para modificar asiento, glo:evento: ", handover.evento));
    if (handover.evento == e_Fac_Asiento && cbt_.id_trans != 0) {
      context.start([id = concat(cbt_.id_trans)](Context& own) { own.call("FACTURAS:FICHA:ASIENTO", {id}); });
    }
  }

  VoucherType::Hooks type_hooks() {
    return {.fitting = [this] { return fitting_types(); },
            .taken =
                [this] {
                  if (voucher_.type.flag_imprime == 1) imprimir_ = true;
                  if (!options_.unnumbered) amounts_.calcular_percepciones();
                  payment_.pedir_caja();
                },
            .leave = [this] { cancel(); }};
  }

  // Invoices, debit and credit notes of the customer's VAT category, except that the occasional customer, whose
  // tax id is typed for the sale, may take any letter; and those of the branch whose fiscal controller this
  // computer runs.
  std::optional<Condition> fitting_types() {
    if (customer_.cli.id_iva.empty()) {
      context.screen.message("Debe configurar el la categoria de iva del cliente.", "Error", Icon::warning);
      return std::nullopt;
    }
    const std::optional<Iva> category = context.sql.find<Iva>(customer_.cli.id_iva);
    if (!category) {
      context.screen.message("Error al leer el iva.", "Error", Icon::warning);
      return std::nullopt;
    }
    const auto compromete = col(&CbtesTipos::compromete_factura);
    Condition fitting = only_invoices_ ? compromete == 1 : compromete.in({1, -1});
    if (cbt_.id_cliente != Cliente_Ocasional) fitting = fitting && types_for_category(*category);
    return fitting && types_of_this_computer();
  }

  // The branch of the fiscal controller becomes the branch of every window of the process; a computer that runs
  // none works for the branch that the company's settings give.
  Condition types_of_this_computer() {
    const int branch = context.sql.value<int>("select min(id_sucursal) from empresas_suc where pc_cont_fiscal = ?",
                                              context.glo.nombre_equipo.get());
    if (branch == 0) return types_of_working_branch(context);
    context.glo.id_sucursal.set(branch);
    return col(&CbtesTipos::id_sucursal) == branch;
  }

  std::optional<std::string>* lost_at_opening_;
  const PosOptions options_ = pos_options(context, std::exchange(context.handover.evento, e_Ninguno));
  Voucher voucher_;
  Cbtes& cbt_ = voucher_.cbt;
  Cbtes stored_;
  VoucherAmounts amounts_{context, voucher_, AmountRules::of_counter_sale()};
  VoucherCustomer customer_{context, voucher_, request, options_, amounts_};
  VoucherType type_{context, window, voucher_, customer_, request, options_, stored_, type_hooks()};
  CustomerFields customer_fields_{*this, customer_, type_, amounts_, options_};
  Money imp_recargo_;
  CashPayment payment_{*this, voucher_, imp_recargo_};
  QuickSale quick_{*this,
                   voucher_,
                   customer_,
                   amounts_,
                   options_.line_period,
                   {.pick_customer = [this] { return customer_fields_.elegir_cli(); },
                    .sold_alone = [this] { accept_in_cash(); },
                    .add = [this](VoucherLine line) { return entry_lines_.add_made_line(std::move(line)); }}};
  ItemGrid grid_{context, voucher_, amounts_, options_};
  ItemEntry entry_lines_{
      context, voucher_, customer_, options_, amounts_, grid_, {.show = [this] { window.display(); }}};
  InstalmentPlan plan_;
  InstalmentsGrid instalments_{*this, voucher_, plan_};
  PerceptionsGrid perceptions_{context, voucher_, [this] { amounts_.calcular_totales(); }};
  EntryGrid entry_{context, voucher_};
  DeliveryTab delivery_{*this, cbt_, plan_, [this] { instalments_.calcular_cuotas(); }};
  SellersGrid sellers_{context, voucher_};
  Money importe_valor_;
  RejectedCheque cheque_{*this, cbt_, importe_valor_};
  DiscountEntries discounts_{context, window, voucher_, stored_, amounts_};
  SaleChecks checks_{*this,         voucher_,       customer_,
                     amounts_,      payment_,       imp_recargo_,
                     vista_previa_, importe_valor_, [this] { return entry_options(); }};

  CbtesCondPago cbtcp_;
  ValoresMonedas vmon_;
  CurrencyRate currency_{context, cbt_};
  Vendedores seller_;
  ValoresTarjetasCred tar_;
  ProdListasPrecios prolp_;
  Vendedores collector_;
  CbtesCondZlvs cbtcv_;
  CrmCampanias crmca_;
  CentroCostos cen_;
  Fixed<11, 2> cantidad_;
  bool items_avanzado_ = false;
  bool list_locked_ = false;
  int provisional_id_trans_ = 0;
  // Of the register's sector, for the sales of products that have none.
  Text<10> sector_cost_centre_;
  bool imprimir_ = false;
  bool only_invoices_ = false;
  bool number_from_counter_ = false;
  bool saved_ = false;
  bool entry_rules_awaited_ = false;
  // The customer and the type that the entry's rules were read ahead for.
  using EntryRulesFor = std::pair<int, std::string>;
  std::optional<EntryRulesFor> entry_rules_for_;
  // The preview of the lines was seen, and found nothing wrong.
  bool vista_previa_ = false;
  std::optional<Voucher> opened_;
  std::optional<CbtesEstados> standing_;
};

}  // namespace

void facturas_pos(Context& context) { PosForm(context).run(); }

Response open_sale(Context& context, Request request, int id_trans, CallingEvent event) {
  context.record<Cbtes>() = {.id_trans = id_trans};
  context.request = request;
  context.handover.evento = event;
  return PosForm(context).run();
}

void facturas_ficha_pos(Context& context) {
  context.trace("Ingreso al Procedimiento: Facturas:Ficha:Pos");
  std::optional<Cbtes> stored;
  while (true) {
    std::optional<std::string> lost;
    context.record<Cbtes>() = {};
    context.request = InsertRecord;
    context.handover.evento = e_Ninguno;
    try {
      // A server that is down is found before the form, which would report each of its first steps apart.
      context.sql.value<int>(context.sql.dialect().select_expression("1"));
      if (PosForm(context, &lost).run() == RequestCompleted) {
        stored = context.record<Cbtes>();
        continue;
      }
    } catch (const db::DatabaseError& error) {
      lost = error.what();
    }
    if (!lost) return;
    // The clerk who is only told of a failure would ring the sale before up again.
    const std::string before = !stored ? ""
                                       : concat("La venta anterior quedó guardada: comprobante ",
                                                stored->comprobante_nro, ", transacción ", stored->id_trans, ".|");
    const std::string text = concat("No se pudo abrir la venta siguiente.|", before,
                                    "Presione Reintentar cuando el servidor vuelva a funcionar.||", *lost);
    if (context.screen.ask(text, "Atención", Icon::warning, {"&Reintentar", "Cancelar"}) != 1) return;
  }
}

}  // namespace zelvor::sales
