#include "sales/pos/quick_sale.h"

#include "runtime/concat.h"
#include "sales/frame/date_range.h"
#include "sales/pos/product_options.h"
#include "sales/voucher_rules/line_amounts.h"
#include "sales/voucher_rules/new_lines.h"
#include "sales/voucher_rules/transitions.h"
#include "suite/data/products.h"
#include "suite/data/validation.h"
#include "suite/lookups/products.h"
#include "tables/prod_listas_precios.h"
#include "tables/prod_listas_precios_items.h"
#include "tables/productos_cbarras.h"
#include "tables/xproduc_fact_rapida.h"

namespace zelvor::sales {
namespace {

constexpr int buttons_per_page = 25;

// "Ingrese Cantidad": the quantity of one line. Its one field is all there is to fill, so Enter accepts it. The line
// takes whatever is typed: 0 leaves it in the sale at nothing, and less than nothing gives goods back.
class QuantityWindow : public ProcedureWindow {
 public:
  QuantityWindow(Context& ctx, Decimal quantity)
      : ProcedureWindow(ctx, "Facturas:Pos", "Ingrese Cantidad"), cantidad(quantity) {}

  decltype(CbtesItems::cantidad) cantidad;

 private:
  ui::Layout layout() override {
    return Column{Form{Entry{"?QCANTIDAD", "Cantidad:", cantidad, "n-12.2"}},
                  Buttons{Button{"?OKCANT", "&Aceptar", [this] { accept(); }}.icon(Icon::accept).is_default(),
                          Button{"?CANCELCANT", "&Cancel", [this] { close(RequestCancelled); }}.icon(Icon::cancel)}};
  }

