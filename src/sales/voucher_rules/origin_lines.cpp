#include "sales/voucher_rules/origin_lines.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <tuple>

#include "runtime/concat.h"
#include "sales/voucher_rules/save_step.h"
#include "sales/voucher_rules/transitions.h"
#include "suite/data/voiding.h"
#include "suite/data/voucher_words.h"
#include "tables/cbtes_aplica.h"
#include "tables/productos_comp.h"

namespace zelvor::sales {
namespace {

using Links = std::vector<CbtesAplica>;

// Links between instalments share the table; they have no quantity.
Condition between_lines() { return col(&CbtesAplica::cantidad) != 0; }

Links links_into(db::Sql& sql, int id_trans) {
  Links links = sql.select<CbtesAplica>(col(&CbtesAplica::id_trans_d) == id_trans && between_lines(),
                                        CbtesAplica::por_clave_dest);
  std::ranges::sort(links, {}, [](const CbtesAplica& link) { return std::tie(link.id_trans, link.item); });
  return links;
}

bool is_live(db::Sql& sql, const CbtesAplica& link) {
  const auto destination = sql.find<Cbtes>(link.id_trans_d);
  return destination && !suite::is_void(*destination);
}

void set_open_quantity(db::Sql& sql, const CbtesItems& origin, const Decimal& open, const Target& state) {
  store_line_balance(sql, origin.id_trans, origin.item, open, state);
}

// Leaves `origin` as it stored it, so that a later draw on the same line, in the same transaction that holds its lock,
// need not read it again.
void lower(db::Sql& sql, CbtesItems& origin, const Decimal& quantity) {
  const Decimal open = max(origin.cantidad_saldo - quantity, 0);
  const Target state =
      open.is_zero() ? Target(suite::Est_Cbte_Cumplido) : Target{origin.id_estado_cbte, suite::chosen::kept};
  set_open_quantity(sql, origin, open, state);
  origin.cantidad_saldo = open;
  origin.id_estado_cbte = state.state;
}

// What a voucher's lines take of one origin line, against what it had open when this save found it.
struct Draw {
  Decimal open_at_start;
  Decimal taken;
  // What the origin line had open when the lines were taken from it, in its units; none when they did not say.
  std::optional<Decimal> open_when_taken;

