#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "suite/accounting/accounts.h"
#include "suite/data/context.h"
#include "suite/data/voucher_words.h"
#include "suite/treasury/payment_values.h"
#include "tables/cbtes.h"
#include "tables/cbtes_ctas_contables.h"
#include "tables/cbtes_items.h"
#include "tables/cbtes_reten.h"
#include "tables/cbtes_reten_tipos.h"
#include "tables/cbtes_tipos.h"
#include "tables/cbtes_vend.h"
#include "tables/clientes_ctacte.h"

// The voucher being edited, as one plain value. Each row is its table's record plus what its grid shows beside it.
namespace zelvor::sales {

using suite::Cond_Pago_Contado;

// Takes the lines that a rule writes for the debug log. The arithmetic runs as well without one.
using Trace = std::function<void(std::string_view text)>;
inline Trace trace_to(suite::Context& context) {
  return [&context](std::string_view text) { context.trace(text); };
}

// The line of another voucher that a line fulfils. Only hand_over() makes one of a source line, and it takes what the
// source has open from the source itself: a save tells by it what another workstation took meanwhile, so no path
// may set it by hand. The lines of a stored voucher get theirs from their links, with that no longer known.
class LineOrigin {
 public:
  LineOrigin() = default;

  // 0 for none.
  int id_trans() const { return id_trans_; }
  int item() const { return item_; }
  // What the source line had open when this one was taken from it, in its units; 0 when that is not known.
  const Decimal& open_when_taken() const { return open_when_taken_; }
  bool is_set() const { return id_trans_ != 0; }

  bool operator==(const LineOrigin&) const = default;

 private:
  friend LineOrigin hand_over(const CbtesItems& source);
  friend struct StoredLineOrigin;
  LineOrigin(int id_trans, int item, const Decimal& open_when_taken)
      : id_trans_(id_trans), item_(item), open_when_taken_(open_when_taken) {}

  int id_trans_ = 0;
  int item_ = 0;
  Decimal open_when_taken_;
};

// Hands a source line over to a line of a new voucher, as read from the database (or listed from it) when the line
// was taken: every path that takes a line from an order, a note or a quote goes through here.
LineOrigin hand_over(const CbtesItems& source);

struct VoucherLine : CbtesItems {
  // The line of another voucher that this one fulfils; none by default.
  LineOrigin origin;
  // The product of whose formula this line is a component.
  Text<14> item_padre;
  // The name of the line's customer.
  Text<100> razon_social;
  Text<150> descripcion_detallada;
  // The number under which the line is stored; 0 for a new one. It is how a change knows which lines other vouchers
  // have drawn on, so an edited line must keep it.
  int stored_item = 0;
  // Its net and VAT were split from an amount that the voucher's total must grow by exactly, such as what a means
  // of payment adds: the totals keep its VAT instead of recomputing it on its net.
  bool keeps_vat = false;

  bool operator==(const VoucherLine&) const = default;
};

using Instalment = ClientesCtacte;

// A perception or an internal tax, in national currency.
struct Perception : CbtesReten {
  Text<50> descripcion;
  Text<1> tipo_imp;
  int alias_cta_contable = 0;

  void set_type(const CbtesRetenTipos& type);
  bool is_internal_tax() const { return tipo_imp == "I"; }
  bool operator==(const Perception&) const = default;
};

struct Seller : CbtesVend {
  Text<100> descripcion;

  bool operator==(const Seller&) const = default;
};

// A line of the accounting entry, in national currency.
struct EntryLine : CbtesCtasContables {
  Text<20> nro_cta_contable;
  Text<80> descripcion;
  Text<1> tipo;
  Text<200> descripcion_centro;

  void set_account(const suite::Account& account);
  bool operator==(const EntryLine&) const = default;
};

// The amounts of a header that the discounts reduce. The arrays go by VAT rate.
struct TaxAmounts {
  Money nogravado;
  Money exento;
  std::array<Money, 3> gravado;
  std::array<Money, 3> iva;

  // Without the VAT.
  Decimal net() const { return nogravado + exento + gravado[0] + gravado[1] + gravado[2]; }
  bool operator==(const TaxAmounts&) const = default;
};

// What the totals keep between two runs. The header shows its amounts already discounted, and the user may type over
// them; remembering both sides is what keeps a discount from being taken twice.
struct WorkingAmounts {
  // "Importe C/Iva" of each rate, which may be typed in place of its net amount.
  std::array<Money, 3> imp_con_iva;
  TaxAmounts before_discounts;
  TaxAmounts after_discounts;

  bool operator==(const WorkingAmounts&) const = default;
};

struct Voucher {
  // cbt.id_trans is 0 until the voucher is stored.
  Cbtes cbt;
  // The row of cbt.id_tipo_cbte; cleared while no type is chosen.
  CbtesTipos type;
  std::vector<VoucherLine> lines;
  std::vector<Instalment> instalments;
  std::vector<Perception> perceptions;
  std::vector<Seller> sellers;
  std::vector<EntryLine> entry;
  suite::PaymentValues values;
  // The coupons that became discount lines and so left `values`. The save redeems them.
  suite::PaymentValues coupons;
  // The cash period of a cash sale.
  int id_periodo_caja = 0;
  WorkingAmounts amounts;

  bool is_new() const { return cbt.id_trans == 0; }
  bool is_cash() const { return suite::is_cash(cbt); }
  // 1 for an invoice or a debit note, -1 for a credit note.
  int sign() const { return type.compromete_factura; }
  // An amount of the voucher in national currency.
  Decimal national(const Decimal& amount) const { return amount * exchange_rate(); }
  // A rate of 0 counts as 1.
  Decimal exchange_rate() const { return cbt.cotizacion.is_zero() ? Decimal(1) : cbt.cotizacion.value(); }

  bool operator==(const Voucher&) const = default;
};

// A stored voucher with all its rows; nothing when there is no such voucher.
std::optional<Voucher> load_voucher(db::Sql& sql, int id_trans);

// Sets the type and its code together. Answers false, and leaves the type cleared, when there is no such type.
bool set_voucher_type(db::Sql& sql, Voucher& voucher, const Text<4>& id_tipo_cbte);

// Asignar_Iva_Cbte: an export voucher takes the export category, and any other its customer's, except that the
// occasional customer's vouchers keep the one typed.
void asignar_iva_cbte(suite::Context& context, Voucher& voucher, const Text<3>& customer_iva);

}  // namespace zelvor::sales
