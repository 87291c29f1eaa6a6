/*
 * Places voucher lines in the lots in stock and checks the analysis number of an entered line,
 * telling the clerk what went wrong. place_in_lots does the work for one line against a LotStock
 * that the caller keeps for the whole batch; copied_lines_in_lots builds one for a copied voucher.
 * An empty result means that no lot was found, and callers rely on it.
 */
#include "sales/voucher_forms/lot_checks.h"

#include <algorithm>

#include "runtime/concat.h"

namespace zelvor::sales {
namespace {

using ui::Icon;

// "Validar_Nro_Analisis".
enum AnalysisCheck { no_check = 0, refusing_check = 1, warning_check = 2 };

bool is_analysis_available(suite::Context& context, const Voucher& voucher, const CbtesItems& line, int check) {
  // The entered line must not be in the voucher yet, or it would count as its own duplicate.
  if (std::ranges::count(voucher.lines, line.analisis, &VoucherLine::analisis) > 0) {
    context.screen.message("ATENCION: item ya ingresado, verifíquelo...", "ERROR ITEM DUPLICADO", Icon::stop);
    return false;
  }

  const AnalysisStock stock = analysis_stock(context.sql, voucher.cbt, line.analisis);
  if (stock == AnalysisStock::never_moved) {
    // The answer is no for other settings as well; they just give no message.
    if (check == refusing_check || check == warning_check) {
      context.screen.message("ATENCION, ITEM SIN MOVIMIENTOS. INGRESAR STOCK ", "ATENCION...", Icon::warning);
    }
    return false;
  }
  const bool leaves = voucher.sign() == 1;
  // Goods that leave must be in stock, and goods that come in must not be. With sign 1 a number in
  // stock passes; with another sign the same number is refused.
  if (leaves == (stock == AnalysisStock::in_stock)) return true;
  context.screen.message(leaves ? "ERROR, ITEM SIN STOCK" : "ERROR, ITEM EN STOCK", "ERROR...", Icon::stop);
  return false;
}

}  // namespace

VoucherLines place_in_lots(suite::Context& context, LotStock& stock, const VoucherLine& line) {
  LotAssignment placed = stock.asignar_lotes(line);
  // Independent of the outcome below: the clerk is told of an expired lot even when other lots
  // cover the line.
  if (placed.expired) {
    const std::string lote = pad_right(placed.expired->lote, decltype(Lot::lote)::capacity);
    context.screen.message(concat("Item : ", line.id_producto, "  Lote : ", lote, " VENCIDO "),
                           "Atención con la Fecha de Vencimiento..", Icon::warning);
  }
  if (placed.lines.empty()) {
    context.screen.message(concat("Item: ", line.id_producto, "  no posee Lotes para asignar"),
                           "Atención : Producto sin lotes asignables..", Icon::warning);
  } else if (placed.unplaced > 0) {
    // For a line of 10 with lots for 7, the message names 3 of 10 and the lines for 7 are still
    // returned.
    context.screen.message(concat("Item: ", line.id_producto, "  los Lotes no alcanzan.|Quedan fuera del comprobante ",
                                  placed.unplaced.to_string(), " de ", line.cantidad.value().to_string(), " unidades."),
                           "Atención : Cantidad sin asignar", Icon::warning);
  }
  // A member of a local is not moved implicitly, so without std::move the lines would be copied.
  return std::move(placed.lines);
}

VoucherLines copied_lines_in_lots(suite::Context& context, const Cbtes& cbt, const VoucherLines& lines) {
  LotStock stock(context, cbt, {});
  // A first pass over the whole list holds the goods of lines that need no lot. Done within the
  // second loop, an early line could be given units that a later one already names.
  for (const VoucherLine& line : lines) {
    if (!stock.needs_lot(line)) stock.hold(line);
  }
  VoucherLines placed;
  for (const VoucherLine& line : lines) {
    // Lines without an origin pass through unchanged. A line with one is replaced by its parts,
    // and drops out of the result when no lot is found.
    std::ranges::move(!line.origin.is_set() ? VoucherLines{line} : place_in_lots(context, stock, line),
                      std::back_inserter(placed));
  }
  return placed;
}

bool accepts_analysis_number(suite::Context& context, const Voucher& voucher, const CbtesItems& line) {
  const int check = context.param_int("Validar_Nro_Analisis");
  if (check == no_check || line.analisis.empty()) return true;
  // The check runs first so that its message appears in both modes; then a failed check refuses
  // the line just under refusing_check, while a warning lets it in.
  return is_analysis_available(context, voucher, line, check) || check != refusing_check;
}

}  // namespace zelvor::sales
