#include <gmock/gmock.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "runtime/concat.h"
#include "sales/contracts/plan_form.h"
#include "sales/contracts/plan_save.h"
#include "sales/voucher_rules/voucher_state.h"
#include "suite/data/item_amounts.h"
#include "suite/data/tags.h"
#include "support/audit/audit.h"
#include "support/invoicing/invoicing_test.h"
#include "tables/cbtes_tipos.h"

namespace zelvor::testing {
namespace {

using ::testing::HasSubstr;

sales::ContractPlan regenerated_plan(suite::Context& context);

// Ferretería del Sur buys two TOR-10 at 100.00 and 21 % in four instalments of 25 %.
class PlanSave : public InvoicingTest {
 protected:
  PlanSave() {
    set_clock(Timestamp{Date(2025, 1, 15), Time(9, 5, 7)});
    db.execute("update xparametros set valor_integer = 7 where idparametro = 'Tipo_Cont_Fac_Rem'");
  }

  void begin(std::string_view customer = "Ferretería del Sur") {
    start([](suite::Context& context) {
      context.request = suite::InsertRecord;
      sales::planeamiento_remitos_ficha(context);
    });
    user.pick(customer);
  }

  void plan(int cuotas, std::string_view porcentaje) {
    user.type("?LOC:CANTIDAD_CUOTAS", concat(cuotas));
    user.type("?LOC:PORCENTAJE_CUOTA", porcentaje);
    user.press("?AGREGAR_PLAN");
  }

  void generate(int cuotas = 4) {
    user.type("?LOC:CANT_DIAS", "30");
    user.type("?LOC:DIA_VTO", "15");
    plan(cuotas, concat(100 / cuotas));
    user.press("?BORRAR_PLAN:2");
  }

  Rows notes() {
    return db.rows(
        "select c.fecha, c.id_estado_cbte, c.imp_total, c.cantidad, c.lote = l.lote, i.cantidad, i.cantidad_saldo,"
        " i.imp_gravado, i.imp_iva, i.imp_final, i.id_estado_cbte"
        " from cbtes c join cbtes_items i on i.id_trans = c.id_trans left join cbtes_lotes l on l.lote = c.lote"
        " where c.id_tipo_cbte = 'REM' order by c.fecha, c.id_trans");
  }
};

TEST_F(PlanSave, EachInstalmentIsAPendingNoteOpenForItsShare) {
  db.execute("insert into contratos (id_contrato, id_cliente, activo) values (4, 2, 1)");
  db.execute("insert into contratos (id_contrato, id_cliente, activo) values (5, 2, 1)");
  begin();
  add_line("TOR-10", 2);
  generate();
  EXPECT_EQ(user.column("?DETALLECUOTAS", "Fecha Vto"),
            (Texts{"15/01/2025", "15/02/2025", "15/03/2025", "15/04/2025"}));
  EXPECT_EQ(user.shown("?LOC:IMPORTE_TOTAL"), "242,00");
  const int first = save();

  const Texts note = {"", "1", "60.50", "0.2500", "1", "0.5000", "0.5000", "50.00", "10.50", "60.50", "2"};
  Rows expected;
  for (const char* date : {"2025-01-15", "2025-02-15", "2025-03-15", "2025-04-15"}) {
    expected.push_back(note);
    expected.back()[0] = date;
  }
  // The first note's header counts the contract's units.
  expected.front()[3] = "2.0000";
  EXPECT_EQ(notes(), expected);
  // The description is cut at 50 characters.
  ASSERT_EQ(first, db.sql.value<int>("select min(id_trans) from cbtes where id_tipo_cbte = 'REM'") + 3);
  EXPECT_EQ(db.rows("select lote, cantidad, importe, descripcion from cbtes_lotes"),
            (Rows{{"00000001-20250115", "4.00", "242.00", "PLANIF.REMITOS: 00000001-20250115 Ferretería del S"}}));
  EXPECT_EQ(db.rows("select id_contrato, activo, id_motivo_est, fecha_baja, id_tipo_con, fecha_alta, id_tipo_cbte"
                    " from contratos order by id_contrato"),
            (Rows{{"4", "0", "1", "2025-01-15", "0", "NULL", ""},
                  {"5", "0", "1", "2025-01-15", "0", "NULL", ""},
                  {"6", "1", "0", "NULL", "7", "2025-01-15", "LIQ"}}));
  EXPECT_EQ(db.rows("select id_contrato, item, id_producto, precio from contratos_prod"),
            (Rows{{"6", "1", "TOR-10", "100.0000"}}));
}

// Each is worth its share of the contract, so that invoicing it bills that share.
TEST_F(PlanSave, LaterNotesMayCarryOnlyTheUnifyingProduct) {
  begin();
  add_line("TOR-10", 2);
  user.type("?LOC:ID_PRODUCTO_PU", "MAN-01");
  plan(1, "50");
  plan(1, "30");
  plan(1, "20");
  user.press("?BORRAR_PLAN:2");
  save();
  EXPECT_EQ(db.rows("select i.id_producto, i.cantidad, i.cantidad_saldo, i.imp_final, c.imp_total"
                    " from cbtes c join cbtes_items i on i.id_trans = c.id_trans"
                    " where c.id_tipo_cbte = 'REM' order by c.id_trans"),
            (Rows{{"TOR-10", "1.0000", "1.0000", "121.00", "121.00"},
                  {"MAN-01", "0.3000", "0.3000", "60.00", "60.00"},
                  {"MAN-01", "0.2000", "0.2000", "40.00", "40.00"}}));
}

// A condition of four instalments, 40 %, twice 22.50 % and 15 %, plans a contract of two products.
class PlanFromCondition : public PlanSave {
 protected:
  PlanFromCondition() {
    db.execute("insert into cbtes_cond_pago values (9, 'Plan de cuatro cuotas', 30)");
    db.execute("insert into cbtes_cond_pago_items (id_cond_pago, item, cant_cuotas, porcentaje) values (9, 1, 1, 40)");
    db.execute(
        "insert into cbtes_cond_pago_items (id_cond_pago, item, cant_cuotas, porcentaje) values (9, 2, 2, 22.5)");
    db.execute("insert into cbtes_cond_pago_items (id_cond_pago, item, cant_cuotas, porcentaje) values (9, 3, 1, 15)");
  }

