/*
 * Puts together one Voucher value from the header, its type and the rows that other tables hold
 * under the same id_trans. load_voucher looks for the header first and goes on to the loaders only
 * when it exists. Each loader reads its rows in the order of a key, then fills in the columns that
 * the grid shows from other tables. set_type and set_account copy those columns from a type or an
 * account, and the last two functions keep the header in step with the voucher's type and
 * customer. Nothing here writes to the database.
 */
#include "sales/voucher_rules/voucher.h"

#include <map>

#include "sales/voucher_rules/line_products.h"
#include "sales/voucher_rules/new_lines.h"
#include "sales/voucher_rules/totals.h"
#include "tables/cajas_mov.h"
#include "tables/cbtes_aplica.h"
#include "tables/centro_costos.h"
#include "tables/vendedores.h"

namespace zelvor::sales {

// A stored line's link says which line it fulfils, not what that line had open then.
struct StoredLineOrigin {
  static LineOrigin of(const CbtesAplica& link) { return {link.id_trans, link.item, 0}; }
};

LineOrigin hand_over(const CbtesItems& source) { return {source.id_trans, source.item, source.cantidad_saldo}; }

namespace {

// Row derives from the record R, so Row{std::move(record)} fills that base and leaves the added
// columns at their defaults, for the caller to complete. R is deduced from the key given as the
// order.
template <class Row, db::Record R>
std::vector<Row> rows_of(db::Sql& sql, int id_trans, const db::Key<R>& order) {
  std::vector<Row> rows;
  for (R& record : sql.select<R>(col(&R::id_trans) == id_trans, order)) rows.push_back(Row{std::move(record)});
  return rows;
}

std::vector<VoucherLine> load_lines(db::Sql& sql, int id_trans) {
  std::map<int, CbtesAplica> origins;
  for (const auto& link :
       sql.select<CbtesAplica>(col(&CbtesAplica::id_trans_d) == id_trans && col(&CbtesAplica::cantidad) != 0,
                               CbtesAplica::por_clave_dest)) {
    // The first link in key order wins: if item 2 has two links, try_emplace ignores the second.
    origins.try_emplace(link.item_d, link);
  }

  auto lines = rows_of<VoucherLine>(sql, id_trans, CbtesItems::por_id);
  const LineProducts products(sql, lines);
  CustomerNames names(sql);
  for (VoucherLine& line : lines) {
    line.stored_item = line.item;
    // operator[] makes a blank link for a line that has none, so the lookup cannot fail.
    line.origin = StoredLineOrigin::of(origins[line.item]);
    line.descripcion_detallada = products.of(line).descripcion_detallada;
    line.razon_social = names.of(line.id_cliente);
  }
  return lines;
}

std::vector<Perception> load_perceptions(db::Sql& sql, int id_trans) {
  auto perceptions = rows_of<Perception>(sql, id_trans, CbtesReten::por_codigo);
  for (Perception& row : perceptions) {
    // A row whose type is not found stays in the list with its stored columns; only the
    // description and the like remain blank.
    if (const auto type = sql.find<CbtesRetenTipos>(row.id_tipo_reten)) row.set_type(*type);
  }
  return perceptions;
}

std::vector<Seller> load_sellers(db::Sql& sql, int id_trans) {
  auto sellers = rows_of<Seller>(sql, id_trans, CbtesVend::por_id);
  for (Seller& row : sellers) row.descripcion = sql.find_or_blank<Vendedores>(row.id_vendedor).descripcion;
  return sellers;
}

std::vector<EntryLine> load_entry(db::Sql& sql, int id_trans) {
  auto entry = rows_of<EntryLine>(sql, id_trans, CbtesCtasContables::por_clave);
  for (EntryLine& line : entry) {
    // The account's present alias replaces the one stored with the line. Without an account the
    // stored columns stay as they were read.
    if (const auto account = sql.find<suite::Account>(line.id_cta_contable)) line.set_account(*account);
    line.descripcion_centro = sql.find_or_blank<CentroCostos>(line.id_centro_costo).descripcion;
  }
  return entry;
}

}  // namespace

void Perception::set_type(const CbtesRetenTipos& type) {
  id_tipo_reten = type.id_tipo_reten;
  descripcion = type.descripcion;
  tipo_imp = type.tipo_imp;
  alias_cta_contable = type.id_cta_contable;
}

void EntryLine::set_account(const suite::Account& account) {
  id_cta_contable = account.id_cta_contable;
  alias = account.alias.to_string();
  nro_cta_contable = account.nro_cta_contable;
  descripcion = account.descripcion;
  tipo = account.tipo;
}

std::optional<Voucher> load_voucher(db::Sql& sql, int id_trans) {
  const auto cbt = sql.find<Cbtes>(id_trans);
  if (!cbt) return std::nullopt;
  // coupons is left out and so starts empty: that list only holds what was typed since the last
  // save.
  return Voucher{
      .cbt = *cbt,
      .type = sql.find_or_blank<CbtesTipos>(cbt->id_tipo_cbte),
      .lines = load_lines(sql, id_trans),
      .instalments = sql.select<Instalment>(col(&Instalment::id_trans) == id_trans),
      .perceptions = load_perceptions(sql, id_trans),
      .sellers = load_sellers(sql, id_trans),
      .entry = load_entry(sql, id_trans),
      .values = suite::valores_cargar(sql, id_trans),
      .id_periodo_caja = sql.find_or_blank<CajasMov>(id_trans).id_periodo_caja,
      .amounts = working_amounts_of(*cbt),
  };
}

bool set_voucher_type(db::Sql& sql, Voucher& voucher, const Text<4>& id_tipo_cbte) {
  const auto type = sql.find<CbtesTipos>(id_tipo_cbte);
  // The code goes into the header even when no such type exists, so the voucher keeps what was
  // given while its type is blank.
  voucher.cbt.id_tipo_cbte = id_tipo_cbte;
  voucher.type = type.value_or(CbtesTipos{});
  return type.has_value();
}

void asignar_iva_cbte(suite::Context& context, Voucher& voucher, const Text<3>& customer_iva) {
  // The letter is tested first, so an export voucher of the occasional customer takes the export
  // category too.
  if (voucher.type.letra == "E") {
    voucher.cbt.id_iva = context.param_text("Id_Iva_Export");
  } else if (voucher.cbt.id_cliente != suite::Cliente_Ocasional) {
    voucher.cbt.id_iva = customer_iva;
  }
}

}  // namespace zelvor::sales
