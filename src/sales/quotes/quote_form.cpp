/*
 * Runs the window in which one quote is typed, changed or viewed. The quote is held in memory:
 * prime loads or starts it, init works out its totals and takes a copy to compare with, and the
 * field and list handlers change it and compute it again. take_completed passes it to save_quote
 * when the form is accepted. presupuestos_ficha then uses what the form remembers of that save to
 * print the quote and run the procedure of its type. presupuesto_nuevo enters by the same path
 * with an insert request.
 */
#include "sales/quotes/quote_form.h"

#include "runtime/concat.h"
#include "sales/frame/procedure_window.h"
#include "sales/frame/refusal.h"
#include "sales/quotes/quote_amounts.h"
#include "sales/quotes/quote_lines.h"
#include "sales/quotes/quote_save.h"
#include "sales/voucher_dialogs/customer_statistics.h"
#include "sales/voucher_forms/after_commit.h"
#include "sales/voucher_forms/batch_guard.h"
#include "sales/voucher_forms/company_notes.h"
#include "sales/voucher_forms/currency_rate.h"
#include "sales/voucher_forms/customer_branch.h"
#include "sales/voucher_forms/unsaved_changes.h"
#include "sales/voucher_forms/voucher_customer.h"
#include "sales/voucher_forms/voucher_type.h"
#include "sales/voucher_rules/transitions.h"
#include "sales/voucher_rules/voucher_state.h"
#include "suite/data/currencies.h"
#include "suite/data/numbering.h"
#include "suite/data/voucher_words.h"
#include "suite/lookups/accounting.h"
#include "suite/lookups/customers.h"
#include "suite/lookups/people.h"
#include "suite/lookups/products.h"
#include "suite/lookups/treasury.h"
#include "suite/lookups/vouchers.h"
#include "suite/sales_reports/quote_prints.h"
#include "tables/cbtes_cond_pago.h"
#include "tables/cbtes_cond_zlvs.h"
#include "tables/cbtes_estados.h"
#include "tables/centro_costos.h"
#include "tables/clientes_adherentes.h"
#include "tables/iva.h"
#include "tables/prod_listas_precios.h"
#include "tables/valores_monedas.h"
#include "tables/vendedores.h"
#include "ui/queue_list.h"

namespace zelvor::sales {
namespace {

// Narrower than of_quote_class, which also takes -1: types with -1 are listed among the quotes but
// are not offered when choosing the type here.
Condition quote_types() { return col(&CbtesTipos::compromete_presup) == 1; }

// The type is chosen once, before or without the customer, and brings its observation but no terms.
FormOptions quote_options() {
  return {.procedure = "Presupuestos:Ficha",
          .type_choice = {.prompt = "Tipo:",
                          .width = 6,
                          .required = true,
                          .button_tip = "Tipo de Comprobante",
                          .description_width = 20,
                          .number_prompt = "Nro:",
                          .number_picture = "n_14",
                          .number_separator = "  -  ",
                          .shows_branch_name = false,
                          .number_typed_only_when_new = true,
                          .chosen_once = true,
                          .brings_terms = false,
                          .brings_observation = true,
                          .after_customer = false},
          .numbers_in_groups = false,
          .type_proposal = suite::TypeProposalOptions::of_quote()};
}

// Header and lines live in quote_, and cbt_ is another name for its header. The list edits
// quote_.lines in place, so totals must be computed again after any change to them. The other
// records hold descriptions or the customer's data for the codes in the header.
class QuoteForm : public ProcedureWindow {
 public:
  explicit QuoteForm(Context& ctx)
      : ProcedureWindow(ctx, "Presupuestos:Ficha", "Ficha de Presupuestos / Cotizaciones",
                        {.takes_handed_request = true}) {
    grid_.add_to_menu("?AGREGAR", keys::insert);
    grid_.add_to_menu("?CAMBIAR");
    grid_.add_to_menu("?BORRAR", keys::del);
    // A cell changes only its own line; this brings the header and the amounts on screen up to
    // date with it.
    grid_.on_edited = [this] { recompute(); };
    grid_.on_chosen = [this] {
      if (!is_viewing()) change_line();
    };
  }

  // Whether the stored quote is to be printed.
  bool prints() const { return saved_ && imprimir_; }
  // Still readable after the window has closed, which is how presupuestos_ficha gets the stored
  // id.
  const Voucher& quote() const { return quote_; }
  bool was_new() const { return was_new_; }

 private:
  bool is_new() const { return request == InsertRecord; }
  bool is_occasional() const { return sales::is_occasional(cbt_); }

