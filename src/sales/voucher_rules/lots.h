#pragma once

#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "sales/voucher_rules/new_lines.h"

// Which lots a voucher's goods come from. Stock is that of the voucher's warehouses.
namespace zelvor::sales {

struct Lot {
  decltype(CbtesItems::lote) lote;
  decltype(CbtesItems::analisis) analisis;
  Date vencimiento;
  Decimal cantidad;
};

struct LotAssignment {
  // One for each lot used; none when no lot could be.
  VoucherLines lines;
  // What the lots did not cover.
  Decimal unplaced;
  // One of the lots that hold stock but were passed over because they have expired.
  std::optional<Lot> expired;
};

// Splits a line over those lots: the ones without an expiry first, then the earliest to expire. The parts share the
// line's net and packages by quantity, to the cent, and each carries its rate of its own net. What they take is
// deducted from `lots`. Every split of a line over lots, on every form, is this one.
LotAssignment split_over_lots(const VoucherLine& line, std::vector<Lot>& lots);

// The lots that a voucher can still draw on. It reads each product's once, and gives no stock away twice.
class LotStock {
 public:
  struct Options {
    // The delivery note leaves out a line that needs no lot; the invoice keeps it as it is.
    bool drops_line_needing_none = false;
  };

  // `held` are the lines that already take stock from the lots that they name.
  LotStock(suite::Context& context, const Cbtes& cbt, std::span<const VoucherLine> held, Options options);
  LotStock(suite::Context& context, const Cbtes& cbt, std::span<const VoucherLine> held)
      : LotStock(context, cbt, held, Options{}) {}

  // Armar_Cola_Stock: one more such line. Before any is assigned.
  void hold(const CbtesItems& line);
  // False for a line that says where its goods come from, and for goods that come back.
  bool needs_lot(const CbtesItems& line) const;
  // Asignar_Lotes. A line that needs no lot is answered as it is, or not at all.
  LotAssignment asignar_lotes(const VoucherLine& line);

 private:
  std::vector<Lot> stock_lotes(const std::string& product);

  suite::Context& context_;
  const Cbtes& cbt_;
  const bool by_analysis_;
  const bool analysis_marks_assigned_;
  const Options options_;
  std::map<std::string, std::vector<Lot>> held_;
  std::map<std::string, std::vector<Lot>> available_;
};

// What the voucher's warehouses hold of a product under one lot, serial and customs dispatch.
struct StockPlace {
  decltype(CbtesItems::id_producto) id_producto;
  decltype(CbtesItems::lote) lote;
  decltype(CbtesItems::analisis) analisis;
  Date vencimiento;
  decltype(CbtesItems::serie) serie;
  decltype(CbtesItems::despacho) despacho;
  Decimal cantidad;
};

// The places with stock at the voucher's date, of that product or of all: by product, then those without expiry,
// then the earliest to expire.
std::vector<StockPlace> stock_places(db::Sql& sql, const Cbtes& cbt, std::string_view product = {});

enum class AnalysisStock { never_moved, in_stock, out_of_stock };

// Where the goods of an analysis number are, whatever their product and date.
AnalysisStock analysis_stock(db::Sql& sql, const Cbtes& cbt, std::string_view analisis);

}  // namespace zelvor::sales
