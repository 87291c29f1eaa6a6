#pragma once

#include <string>
#include <vector>

#include "suite/data/context.h"
#include "tables/cbtes.h"

// The rows of the invoicing query and their totals.
namespace zelvor::sales {

// What a conversion or the user may change in a row.
struct InvoicedAmounts {
  // With what is not taxed.
  Money exento;
  Money gravado;
  Money iva;
  Money total;
};

struct InvoicedRow {
  Date fecha;
  decltype(Cbtes::id_tipo_cbte) id_tipo_cbte;
  int cbte_nro = 0;
  int id_cliente = 0;
  decltype(Cbtes::destinatario) destinatario;
  decltype(Cbtes::id_cond_zlv) cond_zlv;
  decltype(Cbtes::id_vendedor) id_vendedor;
  // Always the voucher's, whatever the amounts are in.
  decltype(Cbtes::id_moneda) id_moneda;
  Fixed<15, 4> cotizacion;
  InvoicedAmounts amounts;
  Money percepciones;

  // What the row held before any conversion, so that none starts from the result of another.
  struct Unconverted {
    InvoicedAmounts amounts;
    Fixed<15, 4> cotizacion;
    bool in_pesos = false;
  } unconverted;
  // Blank while the row is not converted.
  std::string converted_to;

  void correct(const InvoicedAmounts& corrected);
};

using InvoicedRows = std::vector<InvoicedRow>;

struct InvoicingSearch {
  // Over CBTES and CBTES_TIPOS.
  Condition vouchers;
  // Credit notes are negative.
  bool signed_by_type = true;
  // At each voucher's own rate.
  bool in_pesos = false;
};

// By date.
InvoicedRows cargar_facturacion(suite::Context& context, const InvoicingSearch& search);

// Into that currency, or back when it is blank. A row that is in it already is left alone, and so are perceptions.
void convertir_importes(suite::Context& context, InvoicedRow& row, const std::string& currency);

struct InvoicedTotal : InvoicedAmounts {
  Money percepciones;
};

struct InvoicingTotals {
  InvoicedTotal pesos;
  InvoicedTotal dollars;
  InvoicedTotal others;
};

// By the rows' own currency codes, unless all count as pesos.
InvoicingTotals totalizar(const InvoicedRows& rows, bool all_in_pesos);

}  // namespace zelvor::sales