  bool prime() override {
    // A form opened without a request starts a new quote, and anything other than insert or change
    // is treated as viewing.
    if (request == NoRequest) request = InsertRecord;
    if (request == InsertRecord) return prime_new();
    if (request != ChangeRecord) request = ViewRecord;
    // An id of no voucher opens nothing: a form over an empty header would store a new quote in its place.
    std::optional<Voucher> stored = load_voucher(context.sql, context.record<Cbtes>().id_trans);
    if (!stored) return beep_and_refuse(context, "Error al leer el cbte.", "Error", Icon::stop);
    // Assigning into quote_ keeps the object in place, so cbt_ and the fields bound to it stay
    // valid.
    quote_ = std::move(*stored);
    // Keeps the item each line had when it was loaded, apart from item itself, which may change
    // before the save.
    for (VoucherLine& line : quote_.lines) line.stored_item = line.item;
    cli_ = context.sql.find_or_blank<Clientes>(cbt_.id_cliente);
    refresh_descriptions();
    return true;
  }

  bool prime_new() {
    // Empties the shared buffer so that nothing of the voucher last held there is taken for this
    // one.
    context.record<Cbtes>() = {};
    // Printing is proposed for new quotes only; for a stored one the box starts unticked.
    imprimir_ = true;
    // Prepares the header before the defaults below are written into it.
    transitions::open_for_typing(cbt_);
    // A quote starts in the national currency, for which the rate is 1 by definition.
    cbt_.id_moneda = national_currency(context);
    cbt_.cotizacion = 1;
    cbt_.fecha_d = today();
    take_current_vat_rates(context, cbt_);
    const Text<4> type = context.param_text("Tipo_Cbte_Presupu");
    // An unset parameter leaves the quote without a type. One that cannot be read gives a message,
    // and the form opens all the same; init then has the clerk choose.
    if (!type.empty() && !set_voucher_type(context.sql, quote_, type)) {
      context.screen.message("Error al intentar leer el tipo de Cbte.");
    }
    if (!quote_.type.id_tipo_cbte.empty()) type_.propose(quote_.type);
    state_ = context.sql.find_or_blank<CbtesEstados>(cbt_.id_estado_cbte);
    return true;
  }

  bool init() override {
    // Tested before anything else is set up, so a running batch keeps the form from opening.
    if (refuse_during_batch(context)) return false;
    window.status = is_viewing() ? "View Record"
                    : is_new()   ? "Agregando un Registro a Cbtes"
                                 : "Cambiando un Registro de Cbtes";
    if (is_viewing()) make_read_only();
    type_.init();
    // A stored quote is computed again on opening, from its products and VAT category as they are
    // now.
    calcular_totales();
    // A new quote shows the transaction it would take now, which its save may find taken.
    const int id_trans = is_new() ? provisional_transaction_id(context) : cbt_.id_trans;
    window.title = concat("Ficha de Presupuesto (Transacción: ", id_trans, " Estado: ", trim(state_.descripcion), ")");
    if (is_new()) {
      // Once the customer is chosen the clerk goes on to the lines.
      window.post([this] {
        elegir_cliente();
        // Asked only when the parameter gave no type. As the prompt says, leaving it without a
        // choice closes the form through the leave handler.
        if (cbt_.id_tipo_cbte.empty()) type_.choose_or_leave();
        if (cbt_.id_cliente != 0) window.select("?CHILDLIST:2");
      });
    }
    window.select("?CBT:ID_CLIENTE");
    // Taken last, so that the amounts computed above do not count as changes of the clerk's. The
    // customer chosen in the posted step comes later and does count.
    opened_ = quote_;
    return true;
  }

  // Until init has stored its copy there is nothing to compare with, and the form reports no
  // changes.
  bool has_changes() override { return opened_ && has_unsaved_changes(quote_, *opened_); }

  ui::Layout layout() override {
    return Column{
        Row{Group{"Comprobante", voucher_fields()}.stretch(), Group{"Cliente", customer_fields()}.stretch()},
        Sheet{"?SHEET1", Tab{"&1) Cabecera", terms()}.named("?TAB1"), Tab{"&2) Detalle", items()}.named("?TAB2"),
              Tab{"&3) Observaciones",
                  Form{note_entry(context, 1, cbt_.nota_part1).stretch(),
                       note_entry(context, 2, cbt_.nota_part2).stretch()},
                  Memo{"?CBT:OBSERVACION", "", cbt_.observacion}}
                  .named("?TAB3")},
        Row{Group{"Importes", amounts()}.stretch()},
        Row{Check{"?LOC:IMPRIMIR", "Imprimir Comprobante", imprimir_}, Stretch{},
            Display{"?CBT:IMP_TOTAL", "Importe Total:", cbt_.imp_total, "n-17.2"}.emphasized(),
            Display{"?LOC:MONEDA", "", cbt_.id_moneda}.width(4), form_ok_button("?OK", "&Aceptar"),
            cancel_button("?CANCEL", is_viewing() ? "Cerrar" : "&Cancelar")}};
  }