  void add(const VoucherLine& line) {
    taken += line.cantidad_equiv;
    if (line.origin.open_when_taken() > 0 && line.cantidad > 0) {
      open_when_taken = line.cantidad_equiv * line.origin.open_when_taken() / line.cantidad;
    }
  }
  bool goes_beyond_open() const { return taken > open_at_start; }
  bool takes_what_others_took() const { return open_when_taken && min(taken, *open_when_taken) > open_at_start; }
};

// Another workstation's save is told as such; a quantity beyond what was open, which nobody else took, as what it is.
void refuse_if_overdrawn(const CbtesItems& origin, const Draw& draw, const ConsumeOptions& options) {
  if (options.refuse_taken_meanwhile && draw.takes_what_others_took()) {
    throw Error(concat("Otro puesto tomó mientras tanto parte del item ", origin.item, " (", origin.id_producto,
                       ") de su comprobante de origen, que ya tiene pendientes solo ", draw.open_at_start.to_string(),
                       ".|Corrija la cantidad y vuelva a aceptar."),
                "Atención");
  }
  if (options.refuse_beyond_open && draw.goes_beyond_open()) {
    throw Error(concat("La cantidad del item ", origin.item, " (", origin.id_producto,
                       ") supera lo pendiente de su comprobante de origen, que es ", draw.open_at_start.to_string(),
                       ".|Corrija la cantidad y vuelva a aceptar."),
                "Atención");
  }
}

void refuse_if_voided(db::Sql& sql, int id_trans) {
  const auto origin = sql.find<Cbtes>(id_trans);
  if (!origin || !suite::is_void(*origin)) return;
  throw Error(concat("El comprobante de origen de la transacción ", id_trans,
                     " fue anulado mientras tanto.|Quite sus items y vuelva a aceptar."),
              "Atención");
}

// How many units of each product make one of each kit, for the pairs of a voucher's lines and their origin lines, read
// at once: the first component of each pair by its key, as a line alone would find it.
using Kits = std::map<std::pair<std::string, std::string>, Decimal>;

Kits kits_of(db::Sql& sql, const std::vector<VoucherLine*>& lines,
             const std::vector<std::optional<CbtesItems>>& origins) {
  std::set<std::string> products;
  std::set<std::string> kits;
  for (std::size_t n = 0; n < lines.size(); ++n) {
    if (!origins[n]) continue;
    products.insert(trim(lines[n]->id_producto));
    kits.insert(trim(origins[n]->id_producto));
  }
  Kits found;
  if (kits.empty()) return found;
  const auto values = [](const std::set<std::string>& codes) { return Values(codes.begin(), codes.end()); };
  for (const ProductosComp& component :
       sql.select<ProductosComp>(col(&ProductosComp::id_producto).in(values(products)) &&
                                 col(&ProductosComp::id_producto_padre).in(values(kits)))) {
    found.try_emplace({trim(component.id_producto), trim(component.id_producto_padre)}, component.cant);
  }
  return found;
}

Decimal quantity_taken(const Kits& kits, const CbtesItems& origin, const VoucherLine& line) {
  const auto component = kits.find({trim(line.id_producto), trim(origin.id_producto)});
  return component != kits.end() && component->second > 0 ? line.cantidad * component->second : line.cantidad.value();
}

void grabar_cbtes_aplica(db::Sql& sql, const VoucherLine& line) {
  sql.insert(CbtesAplica{.id_trans = line.origin.id_trans(),
                         .item = line.origin.item(),
                         .id_trans_d = line.id_trans,
                         .item_d = line.item,
                         .cantidad = line.cantidad_equiv,
                         .importe = line.imp_gravado});
}

// For a link that no longer counts. More may have been taken than was open, so the origin never gets back more than
// its live links leave of it.
void give_back(db::Sql& sql, const CbtesAplica& link) {
  const auto origin = sql.lock<CbtesItems>(link.id_trans, link.item);
  if (!origin) return;
  Decimal open = origin->cantidad_saldo + link.cantidad;
  if (origin->cantidad > 0) {
    Decimal left = origin->cantidad;
    for (const CbtesAplica& other : sql.select<CbtesAplica>(col(&CbtesAplica::id_trans) == link.id_trans &&
                                                            col(&CbtesAplica::item) == link.item && between_lines())) {
      if (is_live(sql, other)) left -= other.cantidad;
    }
    open = max(min(open, left), 0);
  }
  set_open_quantity(sql, *origin, open, open.is_zero() ? suite::Est_Cbte_Cumplido : suite::Est_Cbte_Pendiente);
}

// Locks the origin vouchers, before any of their lines, and answers those that are not void.
std::set<int> lock_origins(db::Sql& sql, const Links& links) {
  std::set<int> origins;
  for (const CbtesAplica& link : links) origins.insert(link.id_trans);
  std::erase_if(origins, [&](int id_trans) {
    const auto origin = sql.lock<Cbtes>(id_trans);
    return !origin || suite::in_void_state(origin->id_estado_cbte);
  });
  return origins;
}

void set_state(db::Sql& sql, int id_trans, suite::VoucherState state) {
  Cbtes origin{.id_trans = id_trans};
  take(transitions::origin_line_drawn, origin, state);
  store_state(sql, origin);
}

void give_back_all(db::Sql& sql, const Links& links) {
  save_step("Ocurrió un error al recuperar el Comprobante.", [&] {
    for (const int origin : lock_origins(sql, links)) set_state(sql, origin, suite::Est_Cbte_Pendiente);
  });
  save_step("Ocurrió un error al recuperar el Comprobantes_items.", [&] {
    for (const CbtesAplica& link : links) give_back(sql, link);
  });
}

// Moves one end of some links to the new numbers of their lines, and answers those whose line is gone.
Links move_links(db::Sql& sql, const Links& links, int CbtesAplica::*end, const std::map<int, int>& new_items) {
  Links moved;
  Links orphans;
  for (CbtesAplica link : links) {
    const auto new_item = new_items.find(link.*end);
    if (new_item != new_items.end() && new_item->second == link.*end) continue;
    sql.remove(link);
    if (new_item == new_items.end()) {
      orphans.push_back(link);
    } else {
      link.*end = new_item->second;
      moved.push_back(link);
    }
  }
  // Only now, since two lines may have swapped their numbers.
  for (const CbtesAplica& link : moved) sql.insert(link);
  return orphans;
}

// Locks the origin lines in the order of their key, refuses an origin voided meanwhile, leaves in each line's
// cantidad_equiv what it takes, and refuses what goes beyond the origins as `options` ask. Answers the origin lines
// as found, one for each line.
std::vector<std::optional<CbtesItems>> draw_on_origins(db::Sql& sql, const std::vector<VoucherLine*>& lines,
                                                       const ConsumeOptions& options) {
  std::vector<std::optional<CbtesItems>> origins;
  for (VoucherLine* line : lines) {
    save_step("Error al grabar los items",
              [&] { origins.push_back(sql.lock<CbtesItems>(line->origin.id_trans(), line->origin.item())); });
  }
  const Kits kits = save_step("Error al grabar los items", [&] { return kits_of(sql, lines, origins); });
  std::set<int> origins_read;
  std::map<std::pair<int, int>, Draw> draws;
  for (std::size_t n = 0; n < lines.size(); ++n) {
    VoucherLine* line = lines[n];
    line->cantidad_equiv = line->cantidad;
    const std::optional<CbtesItems>& origin = origins[n];
    if (!origin) continue;
    save_step("Error al grabar los items", [&] {
      // A void locks the lines of its voucher first, so once one of them is ours a void is either stored or waits.
      if (origins_read.insert(origin->id_trans).second) refuse_if_voided(sql, origin->id_trans);
      line->cantidad_equiv = quantity_taken(kits, *origin, *line);
      Draw& draw = draws.try_emplace({origin->id_trans, origin->item}, Draw{origin->cantidad_saldo}).first->second;
      draw.add(*line);
      refuse_if_overdrawn(*origin, draw, options);
    });
  }
  return origins;
}

// The draw of a group of lines whose units go over all the open lines of their product in one origin voucher: what
// those had open, against what the lines' own origin lines had when they were taken. A line that another
// workstation took nothing from since leaves at least that open, so only what others took is refused.
Draw draw_of_units(const std::vector<CbtesItems>& open, const std::vector<VoucherLine*>& group) {
  Draw draw;
  for (const CbtesItems& origin : open) draw.open_at_start += origin.cantidad_saldo;
  std::map<int, Decimal> when_taken;
  for (const VoucherLine* line : group) {
    draw.taken += max(line->cantidad.value().truncated(), 0);
    if (line->origin.open_when_taken() > 0) when_taken[line->origin.item()] = line->origin.open_when_taken();
  }
  if (!when_taken.empty()) {
    draw.open_when_taken = Decimal(0);
    for (const auto& [item, open_then] : when_taken) *draw.open_when_taken += open_then;
  }
  return draw;
}

// The units of the lines, spread one at a time over the open lines of their product in their origin voucher, in
// the order of both. A unit that finds less than one open closes that line, and is spent.
void consume_by_units(db::Sql& sql, const std::vector<VoucherLine*>& lines, const ConsumeOptions& options) {
  std::map<std::pair<int, std::string>, std::vector<VoucherLine*>> groups;
  for (VoucherLine* line : lines) groups[{line->origin.id_trans(), trim(line->id_producto)}].push_back(line);
  std::set<int> origins_read;
  for (const auto& [key, group] : groups) {
    const auto& [id_trans, product] = key;
    std::vector<CbtesItems> open;
    save_step("Error al grabar los items", [&] {
      open =
          sql.lock_where<CbtesItems>(col(&CbtesItems::id_trans) == id_trans &&
                                     col(&CbtesItems::id_producto) == product && col(&CbtesItems::cantidad_saldo) > 0);
      if (origins_read.insert(id_trans).second) refuse_if_voided(sql, id_trans);
      if (const auto own = sql.find<CbtesItems>(group.front()->origin.id_trans(), group.front()->origin.item())) {
        refuse_if_overdrawn(*own, draw_of_units(open, group), options);
      }
    });
    std::ranges::sort(open, {}, &CbtesItems::item);
    auto origin = open.begin();
    for (VoucherLine* line : group) {
      line->cantidad_equiv = line->cantidad;
      Decimal units = max(line->cantidad.value().truncated(), 0);
      for (; units > 0 && origin != open.end(); origin += origin->cantidad_saldo <= 0 ? 1 : 0) {
        const Decimal left = origin->cantidad_saldo;
        const Decimal whole = left.truncated() == left ? left : left.truncated() + 1;
        const Decimal spent = min(units, whole);
        const Decimal taken = min(spent, left);
        units -= spent;
        save_step("Error al grabar los items", [&] { lower(sql, *origin, taken); });
        save_step("Error al agregar en cbtes aplica", [&] {
          sql.insert(CbtesAplica{.id_trans = origin->id_trans,
                                 .item = origin->item,
                                 .id_trans_d = line->id_trans,
                                 .item_d = line->item,
                                 .cantidad = taken,
                                 .importe = line->precio_grav * taken});
        });
      }
    }
  }
}

}  // namespace

// Both ways of lowering the origins refuse alike: each line's origin voided meanwhile, what another workstation took
// meanwhile, and what goes beyond what is open.
void consume_origins(db::Sql& sql, Voucher& voucher, ConsumeOptions options) {
  std::vector<VoucherLine*> lines;
  for (VoucherLine& line : voucher.lines) {
    if (line.origin.is_set()) lines.push_back(&line);
  }
  std::ranges::sort(lines, {}, [](VoucherLine* line) {
    return std::pair{line->origin.id_trans(), line->origin.item()};
  });

  if (options.unit_by_unit) return consume_by_units(sql, lines, options);
  const std::vector<std::optional<CbtesItems>> origins = draw_on_origins(sql, lines, options);
  // Each origin line as the lines before have left it: two lines may draw on one. The draw holds their locks.
  std::map<std::pair<int, int>, CbtesItems> as_lowered;
  for (std::size_t n = 0; n < lines.size(); ++n) {
    if (origins[n]) {
      CbtesItems& origin = as_lowered.try_emplace({origins[n]->id_trans, origins[n]->item}, *origins[n]).first->second;
      save_step("Error al grabar los items", [&] { lower(sql, origin, lines[n]->cantidad_equiv); });
    }
    save_step("Error al agregar en cbtes aplica", [&] { grabar_cbtes_aplica(sql, *lines[n]); });
  }
}

void relink_lines(db::Sql& sql, const Voucher& voucher) {
  const int id_trans = voucher.cbt.id_trans;
  std::map<int, int> new_items;
  for (const VoucherLine& line : voucher.lines) new_items.try_emplace(line.stored_item, line.item);

  const Links drawn = sql.select<CbtesAplica>(col(&CbtesAplica::id_trans) == id_trans && between_lines());
  for (const CbtesAplica& link : move_links(sql, drawn, &CbtesAplica::item, new_items)) {
    if (!is_live(sql, link)) continue;
    throw Error(concat("No se puede quitar el item ", link.item, ": ya fue aplicado a otro comprobante."), "Atención");
  }

  const Links orphans = move_links(sql, links_into(sql, id_trans), &CbtesAplica::item_d, new_items);
  if (!orphans.empty() && !suite::is_void(voucher.cbt)) give_back_all(sql, orphans);
}

void give_back_origins(db::Sql& sql, int id_trans) { give_back_all(sql, links_into(sql, id_trans)); }

void hand_over_origins(db::Sql& sql, int replaced, int replacement) {
  const std::optional<Cbtes> voucher = sql.lock<Cbtes>(replaced);
  if (!voucher || suite::is_void(*voucher)) return;
  for (CbtesAplica link : links_into(sql, replaced)) {
    sql.remove(link);
    link.id_trans_d = replacement;
    sql.insert(link);
  }
}

void take_origins_again(db::Sql& sql, int id_trans) {
  const Links links = links_into(sql, id_trans);
  const std::set<int> origins = lock_origins(sql, links);
  for (const CbtesAplica& link : links) {
    if (auto origin = sql.lock<CbtesItems>(link.id_trans, link.item)) lower(sql, *origin, link.cantidad);
  }
  for (const int origin : origins) {
    const bool open =
        sql.exists<CbtesItems>(col(&CbtesItems::id_trans) == origin && col(&CbtesItems::cantidad_saldo) != 0);
    set_state(sql, origin, open ? suite::Est_Cbte_Parcial : suite::Est_Cbte_Cumplido);
  }
}

}  // namespace zelvor::sales