  void plan_the_contract() {
    begin();
    add_line("TOR-10", 3, "250");
    add_line("MOT-05", 1);
    user.type("?LOC:CANT_DIAS", "30");
    user.type("?LOC:DIA_VTO", "15");
    user.type("?CBT:ID_COND_PAGO", "9");
  }
};

TEST_F(PlanFromCondition, LoadsTheConditionsLinesIntoThePlan) {
  plan_the_contract();
  EXPECT_EQ(user.column("?PLANCUOTAS", "Cantidad de Cuotas"), (Texts{"1", "2", "1"}));
  EXPECT_EQ(user.column("?PLANCUOTAS", "%"), (Texts{"40,00", "22,50", "15,00"}));
  EXPECT_EQ(user.shown("?LOC:TOTAL_PORCENTAJE"), "100,00");
  user.press("?BORRAR_PLAN:2");
  // 3 × 250.00 at 21 % and 1 × 1 000.00 at 10.5 % come to 2 012.50. Each instalment is what its note's lines come
  // to: of 22.50 %, 168.75 + 35.44 and 225.00 + 23.63; the last what the others leave of each line.
  EXPECT_EQ(user.column("?DETALLECUOTAS", "Importe"), (Texts{"805,00", "452,82", "452,82", "301,86"}));
  EXPECT_EQ(user.shown("?LOC:IMPORTE_TOTAL"), "2.012,50");
  // A condition without lines empties the plan.
  user.type("?CBT:ID_COND_PAGO", "1");
  EXPECT_EQ(user.column("?PLANCUOTAS", "%"), Texts{});
  EXPECT_EQ(user.shown("?LOC:TOTAL_PORCENTAJE"), "0,00");
  abandon();
}

// The condition's pick list plans the condition in the field, whether one is picked or not: the plan lines typed
// meanwhile give way to its 3 × 33.33 % and 1 × 0.01 %.
TEST_F(PlanSave, TheConditionsPickListPlansItsLinesEvenWhenCancelled) {
  db.execute("insert into cbtes_cond_pago values (8, 'Tres tercios', 30)");
  db.execute("insert into cbtes_cond_pago_items (id_cond_pago, item, cant_cuotas, porcentaje) values (8, 1, 3, 33.33)");
  db.execute("insert into cbtes_cond_pago_items (id_cond_pago, item, cant_cuotas, porcentaje) values (8, 2, 1, 0.01)");
  begin();
  user.type("?CBT:ID_COND_PAGO", "8");
  user.press("?BORRAR_PLAN");
  plan(1, "50");
  EXPECT_EQ(user.column("?PLANCUOTAS", "%"), (Texts{"0,01", "50,00"}));
  user.press("?CALLLOOKUP:2");
  user.close();
  EXPECT_EQ(user.column("?PLANCUOTAS", "Cantidad de Cuotas"), (Texts{"3", "1"}));
  EXPECT_EQ(user.column("?PLANCUOTAS", "%"), (Texts{"33,33", "0,01"}));
  EXPECT_EQ(user.shown("?LOC:TOTAL_PORCENTAJE"), "100,00");
  abandon();
}

// Each note is worth what its lines come to, VAT included, under every VAT category of the customer, and the batch what
// its notes come to: 8 TOR-10 at 250.00 and 21 % in four instalments of 25 % are four notes of 500.00 and 105.00, a
// category that charges no VAT four of 500.00. A regeneration's notes of the unifying product, at a contract of
// 2 000.00, likewise; and a type that prints its notes at once prints the first, numbered, with the same figures.
TEST_F(PlanSave, EachNoteIsWorthWhatItsLinesComeToUnderEveryVatCategory) {
  for (const auto& [id, name, category] :
       {std::tuple{7, "Cooperativa Exenta", "EXE"}, {8, "Obra del Exterior", "EXP"}}) {
    db.execute(
        "insert into clientes (id_cliente, razon_social, id_iva, id_cond_pago, fecha_vto_cuit, activo)"
        " values (?, ?, ?, 2, '2030-12-31', 1)",
        id, name, category);
  }
  db.execute("update productos set id_iva = '21' where id_producto = 'MAN-01'");
  enum class Way { plan, regeneration, printed_plan };
  struct Case {
    std::string customer;
    int id_cliente;
    Texts note;
    std::string batch;
    // What the form shows as the plan's total before it is stored.
    std::string shown_total;
  };
  const Case cases[] = {
      {"Ferretería del Sur", 2, {"605.00", "500.00", "105.00", "605.00", "500.00", "105.00"}, "2420.00", "2.420,00"},
      {"Marta Giménez", 4, {"605.00", "500.00", "105.00", "605.00", "500.00", "105.00"}, "2420.00", "2.420,00"},
      {"Cooperativa Exenta", 7, {"605.00", "500.00", "105.00", "605.00", "500.00", "105.00"}, "2420.00", "2.420,00"},
      {"Obra del Exterior", 8, {"500.00", "500.00", "0.00", "500.00", "500.00", "0.00"}, "2000.00", "2.000,00"},
  };
  for (const Way way : {Way::plan, Way::regeneration, Way::printed_plan}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(concat(c.customer, way == Way::plan           ? ""
                                      : way == Way::regeneration ? ", regenerated"
                                                                 : ", printed"));
      const int before = db.sql.value<int>("select coalesce(max(id_trans), 0) from cbtes");
      db.execute("update cbtes_tipos set flag_imprime = ? where id_tipo_cbte = 'REM'", way == Way::printed_plan);
      const std::size_t printed = user.screen.printed().size();
      if (way == Way::regeneration) {
        sales::ContractPlan plan = regenerated_plan(context());
        plan.contract.cbt.id_cliente = c.id_cliente;
        plan.contract.cbt.id_iva =
            db.sql.value<std::string>("select id_iva from clientes where id_cliente = ?", c.id_cliente);
        plan.instalments = {{.cuota = 1, .fecha = today(), .porcentaje = 25},
                            {.cuota = 2, .fecha = today() + 30, .porcentaje = 25},
                            {.cuota = 3, .fecha = today() + 60, .porcentaje = 25},
                            {.cuota = 4, .fecha = today() + 90, .porcentaje = 25}};
        plan.valor_contrato = 2000;
        sales::save_plan(context(), plan, {.regenerates = true, .settled_customer = c.id_cliente});
      } else {
        begin(c.customer);
        add_line("TOR-10", 8, "250");
        generate();
        EXPECT_EQ(user.shown("?CBT:IMP_TOTAL"), c.shown_total);
        save();
      }
      Rows expected(4, c.note);
      EXPECT_EQ(db.rows("select c.imp_total, c.imp_gravado + c.imp_exento, c.imp_iva, i.imp_final, i.imp_gravado,"
                        " i.imp_iva from cbtes c join cbtes_items i on i.id_trans = c.id_trans"
                        " where c.id_trans > ? order by c.id_trans",
                        before),
                expected);
      EXPECT_EQ(db.rows("select l.importe from cbtes_lotes l join cbtes c on c.lote = l.lote where c.id_trans = ?",
                        before + 1),
                (Rows{{c.batch}}));
      if (way == Way::printed_plan) {
        EXPECT_EQ(user.screen.printed().size(), printed + 1);
        EXPECT_EQ(db.rows("select count(*) from cbtes where id_trans > ? and comprobante_nro <> 0", before),
                  (Rows{{"1"}}));
      }
    }
  }
}

// A voucher without a VAT category charges none, and a note's header is what its lines come to: 99.99 in two
// instalments of 50 % are notes of 50.00 and 49.99, without VAT, in a new plan and in a regeneration alike.
TEST_F(PlanSave, ACustomerWithoutAVatCategoryIsChargedNone) {
  db.execute(
      "insert into clientes (id_cliente, razon_social, id_iva, id_cond_pago, fecha_vto_cuit, activo)"
      " values (6, 'Obra sin categoría', '', 2, '2030-12-31', 1)");
  const Rows expected{{"50.00", "0.00", "50.00", "0.00", "50.00"}, {"49.99", "0.00", "49.99", "0.00", "49.99"}};
  for (const bool regenerates : {false, true}) {
    SCOPED_TRACE(regenerates ? "regenerated" : "planned");
    const int before = db.sql.value<int>("select coalesce(max(id_trans), 0) from cbtes");
    if (regenerates) {
      sales::ContractPlan plan = regenerated_plan(context());
      plan.contract.cbt.id_cliente = 6;
      plan.contract.cbt.id_iva = {};
      plan.id_producto_pu = "TOR-10";
      plan.valor_contrato = 99.99_d;
      plan.instalments = {{.cuota = 1, .fecha = today(), .porcentaje = 50},
                          {.cuota = 2, .fecha = today() + 30, .porcentaje = 50}};
      sales::save_plan(context(), plan, {.regenerates = true, .settled_customer = 6});
    } else {
      begin("Obra sin categoría");
      add_line("TOR-10", 1, "99.99");
      generate(2);
      EXPECT_EQ(user.column("?DETALLECUOTAS", "Importe"), (Texts{"50,00", "49,99"}));
      save();
    }
    EXPECT_EQ(db.rows("select c.imp_total, c.imp_iva + c.imp_iva2 + c.imp_iva3, i.imp_gravado, i.imp_iva, i.imp_final"
                      " from cbtes c join cbtes_items i on i.id_trans = c.id_trans where c.id_trans > ?"
                      " order by c.id_trans",
                      before),
              expected);
    EXPECT_EQ(
        db.rows("select l.importe from cbtes_lotes l join cbtes c on c.lote = l.lote where c.id_trans = ?", before + 1),
        (Rows{{"99.99"}}));
  }
}

// 33.33 % twice and 33.34 % of ten TOR-10, 1 210.00: each share rounded on its own would lose a cent, so the last
// instalment and the last note take what the others leave. With a unifying product the last note's line of it takes
// what is left of the contract's value; that product carries no VAT, and the form quotes the notes as they bill.
TEST_F(PlanSave, TheLastNoteTakesWhatTheOthersLeave) {
  for (const bool unifies : {false, true}) {
    SCOPED_TRACE(unifies ? "with a unifying product" : "with the contract's products");
    const int before = db.sql.value<int>("select coalesce(max(id_trans), 0) from cbtes");
    begin();
    add_line("TOR-10", 10);
    if (unifies) user.type("?LOC:ID_PRODUCTO_PU", "MAN-01");
    plan(2, "33.33");
    plan(1, "33.34");
    user.press("?BORRAR_PLAN:2");
    const Texts quoted = unifies ? Texts{"403,29", "333,30", "333,40"} : Texts{"403,29", "403,29", "403,42"};
    EXPECT_EQ(user.column("?DETALLECUOTAS", "Importe"), quoted);
    EXPECT_EQ(user.shown("?LOC:IMPORTE_TOTAL"), unifies ? "1.069,99" : "1.210,00");
    save();
    const Rows stored = db.rows(
        "select i.id_producto, i.cantidad, i.imp_gravado, i.imp_iva, c.imp_total from cbtes c"
        " join cbtes_items i on i.id_trans = c.id_trans where c.id_trans > ? order by c.id_trans",
        before);
    if (unifies) {
      EXPECT_EQ(stored, (Rows{{"TOR-10", "3.3330", "333.30", "69.99", "403.29"},
                              {"MAN-01", "0.3333", "333.30", "0.00", "333.30"},
                              {"MAN-01", "0.3334", "333.40", "0.00", "333.40"}}));
    } else {
      EXPECT_EQ(stored, (Rows{{"TOR-10", "3.3330", "333.30", "69.99", "403.29"},
                              {"TOR-10", "3.3330", "333.30", "69.99", "403.29"},
                              {"TOR-10", "3.3340", "333.40", "70.02", "403.42"}}));
    }
    EXPECT_EQ(
        db.rows("select l.importe from cbtes_lotes l join cbtes c on c.lote = l.lote where c.id_trans = ?", before + 1),
        (Rows{{unifies ? "1069.99" : "1210.00"}}));
  }
}

// The plan's notes, as the form quotes them and the save writes them: a contract of two motors at 45 000.00 and 10.5 %
// and five screws at 1 234.56 and 21 %, 106 919.09, or of the screws alone, 7 469.09; the unifying product is at 21 %.
class PlanQuote : public PlanSave {
 protected:
  PlanQuote() {
    db.execute(
        "insert into productos (id_producto, descripcion_detallada, id_iva, precio_gravado, precio_final, costo,"
        " activo, vendible, tipo, id_familia, id_unidad_medida, id_moneda, id_moneda_costo, flag_calc_importe,"
        " flag_stock) values ('CUOTA', 'Producto Unificador', '21', 0, 0, 0, 1, 1, 'S', 1, 'UN', 'PES', 'PES', 'C', "
        "0)");
  }

