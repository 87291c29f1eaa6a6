#include "sales/transfers/transfer_reception.h"

#include <algorithm>
#include <map>
#include <set>

#include "runtime/concat.h"
#include "sales/voucher_rules/origin_lines.h"
#include "sales/voucher_rules/transitions.h"
#include "sales/voucher_rules/voucher_rows.h"
#include "suite/data/numbering.h"
#include "suite/data/voucher_words.h"

namespace zelvor::sales {

using ui::Icon;
namespace {

// The type that takes stock into that warehouse: of a branch whose two warehouses are it.
std::optional<CbtesTipos> incoming_type(suite::Context& context, const std::string& deposito) {
  const std::string query =
      "select t.id_tipo_cbte from cbtes_tipos t join empresas_suc s on s.id_sucursal = t.id_sucursal"
      " where t.compromete_stock = 1 and t.tipo = 'D' and s.id_deposito_fisico = ? and s.id_deposito_log = ?"
      " order by t.id_tipo_cbte";
  context.trace(query);
  const db::Rows found = context.sql.rows(context.sql.dialect().first(1, query), deposito, deposito);
  if (found.empty()) return std::nullopt;
  const std::string id = trim(found.front().front().text());
  context.trace("Tipo de Comprobante Ingreso: " + id);
  return context.sql.find<CbtesTipos>(id);
}

Cbtes incoming_header(suite::Context& context, const Cbtes& transfer, const CbtesTipos& type) {
  Cbtes cbt;
  cbt.id_tipo_cbte = type.id_tipo_cbte;
  cbt.cbte_grupo = 1;
  take(transitions::transfer_received, cbt, type_state_or(type, company_state(context, "Est_Inic_Tran_Ing")));
  cbt.id_sucursal = type.id_sucursal;
  const Timestamp at = now();
  cbt.fecha_d = at.date;
  cbt.fecha_t = at.time;
  cbt.id_dep_fisico = transfer.id_dep_logico;
  cbt.id_dep_logico = transfer.id_dep_logico;
  if (!trim(type.id_dep_fisico.str()).empty()) {
    cbt.id_dep_fisico = type.id_dep_fisico;
    cbt.id_dep_logico = type.id_dep_logico;
  }
  cbt.id_sede = transfer.id_sede;
  // Where customers are served, the goods are for them.
  const int sede_serv_cli = context.param_int("SEDE_SERV_CLI");
  if (sede_serv_cli != 0 && sede_serv_cli == cbt.id_sede) cbt.id_dep_logico = context.param_text("SEDE_SERV_CLI");
  cbt.destinatario = transfer.destinatario;
  cbt.id_trans_origen = transfer.id_trans - 1;
  cbt.observacion = concat(trim(transfer.observacion.str()), " Transac.: ", transfer.id_trans - 1);
  return cbt;
}

VoucherLine incoming_line(db::Sql& sql, const Cbtes& cbt, const OpenItem& item) {
  VoucherLine line;
  line.id_producto = item.id_producto;
  line.descripcion_producto = item.descripcion_producto;
  take(transitions::row_as_its_voucher, line, Target{cbt.id_estado_cbte, suite::chosen::its_voucher});
  line.cantidad = item.cantidad;
  line.cantidad_saldo = item.cantidad;
  line.bultos = 1;
  line.analisis = item.analisis;
  line.lote = item.lote;
  line.serie = item.serie;
  line.despacho = item.despcho;
  line.id_cliente = item.id_cliente;
  line.flag_qa = suite::transitions::born_with_mark(suite::transitions::mark_approved);
  line.fecha_qa_d = cbt.fecha_d;
  line.fecha_qa_t = cbt.fecha_t;
  const std::optional<CbtesItems> origin = sql.find<CbtesItems>(item.id_trans, item.reng);
  if (origin) {
    line.fecha_venc_d = origin->fecha_venc_d;
    line.fecha_venc_t = origin->fecha_venc_t;
    line.fecha_caducidad = origin->fecha_caducidad;
    line.observacion = origin->observacion;
  }
  line.origin = hand_over(origin.value_or(CbtesItems{.id_trans = item.id_trans, .item = item.reng}));
  return line;
}

// Another workstation may have received some of the goods since the list was loaded; taking them in again would count
// them twice. The lines are locked in the order of their key, as their origins are later.
void check_still_open(db::Sql& sql, const OpenItems& items) {
  std::vector<const OpenItem*> marked;
  for (const OpenItem& item : items) {
    if (item.is_marked()) marked.push_back(&item);
  }
  std::ranges::sort(marked, {}, [](const OpenItem* item) { return std::pair{item->id_trans, item->reng}; });
  for (const OpenItem* item : marked) {
    const std::optional<CbtesItems> line = sql.lock<CbtesItems>(item->id_trans, item->reng);
    if (line && line->cantidad_saldo == item->abierta) continue;
    throw Error("Otro puesto ya recepcionó items de esta transferencia. Vuelva a seleccionarlos.", "Atención");
  }
}

// Locks the transfers that the marked items come from, in the order of their keys, and answers them. One voided by
// another workstation since the list was loaded takes no goods in.
std::map<int, Cbtes> lock_transfers(db::Sql& sql, const std::set<int>& received) {
  std::map<int, Cbtes> transfers;
  for (const int id_trans : received) {
    const std::optional<Cbtes> transfer = sql.lock<Cbtes>(id_trans);
    if (!transfer) throw Error("Comprobante Ingreso no encontrado");
    if (suite::in_void_state(transfer->id_estado_cbte)) {
      throw Error(concat("La transferencia ", transfer->comprobante_nro,
                         " fue anulada mientras tanto: no puede recepcionarse."),
                  "Atención");
    }
    transfers.emplace(id_trans, *transfer);
  }
  return transfers;
}

}  // namespace

void procesar_recepcion(suite::Context& context, const std::vector<int>& loaded, const OpenItems& items) {
  std::set<std::string> depots;
  std::set<int> received;
  for (const OpenItem& item : items) {
    if (!item.is_marked()) continue;
    depots.insert(trim(item.id_dep_logico.str()));
    received.insert(item.id_trans);
  }
  if (received.empty()) {
    context.screen.message("No hay items marcados para recepcionar.", "Atención", Icon::stop);
    return;
  }
  if (depots.size() > 1) {
    context.screen.message("Los items marcados van a distintos depósitos: recepcione cada uno por separado.",
                           "Atención", Icon::stop);
    return;
  }
  const auto last = std::ranges::find_if(loaded.rbegin(), loaded.rend(), [&](int id) { return received.contains(id); });

  const std::optional<Cbtes> seen = last == loaded.rend() ? std::nullopt : context.sql.find<Cbtes>(*last);
  if (!seen) throw Error("Comprobante Ingreso no encontrado");
  const std::optional<CbtesTipos> type = incoming_type(context, trim(seen->id_dep_logico.str()));
  if (!type) throw Error("Tipo de Comprobante Ingreso no encontrado");

  // In the order of every save: the counter, the new voucher's id and rows, then what it takes from the transfer.
  db::Transaction transaction(context.sql);
  const int number = suite::take_number(context, type->id_tipo_cbte.str());
  const Cbtes transfer = lock_transfers(context.sql, received).at(seen->id_trans);
  check_still_open(context.sql, items);

  Voucher voucher{.cbt = incoming_header(context, transfer, *type), .type = *type};
  Cbtes& cbt = voucher.cbt;
  start_transaction_row(context, cbt);
  cbt.comprobante_nro = number;
  for (const OpenItem& item : items) {
    if (!item.is_marked()) continue;
    VoucherLine& line = voucher.lines.emplace_back(incoming_line(context.sql, cbt, item));
    line.item = static_cast<int>(voucher.lines.size());
  }
  // Goods moved between warehouses are sold on no terms: the condition of payment is none, not condition 0.
  insert_header(context.sql, cbt, {col(&Cbtes::id_cond_pago)});
  insert_rows(context.sql, voucher);
  consume_origins(context.sql, voucher);
  suite::commit_new_voucher(context, transaction, cbt.id_trans);

  context.screen.message("Comprobante Ingreso generado correctamente", "Proceso Finalizado", Icon::finished);
}

}  // namespace zelvor::sales
