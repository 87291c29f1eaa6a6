#pragma once

#include "sales/voucher_forms/form_options.h"
#include "sales/voucher_forms/voucher_amounts.h"
#include "tables/clientes.h"

namespace zelvor::sales {

// The occasional customer ("Clientes Varios"), who has no account and buys on a name and tax id typed for each
// voucher.
bool is_occasional(const Cbtes& cbt);

// The voucher's customer, and what the voucher takes from them once they are chosen.
class VoucherCustomer {
 public:
  // `request` is the form's, which a new voucher has while it is inserted.
  VoucherCustomer(Context& context, Voucher& voucher, const Request& request, const FormOptions& options,
                  VoucherAmounts& amounts)
      : context_(context), voucher_(voucher), request_(request), options_(options), amounts_(amounts) {}

  bool is_occasional() const { return sales::is_occasional(voucher_.cbt); }
  bool is_inserting() const { return request_ == InsertRecord; }
  Voucher& voucher() { return voucher_; }

  // Datos_Cli: reads the customer of cbt.id_cliente and, once for each customer, gives the voucher their defaults
  // and shows their warnings. A customer with an overdue debt is refused the first time: the voucher is then left
  // without a customer, and the answer is false.
  bool datos_cli();
  // Whether the user may invoice this customer, who must also be active for a new voucher where the company insists
  // on it. Otherwise an inactive one only gives a warning. The form's options say how these are told.
  bool admit();
  // What a voucher that is opened for a customer takes from them, over whatever it has but a bonus.
  void take_opening_terms(int id_cliente);

  // The customer of cbt.id_cliente.
  Clientes cli;
  // The customer whose defaults were last applied, and the last one refused for an overdue debt.
  int cliente = 0;
  int refused_customer = 0;
  // The occasional customer was picked, who has no account to owe anything in.
  bool cash_only = false;

 private:
  void offer_reference_customer();
  void take_defaults();
  void show_warnings();

  Context& context_;
  Voucher& voucher_;
  Cbtes& cbt_ = voucher_.cbt;
  const Request& request_;
  const FormOptions& options_;
  VoucherAmounts& amounts_;
};

struct WalkInOptions {
  // The VAT category is typed for the buyer too, and so cleared with the placeholder name.
  bool clears_vat_category = false;
};

// The occasional customer's record holds the placeholder name "NO DEFINIDO": a voucher that took it is cleared of
// it, and of the tax id that goes with it, so that the clerk types the buyer's.
void clear_placeholder_name(Cbtes& cbt, WalkInOptions options = {});

// What every event does to the occasional customer's voucher: it is paid in cash, and the placeholder is cleared.
void take_walk_in_terms(Cbtes& cbt, WalkInOptions options = {});

// Whether the user may invoice customers of this one's type. It tells them when not, with that icon.
bool may_invoice_customer(Context& context, const Clientes& cli, ui::Icon icon = ui::Icon::warning);

}  // namespace zelvor::sales
