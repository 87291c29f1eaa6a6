/*
 * Fills an order with lines that come from outside its item form: tagged vouchers, selected quote
 * lines or another order. The first two imports also write the header, and do so before they make
 * a line, since the line builders are handed the order with those terms in it. Each line taken
 * ends in take_line, which gives it its place and appends it. A separate pass, over the lines from
 * a given position on, takes the customer off listed components.
 */
#include "sales/orders/order_lines.h"

#include <map>
#include <optional>

#include "runtime/concat.h"
#include "sales/voucher_dialogs/selected_lines.h"
#include "sales/voucher_rules/source_header.h"
#include "sales/voucher_rules/source_lines.h"
#include "suite/data/item_amounts.h"
#include "suite/data/tags.h"
#include "suite/data/transitions.h"
#include "suite/data/voucher_description.h"
#include "suite/data/voucher_words.h"
#include "tables/cbtes_items.h"
#include "tables/clientes.h"
#include "tables/iva.h"
#include "tables/productos.h"
#include "tables/productos_tasaiva.h"

namespace zelvor::sales {
namespace {

// What a price of that quote is multiplied by in the order's currency: 1 in its own currency.
Decimal in_order_currency(const std::optional<Cbtes>& quote, const Cbtes& order) {
  // A quote that isn't found counts as one in the order's currency, so its prices stay as they
  // are. A rate of 0 is read as 1, which also keeps the division below from dividing by zero. A
  // quote at 1200 for an order at 1000 gives 1.2, so a price of 50 becomes 60.
  if (!quote || trim(quote->id_moneda) == trim(order.id_moneda)) return 1;
  const Decimal from = quote->cotizacion.is_zero() ? Decimal(1) : Decimal(quote->cotizacion);
  const Decimal to = order.cotizacion.is_zero() ? Decimal(1) : Decimal(order.cotizacion);
  return from / to;
}

// The order works a line's VAT from its net as stored, whatever the invoice would have made of its source.
void set_stored_net(VoucherLine& line, const Decimal& net) {
  suite::set_net_amount(line, net, suite::LineVat::on_stored_net);
}

// What the price of a line taken from another voucher multiplies.
Decimal priced_units(LineCopier& copier, const VoucherLine& line) {
  // A line with 0 bultos is priced by its cantidad; any other needs its product to work out the
  // units.
  return line.bultos.is_zero() ? line.cantidad.value() : suite::priced_units(line, copier.product(line.id_producto));
}

void take_line(Voucher& order, VoucherLine line) {
  // Worked out before the append, so the lines of an empty order get 0, 10, 20 and so on.
  line.orden = 10 * static_cast<int>(order.lines.size());
  append_line(order, std::move(line));
}

}  // namespace

void import_tagged_vouchers(suite::Context& context, Voucher& order) {
  std::vector<Cbtes> sources;
  for (const int id_trans : suite::tagged_vouchers(context).keys()) {
    // An id without a stored voucher is passed over, so the header comes from the first voucher
    // found, which needn't be the first one tagged.
    if (auto source = context.sql.find<Cbtes>(id_trans)) sources.push_back(std::move(*source));
  }
  Cbtes& cbt = order.cbt;
  if (!sources.empty()) {
    const Cbtes& first = sources.front();
    take_terms_of(context, cbt, first);
    cbt.id_lista = first.id_lista;
    cbt.observacion = first.observacion;
    cbt.cbte_nro_externo = first.cbte_nro_externo;
  }
  // Set after the terms are taken, so both dates are today's whatever the first voucher holds, and
  // also when there is none.
  cbt.fecha_d = cbt.fecha_venc_d = today();

  LineCopier copier(context, order, false, suite::LineVat::on_stored_net);
  for (const Cbtes& source : sources) {
    for (const CbtesItems& line : context.sql.select<CbtesItems>(col(&CbtesItems::id_trans) == source.id_trans &&
                                                                 col(&CbtesItems::flag_qa) == "A")) {
      VoucherLine taken = copier.open_part(source, line);
      // The net price keeps the source's discount, so that it holds when the quantity is edited.
      taken.bonif = line.bonif;
      take_line(order, std::move(taken));
    }
  }
}

void import_selected_quote_lines(suite::Context& context, Voucher& order, int& added_lines) {
  Cbtes& cbt = order.cbt;
  const GqDetalle& selected = context.state<GqDetalle>();
  // Each quote is read once, and one that isn't found is kept as empty so that it isn't looked up
  // again. A map's elements stay put when others are added, so the references that quote_of
  // returns remain valid.
  std::map<int, std::optional<Cbtes>> quotes;
  const auto quote_of = [&](int id_trans) -> const std::optional<Cbtes>& {
    auto found = quotes.find(id_trans);
    if (found == quotes.end()) found = quotes.emplace(id_trans, context.sql.find<Cbtes>(id_trans)).first;
    return found->second;
  };
  // The currency and rate must be in the header before the loop, because in_order_currency and
  // line_of_product work from it.
  if (!selected.empty()) {
    if (const std::optional<Cbtes>& quote = quote_of(selected.back().id_trans)) {
      cbt.id_moneda = quote->id_moneda;
      cbt.cotizacion = quote->cotizacion;
      cbt.id_camp = quote->id_camp;
      cbt.email = quote->email;
      cbt.id_cond_zlv = quote->id_cond_zlv;
      if (!quote->cbte_nro_externo.empty()) {
        cbt.cbte_nro_externo = quote->cbte_nro_externo;
        suite::note_order_number(context, cbt, std::to_string(quote->comprobante_nro));
      }
    }
  }

  const bool accumulates = context.param_on("Acumula_Pedi_Obse");
  const int cap = suite::imported_lines_cap(context, suite::words_of(order.type));
  cbt.observacion.clear();
  for (const SelectedLine& row : selected) {
    // The number is gathered before the row can be left out, so a row without quantity or beyond
    // the cap still leaves its number in the header.
    const std::string number = concat("/", row.cbte_nro);
    if (accumulates) cbt.observacion = concat(trim(cbt.observacion), number);
    cbt.pedido_nro = concat(trim(cbt.pedido_nro), number);
    if (row.cantidad <= 0) continue;
    // A cap of 0 means no limit. The count is the caller's and goes on from its value on entry:
    // with a cap of 20 and 18 already added, two more rows get in.
    if (cap > 0 && added_lines >= cap) continue;
    ++added_lines;

    const Productos product = context.sql.find_or_blank<Productos>(row.id_producto);
    VoucherLine line = line_of_product(context.sql, cbt, product);
    const Decimal rate = in_order_currency(quote_of(row.id_trans), cbt);
    line.id_producto = row.id_producto;
    line.descripcion_producto = row.descripcion_producto;
    line.cantidad = line.cantidad_saldo = row.cantidad;
    line.precio_grav = rate * row.precio_grav;
    // A row whose precio is 0 uses its precio_grav for both prices. At a rate of 1.2, a
    // precio_grav of 100 becomes 120, and a quantity of 3 then gives a net of 360 below.
    line.precio = rate * (row.precio.is_zero() ? row.precio_grav : row.precio);
    suite::VatCategory(context.sql, cbt).rate(line, row.porc_iva);
    line.analisis = row.analisis;
    line.lote = row.lote;
    line.serie = row.serie;
    line.despacho = row.despcho;
    line.observacion = row.obervacion;
    line.flag_qa = suite::transitions::born_with_mark(suite::transitions::mark_approved);
    suite::set_net_amount(line, line.precio_grav * row.cantidad, suite::LineVat::on_stored_net);
    line.origin = hand_over(source_line_of(row));
    take_line(order, std::move(line));
  }
  if (selected.empty()) return;
  cbt.fecha_d = today();
}

void import_order_lines(suite::Context& context, Voucher& order, const Cbtes& source, bool open_only) {
  LineCopier copier(context, order, false, suite::LineVat::on_stored_net);
  // Under a category that charges VAT, and is not of the exterior, a line goes at its product's present rate.
  const Iva category = context.sql.find_or_blank<Iva>(context.sql.find_or_blank<Clientes>(order.cbt.id_cliente).id_iva);
  const bool product_rate = category.letra != "E" && category.iva_suma == 1;
  for (const CbtesItems& line : context.sql.select<CbtesItems>(col(&CbtesItems::id_trans) == source.id_trans &&
                                                               col(&CbtesItems::cantidad) != 0)) {
    VoucherLine taken = open_only ? copier.open_part(source, line) : copier.duplicate(source, line, false);
    if (taken.cantidad.is_zero()) continue;
    taken.bonif = line.bonif;
    if (product_rate) {
      copier.category().rate(
          taken, context.sql.find_or_blank<ProductosTasaiva>(copier.product(taken.id_producto).id_iva).porc1);
    }
    // The open part has its net worked out again from the price, while a whole copy keeps the net
    // it was copied with. This follows the choice of rate, since the VAT is worked from this net.
    set_stored_net(taken, open_only ? taken.precio_grav * priced_units(copier, taken) : taken.imp_gravado.value());
    taken.origin = hand_over(line);
    take_line(order, std::move(taken));
  }
}

std::set<std::string> listed_products(std::string_view list) {
  std::set<std::string> codes;
  for (const std::string& part : split(list, ',')) {
    std::string code = trim(part);
    // The length check matters for a lone quote mark, which is its own front and back and has no
    // inside to cut out. The list 'A-1', "B-2",, gives A-1 and B-2, and an empty pair of quotes
    // adds nothing.
    if (code.size() >= 2 && (code.front() == '\'' || code.front() == '"') && code.back() == code.front()) {
      code = trim(code.substr(1, code.size() - 2));
    }
    if (!code.empty()) codes.insert(code);
  }
  return codes;
}

void clear_listed_component_customers(suite::Context& context, Voucher& order, std::size_t first_new) {
  const std::set<std::string> listed = listed_products(context.param_text("Acompa_A_Desig"));
  if (listed.empty()) return;
  for (std::size_t n = first_new; n < order.lines.size(); ++n) {
    VoucherLine& line = order.lines[n];
    // Only a line with an item_padre is a component; a listed product that was entered by itself
    // keeps its customer.
    if (line.item_padre.empty() || !listed.contains(trim(line.id_producto))) continue;
    if (!context.sql.exists<Productos>(col(&Productos::id_producto) == line.id_producto)) continue;
    line.id_cliente = 0;
    line.razon_social.clear();
  }
}

}  // namespace zelvor::sales
