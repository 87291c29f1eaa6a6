/*
 * Finds, for a page of vouchers, the card that pays each one, which of them a table names, and the
 * date of their last automatic-debit batch. Each function gathers the distinct keys first and asks
 * for them in one statement per table, instead of one per voucher. Results are maps or sets by
 * transaction, and a voucher with nothing to tell is absent from them.
 */
#include "sales/receivables/account_cards.h"

#include "db/statement_text.h"
#include "runtime/concat.h"
#include "runtime/text.h"

namespace zelvor::sales {
namespace {

Values ids_of(const std::set<int>& transactions) { return {transactions.begin(), transactions.end()}; }

// The count must equal the number of values bound: three ids need three placeholders. Callers
// return early on an empty set, because SQL does not accept an empty list after "in".
std::string in_list(std::size_t count) { return concat("(", db::placeholders(count), ")"); }

}  // namespace

std::map<int, VoucherCard> cards_of(suite::Context& context, const std::vector<VoucherPayer>& vouchers) {
  std::map<int, VoucherCard> cards;
  std::set<int> contract_ids;
  std::set<int> customer_ids;
  for (const VoucherPayer& voucher : vouchers) {
    // A voucher without a contract is paid by its own card, so neither key is needed for it.
    if (voucher.id_contrato == 0) continue;
    contract_ids.insert(voucher.id_contrato);
    customer_ids.insert(voucher.id_cliente);
  }
  // Each statement asks for the distinct keys of the page alone.
  const auto texts_by = [&](std::string_view select, const std::set<int>& ids) {
    std::map<int, std::string> found;
    if (ids.empty()) return found;
    for (const db::Row& row :
         context.sql.run(concat(select, in_list(ids.size())), Values(ids.begin(), ids.end())).rows) {
      found[row[0].integer()] = trim(row[1].text());
    }
    return found;
  };
  const std::map<int, std::string> of_contract =
      texts_by("select id_contrato, id_tarjeta from contratos where id_contrato in ", contract_ids);
  const std::map<int, std::string> of_customer =
      texts_by("select id_cliente, id_tarjeta from clientes where id_cliente in ", customer_ids);
  const auto text_of = [](const std::map<int, std::string>& found, int id) {
    const auto at = found.find(id);
    return at == found.end() ? std::string() : at->second;
  };

  std::set<std::string> card_ids;
  for (const VoucherPayer& voucher : vouchers) {
    // Every candidate is gathered before the choice, so one statement can describe them all. An id
    // that was not read gives an empty text, which is skipped.
    for (const std::string& card : {trim(voucher.id_tarjeta), text_of(of_contract, voucher.id_contrato),
                                    text_of(of_customer, voucher.id_cliente)}) {
      if (!card.empty()) card_ids.insert(card);
    }
  }
  if (card_ids.empty()) return cards;
  std::map<std::string, std::string> described;
  for (const db::Row& row :
       context.sql
           .run(concat("select id_tarjeta, descripcion from valores_tarjetas_cred where id_tarjeta in ",
                       in_list(card_ids.size())),
                Values(card_ids.begin(), card_ids.end()))
           .rows) {
    // The key is trimmed like the candidates; padding from the database would otherwise make the
    // lookup miss.
    described[trim(row[0].text())] = trim(row[1].text());
  }
  // Only a card that the company knows pays: a contract's unknown one gives way to the customer's.
  const auto known = [&](const std::string& card) { return card.empty() ? described.end() : described.find(card); };
  // With contract 7 on card A and its customer on card B, A wins if it is described, B if only B
  // is, and with neither the voucher gets no entry. A voucher without a contract tries its own
  // card alone and never falls back to the customer's.
  for (const VoucherPayer& voucher : vouchers) {
    auto card = known(voucher.id_contrato == 0 ? trim(voucher.id_tarjeta) : text_of(of_contract, voucher.id_contrato));
    if (voucher.id_contrato != 0 && card == described.end()) card = known(text_of(of_customer, voucher.id_cliente));
    if (card != described.end()) cards[voucher.id_trans] = {card->first, card->second};
  }
  return cards;
}

// The table name becomes part of the statement's text, since a name cannot be bound as a value, so
// it must be one fixed in the code. The ids are bound.
std::set<int> named_in(suite::Context& context, std::string_view table, const std::set<int>& transactions) {
  std::set<int> named;
  if (transactions.empty()) return named;
  for (const db::Row& row :
       context.sql
           .run(concat("select distinct id_trans from ", table, " where id_trans in ", in_list(transactions.size())),
                ids_of(transactions))
           .rows) {
    named.insert(row[0].integer());
  }
  return named;
}

// The last batch is the one with the highest id_tar_lote, not the latest date, and only batches of
// cards flagged for automatic debit count.
std::map<int, Date> last_batches(suite::Context& context, const std::set<int>& page) {
  std::map<int, Date> last;
  const std::set<int> transactions = named_in(context, "val_tarjetas_lotes_items", page);
  if (transactions.empty()) return last;
  const db::Rows rows = context.sql
                            .run(concat("select i.id_trans, b.fecha from val_tarjetas_lotes_items i"
                                        " join val_tarjetas_lotes b on b.id_tar_lote = i.id_tar_lote"
                                        " join valores_tarjetas_cred v on v.id_tarjeta = b.id_tarjeta"
                                        " where v.flag_deb_auto = 1 and i.id_trans in ",
                                        in_list(transactions.size()), db::sorted_by({"i.id_trans", "i.id_tar_lote"})),
                                 ids_of(transactions))
                            .rows;
  // With the parameter at 30, a batch dated exactly 30 days ago still counts and one of 31 days
  // does not.
  const Date oldest = today() - context.param_int("Cant_D_Val_Pres_Tar");
  for (const db::Row& row : rows) {
    const Date fecha = row[1].as<Date>();
    // Rows come by voucher and then by batch, so a later batch replaces an earlier one. If batch 5
    // is recent and batch 8 too old, 5 is stored and then erased by 8: the last batch decides
    // alone. The casts to void give both branches the same type.
    fecha < oldest ? void(last.erase(row[0].integer())) : void(last[row[0].integer()] = fecha);
  }
  return last;
}

}  // namespace zelvor::sales