  Rows stored_notes(int after) {
    return db.rows(
        "select c.imp_total, (select sum(i.imp_final) from cbtes_items i where i.id_trans = c.id_trans) from cbtes c"
        " where c.id_trans > ? and c.id_tipo_cbte = 'REM' order by c.id_trans",
        after);
  }

  // "53.459,54" is stored as 53459.54.
  static std::string as_stored(std::string shown) {
    std::erase(shown, '.');
    std::ranges::replace(shown, ',', '.');
    return shown;
  }

  Rows batch_of(int first_note) {
    return db.rows("select l.importe from cbtes_lotes l join cbtes c on c.lote = l.lote where c.id_trans = ?",
                   first_note);
  }
};

// Each note is its share of every product, net and VAT rounded on each line, or one line of the unifying product at
// its share of the contract's 96 172.80 before taxes; the last takes what the others leave. Each instalment is quoted
// at its note, the plan at their sum, and the batch is that sum. The unifying product at another rate than the
// contract's bills the later notes at its own: 30 % is 28 851.84 + 6 058.89.
TEST_F(PlanQuote, EachInstalmentIsQuotedAtWhatItsNoteBills) {
  struct Case {
    std::string name;
    bool motors;
    std::string unifying;
    std::vector<std::pair<int, std::string>> plan;
    Texts quoted;
    std::string total;
  };
  const Case cases[] = {
      {"the contract's products, shares that divide",
       true,
       "",
       {{1, "50"}, {1, "30"}, {1, "20"}},
       {"53.459,54", "32.075,73", "21.383,82"},
       "106.919,09"},
      {"the contract's products, shares that leave cents",
       true,
       "",
       {{2, "33,33"}, {1, "33,34"}},
       {"35.636,13", "35.636,13", "35.646,83"},
       "106.919,09"},
      {"a unifying product at another rate",
       true,
       "CUOTA",
       {{1, "50"}, {1, "30"}, {1, "20"}},
       {"53.459,54", "34.910,73", "23.273,82"},
       "111.644,09"},
      {"a unifying product at another rate, shares that leave cents",
       true,
       "CUOTA",
       {{1, "20"}, {5, "13,50"}, {1, "12,50"}},
       {"21.383,82", "15.709,83", "15.709,83", "15.709,83", "15.709,83", "15.709,83", "14.546,12"},
       "114.479,09"},
      {"a unifying product at the lines' rate",
       false,
       "CUOTA",
       {{1, "50"}, {1, "30"}, {1, "20"}},
       {"3.734,54", "2.240,73", "1.493,82"},
       "7.469,09"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int before = db.sql.value<int>("select coalesce(max(id_trans), 0) from cbtes");
    begin();
    if (c.motors) add_line("MOT-05", 2, "45000");
    add_line("TOR-10", 5, "1.234,56");
    user.type("?LOC:ID_PRODUCTO_PU", c.unifying);
    for (const auto& [cuotas, porcentaje] : c.plan) plan(cuotas, porcentaje);
    user.press("?BORRAR_PLAN:2");
    EXPECT_EQ(user.column("?DETALLECUOTAS", "Importe"), c.quoted);
    EXPECT_EQ(user.shown("?LOC:IMPORTE_TOTAL"), c.total);
    save();
    Rows stored;
    for (const std::string& amount : c.quoted) stored.push_back({as_stored(amount), as_stored(amount)});
    EXPECT_EQ(stored_notes(before), stored);
    EXPECT_EQ(batch_of(before + 1), (Rows{{as_stored(c.total)}}));
  }
}

// A regeneration's notes each carry the unifying product for their share of the contract's price; 33.33 % twice of
// a contract of which 33.34 % is paid leaves 64 108.79 before taxes, of which the second takes what the first leaves.
TEST_F(PlanQuote, ARegeneratedNoteIsQuotedAtWhatItBills) {
  struct Case {
    std::vector<Decimal> shares;
    Texts quoted;
    std::string total;
  };
  const Case cases[] = {
      {{50, 50}, {"58184.54", "58184.54"}, "116369.08"},
      {{33.33_d, 33.33_d}, {"38785.81", "38785.82"}, "77571.63"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.total);
    const int before = db.sql.value<int>("select coalesce(max(id_trans), 0) from cbtes");
    sales::ContractPlan plan = regenerated_plan(context());
    plan.id_producto_pu = "CUOTA";
    plan.valor_contrato = 96172.80_d;
    plan.instalments.clear();
    for (int cuota = 1; const Decimal& share : c.shares) {
      plan.instalments.push_back({.cuota = cuota, .fecha = today() + 30 * (cuota - 1), .porcentaje = share});
      ++cuota;
    }
    const sales::PlanSaveOptions options{.regenerates = true, .settled_customer = 2};
    Texts quoted;
    for (const Money& amount : sales::plan_note_totals(context().sql, plan, options)) {
      quoted.push_back(amount.to_string());
    }
    EXPECT_EQ(quoted, c.quoted);
    sales::save_plan(context(), plan, options);
    Rows stored;
    for (const std::string& amount : c.quoted) stored.push_back({amount, amount});
    EXPECT_EQ(stored_notes(before), stored);
    EXPECT_EQ(batch_of(before + 1), (Rows{{c.total}}));
  }
}

// A screw at 21 %, a motor at 10.5 % and two manuals without VAT: each rate's base and VAT kept apart, 1 326.00 in all.
TEST_F(PlanSave, TheContractKeepsEachRatesBaseAndVatApart) {
  begin();
  add_line("TOR-10", 1);
  add_line("MOT-05", 1);
  add_line("MAN-01", 2);
  EXPECT_EQ(user.shown("?CBT:IMP_TOTAL"), "1.326,00");
  generate(1);
  save();
  EXPECT_EQ(db.rows("select imp_gravado, imp_iva, imp_gravado2, imp_iva2, imp_gravado3, imp_exento, imp_nogravado,"
                    " imp_total from cbtes where id_tipo_cbte = 'REM'"),
            (Rows{{"100.00", "21.00", "1000.00", "105.00", "0.00", "100.00", "0.00", "1326.00"}}));
}
TEST_F(PlanFromCondition, NotesKeepTheContractsHeaderAndTakeTheBatch) {
  db.execute("update cbtes_tipos set flag_imprime = 1, proximo_nro = 57, id_sucursal = 3 where id_tipo_cbte = 'REM'");
  plan_the_contract();
  user.press("?BORRAR_PLAN:2");
  save();
  // Only the first note is printed, and its printing numbers it.
  EXPECT_EQ(db.rows("select comprobante_nro, id_sucursal, periodo_iva, fecha, cantidad from cbtes"
                    " where id_tipo_cbte = 'REM' order by id_trans"),
            (Rows{{"57", "0", "2025-01-15", "2025-01-15", "4.0000"},
                  {"0", "0", "2025-01-15", "2025-02-15", "0.2250"},
                  {"0", "0", "2025-01-15", "2025-03-15", "0.2250"},
                  {"0", "0", "2025-01-15", "2025-04-15", "0.1500"}}));
  EXPECT_EQ(db.rows("select proximo_nro from cbtes_tipos where id_tipo_cbte = 'REM'"), (Rows{{"58"}}));
  EXPECT_EQ(db.rows("select distinct i.lote from cbtes_items i join cbtes c on c.id_trans = i.id_trans"
                    " where c.id_tipo_cbte = 'REM'"),
            (Rows{{"00000001-20250115"}}));
}

// A type that does not print numbers each note as it is stored.
TEST_F(PlanFromCondition, ATypeThatDoesNotPrintNumbersEachNote) {
  db.execute("update cbtes_tipos set proximo_nro = 57 where id_tipo_cbte = 'REM'");
  plan_the_contract();
  user.press("?BORRAR_PLAN:2");
  save();
  EXPECT_EQ(db.rows("select comprobante_nro from cbtes where id_tipo_cbte = 'REM' order by id_trans"),
            (Rows{{"57"}, {"58"}, {"59"}, {"60"}}));
  EXPECT_EQ(db.rows("select proximo_nro from cbtes_tipos where id_tipo_cbte = 'REM'"), (Rows{{"61"}}));
}

// The contract starts from the plan's index period and registers its product at the price before the line's
// discount; every note keeps that period.
TEST_F(PlanSave, TheContractStartsFromTheIndexPeriodAtThePriceBeforeTheDiscount) {
  db.execute("insert into valores_monedas values ('CAC', 'Índice del costo de la construcción', 'CAC', 0)");
  db.execute("insert into valores_monedas_coti (id_moneda, fecha, cotizacion_cpra) values ('CAC', '2024-12-01', 1000)");
  begin();
  user.press("?AGREGAR");
  user.type("?CBTI:ID_PRODUCTO", "TOR-10");
  user.type("?CBTI:CANTIDAD", "2");
  user.type("?CBTI:BONIF", "10");
  user.press("?OK");
  user.type("?CBT:PERIODO_D", "01/12/2024");
  EXPECT_EQ(user.shown("?LOC:INDICECAC"), "1.000,0000");
  generate();
  save();
  EXPECT_EQ(db.rows("select c.periodo, c.periodo_iva, i.precio, i.imp_gravado from cbtes c"
                    " join cbtes_items i on i.id_trans = c.id_trans where c.id_tipo_cbte = 'REM' order by c.id_trans"),
            (Rows(4, {"2024-12-01", "2025-01-15", "100.00000", "45.00"})));
  EXPECT_EQ(db.rows("select c.fecha_alta, c.fecha_desde, p.precio from contratos c"
                    " join contratos_prod p on p.id_contrato = c.id_contrato"),
            (Rows{{"2025-01-15", "2024-12-01", "100.0000"}}));
}

TEST_F(PlanSave, AQuantityEditedInTheListChangesTheContractTotal) {
  begin();
  add_line("TOR-10", 2);
  EXPECT_EQ(user.shown("?CBT:IMP_TOTAL"), "242,00");
  user.edit_cell("?CHILDLIST", 0, "Cantidad", "3");
  EXPECT_EQ(user.shown("?CBT:IMP_TOTAL"), "363,00");
  generate();
  EXPECT_EQ(user.shown("?LOC:IMPORTE_TOTAL"), "363,00");
  abandon();
}

TEST_F(PlanSave, RefusesAnIncompletePlanAndKeepsTheFormAsItWas) {
  begin();
  user.press("?OK");
  EXPECT_EQ(user.answer(), "Debe especificarse algún producto!");
  add_line("TOR-10", 2);
  user.press("?OK");
  EXPECT_EQ(user.answer(), "Debe generar el plan de cuotas");
  plan(3, "25");
  user.press("?BORRAR_PLAN:2");
  EXPECT_EQ(user.answer(), "El porcentaje acumulado debe ser igual al 100%");
  plan(1, "25");
  user.press("?BORRAR_PLAN:2");
  // A failed first note leaves nothing and the contract's quantities as they were, so the second try is whole.
  db.fail_when([](std::string_view statement) { return lower(statement).starts_with("insert into cbtes_lotes"); });
  user.press("?OK");
  EXPECT_THAT(user.answer(), HasSubstr("Error al agregar el lote del plan."));
  EXPECT_TRUE(db.stop_failing());
  EXPECT_EQ(db.rows("select count(*) from cbtes where id_tipo_cbte = 'REM'"), (Rows{{"0"}}));
  EXPECT_EQ(user.column("?CHILDLIST", "Cantidad"), (Texts{"2,00"}));
  save();
  EXPECT_EQ(db.rows("select sum(i.cantidad), count(*) from cbtes_items i join cbtes c on c.id_trans = i.id_trans"
                    " where c.id_tipo_cbte = 'REM'"),
            (Rows{{"2.0000", "4"}}));
}

// The instalments quote what the notes will bill: once the contract or its unifying product has changed, the plan
// must be generated again before it is stored.
TEST_F(PlanSave, APlanIsGeneratedAgainOnceItsContractChanges) {
  begin();
  add_line("TOR-10", 2);
  generate();
  for (const bool unifying : {false, true}) {
    SCOPED_TRACE(unifying ? "another unifying product" : "another product");
    if (unifying) {
      user.type("?LOC:ID_PRODUCTO_PU", "MAN-01");
    } else {
      add_line("MOT-05", 1);
    }
    user.press("?OK");
    EXPECT_THAT(user.answer(), HasSubstr("presione \"Generar Plan\""));
    EXPECT_EQ(db.rows("select count(*) from cbtes where id_tipo_cbte = 'REM'"), (Rows{{"0"}}));
    user.press("?BORRAR_PLAN:2");
  }
  // 2 TOR-10 and a MOT-05, 1 347.00: a quarter of each in the first note, the later ones of the manual without VAT.
  EXPECT_EQ(user.column("?DETALLECUOTAS", "Importe"), (Texts{"336,75", "300,00", "300,00", "300,00"}));
  save();
  EXPECT_EQ(db.rows("select imp_total from cbtes where id_tipo_cbte = 'REM' order by id_trans"),
            (Rows{{"336.75"}, {"300.00"}, {"300.00"}, {"300.00"}}));
}

// Where the company asks for it, the first due date is not after today.
TEST_F(PlanSave, AFirstDueDateAfterTodayIsRefusedWhereTheCompanyAsks) {
  db.set_parameter("Val_Fecha_Proc", 1);
  begin();
  add_line("TOR-10", 2);
  user.type("?CBT:FECHA_D", "16/01/2025");
  generate(1);
  user.press("?OK");
  EXPECT_EQ(user.answer(), "La fecha del Cbte. debe ser menor o igual a hoy.");
  EXPECT_EQ(db.rows("select count(*) from cbtes where id_tipo_cbte = 'REM'"), (Rows{{"0"}}));
  user.type("?CBT:FECHA_D", "15/01/2025");
  user.press("?BORRAR_PLAN:2");
  save();
  EXPECT_EQ(db.rows("select fecha from cbtes where id_tipo_cbte = 'REM'"), (Rows{{"2025-01-15"}}));
}

// A plan is stored whole or not at all: whichever of its statements fails, the clerk is told that nothing was stored
// and the form stays as it was typed, to be saved again.
TEST_F(PlanSave, AFailedNoteOrContractStoresNothingOfThePlan) {
  db.execute("insert into contratos (id_contrato, id_cliente, activo) values (4, 2, 1)");
  begin();
  add_line("TOR-10", 2);
  generate();
  int headers = 0;
  const std::pair<std::string, std::function<bool(std::string_view)>> failures[] = {
      {"Error al agregar cbtes del plan. Cuota 3.",
       [&](std::string_view statement) { return statement.starts_with("insert into cbtes ") && ++headers == 3; }},
      {"Error al agregar el Contrato",
       [](std::string_view statement) { return statement.starts_with("insert into contratos_prod"); }},
  };
  for (const auto& [told, fails] : failures) {
    SCOPED_TRACE(told);
    db.fail_when([&](std::string_view statement) { return fails(lower(statement)); });
    user.press("?OK");
    const std::string answer = user.answer();
    EXPECT_THAT(answer, HasSubstr(told));
    EXPECT_THAT(answer, HasSubstr("No se guardó nada del plan: ningún remito ni el contrato."));
    EXPECT_TRUE(db.stop_failing());
    EXPECT_TRUE(user.has_window());
    EXPECT_EQ(db.rows("select count(*) from cbtes where id_tipo_cbte = 'REM'"), (Rows{{"0"}}));
    EXPECT_EQ(db.rows("select count(*) from cbtes_lotes"), (Rows{{"0"}}));
    EXPECT_EQ(db.rows("select id_contrato, activo from contratos"), (Rows{{"4", "1"}}));
  }
  save();
  EXPECT_EQ(db.rows("select count(*) from cbtes where id_tipo_cbte = 'REM'"), (Rows{{"4"}}));
  EXPECT_EQ(db.rows("select id_contrato, activo from contratos order by id_contrato"), (Rows{{"4", "0"}, {"5", "1"}}));
}

// What a regeneration gives its save.
sales::ContractPlan regenerated_plan(suite::Context& context) {
  sales::ContractPlan plan;
  sales::set_voucher_type(context.sql, plan.contract, Text<4>("REM"));
  plan.contract.cbt.id_cliente = 2;
  plan.contract.cbt.id_iva = context.sql.value<std::string>("select id_iva from clientes where id_cliente = 2");
  plan.contract.cbt.destinatario = "Ferretería del Sur";
  plan.contract.cbt.id_moneda = "PES";
  plan.contract.cbt.fecha_d = today();
  sales::take_current_vat_rates(context, plan.contract.cbt);
  plan.instalments = {{.cuota = 1, .fecha = today(), .porcentaje = 60},
                      {.cuota = 2, .fecha = today() + 30, .porcentaje = 40}};
  plan.total_porcentaje = 100;
  plan.id_producto_pu = "MAN-01";
  plan.valor_contrato = 1000;
  return plan;
}

TEST_F(PlanSave, ARegenerationVoidsThePendingNotesWithItsFirstNote) {
  const int pending = store({.id_tipo_cbte = "REM", .id_cliente = 2}, {{"TOR-10", 1, 100}});
  const int invoiced = store({.id_tipo_cbte = "REM", .id_cliente = 2}, {{"TOR-10", 1, 100}});
  db.execute("update cbtes set id_estado_cbte = 2 where id_trans = ?", invoiced);
  const sales::PlanSaveOptions options{.regenerates = true, .settled_customer = 2};

  db.fail_when([](std::string_view statement) { return lower(statement).starts_with("insert into cbtes_lotes"); });
  EXPECT_THROW(sales::save_plan(context(), regenerated_plan(context()), options), Error);
  EXPECT_TRUE(db.stop_failing());
  EXPECT_EQ(db.rows("select id_estado_cbte from cbtes where id_trans = ?", pending), (Rows{{"1"}}));
  EXPECT_EQ(db.rows("select count(*) from cbtes"), (Rows{{"2"}}));

  sales::save_plan(context(), regenerated_plan(context()), options);
  EXPECT_EQ(db.rows("select id_trans, id_estado_cbte from cbtes where id_trans in (?, ?) order by id_trans", pending,
                    invoiced),
            (Rows{{concat(pending), "3"}, {concat(invoiced), "2"}}));
  // Its notes wait, pending, each worth its share of the contract's price, and its batch comes to what they do.
  EXPECT_EQ(db.rows("select i.id_producto, i.cantidad, i.cantidad_saldo, i.id_estado_cbte, i.precio, i.imp_final,"
                    " c.imp_total, i.lote = c.lote from cbtes_items i"
                    " join cbtes c on c.id_trans = i.id_trans where c.id_estado_cbte = 1 order by c.id_trans"),
            (Rows{{"MAN-01", "0.6000", "0.6000", "1", "1000.00000", "600.00", "600.00", "1"},
                  {"MAN-01", "0.4000", "0.4000", "1", "1000.00000", "400.00", "400.00", "1"}}));
  EXPECT_EQ(db.rows("select descripcion starting with 'RECALCULO PLANIF.REMITOS: ', importe from cbtes_lotes"),
            (Rows{{"1", "1000.00"}}));
  EXPECT_EQ(db.rows("select count(*) from contratos"), (Rows{{"0"}}));
}

// A pending note that gives way is voided as every voucher is: its lines are locked first, so that a save that draws
// on them finishes before the void goes on.
TEST_F(PlanSave, ARegenerationLocksThePendingNotesLinesBeforeVoidingThem) {
  const int first = store({.id_tipo_cbte = "REM", .id_cliente = 2}, {{"TOR-10", 1, 100}});
  const int second = store({.id_tipo_cbte = "REM", .id_cliente = 2}, {{"TOR-10", 2, 100}});
  std::atomic<int> line_locks = 0;
  db.time_statements([&](const testing::StatementMonitor::Timing& timing) {
    if (timing.statement == "select item from cbtes_items where id_trans = ? order by item with lock") ++line_locks;
  });
  sales::save_plan(context(), regenerated_plan(context()), {.regenerates = true, .settled_customer = 2});
  db.time_statements(nullptr);
  EXPECT_EQ(line_locks, 2);
  EXPECT_EQ(db.rows("select id_estado_cbte from cbtes where id_trans in (?, ?)", first, second), (Rows{{"3"}, {"3"}}));
}

// Invoicing a regenerated note bills its share of the contract, at the note's price or, when the clerk takes the
// prices from the list, at the unifying product's; a note without a price would be billed nothing.
TEST_F(PlanSave, ARegeneratedNoteIsInvoicedForItsShareOfTheContract) {
  db.execute("update prod_listas_precios_items set precio = 1000 where id_producto = 'MAN-01'");
  for (const bool reprices : {false, true}) {
    SCOPED_TRACE(reprices ? "at the list's prices" : "at the note's price");
    db.set_parameter("Actual_Pcios_Remitos", reprices ? 1 : 0);
    restart();
    const sales::SavedPlan saved =
        sales::save_plan(context(), regenerated_plan(context()), {.regenerates = true, .settled_customer = 2});
    suite::tagged_vouchers(context()).clear();
    suite::tagged_vouchers(context()).tag(saved.notes.front());
    open_form(suite::InsertRecord, 0, suite::e_Ped_Facturar);
    if (reprices) {
      EXPECT_THAT(user.answer("Si"), HasSubstr("actualizar los precios"));
      EXPECT_THAT(user.answer("No"), HasSubstr("nueva Lista"));
    }
    user.pick("FAA");
    const int invoice = save();
    EXPECT_EQ(db.rows("select id_producto, cantidad, imp_gravado from cbtes_items where id_trans = ?", invoice),
              (Rows{{"MAN-01", "0.6000", "600.00"}}));
    EXPECT_EQ(db.rows("select cantidad_saldo from cbtes_items where id_trans = ?", saved.notes.front()),
              (Rows{{"0.0000"}}));
  }
}

// The lines carry the plan's batch, but one of a lot of stock keeps its lot and expiry: the notes take their units out
// of that lot, and no lot that was never stocked goes below nothing.
TEST_F(PlanSave, ALineOfALotOfStockKeepsItsLot) {
  sales::ContractPlan plan = regenerated_plan(context());
  plan.id_producto_pu = {};
  for (const auto& [product, lot] : {std::pair{"ADH-25", "L1"}, {"TOR-10", ""}}) {
    sales::VoucherLine line;
    line.id_producto = product;
    line.cantidad = 2;
    line.precio = line.precio_grav = 100;
    line.lote = lot;
    line.fecha_venc_d = lot[0] != 0 ? Date(2026, 6, 30) : Date();
    plan.contract.lines.push_back(line);
  }
  sales::save_plan(context(), plan);
  EXPECT_EQ(db.rows("select i.id_producto, i.lote = c.lote, i.lote, i.fecha_venc from cbtes_items i"
                    " join cbtes c on c.id_trans = i.id_trans order by c.id_trans, i.item"),
            (Rows{{"ADH-25", "0", "L1", "2026-06-30"},
                  {"TOR-10", "1", "00000001-20250115", "2025-01-15"},
                  {"ADH-25", "0", "L1", "2026-06-30"},
                  {"TOR-10", "1", "00000001-20250115", "2025-02-14"}}));
}

// The batch is named after the first note's id, and every note is written with it, the first's header and lines
// too: no note's rows are written again. A regeneration of two notes of the unifying product, then a new plan whose
// first note carries the contract's two products; each plan's batch is that of its first note, of 15 January.
TEST_F(PlanSave, EveryNoteIsWrittenWithItsBatchAndOnlyOnce) {
  struct Case {
    std::string form;
    sales::PlanSaveOptions options;
    Rows written;
  };
  const std::string first = "00000001-20250115";
  const std::string third = "00000003-20250115";
  const std::vector<Case> cases{
      {"regeneration",
       {.regenerates = true, .settled_customer = 2},
       {{"1", first, "1", first}, {"2", first, "1", first}}},
      {"generation", {}, {{"3", third, "1", third}, {"3", third, "2", third}, {"4", third, "1", third}}},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.form);
    sales::ContractPlan plan = regenerated_plan(context());
    if (!each.options.regenerates) {
      for (const char* product : {"TOR-10", "ADH-25"}) {
        sales::VoucherLine line;
        line.id_producto = product;
        line.cantidad = 2;
        line.precio = line.precio_grav = 100;
        plan.contract.lines.push_back(line);
      }
    }
    std::atomic<int> rewrites = 0;
    db.time_statements([&](const testing::StatementMonitor::Timing& timing) {
      const std::string statement = lower(timing.statement);
      if (statement.starts_with("update cbtes ") || statement.starts_with("update cbtes_items ")) ++rewrites;
    });
    const sales::SavedPlan saved = sales::save_plan(context(), plan, each.options);
    db.time_statements(nullptr);
    EXPECT_EQ(rewrites, 0);
    EXPECT_EQ(db.rows("select c.id_trans, c.lote, i.item, i.lote from cbtes c join cbtes_items i"
                      " on i.id_trans = c.id_trans where c.id_trans between ? and ? order by c.id_trans, i.item",
                      saved.notes.front(), saved.notes.back()),
              each.written);
    EXPECT_EQ(db.rows("select count(*) from cbtes_lotes where lote = ?", saved.first.lote), (Rows{{"1"}}));
  }
}

// Two plans saved at once from two workstations, a new one and a regeneration, for two customers and of two types
// that keep counters of their own: the second takes its notes' ids while the first holds its own, and passes over them.
TEST_F(PlanSave, TwoPlansSavedAtOnceTakeIdsAndNumbersOfTheirOwn) {
  CbtesTipos other_type = *db.sql.find<CbtesTipos>("REM");
  other_type.id_tipo_cbte = "RE2";
  db.sql.insert(other_type);
  db.execute("update cbtes_tipos set proximo_nro = 57 where id_tipo_cbte in ('REM', 'RE2')");
  sales::ContractPlan plans[2] = {regenerated_plan(context()), regenerated_plan(context())};
  plans[1].contract.cbt.id_cliente = 6;
  plans[1].contract.cbt.destinatario = "Bulonera El Ancla S.R.L.";
  sales::set_voucher_type(context().sql, plans[1].contract, Text<4>("RE2"));
  for (sales::ContractPlan& plan : plans) {
    plan.instalments = {{.cuota = 1, .fecha = today(), .porcentaje = 50},
                        {.cuota = 2, .fecha = today() + 30, .porcentaje = 30},
                        {.cuota = 3, .fecha = today() + 60, .porcentaje = 20}};
    sales::VoucherLine line;
    line.id_producto = "TOR-10";
    line.cantidad = 2;
    line.precio = line.precio_grav = 100;
    plan.contract.lines.push_back(line);
  }

  // Each save, once it has written its first note's header, waits until both have taken their three ids, or until a
  // statement has failed: one that waited for the other's id fails the test, and the other goes on.
  std::mutex mutex;
  std::condition_variable taken;
  std::map<std::thread::id, int> ids_taken;
  bool failed = false;
  db.time_statements([&](const testing::StatementMonitor::Timing& timing) {
    const std::string statement = lower(timing.statement);
    std::unique_lock lock(mutex);
    if (timing.failure) {
      failed = true;
      taken.notify_all();
    } else if (statement.starts_with("insert into transacciones")) {
      ++ids_taken[std::this_thread::get_id()];
      taken.notify_all();
    } else if (statement.starts_with("insert into cbtes ")) {
      taken.wait(lock, [&] {
        return failed || (ids_taken.size() == 2 &&
                          std::ranges::all_of(ids_taken, [](const auto& each) { return each.second == 3; }));
      });
    }
  });
  sales::SavedPlan saved[2];
  for (int workstation = 0; workstation < 2; ++workstation) {
    const sales::PlanSaveOptions options = workstation == 0
                                               ? sales::PlanSaveOptions{}
                                               : sales::PlanSaveOptions{.regenerates = true, .settled_customer = 6};
    application().start([&, workstation, options](suite::Context& own) {
      saved[workstation] = sales::save_plan(own, plans[workstation], options);
    });
  }
  user.screen.wait_until_idle();
  db.time_statements(nullptr);

  std::vector<std::vector<int>> notes = {saved[0].notes, saved[1].notes};
  std::ranges::sort(notes);
  EXPECT_EQ(notes, (std::vector<std::vector<int>>{{1, 2, 3}, {4, 5, 6}}));
  const char* types[2] = {"REM", "RE2"};
  for (int workstation = 0; workstation < 2; ++workstation) {
    const std::vector<int>& ids = saved[workstation].notes;
    ASSERT_EQ(ids.size(), 3U);
    EXPECT_EQ(db.rows("select id_tipo_cbte, id_cliente, count(*), min(comprobante_nro), max(comprobante_nro),"
                      " count(distinct lote), min(lote) from cbtes where id_trans between ? and ? group by 1, 2",
                      ids.front(), ids.back()),
              (Rows{{types[workstation], concat(plans[workstation].contract.cbt.id_cliente), "3", "57", "59", "1",
                     concat("0000000", ids.front(), "-20250115")}}));
  }
  EXPECT_EQ(db.rows("select count(*), max(id_trans) from transacciones"), (Rows{{"6", "6"}}));
  EXPECT_EQ(db.rows("select lote from cbtes_lotes order by 1"), (Rows{{"00000001-20250115"}, {"00000004-20250115"}}));
}

// A pending note that took a unit of an order gives it back when the new plan voids it.
TEST_F(PlanSave, AVoidedPendingNoteGivesBackWhatItTookFromAnOrder) {
  const int ordered = order({{"TOR-10", 3, 100}});
  const int pending = store({.id_tipo_cbte = "REM", .id_cliente = 2}, {{"TOR-10", 1, 100}});
  db.execute("insert into cbtes_aplica (id_trans, item, id_trans_d, item_d, cantidad) values (?, 1, ?, 1, 1)", ordered,
             pending);
  db.execute("update cbtes_items set cantidad_saldo = 2 where id_trans = ?", ordered);
  db.execute("update cbtes set id_estado_cbte = 4 where id_trans = ?", ordered);

  sales::save_plan(context(), regenerated_plan(context()), {.regenerates = true, .settled_customer = 2});
  EXPECT_EQ(db.rows("select id_estado_cbte from cbtes where id_trans = ?", pending), (Rows{{"3"}}));
  EXPECT_EQ(db.rows("select cantidad_saldo from cbtes_items where id_trans = ?", ordered), (Rows{{"3.0000"}}));
  EXPECT_THAT(audit_books(db.sql), ::testing::IsEmpty());
}

TEST(PlanBatch, IsTheIdAndTheDateAndTheTimeWhenTheDateIsTaken) {
  EXPECT_EQ(sales::plan_batch_code(1234, Date(2025, 1, 15), false, Time(9, 5, 7)), "00001234-20250115");
  EXPECT_EQ(sales::plan_batch_code(1234, Date(2025, 1, 15), true, Time(9, 5, 7)), "00001234-20250115-09:05:0");
}

}  // namespace
}  // namespace zelvor::testing

