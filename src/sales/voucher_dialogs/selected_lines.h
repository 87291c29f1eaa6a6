#pragma once

#include <vector>

#include "tables/cbtes.h"
#include "tables/cbtes_items.h"

namespace zelvor::sales {

enum class LineMark { unmarked = 0, marked = 1, passed = 2, failed = 3 };

// A line of an earlier voucher, chosen to go into a new one. Each field is as wide as the column that it carries.
struct SelectedLine {
  LineMark tag = LineMark::unmarked;
  decltype(CbtesItems::id_producto) id_producto;
  decltype(CbtesItems::descripcion_producto) descripcion_producto;
  // Taken, and open on the source line when it was listed.
  decltype(CbtesItems::cantidad) cantidad;
  decltype(CbtesItems::cantidad_saldo) cantidad_saldo;
  decltype(CbtesItems::bultos) bultos;

  // The source voucher, and the item number of the line in it.
  int id_trans = 0;
  int reng = 0;
  Date fecha;
  decltype(Cbtes::id_tipo_cbte) id_tipo_cbte;
  int cbte_nro = 0;
  int id_cliente = 0;
  decltype(Cbtes::destinatario) destinatario;

  decltype(CbtesItems::observacion) obervacion;
  decltype(CbtesItems::analisis) analisis;
  decltype(CbtesItems::lote) lote;
  decltype(CbtesItems::despacho) despcho;
  decltype(CbtesItems::serie) serie;
  Date fecha_venc_d;
  Date fecha_qa_d;

  Price precio;
  Price precio_grav;
  Fixed<9, 4> porc_iva;
  Money imp_gravado;
  Money imp_iva;
  Money imp_final;
};

using SelectedLines = std::vector<SelectedLine>;

// What is still open of that line of the voucher, unmarked.
SelectedLine open_part_of(const Cbtes& voucher, const CbtesItems& line);

// The source line as far as the chosen part tells it, with the chosen quantity as its own and what was open then.
CbtesItems source_line_of(const SelectedLine& chosen);

// GQ:DETALLE (GQD), as context.state<GqDetalle>(). A selection window fills it and opens a voucher form with
// e_Items_Seleccionados; it stays as it is until the next writer empties it.
struct GqDetalle : SelectedLines {
  // In no row: where a dialog leaves single values for its caller.
  SelectedLine buffer;
};

}  // namespace zelvor::sales
