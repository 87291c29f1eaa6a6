#pragma once

#include <string>
#include <string_view>

#include "db/sql.h"
#include "runtime/errors.h"
#include "suite/data/instalment_balances.h"
#include "suite/treasury/payment_values.h"
#include "tables/cbtes.h"
#include "tables/cbtes_tipos.h"
#include "tables/clientes_ctacte.h"

namespace zelvor::suite {

class Context;

// An instalment was collected or voided elsewhere since it was read.
struct DebtChanged : Error {
  using Error::Error;
};

// Gives a new receipt, before it takes its transaction, the counter's next free number when it has none, or checks
// that the one typed is free; the counter stays locked until the save ends. Answers the receipt's description, with
// which its transaction is inserted.
std::string number_receipt(Context& context, Cbtes& cbt, const CbtesTipos& type);

// The instalment and its voucher under their locks, as long as they are still open, of the receipt's customer and
// currency, and owe at least what the receipt collects of the instalment, with the same sign. Throws DebtChanged
// otherwise.
LockedInstalment lock_collected(db::Sql& sql, const Cbtes& receipt, const ClientesCtacte& debt,
                                const Decimal& collected);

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
  // What is left over stays in the account as an open credit, linked to no voucher, in the receipt's currency unless
  // another is named.
  void add_payment_on_account(const Money& amount, std::string_view id_moneda = {});
  // Of what the values received.
  void add_cash_movement(const Money& received, int id_periodo_caja);
  // The values themselves; cards and financing are held until they are credited.
  void add_values(PaymentValues values, int id_periodo_caja);

 private:
  int add_account_row(ClientesCtacte row);

  db::Sql& sql_;
  const Cbtes& cbt_;
  const std::string& description_;
  int account_rows_ = 0;
};

}  // namespace zelvor::suite
