/*
 * Shows one billing order, fills a new one from tagged orders or chosen items, and saves it. The
 * calling event becomes options_, and init() uses those to pick the import, which runs through
 * take_lines() so that customer data and totals follow the lines. The tabs, the scanner and the
 * save all work on the one voucher held in parts_, which voucher_ and cbt_ refer to. Once init()
 * has finished, opened_ keeps a copy of the voucher, against which has_changes() compares.
 */
#include "sales/billing_orders/billing_order_form.h"

#include <algorithm>
#include <map>

#include "sales/billing_orders/billing_lines.h"
#include "sales/delivery_notes/note_sources.h"
#include "sales/frame/refusal.h"
#include "sales/voucher_dialogs/barcode_entry.h"
#include "sales/voucher_dialogs/selected_lines.h"
#include "sales/voucher_forms/after_commit.h"
#include "sales/voucher_forms/batch_guard.h"
#include "sales/voucher_forms/note_form_parts.h"
#include "sales/voucher_forms/unsaved_changes.h"
#include "sales/voucher_rules/line_amounts.h"
#include "suite/data/voucher_words.h"
#include "suite/lookups/people.h"
#include "suite/lookups/products.h"
#include "suite/sales_reports/delivery_note_print.h"
#include "tables/prod_listas_precios.h"
#include "tables/vendedores.h"

namespace zelvor::sales {
namespace {

// How the billing order's form was opened.
using BillingOptions = NoteFormOptions;

class BillingOrderForm : public ProcedureWindow {
 public:
  explicit BillingOrderForm(Context& ctx)
      : ProcedureWindow(ctx, "Ordenes_Factura:Ficha", "Orden de Facturación",
                        {.keyboard_navigation = true, .takes_handed_request = true}) {}

 private:
  ui::Layout layout() override {
    return Column{
        parts_.transaction_band(),
        parts_.customer_fields.layout(),
        header(),
        Sheet{"?SHEET", Tab{"&1) Productos", parts_.grid.control("?CHILDLIST"), line_buttons()}.named("?TABPRODUCTOS"),
              delivery_tab(), observations_tab(),
              Tab{"&4) Vendedores", parts_.sellers.layout()}.named("?TABVENDEDORES")},
        Row{Check{"?LOC:ASIGNO_LOTE", "Asignar Lote automáticamente", parts_.entry.asigno_lote},
            Button{"?INGRESARLECTOR", "Ingresar por Lector", [this] { scan(); }}.icon(Icon::search).hide(is_viewing()),
            Stretch{}, form_ok_button(), cancel_button("?CANCEL", is_viewing() ? "Cerrar" : "Cancelar")},
    };
  }

  ui::Control header() {
    return Form{
        parts_.type.number_field(),
        date_field(
            Entry{"?CBT:FECHA_D", "Fecha:", cbt_.fecha_d, "d6"}.required().on_accepted([this] { accept_date(); }),
            "?CALENDARIO:2"),
        Entry{"?CBT:CBTE_NRO_EXTERNO", "O/Compra:", cbt_.cbte_nro_externo}.width(10),
        lookup(Entry{"?CBT:ID_VENDEDOR", "Vendedor:", cbt_.id_vendedor}.width(10), "?CALLLOOKUP:2",
               from(seller_, vendedores_elegir), Display{"?VEN:DESCRIPCION", "", seller_.descripcion}.width(24)),
        lookup(Entry{"?CBT:ID_LISTA", "Lista Pcios.:", cbt_.id_lista, "n_5B"}, "?CALLLOOKUP:6",
               from(price_list_, prod_listas_precios_elegir),
               Display{"?PROLP:DESCRIPCION", "", price_list_.descripcion}.width(24))}
        .columns(2)
        .named("?GCABECERA");
  }

  // Typing the date moves the delivery with it.
  void accept_date() {
    // While the window accepts all its fields at once the date was not necessarily just typed, so
    // a delivery date entered separately must not be overwritten here.
    if (window.accepting_all()) return;
    cbt_.fecha_estimada_d = cbt_.fecha_d;
    cbt_.fecha_estimada_t = cbt_.fecha_t;
  }

  ui::Control line_buttons() {
    parts_.grid.add_to_menu("?AGREGAR", keys::insert);
    parts_.grid.add_to_menu("?BORRAR", keys::del);
    return Row{Button{"?AGREGAR", "Agrega&r", [this] { parts_.entry.add(); }}.icon(Icon::add),
               parts_.line_button("?BORRAR", "&Borrar", [this] { parts_.grid.remove(); }).icon(Icon::remove),
               Button{"?BUTTON17", "Importar Productos", [this] { parts_.entry.import_products(); }},
               parts_.line_button("?BORRAR:2", "Asig.Lote", [this] { parts_.grid.assign_lots(); }),
               parts_.quantity_field("Actual. Cantidad:"),
               Stretch{},
               Display{"?CBT:CANTIDAD", "", cbt_.cantidad, "n-16.4"}};
  }

