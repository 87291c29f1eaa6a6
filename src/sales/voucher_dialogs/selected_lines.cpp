/*
 * Copies a line of a stored voucher into the flat record that dialogs pass around, and turns that
 * record back into a line. open_part_of merges the line with header data of its voucher, so the
 * record can be shown without either row. source_line_of works from the record alone and reads
 * nothing, so what the record does not carry keeps its default.
 */
#include "sales/voucher_dialogs/selected_lines.h"

namespace zelvor::sales {

SelectedLine open_part_of(const Cbtes& voucher, const CbtesItems& line) {
  SelectedLine part;
  part.id_producto = line.id_producto;
  part.descripcion_producto = line.descripcion_producto;
  // Both quantities start from the open balance, not from the line's own cantidad: a line of 10
  // with 4 still open gives 4 and 4.
  part.cantidad = part.cantidad_saldo = line.cantidad_saldo;
  part.id_trans = line.id_trans;
  part.reng = line.item;
  part.fecha = voucher.fecha_d;
  part.id_tipo_cbte = voucher.id_tipo_cbte;
  part.cbte_nro = voucher.comprobante_nro;
  part.id_cliente = voucher.id_cliente;
  part.destinatario = voucher.destinatario;
  part.obervacion = line.observacion;
  part.analisis = line.analisis;
  part.lote = line.lote;
  part.despcho = line.despacho;
  part.serie = line.serie;
  part.fecha_venc_d = line.fecha_venc_d;
  part.fecha_qa_d = line.fecha_qa_d;
  part.precio = line.precio;
  part.precio_grav = line.precio_grav;
  part.porc_iva = line.porc_iva;
  // Copied as the line stores them, without scaling to the open quantity above.
  part.imp_gravado = line.imp_gravado;
  part.imp_iva = line.imp_iva;
  part.imp_final = line.imp_final;
  return part;
}

CbtesItems source_line_of(const SelectedLine& chosen) {
  // Designated initializers have to follow the order in which CbtesItems declares its fields.
  CbtesItems source{.id_trans = chosen.id_trans,
                    .item = chosen.reng,
                    .id_producto = chosen.id_producto,
                    .descripcion_producto = chosen.descripcion_producto,
                    .cantidad = chosen.cantidad,
                    .precio = chosen.precio,
                    .precio_grav = chosen.precio_grav,
                    .porc_iva = chosen.porc_iva,
                    .lote = chosen.lote,
                    .analisis = chosen.analisis,
                    .serie = chosen.serie,
                    .despacho = chosen.despcho,
                    .fecha_qa_d = chosen.fecha_qa_d,
                    .fecha_venc_d = chosen.fecha_venc_d,
                    .observacion = chosen.obervacion};
  // What was open when it was chosen.
  source.cantidad_saldo = chosen.cantidad_saldo;
  return source;
}

}  // namespace zelvor::sales
