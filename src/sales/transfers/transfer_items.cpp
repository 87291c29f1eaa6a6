/*
 * Loads the open lines of the tagged transfers and keeps the quantities of each one consistent
 * while it is marked by hand or by scans. abierta stays fixed after loading, and cantidad, scanned
 * and cantidad_saldo are worked out against it. All of this happens in memory; the database is
 * only read.
 */
#include "sales/transfers/transfer_items.h"

#include <algorithm>

#include "runtime/concat.h"

#include "tables/cbtes_tipos.h"
#include "tables/productos.h"

namespace zelvor::sales {
namespace {

// What the list shows as still open once the marked quantity is moved.
void show_open(TransferItem& item) {
  // The floor of 0 matters when more is marked than is open: 12 marked of 10 shows 0, not -2.
  item.cantidad_saldo = item.is_marked() ? max(item.abierta - item.cantidad, 0) : item.abierta.value();
}

Text<20> location(const Productos& pro) {
  return join({trim(pro.ubicacion1.str()), trim(pro.ubicacion2.str()), trim(pro.ubicacion3.str())}, " ");
}

TransferItem item_of(suite::Context& context, const Cbtes& cbt, const CbtesItems& line) {
  const Productos pro = context.sql.find_or_blank<Productos>(line.id_producto);
  TransferItem item;
  item.id_producto = line.id_producto;
  item.analisis = line.analisis;
  item.descripcion_producto = line.descripcion_producto;
  item.fecha = cbt.fecha_d;
  item.id_tipo_cbte = cbt.id_tipo_cbte;
  item.cbte_nro = cbt.comprobante_nro;
  item.destinatario = cbt.destinatario;
  item.obervacion = line.observacion;
  item.id_trans = line.id_trans;
  item.reng = line.item;
  item.abierta = line.cantidad_saldo;
  item.cantidad = line.cantidad_saldo;
  item.cantidad_saldo = line.cantidad_saldo;
  item.id_cliente = line.id_cliente;
  item.lote = line.lote;
  item.despcho = line.despacho;
  item.serie = line.serie;
  item.fecha_venc_d = line.fecha_venc_d;
  item.precio = line.precio;
  item.precio_grav = line.precio_grav;
  item.porc_iva = line.porc_iva;
  item.imp_iva = line.imp_iva;
  item.imp_gravado = line.imp_gravado;
  item.imp_final = line.imp_final;
  item.bultos = line.bultos;
  item.ubicacion = location(pro);
  // A product without a colour of its own is listed all the same.
  item.lista = context.sql.find_or_blank<TabColores>(pro.id_color).descripcion;
  item.id_dep_logico = cbt.id_dep_logico;
  return item;
}

}  // namespace

// An unmarked line keeps its progress in scanned, because its cantidad holds what is left, not
// what has moved. With 5 open, 2 scanned and 2 marked both leave room for 3.
Decimal TransferItem::room() const { return is_marked() ? max(abierta - cantidad, 0) : abierta - scanned; }

TransferItems load_transfer_items(suite::Context& context, const std::vector<int>& transfers, bool customer_of_first) {
  TransferItems items;
  std::optional<int> customer;
  for (const int id_trans : transfers) {
    const std::optional<Cbtes> cbt = context.sql.find<Cbtes>(id_trans);
    if (!cbt || cbt->id_estado_cbte == suite::Est_Cbte_Anulado) continue;
    for (const CbtesItems& line : context.sql.select<CbtesItems>(col(&CbtesItems::id_trans) == id_trans &&
                                                                 col(&CbtesItems::cantidad_saldo) != 0)) {
      // Set before the sort below, so the first line follows the order of the given transfers, not
      // of the products. Void transfers have been skipped by then and cannot supply the customer.
      if (!customer) customer = line.id_cliente;
      if (customer_of_first && line.id_cliente != *customer) continue;
      items.push_back(item_of(context, *cbt, line));
    }
  }
  // Stable, so lines of one product stay in loading order, which is the order in which
  // count_scan() fills them.
  std::ranges::stable_sort(items, {}, [](const TransferItem& item) { return item.id_producto.str(); });
  return items;
}

suite::GqUbicacion pending_units(const TransferItems& items) {
  suite::GqUbicacion pending;
  for (const TransferItem& item : items) {
    pending.push_back({.id_producto = item.id_producto,
                       .cantidad = item.room(),
                       .descripcion = item.descripcion_producto.str().substr(0, 30),
                       .cantidad_saldo = item.abierta,
                       .lote = item.lote});
  }
  return pending;
}

void mark(TransferItem& item, const Decimal& quantity) {
  item.tag = LineMark::marked;
  item.cantidad = quantity;
  item.scanned = 0;
  show_open(item);
}

void unmark(TransferItem& item) {
  item.tag = LineMark::unmarked;
  item.cantidad = item.abierta;
  item.scanned = 0;
  show_open(item);
}

bool count_scan(TransferItems& items, const std::string& id_producto, bool marks_at_first_unit) {
  // A line with less than one whole unit of room is passed over. With 3 open and marking at the
  // first unit, scans set cantidad to 1, 2 and 3. Otherwise the first two leave cantidad at 2 and
  // 1, and the third marks the line for all 3. A fourth scan goes to the next line of the product,
  // or returns false.
  const auto found = std::ranges::find_if(
      items, [&](const TransferItem& item) { return item.id_producto == id_producto && item.room() >= 1; });
  if (found == items.end()) return false;
  TransferItem& item = *found;
  if (marks_at_first_unit) {
    mark(item, item.is_marked() ? item.cantidad + 1 : Decimal(1));
  } else if (++item.scanned >= item.abierta) {
    mark(item, item.abierta);
  } else {
    item.cantidad = item.abierta - item.scanned;
  }
  return true;
}

std::vector<int> transfers_of(const TransferItems& items) {
  std::vector<int> transfers;
  for (const TransferItem& item : items) {
    // Keeps the order of first appearance, which after loading is product order, not key order;
    // procesar_despacho sorts its own copy before locking.
    if (std::ranges::find(transfers, item.id_trans) == transfers.end()) transfers.push_back(item.id_trans);
  }
  return transfers;
}

}  // namespace zelvor::sales