  ui::Control delivery_tab() { return sales::delivery_tab(*this, cbt_, delivery_); }

  ui::Control observations_tab() { return sales::observations_tab(context, cbt_); }

  bool prime() override { return parts_.prime(); }

  bool init() override {
    if (refuse_during_batch(context)) return false;
    if (is_viewing()) make_read_only({});
    window.status = is_viewing()              ? "View Record"
                    : request == InsertRecord ? "Agregando un Registro a Cbtes"
                                              : "Cambiando un Registro de Cbtes";
    parts_.type.init();
    // The type is chosen before any import, and giving up the choice ends the form before a line
    // is taken.
    if (request == InsertRecord && !parts_.type.elegir_tipo_cbte()) return false;
    // An order's open lines are worked out from their whole net, as an order gives it; chosen items from their net as
    // stored, as the grid works a line out again.
    if (request == InsertRecord && options_.from_tagged_orders)
      take_lines([this] {
        context.trace("Evento: e_Ped_Remitir");
        import_tagged_orders(context, voucher_);
        // Cutting after the import lets the whole-voucher cap drop the lines that have no stock
        // left. The totals are worked out later, in take_lines(), so they count only what remains.
        cap_to_stock(context, voucher_, {options_.line_period});
      });
    // Each chosen item is cut to the stock before it counts against the type's most lines.
    if (request == InsertRecord && options_.from_selected_lines)
      take_lines([this] {
        // One set of rules serves each cut line here and the lines that raise_line() works out, so
        // a scanned unit is priced as the imported ones are.
        const suite::LineRules rules = options_.line_rules();
        const auto cap = [this, rules](VoucherLine& line) { cap_to_stock(context, line, cbt_, rules); };
        // Chosen items left out at the type's most lines are not left out unseen.
        if (import_selected_lines(context, voucher_, {.product_rate = true, .primed_header = true, .cap = cap}) > 0)
          parts_.amounts.warn_of_line_limit();
      });
    window.select("?CBT:ID_CLIENTE");
    // A new billing order starts from its customer.
    if (request == InsertRecord && cbt_.id_cliente == 0)
      window.post([this] { parts_.customer_fields.pick_customer(); });
    // Counted before the snapshot because after_event() sets the same field again; otherwise the
    // voucher could differ from opened_ with nothing typed.
    count_units();
    opened_ = voucher_;
    return true;
  }

  // Runs an import, then completes the header from the customer, and works out the totals last
  // because the VAT assignment can change the lines. Without a customer only the totals are worked
  // out.
  void take_lines(const std::function<void()>& import) {
    import();
    if (cbt_.id_cliente != 0) {
      // The key is stored in parts_.customer in the same step as the record is read, so the two
      // stay in agreement.
      parts_.customer.cli = context.sql.find_or_blank<Clientes>(parts_.customer.cliente = cbt_.id_cliente);
      if (cbt_.cuit.empty()) cbt_.cuit = parts_.customer.cli.cuit;
      // An order sketched without the customer's VAT category takes it now, or its lines would be charged none.
      asignar_iva_cbte(context, voucher_, parts_.customer.cli.id_iva);
      if (trim(cbt_.id_iva.str()).empty()) cbt_.id_iva = parts_.customer.cli.id_iva;
      // The customer's value only fills a gap: a carrier of 5 taken from the order stays, and 0 is
      // replaced by the customer's. The tax number and the VAT category follow the same rule.
      if (cbt_.id_transportista == 0) cbt_.id_transportista = parts_.customer.cli.id_transporte;
    }
    parts_.amounts.calcular_totales();
  }

  void count_units() {
    Decimal units;
    // Sums from zero on each call, so removed or cut lines need no correction of their own.
    for (const VoucherLine& line : voucher_.lines) units += line.cantidad;
    cbt_.cantidad = units;
  }

  void after_event() override {
    parts_.follow();
    count_units();
  }

