#pragma once

#include <string>
#include <string_view>

#include "sales/voucher_dialogs/selected_lines.h"
#include "support/program/program_test.h"

namespace zelvor::testing {

// A clerk at the invoice form. However the test ends, the books must pass their audit.
class InvoicingTest : public ProgramTest {
 protected:
  explicit InvoicingTest(Contents contents = Contents::base);
  ~InvoicingTest() override;

  // Opens the form, up to its first question or pick list.
  void open_form(suite::Request request, int id_trans = 0, suite::CallingEvent event = suite::e_Ninguno);
  // A new voucher of that exported form, in the clerk's cash period, up to its first question or pick list.
  void open_new(const std::string& form);
  // A new voucher as the invoice browse starts it, by picking the customer and then the type.
  void start_voucher(std::string_view type, std::string_view customer);
  // Without a price, at the one proposed. Numbers are typed as the user would.
  void add_line(std::string_view product, int quantity, std::string_view price = {});
  // The same at the proposed price, with the line's date cleared before its figures are typed.
  void add_line_without_date(std::string_view product, int quantity);
  // Presses "Aceptar", expects the form to close without a word, and answers the id of the newest voucher.
  int save();
  // Closes the form without saving.
  void abandon();
  // A whole voucher of one line, on account.
  int invoice(std::string_view type, std::string_view customer, std::string_view product, int quantity);

  struct Goods {
    std::string product;
    Decimal quantity, price;
    std::string lote;
  };
  // Something to invoice from: a pending voucher at 21 %, of Ferretería del Sur unless it names a customer.
  int store(Cbtes cbt, const std::vector<Goods>& goods);
  int order(const std::vector<Goods>& goods, std::string_view currency = "PES");
  // Part of one of its lines, and the form on such parts, up to its first question or pick list.
  sales::SelectedLine chosen(int id_trans, int item, int quantity);
  void open_selected(const sales::SelectedLines& lines);

  // A voucher of Corralón Norte in part fulfilled, dated five days ago, with something for every tab of a voucher
  // browse to find it by: its delivery branch 7 "Depósito", which this adds, reference customer, cost centre,
  // external number and notes.
  Cbtes findable_voucher(int number);

  int newest_voucher();
  // "2 4 1": the states of those vouchers.
  std::string states(const std::vector<int>& ids);
  // "0.0000 0.5000": the open quantities of a voucher's lines, in their order.
  std::string open_of(int id_trans);
  // Some columns of a voucher's header, as "imp_total, saldo".
  Texts header(int id_trans, const std::string& columns);

  // The one that the clerk works in; 0 for none.
  int cash_period = 1;
  // For a test that leaves the books wrong on purpose.
  bool audited = true;
};

}  // namespace zelvor::testing
