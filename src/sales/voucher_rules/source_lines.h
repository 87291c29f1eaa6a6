#pragma once

#include <map>
#include <string>

#include "sales/voucher_rules/new_lines.h"
#include "suite/data/item_amounts.h"

// The lines that a new voucher takes from earlier ones: orders, delivery notes, quotes.
namespace zelvor::sales {

// The lines of a voucher that have something left to deliver or invoice.
std::vector<CbtesItems> open_lines_of(db::Sql& sql, int id_trans);

// Prices source lines for one voucher, whose header is complete. They come out in its currency, and remember their
// origin. No line costs more for the ones before it.
class LineCopier {
 public:
  // With `reprice` the prices are those of the lists instead of the sources'. With `line_vat` on the stored net (an
  // order), what is open of a line keeps its source's prices, and its VAT comes from its net as stored; otherwise the
  // customer pays what the source said, or its share of it, as the invoice's rounding gives it.
  LineCopier(suite::Context& context, const Voucher& voucher, bool reprice,
             suite::LineVat line_vat = suite::LineVat::on_exact_net);

  // What is still open of a line of `origin`.
  VoucherLine open_part(const Cbtes& origin, const CbtesItems& source);
  // A quantity that the user chose from a line of `origin`; `source` carries it as its own.
  VoucherLine chosen_part(const Cbtes& origin, const CbtesItems& source);
  // The whole line once more, without fulfilling it. An advance that was invoiced earlier is `deducted`.
  VoucherLine duplicate(const Cbtes& origin, const CbtesItems& source, bool deducted);

  // The health insurer is billed by the unit of its own codes: each line of `origin` counts one, on the line of
  // `lines` that has its product's external code. These fulfil nothing.
  void count_for_insurer(const Cbtes& origin, VoucherLines& lines);

  // A cleared record for one that does not exist.
  const Productos& product(const std::string& id);
  // The voucher's category, by which every line is rated.
  const suite::VatCategory& category() const { return category_; }

 private:
  VoucherLine copy_details(const CbtesItems& source);
  VoucherLine fulfilling(const CbtesItems& source, const Decimal& quantity);
  void take_packages(VoucherLine& line, const CbtesItems& whole);
  Decimal units_of(const VoucherLine& line);
  // True when the line has the very prices of its source.
  bool set_prices(VoucherLine& line, const Cbtes& origin, const CbtesItems& source);
  void include_vat_in_prices(VoucherLine& line, const Decimal& rate) const;
  Decimal rounded_for_letter(const Decimal& final_amount) const;
  void set_amounts_by_unit(VoucherLine& line, const Decimal& units) const;
  Decimal factor_for(const std::string& currency);

  suite::Context& context_;
  const Voucher& voucher_;
  const bool reprice_;
  const suite::LineVat line_vat_;
  const suite::VatCategory category_;
  const bool export_includes_vat_;
  const int customer_list_;
  CustomerNames names_;
  std::map<std::string, Productos> products_;
  std::map<std::string, Decimal> factors_;
  std::map<std::string, std::size_t> insurer_lines_;
};

}  // namespace zelvor::sales
