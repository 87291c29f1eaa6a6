#include "sales/voucher_rules/entry_rules.h"

#include "suite/treasury/cash_concept.h"
#include "tables/clientes.h"
#include "tables/conceptos.h"
#include "tables/crm_campanias.h"
#include "tables/empresas_suc.h"

namespace zelvor::sales {
namespace {

int debtors_alias(const Clientes& customer, const Cbtes& cbt) {
  const bool foreign = cbt.id_moneda != "PES" && customer.id_alias_cta_cont_venta_ext != 0;
  return foreign ? customer.id_alias_cta_cont_venta_ext : customer.id_alias_cta_cont_venta;
}

int cash_concept_alias(suite::Context& context, const Clientes& customer) {
  if (customer.id_concepto == 0) return 0;
  return context.sql.find_or_blank<Conceptos>(suite::cash_concept_of(context, customer)).id_alias_cta_cont;
}

int campaign_alias(db::Sql& sql, const Cbtes& cbt, bool national) {
  if (cbt.id_camp == 0) return 0;
  const auto campaign = sql.find_or_blank<CrmCampanias>(cbt.id_camp);
  return national ? campaign.id_alias_cta_cont : campaign.id_alias_cta_cont_ext;
}

// Codes separated by commas, with or without quotes.
std::set<std::string> product_codes(std::string_view list) {
  std::set<std::string> codes;
  for (const std::string& code : split(replace_all(list, "'", ""), ',')) codes.insert(trim(code));
  return codes;
}

CentroCostos default_cost_centre(db::Sql& sql, const Cbtes& cbt, const Clientes& customer) {
  Text<10> id = cbt.id_centro_costo.empty() ? customer.id_centro_costo : cbt.id_centro_costo;
  if (id.empty()) id = sql.find_or_blank<EmpresasSuc>(cbt.id_sucursal).id_centro_costo;
  return id.empty() ? CentroCostos{} : sql.find_or_blank<CentroCostos>(id);
}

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

EntryRules read_entry_rules(suite::Context& context, const Voucher& voucher) {
  db::Sql& sql = context.sql;
  const Cbtes& cbt = voucher.cbt;
  const auto customer = sql.find_or_blank<Clientes>(cbt.id_cliente);
  const bool national = cbt.id_moneda == context.param_text("Moneda_Nacional");

  EntryRules rules{
      .debtors = debtors_alias(customer, cbt),
      .debtors_by_product = context.param_on("ASIENTO_ZLVS_PTOS"),
      .cash_concept = cash_concept_alias(context, customer),
      .vat = context.param_int("Iva_Debito_Fiscal"),
      .vat_by_rate = context.param_on("Desg_Iva_Deb_Fiscal"),
      .exported = context.param_int("Asi_Zlvs_Prod_Ext") > 0 ? !national : voucher.type.letra == "E",
      .campaign_sales = campaign_alias(sql, cbt, national),
      .advance_products = product_codes(context.param_text("Id_Prod_Anti")),
      .results_need_cost_centre = context.param_on("Asi_CC_Req_Resul"),
      .default_cost_centre = default_cost_centre(sql, cbt, customer),
      .balancing = context.param_int("Cta_Cont_Zelvor"),
      .products = LineProducts(sql, voucher.lines),
  };
  if (rules.vat_by_rate) {
    rules.vat_of_rate = {context.param_int("Iva_Deb_Fiscal_T1"), context.param_int("Iva_Deb_Fiscal_T2"),
                         context.param_int("Iva_Deb_Fiscal_T3")};
  }
  for (const int alias : aliases_named(voucher, rules)) {
    if (const auto account = suite::ctacont_buscarid(sql, alias)) rules.accounts.emplace(alias, *account);
  }
  for (const auto& [code, product] : rules.products.all()) {
    const Text<10>& id = product.id_centro_costo;
    if (!id.empty() && !rules.cost_centres.contains(id)) {
      rules.cost_centres[id] = sql.find_or_blank<CentroCostos>(id).descripcion;
    }
  }
  return rules;
}

}  // namespace zelvor::sales
