#pragma once

#include "sales/frame/procedure_window.h"
#include "tables/cbtes.h"

namespace zelvor::sales {

struct CurrencyRateOptions {
  // The invoice's and the counter's: a rate stands while the currency does, and a rate of 0 takes the currency's. The
  // order's and the quote's: every currency that the clerk accepts brings its own rate.
  bool typed_rate_stands = true;
};

// The rate that the voucher's currency brings, and the entry in which a foreign currency's rate is typed.
class CurrencyRate {
 public:
  CurrencyRate(Context& context, Cbtes& cbt, CurrencyRateOptions options = {})
      : context_(context), cbt_(cbt), options_(options) {}

  // The currency that a voucher opened or loaded stands in.
  void stands() { standing_ = cbt_.id_moneda; }
  // The currency accepted: the rate that it brings, by the form's rule.
  void accept_currency();
  // "?CBT:COTIZACION", typed only for a foreign currency: the national currency's rate is always 1.
  Entry rate_entry() const;

 private:
  Context& context_;
  Cbtes& cbt_;
  CurrencyRateOptions options_;
  decltype(Cbtes::id_moneda) standing_ = cbt_.id_moneda;
};

}  // namespace zelvor::sales
