/*
 * Turns what the clerk types or picks into a product on the voucher line held in line_. The code
 * entry and the pick list both end in the derived form's take_product, which can call
 * price_product to fill in the price, discount, unit and VAT rate. code_ is just the text on
 * screen, while line_.id_producto is the product really taken, and code_ goes back to it when a
 * choice fails. A derived form calls start_line before its window is used.
 */
#include "suite/sales_services/product_line_form.h"

#include "runtime/concat.h"
#include "suite/data/item_amounts.h"
#include "suite/data/products.h"
#include "suite/data/validation.h"
#include "tables/clientes.h"

namespace zelvor::suite {

ui::Control ProductLineForm::code_field(ui::Control beside) {
  return Row{Entry{std::string(code_entry), "&Producto:", code_}
                 .width(20)
                 .required()
                 .tip("Código, código de barras o parte de la descripción. F4 abre la lista.")
                 .on_accepted([this] { take_code(); })
                 .on_key(keys::enter, [this] { leave_code(); })
                 .on_key(keys::f(4), [this] { pick_and_go_on(); }),
             Button{"?ELEGIRPRODUCTO", "", [this] { pick_and_go_on(); }}.icon(Icon::search).tip("Buscar (F4)").skip(),
             std::move(beside)};
}

// The check waits until the whole form is being accepted, so passing through the entry with a zero
// is not stopped.
ui::Control ProductLineForm::quantity_field(ui::Control entry) {
  return entry.required().on_key(keys::enter, [this] { leave_quantity(); }).on_accepted([this] {
    if (window.accepting_all()) check_quantity();
  });
}

void ProductLineForm::check_quantity() {
  if (const std::optional<std::string> refusal = cantidad_validar(line_.cantidad, quantity_sign)) {
    refuse(quantity_entry, *refusal);
    window.refuse();
  }
}

void ProductLineForm::start_line() {
  if (is_new()) {
    line_.cantidad = 1;
    line_.id_cliente = cbt_.id_cliente;
    line_.fecha_qa_d = cbt_.fecha_d;
  } else {
    product_ = context.sql.find_or_blank<Productos>(line_.id_producto);
    code_ = line_.id_producto;
  }
}

bool ProductLineForm::init() {
  window.select(is_new() ? code_entry : quantity_entry);
  return true;
}

// A text that is no code is looked for in the pick list.
void ProductLineForm::take_code() {
  // An unchanged code ends here, so accepting the entry again keeps a price that the clerk has
  // edited.
  if (code_.empty() || code_ == line_.id_producto) return;
  const std::string typed = trim(code_);
  std::optional<std::string> id = produc_buscarcod(context, typed);
  if (!id) id = produc_buscarcod(context, upper(typed));
  if (id) return take_product(context.sql.find_or_blank<Productos>(*id));

  context.screen.type_ahead(typed);
  if (!pick_product()) {
    code_ = line_.id_producto;
    window.refuse();
  }
}

void ProductLineForm::pick_and_go_on() {
  if (pick_product()) window.select(quantity_entry);
}

bool ProductLineForm::pick_product() {
  // A copy goes to the list, so a cancelled choice leaves product_ as it was.
  Productos chosen = product_;
  if (!productos_elegir(context, chosen, voucher_prices())) return false;
  take_product(std::move(chosen));
  return true;
}

bool ProductLineForm::price_product(const Productos& product) {
  // The code goes back first, so that refusing an inactive product leaves the former one on
  // screen.
  code_ = line_.id_producto;
  if (product.id_producto == line_.id_producto) return false;
  if (product.activo == 0) throw Error(concat("El producto ", product.id_producto, " no está activo."), "Atención");
  // The price and the VAT rate are both looked up before the line changes, so a failure in either
  // leaves the line whole.
  const VoucherPrices prices = voucher_prices();
  const ListPrice price = produc_precio(context, product.id_producto, prices.lists, prices.currency);
  line_.porc_iva = vat_rate(context.sql, product, cbt_);
  line_.precio = price.precio;
  line_.bonif = price.bonif;
  line_.id_producto = product.id_producto;
  line_.id_unidad_medida = product.id_unidad_medida;
  code_ = product.id_producto;
  return true;
}

VoucherPrices ProductLineForm::voucher_prices() const {
  return {{cbt_.id_lista, context.sql.find_or_blank<Clientes>(cbt_.id_cliente).id_lista_precio}, cbt_.id_moneda.str()};
}

bool ProductLineForm::refuse(std::string_view field, std::string_view text) {
  context.screen.message(text, "Atención", Icon::warning);
  window.select(field);
  return false;
}

}  // namespace zelvor::suite