  ui::Layout voucher_fields() {
    return Form{
        type_.type_field(),
        date_field(Entry{"?CBT:FECHA_D", "Fecha:", cbt_.fecha_d}.required().on_accepted([this] { accept_date(); }),
                   "?CALENDARIO:3"),
        type_.number_field(), date_field(Entry{"?CBT:PERIODO_IVA_D", "Período:", cbt_.periodo_iva_d}, "?CALENDARIO:2"),
        date_field(Entry{"?CBT:FECHA_VENC_D", "Venc.:", cbt_.fecha_venc_d}.tip("Validez del presupuesto"),
                   "?CALENDARIO:5")};
  }

  ui::Layout customer_fields() {
    // Name, VAT category and tax id open for typing only with the occasional customer. For any
    // other, after_event writes the customer's own data over them, so typing there would be lost.
    return Form{
        Row{Entry{"?CBT:ID_CLIENTE", "Cliente:", cbt_.id_cliente, "n_10B"}
                .required()
                .on_accepted([this] { accept_customer(); })
                .on_key(keys::f(4), [this] { elegir_cliente(); }),
            Button{"?ELEGIRCLIENTE", "", [this] { elegir_cliente(); }}.icon(Icon::search).tip("Buscar (F4)").skip(),
            Entry{"?CBT:DESTINATARIO", "", cbt_.destinatario}.stretch().enabled_when(
                [this] { return is_occasional() && !is_viewing(); })},
        Row{Entry{"?CBT:ID_IVA", "Iva:", cbt_.id_iva}
                .width(4)
                .upper_case()
                .enabled_when([this] { return is_occasional() && !is_viewing(); })
                .on_accepted([this] { accept_iva(); }),
            Display{"?IVA:DESCRIPCION", "", iva_.descripcion}.width(20), Stretch{}},
        Entry{"?CBT:CUIT", "Cuit:", cbt_.cuit, "P##-########-#P"}.enabled_when(
            [this] { return is_occasional() && !is_viewing(); }),
        Row{Entry{"?CBT:SUC_DESTINA", "Contacto:", cbt_.suc_destina, "n_5B"},
            Display{"?CBT:NOTA_PART1:2", "", cbt_.nota_part1}.width(36).stretch()}};
  }

  // Joins a code, its search button and the description beside it. The button picks into the
  // record, and shown should be a field of that same record, so that both change together. The two
  // references must outlive the window's controls, hence the use of members.
  template <db::Record R, class Pick>
  ui::Control described(ui::Control entry, std::string button, R& record, Pick pick, std::string description,
                        auto& shown) {
    return lookup(entry.width(10), std::move(button), from(record, pick),
                  Display{std::move(description), "", shown}.width(24));
  }

  // The bonus and discount percentages are stored with the quote, yet they do not lower its total,
  // because quote_totals sets both discount amounts to 0. The payment condition is closed for the
  // occasional customer, whose terms are those of a walk-in sale.
  ui::Layout terms() {
    return Form{
        described(Entry{"?CBT:ID_VENDEDOR", "Vendedor:", cbt_.id_vendedor}.upper_case(), "?CALLLOOKUP", ven_,
                  vendedores_elegir, "?VEN:DESCRIPCION", ven_.descripcion),
        Entry{"?CBT:CBTE_NRO_EXTERNO", "O/Compra:", cbt_.cbte_nro_externo}.width(25),
        Row{Entry{"?CBT:PORC_BONIFICACION", "Bonif. Cliente:", cbt_.porc_bonificacion, "n6.2"}.on_accepted(
                [this] { recompute(); }),
            Label{"%"}, Stretch{}},
        Entry{"?CBT:PORC_DESCESPECIAL", "Porc. Descuento:", cbt_.porc_descespecial, "n6.2"}
            .tip("Asociado a la Categoria")
            .on_accepted([this] { recompute(); }),
        described(Entry{"?CBT:ID_COND_PAGO", "Cond. Pago:", cbt_.id_cond_pago, "n_5B"}.enabled_when(
                      [this] { return !is_occasional(); }),
                  "?CALLLOOKUP:COND_PAGO", cbtcp_, cbtes_cond_pago_elegir, "?CBTCP:DESCRIPCION", cbtcp_.descripcion),
        described(Entry{"?CBT:ID_COND_ZLV", "Cond. Venta:", cbt_.id_cond_zlv}, "?CALLLOOKUP:COND_ZLV", cbtcv_,
                  cbtes_cond_zlvs_elegir, "?CBTCV:DESCRIPCION", cbtcv_.descripcion),
        described(Entry{"?CBT:ID_MONEDA", "Moneda:", cbt_.id_moneda}.required().upper_case().on_accepted(
                      [this] { accept_currency(); }),
                  "?CALLLOOKUP:6", vmon_, valores_monedas_elegir, "?VMON:DESCRIPCION", vmon_.descripcion),
        Entry{"?CBT:COTIZACION", "Cotización:", cbt_.cotizacion, "n12.4"},
        described(Entry{"?CBT:ID_CENTRO_COSTO", "Centro Costo:", cbt_.id_centro_costo}, "?CALLLOOKUP:CTROCOSTOS", cen_,
                  centro_costos_elegir, "?CEN:DESCRIPCION", cen_.descripcion)}
        .columns(2);
  }

