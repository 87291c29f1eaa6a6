#include "sales/receivables/account_cards.h"

#include "db/statement_text.h"
#include "runtime/concat.h"
#include "runtime/text.h"

namespace zelvor::sales {
namespace {

Values ids_of(const std::set<int>& transactions) { return {transactions.begin(), transactions.end()}; }

std::string in_list(std::size_t count) { return concat("(", db::placeholders(count), ")"); }

}  // namespace

std::map<int, VoucherCard> cards_of(suite::Context& context, const std::set<int>& transactions) {
  std::map<int, VoucherCard> cards;
  if (transactions.empty()) return cards;
  const db::Rows rows =
      context.sql
          .run(concat("select c.id_trans, c.id_contrato, vk.id_tarjeta, vk.descripcion, vc.id_tarjeta,"
                      " vc.descripcion, vv.id_tarjeta, vv.descripcion from cbtes c"
                      " left join contratos k on k.id_contrato = c.id_contrato"
                      " left join valores_tarjetas_cred vk on vk.id_tarjeta = k.id_tarjeta"
                      " left join clientes cl on cl.id_cliente = c.id_cliente"
                      " left join valores_tarjetas_cred vc on vc.id_tarjeta = cl.id_tarjeta"
                      " left join valores_tarjetas_cred vv on vv.id_tarjeta = c.id_tarjeta"
                      " where c.id_trans in ",
                      in_list(transactions.size())),
               ids_of(transactions))
          .rows;
  for (const db::Row& row : rows) {
    const bool by_contract = row[1].integer() != 0;
    std::size_t found = by_contract ? 2 : 6;
    if (by_contract && trim(row[found].text()).empty()) found = 4;
    if (trim(row[found].text()).empty()) continue;
    cards[row[0].integer()] = {trim(row[found].text()), trim(row[found + 1].text())};
  }
  return cards;
}

std::map<int, Date> last_batches(suite::Context& context, const std::set<int>& transactions) {
  std::map<int, Date> last;
  if (transactions.empty()) return last;
  const db::Rows rows = context.sql
                            .run(concat("select i.id_trans, b.fecha from val_tarjetas_lotes_items i"
                                        " join val_tarjetas_lotes b on b.id_tar_lote = i.id_tar_lote"
                                        " join valores_tarjetas_cred v on v.id_tarjeta = b.id_tarjeta"
                                        " where v.flag_deb_auto = 1 and i.id_trans in ",
                                        in_list(transactions.size()), " order by i.id_trans, i.id_tar_lote"),
                                 ids_of(transactions))
                            .rows;
  const Date oldest = today() - context.param_int("Cant_D_Val_Pres_Tar");
  for (const db::Row& row : rows) {
    const Date fecha = row[1].as<Date>();
    fecha < oldest ? void(last.erase(row[0].integer())) : void(last[row[0].integer()] = fecha);
  }
  return last;
}

}  // namespace zelvor::sales
