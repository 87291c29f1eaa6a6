#include "sales/voucher_dialogs/delivery_forms.h"

#include <algorithm>
#include <map>

#include "runtime/concat.h"
#include "sales/frame/lock_timeout.h"
#include "suite/sales_reports/customer_form_print.h"
#include "tables/prod_familias.h"

namespace zelvor::sales {
namespace {

using suite::Context;

constexpr std::size_t referred_code_length = 5;
constexpr int delivery_warranty = 6;

// A description may end in the code of the product that the line goes with, such as the device that it insures.
std::string referred_code(const CbtesItems& line) {
  const std::string padded = pad_left(line.descripcion_producto, referred_code_length);
  return clip(padded.substr(left(padded, length(padded) - referred_code_length).size()));
}

// The serial numbers of a voucher's lines, each to be lent to one form only. NRO_TAG records those that were.
class SerialLender {
 public:
  SerialLender(Context& context, int id_trans, std::vector<CbtesItems> lines)
      : context_(context), unlent_(std::move(lines)) {
    record("update cbtes_items set nro_tag = '' where id_trans = ?", {id_trans});
  }

  std::optional<std::string> lend(std::string_view id_producto) {
    const auto lender =
        std::ranges::find_if(unlent_, [&](const auto& line) { return line.id_producto == id_producto; });
    if (id_producto.empty() || lender == unlent_.end()) return std::nullopt;
    record("update cbtes_items set nro_tag = serie where id_trans = ? and item = ?", {lender->id_trans, lender->item});
    std::string serial = trim(lender->serie);
    unlent_.erase(lender);
    return serial;
  }

 private:
  // The forms are right without the record, so they print whether or not it could be written.
  void record(std::string_view statement, const Values& values) {
    try {
      context_.sql.run(statement, values);
    } catch (const db::DatabaseError& error) {
      context_.trace(concat("Remito:Formularios:Rpt: ", error.what()));
    }
  }

  Context& context_;
  std::vector<CbtesItems> unlent_;
};

// The form of each line's product family, by the line's item; a line without one is left out. In one statement, since
// it runs after every note's save and most notes print no form.
std::map<int, std::string> family_forms(db::Sql& sql, int id_trans) {
  std::map<int, std::string> forms;
  for (const db::Row& row :
       sql.rows("select i.item, f.id_form_rem from cbtes_items i join productos p on p.id_producto = i.id_producto"
                " join prod_familias f on f.id_familia = p.id_familia where i.id_trans = ? and f.id_form_rem <> ''",
                id_trans)) {
    forms.emplace(row[0].as<int>(), trim(row[1].text()));
  }
  return forms;
}

}  // namespace

void remito_formularios_rpt(Context& context, int id_trans) {
  context.trace("Ingreso al Procedimiento: Remito:Formularios:Rpt");
  set_lock_timeout(context);
  db::Sql& sql = context.sql;
  const std::map<int, std::string> forms = family_forms(sql, id_trans);
  if (forms.empty()) return;
  const Cbtes voucher = sql.find_or_blank<Cbtes>(id_trans);
  const std::vector<CbtesItems> lines = sql.select<CbtesItems>(col(&CbtesItems::id_trans) == id_trans);
  // Serial numbers are lent only to forms, and a voucher without any has none to record.
  std::optional<SerialLender> lender;

  for (const CbtesItems& line : lines) {
    const auto found = forms.find(line.item);
    if (found == forms.end()) continue;
    const std::string& form = found->second;
    SerialLender& serials = lender ? *lender : lender.emplace(context, id_trans, lines);
    const std::string code = referred_code(line);
    suite::DeliveredLine delivered{voucher, line, sql.find_or_blank<Productos>(code),
                                   sql.find<GarantiasExtensiones>(delivery_warranty, line.id_producto)};
    if (const std::optional<std::string> serial = serials.lend(code)) delivered.line.serie = *serial;

    for (const std::string& sheet :
         {form, context.param_text("Id_Form_Rem_H2"), context.param_text("Id_Form_Rem_H3")}) {
      if (!sheet.empty()) cliente_form_rpt(context, sql.find_or_blank<TabFormulariosTipos>(sheet), delivered);
    }
  }
}

}  // namespace zelvor::sales
