/*
 * Divides a line's quantity over the lots that can supply it, and its amounts along with it.
 * split_over_lots works on a list given by the caller, while LotStock builds its list from stored
 * movements and remembers what it has handed out. Both return the parts, any quantity left
 * unplaced and a lot passed over as expired. The tests check the order of the lots, the rounding
 * of the parts and which movements count as stock.
 */
#include "sales/voucher_rules/lots.h"

#include "runtime/concat.h"
#include "sales/voucher_rules/line_amounts.h"

#include "voucher_fixture.h"

namespace zelvor::testing {
namespace {

using sales::Lot;

// The net belongs to the whole line and does not grow with the quantity, which is set after the
// amounts are worked out.
VoucherLine units(const Decimal& quantity, const Decimal& net = 100) {
  VoucherLine line = line_of(net, 21, "ADH-25");
  line.cantidad = quantity;
  return line;
}

// Gives one text such as "L2:2 L1:4 left:4": the parts in order, then what found no lot, then the
// expired lot if there is one.
std::string summary(const sales::LotAssignment& result) {
  std::string text;
  for (const VoucherLine& line : result.lines) text += line.lote + ":" + line.cantidad.value().to_string() + " ";
  if (!result.unplaced.is_zero()) text += "left:" + result.unplaced.to_string() + " ";
  return trim(result.expired ? text + "expired:" + result.expired->lote : text);
}

TEST(Lots, UndatedFirstThenTheEarliestToExpire) {
  // Expiry is set relative to today, so the cases hold on whatever day they run. A lot that
  // expires today is already expired, and one that expires tomorrow can still be used.
  const Date now = today();
  const struct {
    Decimal quantity;
    std::vector<Lot> lots;
    std::string expected;
  } cases[] = {
      {10, {{"L1", "", now + 60, 4}, {"L2", "", {}, 3}, {"L3", "", now + 120, 8}}, "L2:3 L1:4 L3:3"},
      {10, {{"L1", "", now + 60, 4}, {"L2", "", now + 1, 2}}, "L2:2 L1:4 left:4"},
      {1.2345_d, {{"L1", "", {}, 4}, {"L2", "", {}, 4}}, "L1:1.2345"},
      {2, {{"L1", "", now, 9}, {"L2", "", now + 1, 9}}, "L2:2 expired:L1"},
      {2, {{"L1", "", {}, 0.01_d}, {"L2", "", now - 1, 0}, {"L3", "", {}, -5}}, "left:2"},
  };
  // Each case is copied rather than bound by reference, which gives the call a list of lots that
  // is not const.
  for (auto [quantity, lots, expected] : cases) EXPECT_EQ(summary(split_over_lots(units(quantity), lots)), expected);
}

TEST(Lots, PartsShareAmountsAndPackagesToTheCent) {
  VoucherLine line = units(3, 100);
  line.bultos = 6;
  // The stored row can belong to one part alone: the first keeps item 4 and the others carry 0.
  line.stored_item = 4;
  std::vector<Lot> lots{{"A", "", {}, 1}, {"B", "", {}, 1}, {"C", "", {}, 1}};

  Rows parts;
  for (const VoucherLine& part : split_over_lots(line, lots).lines) {
    parts.push_back({part.bultos.value().to_string(), part.imp_gravado.to_string(), part.imp_iva.to_string(),
                     part.imp_final.to_string(), std::to_string(part.stored_item)});
  }
  // Shares are cut from the running total: 33.33, then 66.67 - 33.33 = 33.34, then 100 - 66.67 =
  // 33.33. Rounding each third by itself would lose a cent.
  EXPECT_EQ(parts, (Rows{{"2", "33.33", "7.00", "40.33", "4"},
                         {"2", "33.34", "7.00", "40.34", "0"},
                         {"2", "33.33", "7.00", "40.33", "0"}}));
}

// Each part carries its rate of its own net: 5 at 12,345 over K1 (3) and K2 (2) are 37,04 + 7,78 = 44,82 and 24,69 +
// 5,18 = 29,87, where shares of the line's 74,69 would give 44,81 and 29,88. Lines without VAT, or that keep theirs,
// share their final amounts.
TEST(Lots, EachPartCarriesItsRateOfItsOwnNet) {
  const struct {
    Decimal rate;
    bool keeps_vat;
    Rows parts;
  } cases[] = {
      {21, false, {{"K1", "37.04", "7.78", "44.82"}, {"K2", "24.69", "5.18", "29.87"}}},
      {10.5_d, false, {{"K1", "37.04", "3.89", "40.93"}, {"K2", "24.69", "2.59", "27.28"}}},
      {0, false, {{"K1", "37.04", "0.00", "37.04"}, {"K2", "24.69", "0.00", "24.69"}}},
      {21, true, {{"K1", "37.04", "7.77", "44.81"}, {"K2", "24.69", "5.19", "29.88"}}},
  };
  for (const auto& [rate, keeps_vat, expected] : cases) {
    SCOPED_TRACE(concat(rate.to_string(), keeps_vat ? ", kept" : ""));
    VoucherLine line;
    line.id_producto = "C3";
    line.cantidad = 5;
    line.precio = line.precio_grav = *Decimal::parse("12.345");
    line.porc_iva = rate;
    line.keeps_vat = keeps_vat;
    // The line's net is 61.725, stored as 61.73. K1 takes 3 x 12.345 = 37.04 and K2 the remaining
    // 24.69, so the nets still add up.
    sales::set_net_amount(line, line.precio_grav * line.cantidad);
    std::vector<Lot> lots{{"K1", "", {}, 3}, {"K2", "", {}, 2}};
    Rows parts;
    for (const VoucherLine& part : split_over_lots(line, lots).lines) {
      parts.push_back(
          {part.lote.str(), part.imp_gravado.to_string(), part.imp_iva.to_string(), part.imp_final.to_string()});
    }
    EXPECT_EQ(parts, expected);
  }
}

class LotStockTest : public VoucherTest {
 protected:
  // A credit note brings goods in, and an invoice takes them out.
  Voucher move(std::string_view type, int quantity, std::string_view lote, std::string_view analisis = {}) {
    Voucher voucher = draft(type, {{"ADH-25", quantity}});
    voucher.lines[0].lote = lote;
    voucher.lines[0].analisis = analisis;
    return saved(voucher);
  }
};

TEST_F(LotStockTest, NoStockIsGivenTwice) {
  move("NCA", 5, "L1", "A-1");
  move("NCA", 5, "L2", "A-2");
  for (const int by_analysis : {0, 1}) {
    db.set_parameter("Frac_Lote_QA_Fact", by_analysis);
    restart();
    // The voucher already holds 1 unit of L1, which leaves 4 there and 5 in L2. The first call
    // takes 3, so the second finds 1 and 5, and 1 of its 7 units has no lot.
    Voucher voucher = draft("FAA", {{"ADH-25", 1}});
    voucher.lines[0].lote = "L1";
    voucher.lines[0].analisis = "A-1";

    sales::LotStock stock(context(), voucher.cbt, voucher.lines);
    EXPECT_EQ(summary(stock.asignar_lotes(units(3))), "L1:3");
    const sales::LotAssignment second = stock.asignar_lotes(units(7));
    EXPECT_EQ(summary(second), "L1:1 L2:5 left:1");
    // The analysis comes along with the lot when the parameter is on; with it off, the part
    // carries none.
    EXPECT_EQ(second.lines.at(1).analisis, by_analysis ? "A-2" : "");
  }
}

// The lots that a form assigns from stock are split the same way: 5 at 12,345 over K1 (3) and K2 (2).
TEST_F(LotStockTest, TheLotsOfStockGiveEachPartItsRateOfItsOwnNet) {
  move("NCA", 3, "K1");
  move("NCA", 2, "K2");
  VoucherLine line = units(5);
  line.precio = line.precio_grav = *Decimal::parse("12.345");
  sales::set_net_amount(line, line.precio_grav * line.cantidad);
  Rows parts;
  for (const VoucherLine& part : sales::LotStock(context(), {.fecha_d = sale_day}, {}).asignar_lotes(line).lines) {
    parts.push_back(
        {part.lote.str(), part.imp_gravado.to_string(), part.imp_iva.to_string(), part.imp_final.to_string()});
  }
  EXPECT_EQ(parts, (Rows{{"K1", "37.04", "7.78", "44.82"}, {"K2", "24.69", "5.18", "29.87"}}));
}

TEST_F(LotStockTest, ALineThatNeedsNoLotIsKeptOrDropped) {
  move("NCA", 5, "L1");
  VoucherLine named = units(2);
  named.lote = "L1";
  for (const bool drops : {false, true}) {
    // A line that already names its lot needs no assignment. The option decides whether it comes
    // back unchanged or leaves the result empty; a line without a lot is assigned the same way
    // under both settings.
    sales::LotStock stock(context(), {.fecha_d = sale_day}, {}, {.drops_line_needing_none = drops});
    EXPECT_EQ(summary(stock.asignar_lotes(named)), drops ? "" : "L1:2");
    EXPECT_EQ(summary(stock.asignar_lotes(units(2))), "L1:2");
  }
}

TEST_F(LotStockTest, StockIsThatOfTheVouchersDayAndWarehouseWithoutItsOwnStoredLines) {
  move("NCA", 5, "L1");
  const Voucher stored = move("FAA", 2, "L1");
  const auto assigned = [&](const Cbtes& cbt, const sales::VoucherLines& held = {}) {
    return summary(sales::LotStock(context(), cbt, held).asignar_lotes(units(9)));
  };

  EXPECT_EQ(assigned({.fecha_d = sale_day}), "L1:3 left:6");
  // The voucher's own stored 2 units are not counted as taken, but the same 2 held in its lines
  // are: 5 - 2 = 3. Counting them in both places would leave 1.
  EXPECT_EQ(assigned(stored.cbt, stored.lines), "L1:3 left:6");
  // The goods came in on the day of the sale, so the day before has no stock, and neither does the
  // other warehouse.
  EXPECT_EQ(assigned({.fecha_d = sale_day - 1}), "left:9");
  EXPECT_EQ(assigned({.fecha_d = sale_day, .id_dep_fisico = "ROS"}), "left:9");
}

}  // namespace
}  // namespace zelvor::testing
