/*
 * Brings a source voucher's state into line with what its lines still have open. state_from_lines
 * decides from the lines alone; update_source_state calls it once without locks, to know whether
 * to ask the clerk, and again under locks, to decide what is stored. sources_drawn_by finds the
 * vouchers that a new one has drawn on.
 */
#include "sales/voucher_rules/source_states.h"

#include <algorithm>

#include "sales/voucher_rules/save_step.h"
#include "sales/voucher_rules/transitions.h"
#include "tables/cbtes.h"
#include "tables/cbtes_aplica.h"

namespace zelvor::sales {

using suite::VoucherState;

// Closing or fulfilling wins over the lines. Otherwise a line of 10 with 4 open gives partly
// fulfilled. Without lines the voucher counts as untouched if the rule skips those, and as
// fulfilled if not.
std::optional<VoucherState> state_from_lines(const std::vector<CbtesItems>& lines, SourceStateRule rule) {
  if (rule.closes_lines || rule.fulfils) return suite::Est_Cbte_Cumplido;
  const auto drawn_on = [](const CbtesItems& line) { return line.cantidad != line.cantidad_saldo; };
  if (rule.skips_untouched && std::ranges::none_of(lines, drawn_on)) return std::nullopt;
  const bool open = std::ranges::any_of(lines, [](const CbtesItems& line) { return !line.cantidad_saldo.is_zero(); });
  return open ? suite::Est_Cbte_Parcial : suite::Est_Cbte_Cumplido;
}

std::optional<VoucherState> update_source_state(db::Sql& sql, int id_trans, SourceStateRule rule,
                                                std::string_view failure) {
  // The question is put before the locks are taken, so that no workstation waits on a clerk's answer; the lines are
  // then read again under their locks, and the answer counts only if they still leave the voucher partly fulfilled.
  std::optional<std::optional<Target>> chosen;
  if (rule.choose_partial && state_from_lines(sql.select<CbtesItems>(col(&CbtesItems::id_trans) == id_trans), rule) ==
                                 suite::Est_Cbte_Parcial) {
    chosen = rule.choose_partial();
  }
  return save_step(failure, [&]() -> std::optional<VoucherState> {
    db::Transaction transaction(sql);
    const std::optional<Cbtes> voucher = sql.lock<Cbtes>(id_trans);
    // Checked under the lock, since the voucher may have been voided or removed while the clerk
    // was answering.
    if (!voucher || !transitions::source_by_lines.may_leave(voucher->id_estado_cbte)) return std::nullopt;
    const std::vector<CbtesItems> lines = sql.lock_where<CbtesItems>(col(&CbtesItems::id_trans) == id_trans);
    std::optional<VoucherState> state = state_from_lines(lines, rule);
    std::optional<Target> target;
    if (state) target = *state;
    if (state == suite::Est_Cbte_Parcial && chosen) {
      if (!*chosen) return std::nullopt;
      target = **chosen;
      // Keeps the result equal to the state that is stored below.
      state = static_cast<VoucherState>(target->state);
    }
    if (!state) return std::nullopt;
    // Comes after the last early return, so a voucher that keeps its state has had nothing
    // written.
    if (rule.closes_lines) close_lines(sql, id_trans);
    Cbtes changed = *voucher;
    take(transitions::source_by_lines, changed, *target);
    store_state(sql, changed);
    transaction.commit();
    return state;
  });
}

// Links with quantity 0 are ignored, and a source drawn on by several lines appears once.
std::set<int> sources_drawn_by(db::Sql& sql, int id_trans) {
  std::set<int> sources;
  for (const CbtesAplica& link :
       sql.select<CbtesAplica>(col(&CbtesAplica::id_trans_d) == id_trans && col(&CbtesAplica::cantidad) != 0,
                               CbtesAplica::por_clave_dest)) {
    sources.insert(link.id_trans);
  }
  return sources;
}

}  // namespace zelvor::sales