  bool init() override {
    cancel_action = CancelAction::discard;
    window.select("?QCANTIDAD");
    return true;
  }
};

// The group of lines that starts at `index`: a product and the options that follow it.
int head_of_group(const VoucherLines& lines, int index) {
  const Text<14> parent = lines[index].item_padre;
  if (parent.empty()) return index;
  for (int at = index - 1; at >= 0; --at) {
    if (lines[at].item_padre.empty()) return lines[at].id_producto == parent ? at : index;
  }
  return index;
}

}  // namespace

QuickSale::QuickSale(ProcedureWindow& form, Voucher& voucher, VoucherCustomer& customer, VoucherAmounts& amounts,
                     suite::LinePeriod period, Hooks hooks)
    : form_(form),
      context_(form.context),
      window_(form.window),
      voucher_(voucher),
      cbt_(voucher.cbt),
      customer_(customer),
      amounts_(amounts),
      period_(period),
      hooks_(std::move(hooks)),
      // The price and bonus are on the detail tab; the cashier reads what each line comes to.
      lines_(voucher.lines, {{"Producto", &VoucherLine::id_producto, "s14", 9},
                             {"Descripción", &VoucherLine::descripcion_producto, "s100", 18},
                             {"Cantidad", &VoucherLine::cantidad, "n-12.2", 7},
                             {"Importe", &VoucherLine::imp_final, "n-14.2", 9}}) {
  lines_.add_to_menu("?CAMBIARCANT");
  lines_.add_to_menu("?BORRARITEMPOS", keys::del);
}

ui::Control QuickSale::button(int number) {
  const std::size_t index = static_cast<std::size_t>(number - 1);
  return Button{concat("?BPOS:", number), "", [this, number] { press(number); }}
      .visible_when([this, index] { return !captions_[index].empty(); })
      .stretch();
}

ui::Control QuickSale::tab() {
  std::vector<ui::Control> rows;
  for (int row = 0; row < 5; ++row) {
    std::vector<ui::Control> buttons;
    for (int column = 1; column <= 5; ++column) buttons.push_back(button(row * 5 + column));
    rows.push_back(Row{std::move(buttons)});
  }
  const Column pad{std::move(rows)};
  const auto has_line = [this] { return lines_.has_selection(); };
  return Tab{
      "&Venta Rápida",
      Row{Column{Group{"Productos", pad}.stretch(), Row{Button{"?POSANT", "<< Anterior",
                                                               [this] {
                                                                 pagina = std::max(pagina - 1, 1);
                                                                 load_page();
                                                               }},
                                                        Display{"?LOC:PAGINA", "Página:", pagina, "n3"},
                                                        Button{"?POSPROX", "Siguiente >>",
                                                               [this] {
                                                                 ++pagina;
                                                                 load_page();
                                                               }},
                                                        Stretch{}}}
              .stretch(),
          Column{Form{Entry{"?LOC:CODBARRA_CANTIDAD", "Ingreso por Cod.Barras - Cantidad:", cantidad, "n-5"}
                          .on_text([this](const std::string& typed) { return refuse_quantity(typed); })
                          .on_accepted([this] { check_scan_quantity(); }),
                      Row{Entry{"?LOC:CODIGOBARRA", "Código:", codigo}
                              .width(24)
                              .tip("Presione F2 para ingresar un producto.")
                              .on_accepted([this] { take_code(); })
                              // A scanner ends each code with Enter, which must never lead out of the field.
                              .on_key(keys::enter, [] {})
                              // As in every code field, F4 opens the pick list.
                              .on_key(keys::f(4), [this] { window_.press("?CALLLOOKUP"); }),
                          Button{"?CALLLOOKUP", "", [this] { pick_product(); }}
                              .icon(Icon::search)
                              .tip("Elegir el producto")}},
                 lines_.control("?ITEMSPOS")
                     .lines(12)
                     .tip("Presione F11 para pararse en la lista.")
                     .on_accepted([this] { change_quantity(); })
                     .on_key(keys::keypad_plus, [this] { add_to_selected(1); })
                     .on_key(keys::keypad_minus, [this] { add_to_selected(-1); }),
                 Row{Button{"?BORRARITEMPOS", "Borrar Item Seleccionado", [this] { remove_selected(); }}
                         .icon(Icon::remove)
                         .enabled_when(has_line),
                     Button{"?CAMBIARCANT", "&Cambiar Cantidad", [this] { change_quantity(); }}.enabled_when(has_line),
                     Button{"?MAS", "+", [this] { add_to_selected(1); }}.enabled_when(has_line),
                     Button{"?MENOS", "-", [this] { add_to_selected(-1); }}.enabled_when(has_line), Stretch{}}}
              .stretch(2)}}
      .named("?TABPOS")
      .on_selected([this] { window_.select("?LOC:CODIGOBARRA"); });
}

void QuickSale::load_page() {
  captions_.fill({});
  first_button_product_.clear();
  const int first = (pagina - 1) * buttons_per_page + 1;
  for (const XproducFactRapida& row : context_.sql.select<XproducFactRapida>(
           col(&XproducFactRapida::orden) >= first && col(&XproducFactRapida::orden) < first + buttons_per_page &&
           col(&XproducFactRapida::id_sector) == id_sector)) {
    std::string caption = trim(row.descripcion);
    captions_[static_cast<std::size_t>(row.orden - first)] = caption.empty() ? trim(row.id_producto) : caption;
    if (row.orden == first) first_button_product_ = trim(row.id_producto);
  }
  for (int number = 1; number <= buttons_per_page; ++number) {
    window_[concat("?BPOS:", number)].label(captions_[static_cast<std::size_t>(number - 1)]);
  }
  window_.select("?LOC:CODIGOBARRA");
}

void QuickSale::press(int button) {
  // The next scan goes to the code, whether or not the button added anything.
  if (amounts_.refuses_button_line()) return ready_for_next();
  const int orden = button + (pagina - 1) * buttons_per_page;
  const auto row = context_.sql.first<XproducFactRapida>(col(&XproducFactRapida::orden) == orden &&
                                                         col(&XproducFactRapida::id_sector) == id_sector);
  if (row) {
    if (row->flag_pedir_cliente == 1) cliente_pos = 0;
    confirm_product(trim(row->id_producto));
  }
  ready_for_next();
}

void QuickSale::take_code() {
  const std::string typed = trim(codigo);
  codigo.clear();
  if (!typed.empty()) {
    if (const std::optional<Productos> product = product_by_code(context_, typed)) {
      confirm(*product);
    } else {
      // The pick list opens with what was typed in its search, for the clerk to correct.
      context_.screen.type_ahead(typed);
      pick_product();
    }
  }
  ready_for_next();
}

// The clerk who leaves the quantity is about to scan: the quantity stays as it was, and the code that follows the
// refusal goes where it was meant to.
bool QuickSale::refuse_quantity(const std::string& typed) {
  context_.screen.message(concat("«", typed, "» no es una cantidad válida."), "Atención", Icon::warning);
  window_.select("?LOC:CODIGOBARRA");
  return false;
}

// Zero counts as one; less than nothing is refused with the reason, and the scans go on at one.
void QuickSale::check_scan_quantity() {
  const std::optional<std::string> refusal = suite::cantidad_validar(cantidad, 1);
  if (cantidad == 0 || !refusal) return;
  cantidad = 1;
  context_.screen.message(*refusal, "Atención", Icon::warning);
  window_.select("?LOC:CODIGOBARRA");
}

void QuickSale::pick_product() {
  Productos product{.id_producto = trim(codigo)};
  codigo.clear();
  const Condition priced{
      "exists (select 1 from prod_listas_precios_items i where i.id_producto = productos.id_producto "
      "and i.id_lista_precio = ?)",
      {cbt_.id_lista}};
  if (productos_elegirconfiltro(context_, product, only_if(cbt_.id_lista != 0, priced))) {
    confirm_product(trim(product.id_producto));
  }
  ready_for_next();
}

// A scan prepares its statements on the sale's connection the first time it runs them, and reads rows that the
// engine has not yet cached for it; the first scan of a sale would do that while the cashier waits. The same steps
// run beforehand for a product of the register, one at a time while nothing is scanned, on a copy of the sale that
// nothing keeps.
void QuickSale::prepare_first_scan() {
  struct Rehearsal {
    std::optional<Productos> product;
    std::optional<VoucherLine> line;
  };
  auto rehearsal = std::make_shared<Rehearsal>();
  window_.when_idle([this, rehearsal] {
    rehearsal->product = sample_product();
    if (!rehearsal->product) return;
    const std::string code = trim(rehearsal->product->id_producto);
    product_by_code(context_, code);
    // A scanner sends a barcode, which is looked up when no product has that id.
    context_.sql.find<ProductosCbarras>(code);
  });
  window_.when_idle([this, rehearsal] {
    if (!rehearsal->product) return;
    rehearsal->line = line_of(*rehearsal->product, 1, false);
    lacks_price(*rehearsal->product);
  });
  window_.when_idle([this, rehearsal] {
    if (!rehearsal->line) return;
    product_options(context_.sql, rehearsal->line->id_producto);
    Voucher sale = voucher_;
    append_line(sale, *rehearsal->line);
    amounts_.rehearse(std::move(sale));
  });
}

std::optional<Productos> QuickSale::sample_product() {
  if (!first_button_product_.empty()) {
    if (auto product = context_.sql.find<Productos>(first_button_product_)) return product;
  }
  return context_.sql.first<Productos>(col(&Productos::vendible) == 1);
}

void QuickSale::ready_for_next() {
  cantidad = 1;
  codigo.clear();
  window_.select("?LOC:CODIGOBARRA");
}

bool QuickSale::ensure_customer() {
  if (cliente_pos == 0) {
    if (!hooks_.pick_customer()) return false;
    cliente_pos = cbt_.id_cliente != 0 ? cbt_.id_cliente : Cliente_Ocasional;
  }
  if (cbt_.id_cliente != cliente_pos) {
    cbt_.id_cliente = cliente_pos;
    take_customer_terms();
  }
  return true;
}

// What the sale takes from its customer when the customer changes, so that a name typed for the buyer stays.
void QuickSale::take_customer_terms() {
  customer_.cli = context_.sql.find_or_blank<Clientes>(cbt_.id_cliente);
  const Clientes& cli = customer_.cli;
  cbt_.destinatario = cli.razon_social;
  cbt_.id_vendedor = cli.id_vendedor;
  if (cbt_.id_vendedor.empty()) cbt_.id_vendedor = context_.param_text("VEND_FACT_RAPIDA");
  cbt_.porc_descespecial = cli.porc_descespecial;
  cbt_.porc_bonificacion = cli.bonif;
  cbt_.cuit = cli.cuit;
  cbt_.id_cond_pago = Cond_Pago_Contado;
  cbt_.id_puerto = cli.id_puerto;
  cbt_.id_cond_zlv = cli.id_cond_zlv;
  cbt_.id_iva = cli.id_iva;
  if (cli.id_lista_precio != 0 && cbt_.id_lista == 0) {
    if (!context_.sql.find<ProdListasPrecios>(cli.id_lista_precio)) {
      context_.screen.message("Error al leer la lista de precios");
    }
    cbt_.id_lista = cli.id_lista_precio;
  }
}

std::optional<VoucherLine> QuickSale::line_of(const Productos& product, const Decimal& quantity, bool asks_dates) {
  // The sale's list is the sector's, forced on its registers, or else the customer's: it alone prices the line.
  VoucherLine line = importar_producto(context_, cbt_, product, 0, 0);
  line.id_producto = product.id_producto;
  line.cantidad = quantity;
  line.fecha_qa_d = cbt_.fecha_d;
  line.fecha_qa_t = cbt_.fecha_t;
  transitions::born_pending(line);
  if (!trim(product.observacion_defecto).empty()) line.observacion = product.observacion_defecto;
  // The dates that the clerk gives stand until the line is worked out again.
  suite::calcular_item(line, product, cbt_, period_);
  if (asks_dates && product.flag_rango_fechas == 1) {
    if (!date_range(context_, line.fecha_qa_d, line.fecha_venc_d)) return std::nullopt;
  } else if (asks_dates && product.flag_periodo == 1) {
    if (!period(context_, line.fecha_qa_d)) return std::nullopt;
  }
  describe_line(context_.sql, line, product);
  return line;
}

void QuickSale::confirm_product(const std::string& id_producto) {
  if (id_producto.empty()) return;
  if (const std::optional<Productos> product = context_.sql.find<Productos>(id_producto)) {
    confirm(*product);
  } else {
    // Without its product the sale still takes its customer, and is emptied when it sells one product at a time.
    if (ensure_customer() && context_.param_int("Zlv_Pos_Mult") == 0) voucher_.lines.clear();
  }
}

void QuickSale::confirm(const Productos& product) {
  if (!ensure_customer()) return;
  const bool one_at_a_time = context_.param_int("Zlv_Pos_Mult") == 0;
  if (one_at_a_time) voucher_.lines.clear();

  // The recalculation takes the product as it was read for its line.
  amounts_.keep_product(product);
  const std::optional<VoucherLine> line = line_of(product, Decimal(std::max(cantidad, 1)), true);
  if (!line) return;
  if (lacks_price(product)) {
    context_.screen.message("Debe configurar el precio para el concepto seleccionado.", "ATENCION: Precio inválido");
  }
  const std::size_t composite = voucher_.lines.size();
  if (!hooks_.add(*line)) return lines_changed();
  // The options go with the product, when it went in whole as one line.
  if (voucher_.lines.size() == composite + 1)
    elegir_opciones(context_, voucher_,
                    [this](const Productos& option) { return line_of(option, 1, false).value_or(VoucherLine{}); });
  lines_.go_to_last();
  lines_changed();
  if (one_at_a_time && !cbt_.imp_total.is_zero()) {
    // The sale is paid before the window waits for the cashier again, so it shows its line first.
    window_.display();
    window_.post(hooks_.sold_alone);
  }
}

// A product of the sale's list is priced there, whatever price the line then finds elsewhere; one that the list does
// not hold has its own.
bool QuickSale::lacks_price(const Productos& product) {
  if (cbt_.id_lista == 0 || product.flag_precio_cero == 1 || context_.param_int("Pos_Precio_Cero_Men") != 0) {
    return false;
  }
  const auto listed = context_.sql.find<ProdListasPreciosItems>(cbt_.id_lista, product.id_producto);
  return (listed ? listed->precio.value() : product.precio_gravado.value()).is_zero();
}

// The window shows what changed once the handler has returned.
void QuickSale::lines_changed() { amounts_.calcular_percepciones(); }

void QuickSale::remove_selected() {
  if (lines_.has_selection()) {
    remove_line(voucher_.lines, head_of_group(voucher_.lines, lines_.index()));
    lines_changed();
  }
  window_.select("?LOC:CODIGOBARRA");
}

void QuickSale::add_to_selected(int units) {
  VoucherLine* line = lines_.selected();
  if (!line) return;
  // One less never goes below nothing, and a line of nothing stays in the sale.
  const Decimal quantity = line->cantidad + units;
  line->cantidad = units < 0 && quantity < 0 ? Decimal{} : quantity;
  calcular_item(context_.sql, *line, cbt_, period_);
  lines_changed();
}

void QuickSale::change_quantity() {
  if (VoucherLine* line = lines_.selected()) {
    QuantityWindow dialog(context_, line->cantidad);
    if (dialog.run() == RequestCompleted) {
      VoucherLine changed = *line;
      changed.cantidad = dialog.cantidad;
      calcular_item(context_.sql, changed, cbt_, period_);
      *line = changed;
      lines_changed();
    }
  }
  window_.select("?LOC:CODIGOBARRA");
}

}  // namespace zelvor::sales