  // Each unit scanned raises the line of its product, which the reader accepts while its orders have some open.
  void scan() {
    auto& expected = context.state<suite::GqUbicacion>();
    // The room is worked out anew for each scan, so units added by an earlier one already count as
    // taken.
    expected = room_on_orders(context.sql, voucher_);
    GqDetalle& units = context.state<GqDetalle>();
    // Emptied before the reader opens, as units left in this shared state would be added to the
    // lines a second time.
    units.clear();
    ingreso_cod_barras(context, {});
    if (context.response != RequestCompleted) return;
    std::map<std::string, std::pair<Decimal, std::string>> scanned;
    for (const SelectedLine& unit : units) {
      auto& [quantity, description] = scanned[unit.id_producto.str()];
      // A unit without a quantity counts as one. Two such scans and one of 3 for the same product
      // give 5, and raise_line() is called once with that sum.
      quantity += unit.cantidad.is_zero() ? Decimal{1} : Decimal{unit.cantidad};
      // The first description that is not empty is kept for the product; it is used only if
      // raise_line() has to add a line.
      if (description.empty()) description = unit.descripcion_producto.str();
    }
    units.clear();
    for (const auto& [product, scan] : scanned) raise_line(product, scan.first, scan.second);
    parts_.amounts.calcular_totales();
    window.display();
  }

  void raise_line(const std::string& product, const Decimal& quantity, const std::string& description) {
    // When several lines hold the product, the first takes the whole scanned quantity.
    const auto found =
        std::ranges::find(voucher_.lines, product, [](const VoucherLine& line) { return line.id_producto.str(); });
    if (found != voucher_.lines.end()) {
      found->cantidad = found->cantidad + quantity;
      // The open balance rises by the same amount as the quantity; raising one alone would change
      // how much of the line counts as already drawn.
      found->cantidad_saldo = found->cantidad_saldo + quantity;
      calcular_item(context.sql, *found, cbt_, options_.line_rules());
      return;
    }
    VoucherLine line;
    line.id_producto = product;
    line.descripcion_producto = description;
    line.cantidad = line.cantidad_saldo = quantity;
    // A new line has no order line to take its VAT rate from, so the rate comes from the product
    // and the header, before the amounts are worked out.
    line.porc_iva = vat_rate(context.sql, context.sql.find_or_blank<Productos>(product), cbt_);
    calcular_item(context.sql, line, cbt_, options_.line_rules());
    voucher_.lines.push_back(std::move(line));
  }

  // Until init() has set opened_ there is nothing to compare with, so a form that is refused early
  // reports no changes.
  bool has_changes() override { return opened_ && has_unsaved_changes(voucher_, *opened_); }

  bool take_completed() override {
    if (!parts_.has_a_product()) return false;
    {
      // The inner block limits closing to the save itself; it is gone before printing starts. If
      // the save throws, neither the printing nor the header hand-over below is reached.
      const auto closing = closed_by_its_save();
      save_billing_order(context, voucher_);
    }
    const int id_trans = cbt_.id_trans;
    if (suite::words_of(voucher_.type).prints_on_save) {
      after_commit(context, id_trans, [&] { remitos_imprimir(context, id_trans); });
    }
    // Leaves the header as it stands after the save, so a caller reads the stored transaction
    // number from the buffer.
    context.record<Cbtes>() = cbt_;
    return true;
  }

  // The billing-order types, of the company's working branch; the company may name the one that every order takes.
  std::optional<Condition> billing_types() {
    const std::string own = trim(context.param_text("Cbte_Orden_Factura"));
    if (!own.empty()) return col(&CbtesTipos::id_tipo_cbte) == own;
    return col(&CbtesTipos::compromete_orden_facturacion).in({1, -1});
  }

  // The calling event is this form's alone: whatever it calls starts without one.
  BillingOptions options_ = [this] {
    BillingOptions options =
        note_form_options(context, "Ordenes_Factura:Ficha", std::exchange(context.handover.evento, e_Ninguno));
    // Set after the options are read, so it overrides whatever they hold for typed prices.
    options.prices_typed = false;
    return options;
  }();
  // Members are initialised in the order they are declared: parts_ needs options_, and the two
  // references below need parts_. Moving them would bind to objects not yet built.
  NoteFormParts parts_{*this, options_, [this] { return billing_types(); }};
  Voucher& voucher_ = parts_.voucher;
  Cbtes& cbt_ = parts_.cbt;
  std::optional<Voucher> opened_;
  Vendedores seller_;
  ProdListasPrecios price_list_;
  DeliveryLookups delivery_{
      .carrier_button = "?CALLLOOKUP:3", .physical_button = "?CALLLOOKUP:4", .logical_button = "?CALLLOOKUP:5"};
};

}  // namespace

void ordenes_factura_ficha(Context& context) { BillingOrderForm(context).run(); }

}  // namespace zelvor::sales
