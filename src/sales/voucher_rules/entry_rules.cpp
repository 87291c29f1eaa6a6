/*
 * Gathers the accounts, cost centres, products and parameters that a voucher's accounting entry
 * depends on into one EntryRules. Setup rows pass through maps that outlive the call, so a second
 * voucher of the same customer does not read them again, while parameters are asked for on each
 * call. rules() settles the aliases first and looks up their accounts afterwards, so an alias set
 * after that step would get no account. prepare() takes the same path ahead of time, just to fill
 * the maps.
 */
#include "sales/voucher_rules/entry_rules.h"

#include <tuple>

#include "suite/data/currencies.h"
#include "suite/data/item_amounts.h"
#include "suite/treasury/cash_concept.h"
#include "tables/conceptos.h"
#include "tables/empresas_suc.h"

namespace zelvor::sales {
namespace {

// The kept row of that key, read the first time that it is asked for.
template <class Map, class Read>
const auto& kept(Map& map, const auto& key, Read read) {
  auto found = map.find(key);
  // read() runs only on a miss, and its result is kept even when it is blank, so a key without a
  // row is not asked for again. The reference stays good while other keys are added, because
  // std::map does not move its nodes.
  if (found == map.end()) found = map.emplace(key, read()).first;
  return found->second;
}

int debtors_alias(const Clientes& customer, const Cbtes& cbt) {
  // A customer without a foreign-sales alias falls back to the ordinary one, whatever the
  // currency.
  const bool foreign = cbt.id_moneda != "PES" && customer.id_alias_cta_cont_venta_ext != 0;
  return foreign ? customer.id_alias_cta_cont_venta_ext : customer.id_alias_cta_cont_venta;
}

// Codes separated by commas, with or without quotes.
std::set<std::string> product_codes(std::string_view list) {
  std::set<std::string> codes;
  // "'A1', B2" gives A1 and B2.
  for (const std::string& code : split(replace_all(list, "'", ""), ',')) codes.insert(trim(code));
  return codes;
}

// Must name every alias the entry may use, since rules() looks up no others. A set, so an alias
// shared by several products is looked up once.
std::set<int> aliases_named(const Voucher& voucher, const EntryRules& rules) {
  std::set<int> aliases{rules.debtors, rules.cash_concept, rules.vat, rules.campaign_sales, rules.balancing};
  aliases.insert(rules.vat_of_rate.begin(), rules.vat_of_rate.end());
  for (const auto& value : voucher.values) aliases.insert(value.id_alias_cta_cont);
  for (const Perception& row : voucher.perceptions) aliases.insert(row.alias_cta_contable);
  for (const auto& [code, product] : rules.products.all()) {
    aliases.insert({product.id_alias_cta_cont, product.id_alias_cta_cont_exp, product.id_alias_cta_zlvs_anticip,
                    product.id_alias_cta_costo_zlvs, product.id_alias_cta_deudores});
  }
  return aliases;
}

}  // namespace

EntryRules KeptEntryRules::rules(suite::Context& context, const Voucher& voucher, const LineProducts* products) {
  db::Sql& sql = context.sql;
  const Cbtes& cbt = voucher.cbt;
  const Clientes& customer =
      kept(customers_, cbt.id_cliente, [&] { return sql.find_or_blank<Clientes>(cbt.id_cliente); });
  const bool national = cbt.id_moneda == suite::national_currency(context);
  const auto cost_centre = [&](const Text<10>& id) -> const CentroCostos& {
    return kept(cost_centres_, id.str(), [&] { return sql.find_or_blank<CentroCostos>(id); });
  };

  const int cash_concept = kept(concept_aliases_, cbt.id_cliente, [&] {
    if (customer.id_concepto == 0) return 0;
    return sql.find_or_blank<Conceptos>(suite::cash_concept_of(context, customer)).id_alias_cta_cont;
  });
  int campaign_sales = 0;
  if (cbt.id_camp != 0) {
    const auto& campaign = kept(campaigns_, cbt.id_camp, [&] { return sql.find_or_blank<CrmCampanias>(cbt.id_camp); });
    campaign_sales = national ? campaign.id_alias_cta_cont : campaign.id_alias_cta_cont_ext;
  }
  // The voucher's own cost centre wins, then the customer's, then the branch's; the branch is read
  // only when the first two are empty.
  Text<10> default_centre = cbt.id_centro_costo.empty() ? customer.id_centro_costo : cbt.id_centro_costo;
  if (default_centre.empty()) {
    default_centre = kept(branch_cost_centres_, cbt.id_sucursal,
                          [&] { return sql.find_or_blank<EmpresasSuc>(cbt.id_sucursal).id_centro_costo; });
  }
  // Works on a copy, so the caller's products stay as they were.
  LineProducts lines_products = products ? *products : LineProducts{};
  lines_products.read_missing(sql, voucher.lines);

  // With "Asi_Zlvs_Prod_Ext" above 0 the currency decides whether the sale is exported; otherwise
  // the voucher's letter does. The products are moved in here, so later steps must use
  // rules.products.
  EntryRules rules{
      .debtors = debtors_alias(customer, cbt),
      .debtors_by_product = context.param_on("ASIENTO_ZLVS_PTOS"),
      .cash_concept = cash_concept,
      .vat = context.param_int("Iva_Debito_Fiscal"),
      .vat_by_rate = context.param_on("Desg_Iva_Deb_Fiscal"),
      .exported = context.param_int("Asi_Zlvs_Prod_Ext") > 0 ? !national : voucher.type.letra == "E",
      .campaign_sales = campaign_sales,
      .advance_products = product_codes(context.param_text("Id_Prod_Anti")),
      .results_need_cost_centre = context.param_on("Asi_CC_Req_Resul"),
      .default_cost_centre = default_centre.empty() ? CentroCostos{} : cost_centre(default_centre),
      .balancing = context.param_int("Cta_Cont_Zelvor"),
      .products = std::move(lines_products),
  };
  if (rules.vat_by_rate) {
    rules.vat_of_rate = {context.param_int("Iva_Deb_Fiscal_T1"), context.param_int("Iva_Deb_Fiscal_T2"),
                         context.param_int("Iva_Deb_Fiscal_T3")};
  }
  for (const int alias : aliases_named(voucher, rules)) {
    // An alias without an account is kept as an empty optional: it is not searched for again, and
    // it stays out of rules.accounts.
    const auto& account = kept(accounts_, alias, [&] { return suite::ctacont_buscarid(sql, alias); });
    if (account) rules.accounts.emplace(alias, *account);
  }
  for (const auto& [code, product] : rules.products.all()) {
    const Text<10>& id = product.id_centro_costo;
    if (!id.empty()) rules.cost_centres.try_emplace(id.str(), cost_centre(id).descripcion.str());
  }
  return rules;
}

void KeptEntryRules::prepare(suite::Context& context, const Voucher& voucher) {
  seen_products_.read_missing(context.sql, voucher.lines);
  // The result is dropped; what counts is the rows that the call leaves in the maps.
  std::ignore = rules(context, voucher, &seen_products_);
  std::ignore = charges_vat(context.sql, voucher.cbt);
}

bool KeptEntryRules::charges_vat(db::Sql& sql, const Cbtes& cbt) {
  // One answer serves every voucher of the same VAT category.
  return kept(vat_categories_, cbt.id_iva.str(), [&] { return suite::charges_vat(sql, cbt); });
}

}  // namespace zelvor::sales
