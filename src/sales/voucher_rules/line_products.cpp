/*
 * Holds the products that a voucher's lines name, keyed by code, so that the steps of a save can
 * share one reading of them. read_missing only adds to what is held, while read_again checks it
 * against the database and reports changes. of() can be asked about any line, as a product that is
 * not held gives a blank record.
 */
#include "sales/voucher_rules/line_products.h"

#include <cstdint>
#include <iterator>
#include <utility>

namespace zelvor::sales {

LineProducts::LineProducts(const std::vector<Productos>& products) {
  for (const Productos& product : products) products_.emplace(product.id_producto, product);
}

LineProducts::LineProducts(db::Sql& sql, std::span<const VoucherLine> lines)
    : LineProducts(rows_of_products<Productos>(sql, lines)) {}

void LineProducts::read_missing(db::Sql& sql, std::span<const VoucherLine> lines) {
  std::set<std::string> missing;
  for (const VoucherLine& line : lines) {
    // A code without a row is never held, so it is asked for again on each call.
    if (!has(line)) missing.insert(line.id_producto);
  }
  if (missing.empty()) return;
  for (Productos& product : rows_of_products<Productos>(sql, std::move(missing))) {
    products_.insert_or_assign(product.id_producto, std::move(product));
  }
}

namespace {

// The products of the set whose rows still have the versions that the records held carry, asked for in one statement
// for up to 64 products. The lists have a few lengths, so that a few prepared statements serve vouchers of any size.
std::set<std::string> unchanged_products(db::Sql& sql, const std::map<std::string, Productos>& held,
                                         const std::set<std::string>& asked) {
  constexpr std::size_t longest_list = 64;
  std::set<std::string> unchanged;
  auto next = asked.begin();
  while (next != asked.end()) {
    Values codes;
    for (; next != asked.end() && codes.size() < longest_list; ++next) codes.emplace_back(*next);
    // The length doubles from 8 up to 64, and the last code fills the spare places: 10 codes go
    // out as 16. A repeated code in the list brings no extra rows.
    std::size_t length = 8;
    while (length < codes.size()) length *= 2;
    codes.resize(length, Value(codes.back()));
    for (const db::Row& row : sql.versions<Productos>(col(&Productos::id_producto).in(codes))) {
      const std::string code = row.at(0).text();
      const auto kept = held.find(code);
      // A product whose row has gone brings no version back, so it is left out and counts as
      // changed.
      if (kept != held.end() && kept->second.record_version.number == row.at(1).as<std::int64_t>()) {
        unchanged.insert(code);
      }
    }
  }
  return unchanged;
}

}  // namespace

bool LineProducts::read_again(db::Sql& sql, std::span<const VoucherLine> lines) {
  std::set<std::string> wanted;
  for (const VoucherLine& line : lines) wanted.insert(line.id_producto);
  std::set<std::string> versioned;
  for (const std::string& code : wanted) {
    const auto kept = products_.find(code);
    // A record kept without a known version cannot be compared, so it goes straight to the full
    // reading.
    if (kept != products_.end() && kept->second.record_version.known()) versioned.insert(code);
  }
  const std::set<std::string> unchanged =
      versioned.empty() ? std::set<std::string>{} : unchanged_products(sql, products_, versioned);

  std::set<std::string> changed;
  std::ranges::set_difference(wanted, unchanged, std::inserter(changed, changed.end()));
  // The old records are set aside for the comparison below, and products that no line names any
  // more drop out.
  const std::map<std::string, Productos> held = std::exchange(products_, {});
  for (const std::string& code : unchanged) products_.emplace(code, held.at(code));
  for (Productos& product : rows_of_products<Productos>(sql, std::move(changed))) {
    products_.insert_or_assign(product.id_producto, std::move(product));
  }
  return std::ranges::any_of(lines, [&](const VoucherLine& line) {
    // A product held for the first time is no change. One whose row has disappeared is compared as
    // a blank record, and so counts as changed.
    const auto before = held.find(line.id_producto);
    return before != held.end() && before->second != of(line);
  });
}

const Productos& LineProducts::of(const CbtesItems& line) const {
  // Static, so the reference returned stays good after the call.
  static const Productos missing;
  const auto found = products_.find(line.id_producto);
  return found == products_.end() ? missing : found->second;
}

Quantity counted_quantity(std::span<const VoucherLine> lines, const LineProducts& products) {
  Quantity total;
  for (const VoucherLine& line : lines) {
    const Text<3>& tipo = products.of(line).tipo;
    // A product that is not held has a blank type, so its line adds nothing.
    if (tipo == "T" || tipo == "S" || tipo == "M") total += line.cantidad;
  }
  return total;
}

}  // namespace zelvor::sales
