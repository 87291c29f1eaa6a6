#include "sales/voucher_rules/lots.h"

#include <algorithm>
#include <tuple>

#include "runtime/concat.h"
#include "suite/data/item_amounts.h"
#include "suite/data/voucher_words.h"

namespace zelvor::sales {
namespace {

// "Agr_item_prod_Serie": it is the analysis number, not the lot, that tells an assigned line.
constexpr int assigned_by_analysis = 2;

// A hundredth is what rounding leaves in a lot that was used up.
bool holds_stock(const Lot& lot) { return lot.cantidad > 0.01_d; }

bool has_expired(const Lot& lot) { return !lot.vencimiento.empty() && lot.vencimiento <= today(); }

// Sums over the lines that move stock in the voucher's warehouses. Its own stored lines are left out: the ones being
// edited take their place. The outer joins make the engine start from the lines.
db::Rows movements(db::Sql& sql, const Cbtes& cbt, std::string_view columns, const Condition& which,
                   std::string_view grouping = {}) {
  const Condition where = which && col(&CbtesItems::flag_qa) == "A" && col(&Cbtes::id_trans) != cbt.id_trans &&
                          suite::not_in_void_state(col(&Cbtes::id_estado_cbte)) &&
                          col(&CbtesTipos::compromete_stock).in({1, -1}) &&
                          only_if(!cbt.id_dep_fisico.empty(), col(&Cbtes::id_dep_fisico) == cbt.id_dep_fisico) &&
                          only_if(!cbt.id_dep_logico.empty(), col(&Cbtes::id_dep_logico) == cbt.id_dep_logico);
  const std::string statement = concat("select sum(cbtes_items.cantidad * cbtes_tipos.compromete_stock), ", columns,
                                       " from cbtes_items left join cbtes on cbtes.id_trans = cbtes_items.id_trans "
                                       "left join cbtes_tipos on cbtes_tipos.id_tipo_cbte = cbtes.id_tipo_cbte where ",
                                       where.sql, grouping);
  return sql.run(statement, where.values).rows;
}

// The part of a line that follows the first `before` of its units. Its packages and net are the difference of two
// running shares, so that the parts of a whole line add up to it; its VAT is its rate of its own net as stored, as
// any line's is, so a part's final amount is not a share of the line's. A line whose VAT is none or kept as it came
// shares its final amount too.
VoucherLine part_of(const VoucherLine& line, const Decimal& before, const Decimal& quantity) {
  const auto share = [&]<class Field>(const Field& whole) -> Field {
    return Field(whole * (before + quantity) / line.cantidad) - Field(whole * before / line.cantidad);
  };
  VoucherLine part = line;
  part.cantidad = quantity;
  part.bultos = share(line.bultos);
  part.cantidad_saldo = share(line.cantidad_saldo);
  if (line.imp_iva.is_zero() || line.keeps_vat) {
    part.imp_gravado = share(line.imp_gravado);
    part.imp_final = share(line.imp_final);
    part.imp_iva = line.imp_iva.is_zero() ? Decimal() : part.imp_final - part.imp_gravado;
  } else {
    suite::set_net_amount(part, share(line.imp_gravado), suite::LineVat::on_stored_net);
  }
  if (!before.is_zero()) part.stored_item = 0;
  return part;
}

}  // namespace

LotAssignment split_over_lots(const VoucherLine& line, std::vector<Lot>& lots) {
  LotAssignment result{.unplaced = line.cantidad};
  std::ranges::stable_sort(lots, {}, &Lot::vencimiento);
  for (Lot& lot : lots) {
    if (!holds_stock(lot)) continue;
    if (has_expired(lot)) {
      result.expired = lot;
    } else if (result.unplaced > 0) {
      const Decimal quantity = min(result.unplaced, lot.cantidad);
      VoucherLine& part = result.lines.emplace_back(part_of(line, line.cantidad - result.unplaced, quantity));
      part.lote = lot.lote;
      part.analisis = lot.analisis;
      part.fecha_venc_d = lot.vencimiento;
      lot.cantidad -= quantity;
      result.unplaced -= quantity;
    }
  }
  return result;
}

LotStock::LotStock(suite::Context& context, const Cbtes& cbt, std::span<const VoucherLine> held, Options options)
    : context_(context),
      cbt_(cbt),
      by_analysis_(context.param_on("Frac_Lote_QA_Fact")),
      analysis_marks_assigned_(context.param_int("Agr_item_prod_Serie") == assigned_by_analysis),
      options_(options) {
  for (const VoucherLine& line : held) hold(line);
}

void LotStock::hold(const CbtesItems& line) {
  held_[line.id_producto].push_back({line.lote, line.analisis, line.fecha_venc_d, line.cantidad});
}

bool LotStock::needs_lot(const CbtesItems& line) const {
  return line.cantidad > 0 && (analysis_marks_assigned_ ? line.analisis.empty() : line.lote.empty());
}

LotAssignment LotStock::asignar_lotes(const VoucherLine& line) {
  if (!needs_lot(line)) return options_.drops_line_needing_none ? LotAssignment{} : LotAssignment{.lines = {line}};
  if (!available_.contains(line.id_producto)) available_[line.id_producto] = stock_lotes(line.id_producto);
  return split_over_lots(line, available_[line.id_producto]);
}

std::vector<Lot> LotStock::stock_lotes(const std::string& product) {
  constexpr std::string_view columns = "cbtes_items.lote, cbtes_items.analisis, cbtes_items.fecha_venc";
  std::map<std::tuple<std::string, std::string, Date>, Decimal> stock;
  const auto count = [&](const Lot& lot) {
    stock[{lot.lote, by_analysis_ ? lot.analisis.str() : "", lot.vencimiento}] += lot.cantidad;
  };

  const Condition which =
      col(&CbtesItems::id_producto) == product && only_if(!cbt_.fecha_d.empty(), col(&Cbtes::fecha_d) <= cbt_.fecha_d);
  for (const db::Row& row : movements(context_.sql, cbt_, columns, which, concat(" group by ", columns))) {
    count({row[1].text(), row[2].text(), row[3].as<Date>(), row[0].decimal()});
  }
  for (const Lot& taken : held_[product]) count({taken.lote, taken.analisis, taken.vencimiento, -taken.cantidad});

  std::vector<Lot> lots;
  for (const auto& [key, cantidad] : stock) {
    const auto& [lote, analisis, vencimiento] = key;
    lots.push_back({lote, analisis, vencimiento, cantidad});
  }
  return lots;
}

std::vector<StockPlace> stock_places(db::Sql& sql, const Cbtes& cbt, std::string_view product) {
  constexpr std::string_view columns =
      "cbtes_items.id_producto, cbtes_items.lote, cbtes_items.analisis, cbtes_items.fecha_venc, cbtes_items.serie,"
      " cbtes_items.despacho";
  const Condition which = only_if(!product.empty(), col(&CbtesItems::id_producto) == product) &&
                          only_if(!cbt.fecha_d.empty(), col(&Cbtes::fecha_d) <= cbt.fecha_d);
  std::map<std::tuple<std::string, Date, std::string, std::string, std::string, std::string>, Decimal> stock;
  for (const db::Row& row : movements(sql, cbt, columns, which, concat(" group by ", columns))) {
    stock[{trim(row[1].text()), row[4].as<Date>(), row[2].text(), row[3].text(), row[5].text(), row[6].text()}] +=
        row[0].decimal();
  }
  std::vector<StockPlace> places;
  for (const auto& [key, cantidad] : stock) {
    if (cantidad <= 0) continue;
    const auto& [id_producto, vencimiento, lote, analisis, serie, despacho] = key;
    places.push_back({id_producto, lote, analisis, vencimiento, serie, despacho, cantidad});
  }
  return places;
}

AnalysisStock analysis_stock(db::Sql& sql, const Cbtes& cbt, std::string_view analisis) {
  const db::Row sums = movements(sql, cbt, "sum(cbtes_items.cantidad)", col(&CbtesItems::analisis) == analisis).at(0);
  if (sums[1].decimal().is_zero()) return AnalysisStock::never_moved;
  return sums[0].decimal() > 0 ? AnalysisStock::in_stock : AnalysisStock::out_of_stock;
}

}  // namespace zelvor::sales