namespace zelvor::testing {
namespace {

// Each user's form opens with the interval, the due day and the unifying product that it last closed with.
TEST_F(PlanSave, RemembersTheIntervalTheDueDayAndTheUnifyingProduct) {
  begin();
  user.type("?LOC:CANT_DIAS", "15");
  user.type("?LOC:DIA_VTO", "10");
  user.type("?LOC:ID_PRODUCTO_PU", "MAN-01");
  abandon();
  EXPECT_EQ(db.rows("select nombre_variable, valor from seg_usuarios_var"
                    " where procedimiento = 'Planeamiento_Remitos:Ficha' order by nombre_variable"),
            (Rows{{"Loc:Cant_Dias", "15"}, {"Loc:Dia_Vto", "10"}, {"Loc:Id_Producto_PU", "MAN-01"}}));
  begin();
  EXPECT_EQ(user.shown("?LOC:CANT_DIAS"), "15");
  EXPECT_EQ(user.shown("?LOC:DIA_VTO"), "10");
  EXPECT_EQ(user.shown("?LOC:ID_PRODUCTO_PU"), "MAN-01");
  add_line("TOR-10", 2);
  user.type("?LOC:CANT_DIAS", "30");
  user.type("?LOC:DIA_VTO", "20");
  user.type("?LOC:ID_PRODUCTO_PU", "TOR-10");
  plan(1, "100");
  user.press("?BORRAR_PLAN:2");
  save();
  EXPECT_EQ(db.rows("select nombre_variable, valor from seg_usuarios_var"
                    " where procedimiento = 'Planeamiento_Remitos:Ficha' order by nombre_variable"),
            (Rows{{"Loc:Cant_Dias", "30"}, {"Loc:Dia_Vto", "20"}, {"Loc:Id_Producto_PU", "TOR-10"}}));
}

}  // namespace
}  // namespace zelvor::testing
