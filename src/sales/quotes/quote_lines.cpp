/*
 * Builds quote lines in memory, from an item just entered or from an earlier quote, and stores
 * nothing. added_line returns one line for the caller to place, while import_quote_lines appends
 * to the quote itself. Item numbers and open balances are settled later, when save_quote stamps
 * the lines.
 */
#include "sales/quotes/quote_lines.h"

#include "runtime/percentages.h"
#include "suite/data/item_amounts.h"
#include "suite/data/transitions.h"
#include "tables/iva.h"
#include "tables/productos.h"
#include "tables/productos_tasaiva.h"

namespace zelvor::sales {

VoucherLine added_line(const Cbtes& cbt, const suite::QuoteItem& entered) {
  VoucherLine line;
  // Copies the whole CbtesItems part, so it must come before the assignments below or it would
  // overwrite them.
  static_cast<CbtesItems&>(line) = entered.line;
  line.id_trans = cbt.id_trans;
  line.id_cliente = cbt.id_cliente;
  line.flag_qa = suite::transitions::born_with_mark(suite::transitions::mark_pending);
  line.precio = line.precio_grav;
  line.descripcion_detallada = entered.product.descripcion_detallada;
  // Fills only amounts left at zero: net 100 at 21 percent gives final 121, then tax 21. The final
  // amount goes first because the tax is derived from it.
  if (line.imp_final.is_zero()) line.imp_final = plus_percent(line.imp_gravado, line.porc_iva);
  if (line.imp_iva.is_zero()) line.imp_iva = Decimal(line.imp_final) - line.imp_gravado;
  return line;
}

void import_quote_lines(suite::Context& context, Voucher& quote, const Clientes& customer, int source) {
  const Iva category = context.sql.find_or_blank<Iva>(customer.id_iva);
  const bool product_rate = category.letra != "E" && category.iva_suma == 1;
  for (const CbtesItems& from : context.sql.select<CbtesItems>(col(&CbtesItems::id_trans) == source)) {
    if (from.cantidad.is_zero()) continue;
    const Productos product = context.sql.find_or_blank<Productos>(from.id_producto);
    VoucherLine line;
    line.id_producto = from.id_producto;
    line.descripcion_producto = trim(from.descripcion_producto.str()).empty()
                                    ? Text<100>(product.descripcion_detallada.str())
                                    : from.descripcion_producto;
    line.descripcion_detallada = product.descripcion_detallada;
    line.bultos = from.bultos;
    line.precio = from.precio;
    line.precio_grav = from.precio_grav;
    line.bonif = from.bonif;
    // The rate must be set before imp_final is worked out from porc_iva.
    suite::VatCategory(category).rate(
        line, product_rate ? Decimal(context.sql.find_or_blank<ProductosTasaiva>(product.id_iva).porc1)
                           : Decimal(from.porc_iva));
    line.cantidad = from.cantidad;
    line.imp_gravado = from.imp_gravado;
    // Recomputed, not copied, since the rate may differ from the source's: net 200 at 10.5 percent
    // gives final 221 and tax 21.
    line.imp_final = plus_percent(line.imp_gravado, line.porc_iva);
    line.imp_iva = Decimal(line.imp_final) - line.imp_gravado;
    line.serie = from.serie;
    line.analisis = from.analisis;
    line.lote = from.lote;
    line.despacho = from.despacho;
    line.flag_qa = suite::transitions::born_with_mark_of(from.flag_qa.str());
    line.fecha_qa_d = from.fecha_qa_d;
    line.fecha_venc_d = from.fecha_venc_d;
    line.observacion = from.observacion;
    // Uses the size before the push: an empty quote starts at 0, one with three lines at 30.
    line.orden = 10 * static_cast<int>(quote.lines.size());
    line.origin = hand_over(from);
    quote.lines.push_back(std::move(line));
  }
}

}  // namespace zelvor::sales
