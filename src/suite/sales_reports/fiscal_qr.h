#pragma once

#include <string>

#include "suite/sales_reports/printed_voucher.h"

namespace zelvor::suite {

// The tax agency asks that a printed electronic voucher carry a QR code of this address: its page for checking
// vouchers, followed by the voucher's data as a JSON object in base64. The voucher must be authorised.
std::string fiscal_qr_address(const PrintedVoucher& voucher);

}  // namespace zelvor::suite
