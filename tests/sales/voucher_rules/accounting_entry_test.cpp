#include "sales/voucher_rules/accounting_entry.h"

#include "runtime/concat.h"
#include "voucher_fixture.h"

namespace zelvor::testing {
namespace {

using namespace sales;

class AccountingEntry : public VoucherTest {
 protected:
  // "alias/centre D amount" or "... H amount" of each line.
  static std::string listed(const Voucher& voucher) {
    std::vector<std::string> texts;
    for (const EntryLine& line : voucher.entry) {
      texts.push_back(concat(line.alias, line.id_centro_costo.empty() ? "" : "/", line.id_centro_costo,
                             line.debe.is_zero() ? " H " : " D ", (line.debe + line.haber).to_string()));
    }
    return join(texts, ", ");
  }

  std::string entry(Voucher voucher, const EntryOptions& options = EntryOptions{}) {
    generar_asiento_factura(context(), voucher, options);
    EXPECT_TRUE(entry_totals(voucher.entry).balanced());
    return listed(voucher);
  }

  // 1,200 net and 147 of VAT.
  const std::vector<Item> items{{"TOR-10", 2}, {"MOT-05", 1}};
};

TEST_F(AccountingEntry, OfEachKindOfVoucher) {
  EXPECT_EQ(entry(draft("FAA", items, corralon_with_iibb)), "1201 D 1383, 2101 H 147, 4101 H 1200, 2102 H 36");
  EXPECT_EQ(entry(draft("NCA", items, corralon_with_iibb)), "1201 H 1383, 2101 D 147, 4101 D 1200, 2102 D 36");

  Voucher cash = draft("FAA", items);
  pay_cash(cash);
  EXPECT_EQ(entry(cash), "1101 D 1347, 2101 H 147, 4101 H 1200");

  Voucher exported = draft("FAE", items, exporter);
  exported.cbt.id_moneda = "DOL";
  exported.cbt.cotizacion = 40;
  EXPECT_EQ(entry(exported), "1202 D 48000, 4102 H 48000");

  // The sales take the bonus, and the balancing line the special discount.
  Voucher discounted = draft("FAA");
  discounted.cbt.porc_bonificacion = 10;
  discounted.cbt.porc_descespecial = 10;
  EXPECT_EQ(entry(discounted), "1201 D 98.01, 2101 H 17.01, 4101 H 90, 4101 H -9");
}

TEST_F(AccountingEntry, SidesByTheSignOfTheAmount) {
  Voucher discounted = draft("FAA");
  discounted.cbt.porc_descespecial = 10;
  Voucher returned = draft("FAA", {{"TOR-10", 2}, {"MAN-01", -1}});
  for (const bool by_sign : {false, true}) {
    EXPECT_EQ(entry(discounted, {.sides_by_sign = by_sign}), by_sign
                                                                 ? "1201 D 108.9, 2101 H 18.9, 4101 H 100, 4101 D 10"
                                                                 : "1201 D 108.9, 2101 H 18.9, 4101 H 100, 4101 H -10");
    // By sign, the return is netted against the sale of the same account.
    EXPECT_EQ(entry(returned, {.sides_by_sign = by_sign}), "1201 D 192, 2101 H 42, 4101 H 150");
  }
}

TEST_F(AccountingEntry, VatByRateAndDebtorsByProduct) {
  db.set_parameter("Desg_Iva_Deb_Fiscal", 1);
  db.set_parameter("Iva_Deb_Fiscal_T2", 2103);
  db.set_parameter("ASIENTO_ZLVS_PTOS", 1);
  db.execute("update productos set id_alias_cta_deudores = 1103 where id_producto = 'MOT-05'");
  // What the lines leave, the perception, goes to the account of the customer's concept.
  EXPECT_EQ(entry(draft("FAA", items, corralon_with_iibb)),
            "1201 D 278, 1103 D 1105, 2101 H 42, 2103 H 105, 4101 H 1200, 2102 H 36");
}

TEST_F(AccountingEntry, ACustomerWithoutAnAccountOwesOnTheProductsAndHisConcept) {
  db.execute("update clientes set id_alias_cta_cont_venta = 0");
  db.execute("update productos set id_alias_cta_costo_zlvs = 4101");
  // The sale is not netted against a debit of the same account.
  EXPECT_EQ(entry(draft("FAA", items)), "4101 D 200, 4101 D 1000, 1201 D 147, 2101 H 147, 4101 H 1200");
}

TEST_F(AccountingEntry, CampaignsAndAdvanceSalesReplaceTheSalesAccount) {
  db.set_parameter("Id_Prod_Anti", "'OTHER', 'MAN-01'");
  db.execute("insert into crm_campanias (id_camp, id_alias_cta_cont) values (1, 4201)");
  db.execute("update productos set id_alias_cta_zlvs_anticip = 2103");
  Voucher voucher = draft("FAA", {{"TOR-10", 1}, {"MAN-01", 1}, {"TOR-10", 2}});
  voucher.cbt.id_camp = 1;
  voucher.lines[0].fecha_qa_d = sale_day.last_of_month();
  voucher.lines[2].fecha_qa_d = sale_day.last_of_month() + 1;
  EXPECT_EQ(entry(voucher), "1201 D 413, 2101 H 63, 4201 H 100, 4101 H 50, 2103 H 200");
}

TEST_F(AccountingEntry, ResultAccountsTakeTheProductsCostCentreOrElseTheVouchers) {
  db.set_parameter("Asi_CC_Req_Resul", 1);
  db.execute("update productos set id_centro_costo = 'ADM' where id_producto = 'MOT-05'");
  Voucher voucher = draft("FAA", {{"TOR-10", 1}, {"MOT-05", 1}, {"MAN-01", 1}});
  voucher.cbt.id_centro_costo = "COM";
  EXPECT_EQ(entry(voucher), "1201 D 1276, 2101 H 126, 4101/COM H 150, 4101/ADM H 1000");
}

// The point of sale's entry: the debt goes to the customer's debtors account alone, the products bring their cost
// centres, or else the sector's, and a sale is netted against what its account already holds.
TEST_F(AccountingEntry, TheCountersOwnAccountsAndCostCentres) {
  db.set_parameter("POS_CC_Emp_Sed_Sec", 1);
  db.execute("update productos set id_centro_costo = 'ADM' where id_producto = 'MOT-05'");
  const EntryOptions counter = EntryOptions::of_counter_sale("COM", false);
  const std::vector<Item> returned{{"TOR-10", 2}, {"MAN-01", -1}};
  EXPECT_EQ(entry(draft("FAA", items), counter), "1201 D 1347, 2101 H 147, 4101/COM H 200, 4101/ADM H 1000");
  EXPECT_EQ(entry(draft("FAA", returned), counter), "1201 D 192, 2101 H 42, 4101/COM H 150");

  // A debtors account that does not exist leaves the debt to the balancing line, not to the customer's concept.
  db.execute("update clientes set id_alias_cta_cont_venta = 9999");
  EXPECT_EQ(entry(draft("FAA", items)), "1201 D 1347, 2101 H 147, 4101 H 1200");
  EXPECT_EQ(entry(draft("FAA", items), counter), "2101 H 147, 4101/COM H 200, 4101/ADM H 1000, 4101 D 1347");

  // Without one, the products' cost accounts take the lines, a returned one on the other side, and the concept the
  // rest.
  db.execute("update clientes set id_alias_cta_cont_venta = 0");
  db.execute("update productos set id_alias_cta_costo_zlvs = 4102");
  EXPECT_EQ(entry(draft("FAA", returned), counter), "4102 D 200, 4102 H 50, 1201 D 42, 2101 H 42, 4101/COM H 150");
}

TEST_F(AccountingEntry, ProratingSharesALineOutToTheCent) {
  for (const char* share : {"1, 'COM', 1, 0", "2, 'ADM', 1, 0", "3, '', 1, 4102"}) {
    db.execute(concat("insert into centro_costos_prorrateos_items values (7, ", share, ")"));
  }
  Voucher voucher = draft("FAA", {{"MAN-01", 2}});
  generar_asiento_factura(context(), voucher);

  prorratear(db.sql, voucher, 1, 8);
  EXPECT_EQ(listed(voucher), "1201 D 100, 4101 H 100");
  prorratear(db.sql, voucher, 1, 7);
  EXPECT_EQ(listed(voucher), "1201 D 100, 4101/COM H 33.33, 4101/ADM H 33.34, 4102 H 33.33");
  EXPECT_EQ(voucher.entry[2].descripcion_centro, "Administración");
  EXPECT_EQ(voucher.entry[3].descripcion, "Ventas al exterior");
  EXPECT_EQ(voucher.entry[3].item, 4);
}

}  // namespace
}  // namespace zelvor::testing
