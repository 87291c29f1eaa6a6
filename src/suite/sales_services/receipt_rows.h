#pragma once

#include <string>
#include <string_view>

#include "db/sql.h"
#include "tables/cbtes.h"
#include "tables/clientes_ctacte.h"

namespace zelvor::suite {

// The rows with which a receipt settles its customer's account and enters the cash, inside its transaction. Every
// kind of receipt writes them alike.
class ReceiptRows {
 public:
  // The receipt's header and description as they are written; both are read when a row is added.
  ReceiptRows(db::Sql& sql, const Cbtes& cbt, const std::string& description)
      : sql_(sql), cbt_(cbt), description_(description) {}

  // The receipt's own account row for what it collected of an instalment, which becomes its origin. Answers the row's
  // number.
  int add_collected(int id_trans, int nro_cuota, const Money& amount, std::string_view id_moneda);
  // What is left over stays in the account as an open credit, linked to no voucher.
  void add_payment_on_account(const Money& amount);
  // Of what the values received.
  void add_cash_movement(const Money& received, int id_periodo_caja);

 private:
  int add_account_row(ClientesCtacte row);

  db::Sql& sql_;
  const Cbtes& cbt_;
  const std::string& description_;
  int account_rows_ = 0;
};

}  // namespace zelvor::suite
