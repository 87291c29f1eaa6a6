#pragma once

#include <map>

#include "sales/voucher_rules/voucher.h"

namespace zelvor::sales {

// By line of the voucher: what the live vouchers made from it took of that line through their links. Read after the
// lines are locked, it counts every voucher that has drawn on them.
std::map<int, Decimal> drawn_by_line(db::Sql& sql, int id_trans);

// A voucher as the database has it at the moment of saving a change, locked until the transaction ends. Since the
// form loaded it, and before, it may have been collected, authorised or drawn on, and the change must keep all that.
class StoredVoucher {
 public:
  // Throws Error when the voucher is gone.
  StoredVoucher(db::Sql& sql, int id_trans);

  const Cbtes& cbt() const { return cbt_; }

  // The state, and the number and authorisation that the form's copy may lack. A new type starts these afresh.
  void keep_standing(Voucher& voucher) const;
  // What other vouchers have taken from each line, and the laboratory's rejections.
  void keep_consumed(Voucher& voucher) const;
  // What was paid of each instalment, in its balance and the header's. Throws Error when the change leaves a
  // payment nothing to belong to.
  void keep_collected(Voucher& voucher) const;
  // Not once it is authorised or collected, which no approval could take back; nor while void or unnumbered.
  bool can_wait_for_approval(const Cbtes& changed) const;

 private:
  Decimal collected() const;
  void check_payments_still_fit(const Voucher& voucher) const;

  Cbtes cbt_;
  std::map<int, CbtesItems> lines_;
  std::map<int, Instalment> instalments_;
  // By line: what live vouchers have drawn on it through their links.
  std::map<int, Decimal> drawn_;
};

}  // namespace zelvor::sales
