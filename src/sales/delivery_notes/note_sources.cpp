#include "sales/delivery_notes/note_sources.h"

#include "runtime/concat.h"
#include "sales/voucher_dialogs/selected_lines.h"
#include "sales/voucher_rules/source_header.h"
#include "sales/voucher_rules/source_lines.h"
#include "suite/data/item_amounts.h"
#include "suite/data/tags.h"
#include "suite/data/voucher_description.h"
#include "suite/data/voucher_words.h"
#include "tables/clientes.h"

namespace zelvor::sales {
namespace {

// What the carrier declares of the goods: four fifths of what the order charges before VAT.
Money declared_value(const Cbtes& order) {
  return (order.imp_gravado + order.imp_gravado2 + order.imp_gravado3) * 4 / 5;
}

// What a note takes of the order that it delivers, all of its open lines or those chosen: where the goods go, the
// terms, the observation and the order's numbers. Its external number is the customer's purchase order, which the
// order may carry: never the order's own number, whatever the caller primed.
void take_order_of(suite::Context& context, Cbtes& cbt, const Cbtes& order) {
  take_terms_of(context, cbt, order);
  cbt.observacion = order.observacion;
  cbt.cbte_nro_externo = order.cbte_nro_externo;
  cbt.pedido_nro = order.pedido_nro.empty() ? concat(order.comprobante_nro) : order.pedido_nro.str();
  suite::note_order_number(context, cbt, std::to_string(order.comprobante_nro));
  cbt.fecha_d = cbt.fecha_venc_d = today();
}

// A note of the whole order also declares its goods to the carrier.
void take_header_of(suite::Context& context, Cbtes& cbt, const Cbtes& order) {
  take_order_of(context, cbt, order);
  cbt.imp_nogravado = declared_value(order);
}

// Lots and the like are assigned on the note where the company asks for it.
void clear_lot_data(VoucherLine& line) {
  line.analisis.clear();
  line.lote.clear();
  line.serie.clear();
  line.despacho.clear();
  line.fecha_venc_d = {};
}

}  // namespace

void import_tagged_orders(suite::Context& context, Voucher& note) {
  std::vector<Cbtes> orders;
  for (const int id_trans : suite::tagged_vouchers(context).keys()) {
    const auto order = context.sql.find<Cbtes>(id_trans);
    if (order && order->id_estado_cbte != suite::Est_Cbte_Cumplido) orders.push_back(*order);
  }
  if (orders.empty()) {
    note.cbt.fecha_d = note.cbt.fecha_venc_d = today();
    return;
  }
  take_header_of(context, note.cbt, orders.back());

  const bool keeps_lots = context.param_int("Inic_Lote_Vto_Rem") == 0;
  LineCopier copier(context, note, false);
  for (const Cbtes& order : orders) {
    for (const CbtesItems& source : open_lines_of(context.sql, order.id_trans)) {
      VoucherLine line = copier.open_part(order, source);
      // The net price keeps the order's discount, so that it holds when the quantity is edited.
      line.bonif = source.bonif;
      if (!keeps_lots) clear_lot_data(line);
      line.orden = 10 * static_cast<int>(note.lines.size());
      note.lines.push_back(std::move(line));
    }
    take_sellers_of(context, note, order.id_trans);
  }
}

int import_selected_lines(suite::Context& context, Voucher& note, SelectedLinesOptions options) {
  const SelectedLines& selection = context.state<GqDetalle>();
  if (selection.empty()) return 0;
  context.trace("Éntro a Armar_cola");
  Cbtes& cbt = note.cbt;
  cbt.observacion.clear();
  note.lines.clear();
  if (cbt.id_cliente == 0) cbt.id_cliente = selection.front().id_cliente;
  // The lines are rated for the customer's category, which the choice of type leaves cleared: the voucher takes it,
  // and the tax id that goes with it, before any line is rated.
  if (cbt.id_iva.empty()) {
    const Clientes customer = context.sql.find_or_blank<Clientes>(cbt.id_cliente);
    asignar_iva_cbte(context, note, customer.id_iva);
    if (cbt.cuit.empty()) cbt.cuit = customer.cuit;
  }

  const bool keeps_lots = context.param_int("Inic_Lote_Vto_Rem") == 0;
  const int most = suite::imported_lines_cap(context, suite::words_of(note.type));
  int left_out = 0;
  std::string observation;
  LineCopier copier(context, note, false);
  for (const SelectedLine& chosen : selection) {
    if (context.param_on("Acumula_Pedi_Obse")) observation += concat("/", chosen.cbte_nro);
    if (chosen.cantidad <= 0) continue;
    const Cbtes origin = context.sql.find_or_blank<Cbtes>(chosen.id_trans);
    VoucherLine line = copier.chosen_part(origin, source_line_of(chosen));
    if (options.product_rate) line.porc_iva = suite::vat_rate(context.sql, copier.product(line.id_producto), cbt);
    suite::set_net_amount(line, line.imp_gravado, suite::LineVat::on_stored_net);
    line.bultos = chosen.bultos;
    line.fecha_venc_d = chosen.fecha_venc_d;
    if (!keeps_lots) clear_lot_data(line);
    if (options.cap) {
      options.cap(line);
      if (line.cantidad <= 0) continue;
    }
    if (most > 0 && std::ssize(note.lines) >= most) {
      ++left_out;
      continue;
    }
    line.orden = 10 * static_cast<int>(note.lines.size());
    note.lines.push_back(std::move(line));
  }
  cbt.fecha_d = today();
  if (options.primed_header) {
    cbt.observacion = observation;
    const auto first = context.sql.find<Cbtes>(selection.front().id_trans);
    if (first && first->suc_destina != 0) cbt.suc_destina = first->suc_destina;
    return left_out;
  }

  // Where "Generar Remito" takes the last of the orders tagged, this takes the order of the last line chosen.
  const Cbtes last = context.sql.find_or_blank<Cbtes>(selection.back().id_trans);
  take_order_of(context, cbt, last);
  cbt.observacion = trim(observation + " " + last.observacion.str());
  return left_out;
}

}  // namespace zelvor::sales