  ui::Control items() {
    // Changing and removing need a highlighted line as well as a form open for editing, while
    // adding needs only the latter.
    const auto line_button = [this](std::string name, std::string label, ui::Handler action) {
      return Button{std::move(name), std::move(label), std::move(action)}.enabled_when(
          [this] { return grid_.has_selection() && !is_viewing(); });
    };
    // Import stays closed until a customer is set, since the quotes to pick from are looked up by
    // customer. The subtotal is worked out from the lines each time it is shown, so it needs no
    // field of its own.
    return Column{Row{described(Entry{"?CBT:ID_LISTA", "Lista de Precio:", cbt_.id_lista, "n_5B"}, "?CALLLOOKUP:5",
                                prolp_, prod_listas_precios_elegir, "?PROLP:DESCRIPCION", prolp_.descripcion),
                      Stretch{}},
                  grid_.control("?CHILDLIST:2").lines(10),
                  Row{Button{"?AGREGAR", "Agr&egar", [this] { add_line(); }}.icon(Icon::add).enabled_when(
                          [this] { return !is_viewing(); }),
                      line_button("?CAMBIAR", "Cambiar", [this] { change_line(); }).icon(Icon::change),
                      line_button("?BORRAR", "Bo&rrar", [this] { remove_line(); }).icon(Icon::remove),
                      Button{"?IMPORTAR", "Importar Cbte.", [this] { import_quote(); }}.enabled_when(
                          [this] { return cbt_.id_cliente != 0 && !is_viewing(); }),
                      Stretch{},
                      Display{"?LOC:TOTAL_ITEMS_GRAV", "Subtotal:", [this] { return taxable_subtotal(quote_.lines); },
                              "n-17.2"}}};
  }

  // These are for display only and come from calcular_totales. The two discount amounts read 0
  // once the totals have been worked out.
  ui::Layout amounts() {
    const auto amount = [](std::string name, std::string label, Variable variable) {
      return Display{std::move(name), std::move(label), variable, "n$-17.2"};
    };
    return Row{Form{amount("?CBT:IMP_EXENTO", "Exento:", cbt_.imp_exento),
                    amount("?CBT:IMP_NOGRAVADO", "No Gravado:", cbt_.imp_nogravado)},
               Form{amount("?CBT:IMP_GRAVADO", "Gravado:", cbt_.imp_gravado),
                    amount("?CBT:IMP_GRAVADO2", "Gravado 2:", cbt_.imp_gravado2),
                    amount("?CBT:IMP_GRAVADO3", "Gravado 3:", cbt_.imp_gravado3)},
               Form{amount("?CBT:IMP_IVA", "Iva:", cbt_.imp_iva), amount("?CBT:IMP_IVA2", "Iva 2:", cbt_.imp_iva2),
                    amount("?CBT:IMP_IVA3", "Iva 3:", cbt_.imp_iva3)},
               Form{amount("?CBT:IMP_BONIFICACION", "Bonificacion:", cbt_.imp_bonificacion),
                    amount("?CBT:IMP_DESCESPECIAL", "Desc. Especial:", cbt_.imp_descespecial)
                        .tip("Importe de Descuento Financiero")}};
  }

