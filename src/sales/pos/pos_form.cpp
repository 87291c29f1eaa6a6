#include "sales/pos/pos_form.h"

#include "runtime/concat.h"
#include "sales/frame/procedure_window.h"
#include "sales/pos/after_sale.h"
#include "sales/pos/pos_amounts.h"
#include "sales/pos/pos_header.h"
#include "sales/pos/pos_items.h"
#include "sales/pos/pos_opening.h"
#include "sales/pos/pos_save.h"
#include "sales/pos/pos_state.h"
#include "sales/pos/quick_sale.h"
#include "sales/pos/sale_checks.h"
#include "sales/voucher_forms/after_commit.h"
#include "sales/voucher_forms/cash_payment.h"
#include "sales/voucher_forms/company_notes.h"
#include "sales/voucher_forms/customer_fields.h"
#include "sales/voucher_forms/delivery_tab.h"
#include "sales/voucher_forms/entry_grid.h"
#include "sales/voucher_forms/instalments_grid.h"
#include "sales/voucher_forms/sellers_grid.h"
#include "sales/voucher_forms/unsaved_changes.h"
#include "sales/voucher_forms/voucher_ending.h"
#include "sales/voucher_forms/voucher_footer.h"
#include "sales/voucher_rules/accounting_entry.h"
#include "suite/data/numbering.h"
#include "suite/data/voucher_words.h"

namespace zelvor::sales {
namespace {

// Puts the parts of the counter's form together, and has the buttons that end a sale.
class PosForm : public ProcedureWindow {
 public:
  // `lost_at_opening`: in the sale loop, which tells the clerk itself when the database is lost as a sale opens.
  explicit PosForm(Context& ctx, std::optional<std::string>* lost_at_opening = nullptr)
      : ProcedureWindow(ctx, "Facturas:Pos", "Ficha de Factura",
                        {.keyboard_navigation = true, .takes_handed_request = true}),
        lost_at_opening_(lost_at_opening) {
    remember("Loc:Items_Avanzado", items_.avanzado);
    remember("Loc:NoRecalcularItems", state_.amounts.no_recalcular_items);
    // "Asig_lote_auto" sets it again as every sale opens; what the clerk leaves it at is still kept.
    remember("LOC:ASIGNO_LOTE", items_.entry().asigno_lote);
  }

 private:
  ui::Layout layout() override {
    return Column{
        Group{"Cliente", customer_fields_.layout()}.named("?GCABECERA2"),
        Sheet{"?SHEET1", quick_.tab(), header_.tab(), items_.tab(),
              Tab{"&3) Cuotas", instalments_.layout()}.named("?TAB6"), amounts_.tab(),
              Tab{"&5) Asiento", entry_.layout([this] { ending_.generar_asiento(); })}.named("?GASIENTO"),
              payment_.tab("&6) Forma de Pago"), observations_tab(), delivery_.tab("?TAB8"),
              Tab{"&9) Vendedores", sellers_.layout()}.named("?TAB9"), others_tab()},
        footer(),
    };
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

  ui::Control others_tab() { return Tab{"Otros", ending_.state_repairs(true), Stretch{}}.named("?TAB10"); }

  ui::Layout footer() {
    return voucher_footer(*this, cbt_, state_.imprimir, [this] { return voucher_.is_cash() && !is_viewing(); },
                          ending_.footer_actions([this] { generar_remito(); }), {.counter = true});
  }

  // ---- Opening

  bool prime() override { return opening_.prime(); }

  bool init() override { return init_sale(); }

  // Opening stores nothing of the sale, so the loop may simply open it again once the server is back.
  bool take_failed_opening(const db::DatabaseError& error) override {
    if (lost_at_opening_ == nullptr) return false;
    *lost_at_opening_ = error.what();
    return true;
  }

  bool init_sale() {
    if (is_viewing()) make_read_only({"?IRDETALLE"});
    window.status = is_viewing()           ? "View Record"
                    : state_.is_new_sale() ? "Agregando un Registro a Cbtes"
                                           : "Cambiando un Registro de Cbtes";
    window.on_key(keys::f(9), [this] { confirm_as_note(); });
    window.on_key(keys::f(2), [this] { window.select("?LOC:CODIGOBARRA"); });
    window.on_key(keys::f(11), [this] { window.select("?ITEMSPOS"); });
    window.on_key(keys::f(6), [this] { ending_.generar_asiento(); });
    items_.entry().asigno_lote = context.param_on("Asig_lote_auto");
    // At the counter the clerk may always turn the sale into another type, a credit note above all.
    type_.unlock();
    type_.init();
    instalments_.refuses_early_start = true;
    if (!opening_.start()) return false;
    header_.currency_stands();
    quick_.load_page();
    if (state_.is_new_sale()) {
      quick_.prepare_first_scan();
      window.when_idle([this] { payment_.read_ahead(); });
    }
    state_.fill_due_date();
    if (state_.options.regenerates_entry && request == ChangeRecord) {
      state_.imprimir = false;
      window.post([this] {
        instalments_.calcular_cuotas();
        ending_.generar_asiento();
        accept();
      });
    }
    window.select("?LOC:CODIGOBARRA");
    opened_ = voucher_;
    return true;
  }

  // ---- Every event

  void after_event() override {
    customer_fields_.follow();
    prepare_entry_rules();
    if (state_.is_new_sale()) {
      // The occasional customer buys on a name and tax id typed for each sale, in cash.
      if (state_.customer.is_occasional()) take_walk_in_terms(cbt_);
      if (cbt_.periodo_d.empty()) cbt_.periodo_d = cbt_.fecha_d.first_of_month();
      cbt_.periodo_iva_d = cbt_.periodo_d;
    }
    ending_.show_title(voucher_.type.descripcion.str(), state_.shown_id_trans(), cbt_.destinatario.str());
    payment_.follow();
  }

  bool has_changes() override { return opened_ && has_unsaved_changes(voucher_, *opened_); }

  // ---- Handlers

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
    return EntryOptions::of_counter_sale(state_.sector_cost_centre, state_.amounts.no_recalcular_items);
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
    const std::string code = suite::words_of(voucher_.type).is_invoice_or_debit_note ? sale_note : return_note;
    if (!set_voucher_type(context.sql, voucher_, code)) {
      return context.screen.message(concat("No existe el tipo de comprobante \"", code, "\"."), "Error");
    }
    cbt_.comprobante_nro = cbtes_tipos_traer_tipo_num(context, code).number;
    state_.number_from_counter = true;
    state_.amounts.update_amounts_now();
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
    state_.take_type_terms();
    state_.number_from_counter = true;
    state_.amounts.update_amounts_now();
    state_.fill_due_date();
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
                {.unnumbered = state_.options.unnumbered,
                 .number_from_counter = state_.number_from_counter,
                 .printed = state_.imprimir,
                 .products = &checks_.products(),
                 .customer = &state_.customer.cli});
    }
    saved_ = true;
    finish_saved_sale(context, voucher_, {.is_new = state_.is_new_sale(), .imprimir = state_.imprimir});
    context.record<Cbtes>() = cbt_;
    return true;
  }

