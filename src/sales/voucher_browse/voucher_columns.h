#pragma once

#include <initializer_list>
#include <vector>

#include "sales/voucher_browse/listed_voucher.h"
#include "suite/framework/browse.h"

namespace zelvor::sales {

using Columns = std::vector<suite::Browse::Column>;

Columns side_by_side(std::initializer_list<Columns> runs);

// The columns that voucher browses have in common.
class VoucherColumns {
 public:
  using Column = suite::Browse::Column;

  explicit VoucherColumns(ListedVoucher& row) : row_(row) {}

  // "Comprobante": FAC A 0001-00000123.
  Column description() const;
  Column red_when_void(Column column) const;

  // Date, voucher and the type's unit, red when void.
  Columns voucher() const;
  // Date, voucher, type, unit, customer, state, currency and total.
  Columns summary() const;
  // The parts of the total, the balance, the VAT rates, the periods and the branch.
  Columns breakdown() const;
  // "Datos Part. 1" and 2.
  Columns notes() const;
  Column authorisation() const;
  // The customer's province and code.
  Columns customer_codes() const;
  Column transaction() const;

 private:
  ListedVoucher& row_;
};

// All of those, for a browse that needs no others.
Columns usual_columns(ListedVoucher& row);

}  // namespace zelvor::sales