  // The periods are those of the date's month, once the date is settled: at the latest when the quote is accepted.
  void accept_date() {
    // A date of 17 March gives 1 March for both. Only empty periods are filled, so a later change
    // of the date, or a period typed by hand, leaves them as they are.
    if (cbt_.periodo_iva_d.empty()) cbt_.periodo_iva_d = cbt_.fecha_d.first_of_month();
    if (cbt_.periodo_d.empty()) cbt_.periodo_d = cbt_.fecha_d.first_of_month();
  }

  // A final consumer has no tax id; every other category needs one.
  void accept_iva() {
    iva_ = context.sql.find_or_blank<Iva>(cbt_.id_iva);
    const bool final_consumer = suite::is_final_consumer(context, cbt_.id_iva.str());
    if (final_consumer) cbt_.cuit.clear();
    // Follows the category both ways, so going from final consumer to another one makes the field
    // required again.
    window["?CBT:CUIT"].required(!final_consumer);
    // The category helps decide whether the quote carries VAT, so the lines may move between taxed
    // and non-taxed amounts.
    recompute();
  }

  void accept_currency() {
    // Accepting the whole form runs the field handlers again; this one then stays out, so the rate
    // on screen is not worked out anew at that point.
    if (window.accepting_all()) return;
    currency_.accept_currency();
  }

  // A typed number that is no active customer's opens the pick list of those.
  void accept_customer() {
    if (window.accepting_all()) return;
    std::optional<Clientes> found = context.sql.find<Clientes>(cbt_.id_cliente);
    if (!found) {
      Clientes chosen;
      // Leaving the pick list without a choice refuses the number, as there is no customer to go
      // on with.
      if (!clientes_elegirconfiltro(context, chosen, col(&Clientes::activo) == 1)) return window.refuse();
      found = chosen;
    }
    // Accepting the same customer again must not overwrite terms edited since. The number in the
    // header is compared too: if 999 is unknown and the clerk picks customer 12, already held, the
    // header still says 999 and has to be put right. On a stored quote the first acceptance
    // passes, because customer_taken_ starts false.
    if (found->id_cliente == cli_.id_cliente && cbt_.id_cliente == cli_.id_cliente && customer_taken_) return;
    // Comes before the terms, which are read from the cli_ set here.
    take_customer(*found);
    take_customer_terms();
    recompute();
    statistics_.show(cbt_.id_cliente);
  }

  void elegir_cliente() {
    // Starts from the customer held now, and a cancelled pick leaves the quote untouched.
    Clientes chosen = cli_;
    if (!clientes_elegir(context, chosen)) {
      window.select("?CBT:ID_CLIENTE");
      return;
    }
    // Unlike a typed number, a pick does not replace the terms; after_event fills in those the
    // quote lacks.
    take_customer(chosen);
    window.display();
  }

  // What every way of choosing the customer brings: name and tax data, price list, contact and seller.
  void take_customer(const Clientes& customer) {
    cli_ = customer;
    customer_taken_ = true;
    cbt_.id_cliente = customer.id_cliente;
    cbt_.destinatario = customer.razon_social;
    cbt_.cuit = customer.cuit;
    cbt_.id_iva = customer.id_iva;
    cbt_.id_cliente_ref = customer.id_cliente_ref;
    // A customer without a price list leaves the one already on the quote.
    if (customer.id_lista_precio != 0) cbt_.id_lista = customer.id_lista_precio;
    // Looks the contacts up by the header's customer, so it has to follow the assignment of
    // id_cliente.
    cargar_contacto();
    cbt_.id_vendedor = customer.id_vendedor;
    // A seller that does not exist is reported but stays on the quote. A customer with no seller
    // clears the field and gives no message.
    if (!cbt_.id_vendedor.empty() &&
        !context.sql.exists<Vendedores>(col(&Vendedores::id_vendedor) == cbt_.id_vendedor)) {
      context.screen.message("Error al intentar leer el Vendedor");
    }
    // Lines that already name a customer keep it, even when the quote's customer changes.
    for (VoucherLine& line : quote_.lines) {
      if (line.id_cliente == 0) line.id_cliente = customer.id_cliente;
    }
    refresh_descriptions();
  }

  // Typing the customer's number also brings its terms and discounts.
  void take_customer_terms() {
    // Overwrites whatever terms the quote had, unlike after_event, which fills only the empty
    // ones.
    cbt_.id_puerto = cli_.id_puerto;
    cbt_.id_cond_zlv = cli_.id_cond_zlv;
    cbt_.id_cond_pago = cli_.id_cond_pago;
    // A condition of 0 means none and is not checked. A missing one is reported and still kept.
    if (cbt_.id_cond_pago != 0 &&
        !context.sql.exists<CbtesCondPago>(col(&CbtesCondPago::id_cond_pago) == cbt_.id_cond_pago)) {
      context.screen.message("Error al intentar leer la condicion de pago");
    }
    cbt_.porc_descespecial = cli_.porc_descespecial;
    cbt_.porc_bonificacion = cli_.bonif;
    refresh_descriptions();
  }