  void kill() override {
    Handover& handover = context.handover;
    context.trace(concat("Kill antes de llamar para modificar asiento, glo:evento: ", handover.evento));
    if (cbt_.id_trans != 0) remake_entry_when_asked(context, cbt_.id_trans);
  }

  VoucherType::Hooks type_hooks() {
    return {.fitting = [this] { return opening_.fitting_types(); },
            .taken = [this] { ending_.take_type(); },
            .leave = [this] { cancel(); }};
  }

  std::optional<std::string>* lost_at_opening_;
  PosState state_{*this};
  Voucher& voucher_ = state_.voucher;
  Cbtes& cbt_ = state_.cbt;
  VoucherType type_{context, window, voucher_, state_.customer, request, state_.options, state_.stored, type_hooks()};
  CustomerFields customer_fields_{*this, state_.customer, type_, state_.amounts, state_.options};
  CashPayment payment_{*this, voucher_, state_.imp_recargo, "?LOC:CODIGOBARRA"};
  QuickSale quick_{*this,
                   voucher_,
                   state_.customer,
                   state_.amounts,
                   state_.options.line_period,
                   {.pick_customer = [this] { return customer_fields_.elegir_cli(); },
                    .sold_alone = [this] { ending_.accept_in_cash(); },
                    .add = [this](VoucherLine line) { return items_.entry().add_made_line(std::move(line)); }}};
  PosItems items_{state_};
  InstalmentsGrid instalments_{*this, voucher_, state_.plan};
  PosAmounts amounts_{state_};
  EntryGrid entry_{context, voucher_};
  DeliveryTab delivery_{*this, cbt_, state_.plan, [this] { instalments_.calcular_cuotas(); }};
  SellersGrid sellers_{context, voucher_};
  PosHeader header_{state_, type_, payment_};
  SaleChecks checks_{*this,
                     voucher_,
                     state_.customer,
                     state_.amounts,
                     payment_,
                     state_.imp_recargo,
                     state_.vista_previa,
                     state_.importe_valor,
                     [this] { return entry_options(); }};
  PosOpening opening_{state_, type_, customer_fields_, quick_, header_};
  VoucherEnding ending_{
      *this,
      voucher_,
      state_.amounts,
      instalments_,
      payment_,
      state_.imprimir,
      {.fill_due_date = [this] { state_.fill_due_date(); },
       .entry_options = [this] { return entry_options(); },
       .kept_entry_rules = [this]() -> KeptEntryRules& { return checks_.entry_rules(); }},
      {.values_control = "?TABFORMA", .counter = true, .type_brings_no_perceptions = state_.options.unnumbered}};

  bool saved_ = false;
  bool entry_rules_awaited_ = false;
  // The customer and the type that the entry's rules were read ahead for.
  using EntryRulesFor = std::pair<int, std::string>;
  std::optional<EntryRulesFor> entry_rules_for_;
  std::optional<Voucher> opened_;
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
      // The form's construction reads too, and is part of the opening.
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