  // Cargar_Contacto_Presupuesto: the customer's only contact, or the one chosen of several, into the notes.
  void cargar_contacto() {
    // With the parameter at 0 the notes stay free for the clerk to use.
    if (context.param_int("Presu_Car_Contac") == 0) return;
    const std::vector<ClientesAdherentes> contacts =
        context.sql.select<ClientesAdherentes>(col(&ClientesAdherentes::id_cliente) == cbt_.id_cliente);
    context.trace(concat("Cantidad de Adherentes:", contacts.size()));
    // Clearing both notes keeps the contact of a customer chosen earlier from staying on this
    // quote.
    if (contacts.empty()) {
      cbt_.nota_part1.clear();
      cbt_.nota_part2.clear();
      asignar_transporte(context.sql, cbt_, {.keeps_carrier_when_none = true});
      return;
    }
    ClientesAdherentes contact = contacts.front();
    // One contact is taken without asking. With several, cancelling the choice leaves the notes as
    // they were.
    if (contacts.size() > 1 && !clientes_adherentes_elegir(context, contact, cbt_.id_cliente)) return;
    cbt_.nota_part1 = concat(trim(contact.apellido), ", ", trim(contact.nombre));
    cbt_.nota_part2 = concat("TE ", trim(contact.telefono), " E-Mail:", trim(contact.email));
  }

  // The occasional customer's quotes are cash sales with the name and tax data typed on them; any other customer's
  // carry the customer's, and take its terms where the quote has none.
  void after_event() override {
    // Without a customer there is nothing to bring, and a quote being viewed must not be altered.
    if (is_viewing() || cbt_.id_cliente == 0) return;
    if (is_occasional()) {
      window.title = "Generando Presupuesto a Clientes Varios.";
      take_walk_in_terms(cbt_, {.clears_vat_category = true});
      // Stops here so that the name and tax data typed for the occasional customer are not
      // replaced below.
      return;
    }
    window.title = "Generando Nuevo Presupuesto.";
    // Read again only when the customer differs from the one held, which spares a query each time
    // this runs.
    if (cli_.id_cliente != cbt_.id_cliente) cli_ = context.sql.find_or_blank<Clientes>(cbt_.id_cliente);
    cbt_.destinatario = cli_.razon_social;
    cbt_.cuit = cli_.cuit;
    cbt_.id_iva = cli_.id_iva;
    // Zero or empty counts as not given. A bonus of 0 for a customer whose own is 5 becomes 5,
    // while a 3 typed on the quote stands.
    if (cbt_.porc_descespecial.is_zero()) cbt_.porc_descespecial = cli_.porc_descespecial;
    if (cbt_.porc_bonificacion.is_zero()) cbt_.porc_bonificacion = cli_.bonif;
    if (cbt_.id_cond_pago == 0) cbt_.id_cond_pago = cli_.id_cond_pago;
    if (cbt_.id_puerto.empty()) cbt_.id_puerto = cli_.id_puerto;
    if (cbt_.id_cond_zlv.empty()) cbt_.id_cond_zlv = cli_.id_cond_zlv;
    if (iva_.id_iva != cbt_.id_iva) iva_ = context.sql.find_or_blank<Iva>(cbt_.id_iva);
  }

  // Needed whenever codes are set by the program and not picked through their search button. A
  // code with no record gets a blank one, which also removes the previous description.
  void refresh_descriptions() {
    iva_ = context.sql.find_or_blank<Iva>(cbt_.id_iva);
    ven_ = context.sql.find_or_blank<Vendedores>(cbt_.id_vendedor);
    cbtcp_ = context.sql.find_or_blank<CbtesCondPago>(cbt_.id_cond_pago);
    cbtcv_ = context.sql.find_or_blank<CbtesCondZlvs>(cbt_.id_cond_zlv);
    vmon_ = context.sql.find_or_blank<ValoresMonedas>(cbt_.id_moneda);
    cen_ = context.sql.find_or_blank<CentroCostos>(cbt_.id_centro_costo);
    prolp_ = context.sql.find_or_blank<ProdListasPrecios>(cbt_.id_lista);
    state_ = context.sql.find_or_blank<CbtesEstados>(cbt_.id_estado_cbte);
  }

  void calcular_totales() {
    // The parameter is read at each computation, and edited_amount applies the same test, so both
    // treat a quote without amounts alike.
    calcular_totales_presupuesto(context.sql, quote_, context.param_int("Presup_SinImp") != 0);
  }

  void recompute() {
    // Accepting the form would otherwise compute once for each field that calls this.
    // take_completed calls calcular_totales directly, so the stored totals do not depend on this
    // step.
    if (window.accepting_all()) return;
    calcular_totales();
    window.display();
  }

  void add_line() {
    // item_text_ is passed in and may come back changed, so the next line added starts from the
    // last description. An empty result means the item form was left, and no line is added.
    if (const auto entered = suite::presupuestos_items_ficha(context, cbt_, item_text_)) {
      quote_.lines.push_back(added_line(cbt_, *entered));
      grid_.go_to_last();
    }
    recompute();
  }

  // The item form keeps whatever of the line it does not show.
  void change_line() {
    VoucherLine* line = grid_.selected();
    if (line == nullptr) return;
    // A copy, so that changing a line does not disturb the text kept for the next one added.
    std::string text = line->descripcion_producto.str();
    if (const auto entered = suite::presupuestos_items_ficha(context, cbt_, *line, text)) {
      // Replaces only the CbtesItems part of the line. What VoucherLine adds to it stays, which is
      // why the detailed description is set separately.
      static_cast<CbtesItems&>(*line) = entered->line;
      line->descripcion_detallada = entered->product.descripcion_detallada;
    }
    recompute();
  }

  void remove_line() {
    if (!grid_.has_selection()) return;
    // The list shows quote_.lines itself, so its index is the position in the vector. The line
    // leaves the quote in memory, and the store is not touched before the save.
    quote_.lines.erase(quote_.lines.begin() + grid_.index());
    recompute();
  }

  void import_quote() {
    // Cancelling brings no lines. Those of a picked quote are added through import_quote_lines,
    // and the totals follow in either case.
    if (const auto picked = cbtes_seleccionar_presupuestos(context, cbt_.id_cliente)) {
      import_quote_lines(context, quote_, cli_, picked->id_trans);
    }
    recompute();
  }

  // Quantity, packages, price or rate typed in the list give the line its amounts at once.
  bool edited_amount(VoucherLine& line) {
    const std::optional<Productos> product = context.sql.find<Productos>(line.id_producto);
    // Sets the line's final amount and VAT, which calcular_totales leaves alone. When the product
    // is not found, the price multiplies the plain quantity.
    recalcular_item_editado(line, product ? &*product : nullptr, context.param_int("Presup_SinImp") != 0);
    return true;
  }

  bool edited_product(VoucherLine& line, bool from_list) {
    std::optional<Productos> product = context.sql.find<Productos>(line.id_producto);
    // The search button opens the pick list even for a valid code, starting from that product; a
    // typed code opens it only when unknown. Returning false tells the list that no product was
    // settled.
    if (from_list || !product) {
      Productos chosen = product.value_or(Productos{});
      if (!productos_elegir(context, chosen)) return false;
      product = chosen;
    }
    // Only the code and the detailed description change here. Quantity, price and VAT rate stay as
    // they were on the line.
    line.id_producto = product->id_producto;
    line.descripcion_detallada = product->descripcion_detallada;
    return true;
  }

  std::vector<ui::ListColumn<VoucherLine>> columns() {
    using Cell = ui::ListColumn<VoucherLine>;
    // The taxable amount, final amount and cost number have no edit handler, so they are
    // read-only. The four cells that enter into the amounts share edited_amount.
    return {Cell{"Cod.", &VoucherLine::id_producto, "s14", 10}
                .group("Producto")
                .editable([this](VoucherLine& line) { return edited_product(line, false); })
                .with_button([this](VoucherLine& line) { return edited_product(line, true); }),
            Cell{"Descripción producto", &VoucherLine::descripcion_producto, "s99", 40}.group("Producto").editable(),
            Cell{"Cantidad", &VoucherLine::cantidad, "n-13.2"}.editable(
                [this](VoucherLine& line) { return edited_amount(line); }),
            Cell{"Bultos", &VoucherLine::bultos, "n-13.2"}.editable(
                [this](VoucherLine& line) { return edited_amount(line); }),
            Cell{"Precio", &VoucherLine::precio_grav, "n$-17.4"}.editable(
                [this](VoucherLine& line) { return edited_amount(line); }),
            {"Importe", &VoucherLine::imp_gravado, "n$-17.2"},
            Cell{"% Iva", &VoucherLine::porc_iva, "n6.2"}.editable(
                [this](VoucherLine& line) { return edited_amount(line); }),
            {"Importe Final", &VoucherLine::imp_final, "n-17.2"},
            {"Nro.Costo", &VoucherLine::id_costo, "n_8B"}};
  }

  bool take_completed() override {
    // A quote needs at least one line. The form stays open, and the item form is posted so that it
    // opens after this call has returned.
    if (quote_.lines.empty()) {
      window.select("?CHILDLIST:2");
      context.screen.beep();
      context.screen.message("Debe cargar algún item en la solapa detalle.", "Error", Icon::information);
      window.post([this] { add_line(); });
      return false;
    }
    // Last computation before the save, from the lines and category as they now stand.
    calcular_totales();
    // Asked before the save, after which the quote may no longer count as new. presupuestos_ficha
    // passes the answer to the type's procedure.
    was_new_ = quote_.is_new();
    {
      // Held for the save alone, which is why the two lines have a block of their own.
      const auto closing = closed_by_its_save();
      save_quote(context, quote_);
    }
    // Reached only if save_quote did not throw, so a failed save is never printed.
    saved_ = true;
    // Gives the caller the stored header, and its id through the handover.
    context.record<Cbtes>() = cbt_;
    context.handover.id_trans = cbt_.id_trans;
    return true;
  }

  const FormOptions options_ = quote_options();
  // Declared ahead of the members that are built on it: cbt_, type_, currency_ and grid_ refer to
  // the quote or its header, and members are constructed in the order of declaration.
  Voucher quote_;
  Cbtes& cbt_ = quote_.cbt;
  // A new quote's, against which a type keeps no number of its own.
  const Cbtes stored_;
  // Works directly on the form's quote, request and options, so a type chosen there is at once the
  // quote's. Leaving the choice cancels the form.
  VoucherType type_{context,
                    window,
                    quote_,
                    request,
                    options_,
                    stored_,
                    {.fitting = [] { return std::optional<Condition>(quote_types()); },
                     .taken = [this] { window.display(); },
                     .leave = [this] { close(RequestCancelled); }}};
  // The quote as it stood at the end of init, and empty before that.
  std::optional<Voucher> opened_;
  Clientes cli_;
  Iva iva_;
  Vendedores ven_;
  CbtesCondPago cbtcp_;
  CbtesCondZlvs cbtcv_;
  ValoresMonedas vmon_;
  CurrencyRate currency_{context, cbt_, {.typed_rate_stands = false}};
  CentroCostos cen_;
  ProdListasPrecios prolp_;
  CbtesEstados state_;
  bool imprimir_ = false;
  bool saved_ = false;
  bool was_new_ = false;
  // Tells a customer taken in this session from one that was only loaded with the quote.
  bool customer_taken_ = false;
  // What the item form left as the last line's description.
  std::string item_text_;
  // columns() runs while the form is still being built. It only stores handlers that hold this,
  // and they are called later, when a cell is edited.
  ui::QueueList<VoucherLine> grid_{quote_.lines, columns()};
  // The clerk keeps the customer's statistics in view while quoting; they close with the form.
  CustomerStatisticsOpener statistics_{context, "Ped_Usar_Estadis", {.beside = true}};
};

}  // namespace

void presupuestos_ficha(Context& context) {
  QuoteForm form(context);
  const Response response = form.run();
  const std::string_view trace = "APP: ZELVOR.APP. Proc: Prespuestos:Ficha. Embed: Kill. ";
  context.trace(concat(trace, "Ingreso a Procedimiento"));
  if (form.request == InsertRecord) context.trace(concat(trace, "INSERT"));
  if (form.request == ChangeRecord) context.trace(concat(trace, "CHANGE"));
  // A cancelled or viewed form that did not complete ends here, with nothing printed and no type
  // procedure run.
  if (response != RequestCompleted) return;
  const int id_trans = form.quote().cbt.id_trans;
  // Printing goes by the stored id, not by the quote in memory, so it can come only after the
  // save.
  if (form.prints()) after_commit(context, id_trans, [&] { suite::presup_imprimir(context, id_trans); });
  run_type_procedure(context, form.quote(), form.was_new());
  // Set again because the printing and the type's procedure use the same context and could leave a
  // response of their own.
  context.response = response;
}

void presupuesto_nuevo(Context& context) {
  context.trace(concat("Ingreso al Procedimiento: ", "Presupuesto:Nuevo"));
  // Clears the buffer and sets the request before the call, as the form takes its mode from the
  // request handed to it.
  context.record<Cbtes>() = {};
  context.request = InsertRecord;
  presupuestos_ficha(context);
}

}  // namespace zelvor::sales
