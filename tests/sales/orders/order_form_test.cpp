#include "order_form_fixture.h"
#include "orders_test.h"

#include "runtime/concat.h"
#include "runtime/picture.h"
#include "sales/voucher_rules/voucher_state.h"

namespace zelvor::testing {
namespace {

class OrderForm : public OrderFormTest {};

TEST_F(OrderForm, ANewOrderTakesTheCompanysTypeItsNumberAndPendingLines) {
  db.execute("update cbtes_tipos set proximo_nro = 41 where id_tipo_cbte = 'PED'");
  begin();
  EXPECT_EQ(user.shown("?CBT:ID_TIPO_CBTE"), "PED");
  EXPECT_EQ(user.shown("?CBT:COMPROBANTE_NRO"), "41");
  add_line("TOR-10", 3);
  add_line("MAN-01", 2);
  // The order words its headings its own way.
  EXPECT_EQ(user.column("?CHILDLIST:2", "Precio S/Iva").size(), 2);
  EXPECT_EQ(user.column("?CHILDLIST:4", "Tipo Impuesto").size(), 0);
  const int id = save();

  EXPECT_EQ(header(id, "id_tipo_cbte, comprobante_nro, id_cliente, id_estado_cbte, destinatario, cantidad"),
            (Texts{"PED", "41", "2", "1", "Ferretería del Sur", "5.0000"}));
  EXPECT_EQ(header(id, "imp_gravado, imp_exento, imp_iva, imp_total, saldo"),
            (Texts{"300.00", "100.00", "63.00", "463.00", "463.00"}));
  EXPECT_EQ(db.rows("select item, id_producto, cantidad, cantidad_saldo, id_estado_cbte, flag_qa, precio_lista"
                    " from cbtes_items where id_trans = ? order by item",
                    id),
            (Rows{{"1", "TOR-10", "3.0000", "3.0000", "1", "A", "100.00000"},
                  {"2", "MAN-01", "2.0000", "2.0000", "1", "A", "50.00000"}}));
  EXPECT_EQ(db.rows("select proximo_nro from cbtes_tipos where id_tipo_cbte = 'PED'"), (Rows{{"42"}}));
}

// The order's delivery tab is one form of its own: the permit with its time, the carrier under its own names, the
// estimated delivery and who receives it; no warehouse or port, and the permit counts no term of payment.
TEST_F(OrderForm, TheDeliveryTabTakesThePermitTheCarrierAndTheEstimatedDelivery) {
  begin();
  user.tab("&Entrega / Embarque");
  EXPECT_ANY_THROW(user.control("?RECALCEMBARQUE"));
  EXPECT_ANY_THROW(user.control("?CBT:ID_DEP_FISICO"));
  user.type("?CBT:NRO_PERM_EMBARQUE", "26001EC01000123X");
  user.type("?CBT:FECHA_PERM_EMBAR_D", "02/03/2026");
  user.type("?CBT:ID_TRANSPORTISTA", "1");
  EXPECT_EQ(user.shown("?TPES:RAZON_SOCIAL"), "Transportes El Chasqui");
  user.type("?CBT:FECHA_ESTIMADA_D", "09/03/2026");
  user.type("?CBT:PERSONA_RECIBE", "Marta Ibáñez");
  add_line("TOR-10", 1);
  const int id = save();
  EXPECT_EQ(header(id, "nro_perm_embarque, fecha_perm_embar, id_transportista, fecha_estimada, persona_recibe"),
            (Texts{"26001EC01000123X", "2026-03-02", "1", "2026-03-09", "Marta Ibáñez"}));
}

// The order's amounts leave a line's start date alone, and its save gives an empty one the order's date.
TEST_F(OrderForm, ALineWithoutAStartDateTakesTheOrdersDate) {
  const Date order_day(today().year(), today().month(), 17);
  begin();
  user.type("?CBT:FECHA_D", show(order_day, "d6"));
  add_line_without_date("TOR-10", 3);
  const int id = save();
  EXPECT_EQ(db.rows("select c.fecha, i.fecha_qa from cbtes_items i join cbtes c on c.id_trans = i.id_trans "
                    "where c.id_trans = ?",
                    id),
            (Rows{{order_day.to_string(), order_day.to_string()}}));
}

// Once the customer is chosen the clerk goes on to the lines: Insert adds one.
TEST_F(OrderForm, ANewOrderGoesOnToTheLinesOnceTheCustomerIsChosen) {
  begin();
  EXPECT_EQ(user.focused(), "?CHILDLIST:2");
  const std::string form = user.title();
  user.key(ui::keys::insert);
  EXPECT_NE(user.title(), form);
  user.type("?CBTI:ID_PRODUCTO", "TOR-10");
  user.press("?OK");
  EXPECT_EQ(user.title(), form);
}

// Each amount of a line is stored at its places before the next is worked out from it.
TEST_F(OrderForm, ALinesVatComesFromItsNetAsStored) {
  begin();
  user.press("?AGREGAR");
  user.type("?CBTI:ID_PRODUCTO", "TOR-10");
  user.type("?CBTI:CANTIDAD", "6");
  user.type("?CBTI:PRECIO", "1250.40");
  user.type("?CBTI:BONIF", "4");
  user.press("?OK");
  const int id = save();
  EXPECT_EQ(db.rows("select precio_grav, imp_gravado, imp_iva, imp_final from cbtes_items where id_trans = ?", id),
            (Rows{{"1200.38400", "7202.30", "1512.48", "8714.78"}}));
  EXPECT_EQ(header(id, "imp_gravado, imp_iva, imp_total"), (Texts{"7202.30", "1512.48", "8714.78"}));
}

// It would be open for less than nothing.
TEST_F(OrderForm, ALineOfANegativeQuantityIsRefused) {
  begin();
  add_line("TOR-10", -1);
  user.press("?OK");
  EXPECT_EQ(user.answer(), "La cantidad del producto TOR-10 no puede ser negativa.");
  abandon();
  EXPECT_EQ(db.rows("select count(*) from cbtes where id_tipo_cbte = 'PED'"), (Rows{{"0"}}));
}

TEST_F(OrderForm, AnOrderOpenedToBeSeenChangesNothing) {
  const int ordered = stored_order({{"TOR-10", 2, 100}});
  open_order(suite::ViewRecord, ordered);
  EXPECT_EQ(user.shown("?CANCEL"), "Cerrar");
  user.press("?CANCEL");
  EXPECT_FALSE(user.has_window());
  EXPECT_EQ(response(), suite::RequestCancelled);
}

TEST_F(OrderForm, TheCustomersEarlierOpenOrdersAreSuspendedWhenTheClerkSaysSo) {
  db.set_parameter("Suspende_ped_ant", 1);
  const int earlier = stored_order({{"TOR-10", 2, 100}});
  const int other_customers = stored_order({{"TOR-10", 2, 100}});
  db.execute("update cbtes set id_cliente = 3 where id_trans = ?", other_customers);
  restart();
  open_order(suite::InsertRecord);
  user.pick("Ferretería del Sur");
  EXPECT_EQ(user.answer("&Si"), "Atención: Este cliente posee pedidos pendientes. Desea suspenderlos?");
  add_line("TOR-10", 1);
  const int id = save();
  EXPECT_EQ(state_of(earlier), suite::Est_Cbte_Suspendido);
  EXPECT_EQ(state_of(other_customers), suite::Est_Cbte_Pendiente);
  EXPECT_EQ(state_of(id), suite::Est_Cbte_Pendiente);
}

// The statistics of each customer chosen for an order are shown once before the clerk goes on, by the order's own
// parameter, not the invoice's too; those of a stored order's customer are not.
TEST_F(OrderForm, ShowsTheStatisticsOfTheCustomerChosen) {
  db.set_parameter("Ped_Usar_Estadis", 1);
  db.set_parameter("Fac_Usar_Estadis", 1);
  db.execute("update clientes set fecha_vto_cuit = ?", today());
  begin("Corralón Norte");
  EXPECT_EQ(user.title(), "Estadistica de Cliente");
  EXPECT_EQ(user.shown("?CLI:RAZON_SOCIAL"), "Corralón Norte");
  user.press("?OKBUTTON");
  EXPECT_EQ(user.title(), "Nueva Nota de Pedido");
  add_line("TOR-10", 1);
  const int id = save();

  open_order(suite::ChangeRecord, id);
  EXPECT_EQ(user.title(), "Ficha de Nota de Pedidos");
  abandon();
}

// A form left open on an order that is voided meanwhile, by its replacement or from the browse, saves its changes
// without bringing it back.
TEST_F(OrderForm, AChangedOrderKeepsTheStateItHasWhenSaved) {
  for (const suite::CallingEvent event : {suite::e_Ninguno, suite::e_Ped_Copiar}) {
    const int id = stored_order({{"TOR-10", 5, 100}});
    // As a copy is stored before its form opens.
    if (event == suite::e_Ped_Copiar) {
      db.execute("update cbtes set id_estado_cbte = 0, comprobante_nro = 0 where id_trans = ?", id);
    }
    open_order(suite::ChangeRecord, id, event);
    sales::void_voucher(context(), id);
    save();
    EXPECT_EQ(db.rows("select id_estado_cbte, flag_anulado from cbtes where id_trans = ?", id), (Rows{{"3", "1"}}))
        << event;
  }
}

TEST_F(OrderForm, TheCarrierIsThatOfTheBranchOrOfTheCustomerChosenLast) {
  db.execute("insert into clientes_suc (id_cliente, nro, descripcion, id_transporte) values (3, 7, 'Depósito', 1)");
  begin("Corralón Norte");
  EXPECT_EQ(user.shown("?CBT:ID_TRANSPORTISTA"), "1");
  user.press("?ELEGIRCLIENTE");
  user.pick("Ferretería del Sur");
  user.pick("Pedido");  // the types that fit the customer chosen
  EXPECT_EQ(user.shown("?CBT:ID_TRANSPORTISTA"), "");
}

// Another branch without a carrier of its own, for a customer without one either, leaves the order without.
TEST_F(OrderForm, ABranchWithoutACarrierKeepsNoneOfTheBranchBefore) {
  db.execute("insert into clientes_suc (id_cliente, nro, descripcion, id_transporte) values (2, 7, 'Depósito', 1)");
  db.execute("insert into clientes_suc (id_cliente, nro, descripcion, id_transporte) values (2, 8, 'Obra', 0)");
  open_order(suite::InsertRecord);
  user.pick("Ferretería del Sur");
  user.pick("Depósito");
  EXPECT_EQ(user.shown("?CBT:ID_TRANSPORTISTA"), "1");
  user.type("?CBT:SUC_DESTINA", "8");
  EXPECT_EQ(user.shown("?CBT:ID_TRANSPORTISTA"), "");
}

TEST_F(OrderForm, AChangeKeepsWhatWasDeliveredOfItsLines) {
  const int ordered = stored_order({{"TOR-10", 10, 100}});
  db.execute("update cbtes_items set cantidad_saldo = 4 where id_trans = ?", ordered);
  const int note = store({.id_tipo_cbte = "REM"}, {{"TOR-10", 6, 100}});
  db.sql.insert(CbtesAplica{.id_trans = ordered, .item = 1, .id_trans_d = note, .item_d = 1, .cantidad = 6});
  open_order(suite::ChangeRecord, ordered);
  user.press("?CAMBIAR");
  user.type("?CBTI:CANTIDAD", "12");
  user.press("?OK");
  save();
  EXPECT_EQ(line_of(ordered), "12/6");
  EXPECT_EQ(db.rows("select id_trans, item, id_trans_d, item_d from cbtes_aplica"),
            (Rows{{concat(ordered), "1", concat(note), "1"}}));
}

// Whether the clerk asked for them or not, the totals stored are those of the lines.
TEST_F(OrderForm, TheTotalsAreWorkedOutOnAccept) {
  db.set_parameter("Calc_Imp_Ped", 0);
  const int ordered = stored_order({{"TOR-10", 2, 100}});
  EXPECT_EQ(header(ordered, "imp_total"), Texts{"0.00"});
  open_order(suite::ChangeRecord, ordered);
  save();
  EXPECT_EQ(header(ordered, "imp_gravado, imp_iva, imp_total, saldo"), (Texts{"200.00", "42.00", "242.00", "242.00"}));
}

// With "Calcular Importes" off, neither the line entry nor the grid work the totals out: the clerk's button does.
TEST_F(OrderForm, WithoutCalcularImportesTheTotalWaitsForItsButton) {
  db.set_parameter("Calc_Imp_Ped", 0);
  begin();
  add_line("TOR-10", 2);
  EXPECT_EQ(user.shown("?CBT:IMP_TOTAL"), "0,00");
  user.press("?CALCIMPORTES");
  EXPECT_EQ(user.shown("?CBT:IMP_TOTAL"), "242,00");
  user.check("?LOC:CALCULARIMPORTES", true);
  add_line("TOR-10", 1);
  EXPECT_EQ(user.shown("?CBT:IMP_TOTAL"), "363,00");
}

// An order kept without its customer may have been given an address of its own.
TEST_F(OrderForm, AnAddressGivesWayToTheCustomersOnlyWhenTheClerkSaysSo) {
  db.execute("update clientes set email_cbtes = 'compras@sur.com.ar' where id_cliente = 2");
  for (const auto& [button, kept] : {std::pair{"Si", "compras@sur.com.ar"}, {"No", "pedidos@otro.com.ar"}}) {
    const int ordered = stored_order({{"TOR-10", 2, 100}}, {.email = "pedidos@otro.com.ar"});
    db.execute("update cbtes set id_cliente = 0 where id_trans = ?", ordered);
    restart();
    open_order(suite::ChangeRecord, ordered);
    user.press("?ELEGIRCLIENTE");
    user.pick("Ferretería del Sur");
    EXPECT_EQ(user.answer(button), "El Email del cbte difiere del Email de Cliente. Desea actualizarlo?");
    user.pick("Pedido");  // the types that fit the customer chosen
    EXPECT_EQ(user.shown("?CBT:EMAIL"), kept);
  }
}

// Whatever the order form calls, or the next form that its thread opens, starts without the event it was opened with.
TEST_F(OrderForm, TheCallingEventIsTheFormsAlone) {
  suite::CallingEvent left = suite::e_Ped_Facturar;
  start([&](suite::Context& context) {
    context.request = suite::InsertRecord;
    context.handover.evento = suite::e_Ped_Facturar;
    sales::pedidos_ficha(context);
    left = context.handover.evento;
  });
  abandon();
  EXPECT_EQ(left, suite::e_Ninguno);
}

// The amounts typed stand before the discounts, which each computation takes from them once.
TEST_F(OrderForm, ATypedOrderTakesItsDiscountOnce) {
  db.execute("update cbtes_tipos set flag_items_req = 0 where id_tipo_cbte = 'PED'");
  begin();
  add_line("TOR-10", 1);
  user.tab("Importes");
  user.type("?CBT:PORC_BONIFICACION:2", "10");
  user.type("?CBT:IMP_GRAVADO", "1000");
  user.press("?CALCIMPORTES");
  user.press("?CALCIMPORTES");
  const int id = save();
  EXPECT_EQ(header(id, "imp_subtotal, imp_bonificacion, imp_gravado, imp_iva, imp_total"),
            (Texts{"1000.00", "100.00", "900.00", "189.00", "1089.00"}));
}

TEST_F(OrderForm, TheOpenerOpensNothingForAnIdOfNoVoucher) {
  open("PEDIDOS:FICHA:PARAM", {"999"});
  EXPECT_EQ(user.answer(), "Error al leer el cbte.");
  EXPECT_FALSE(user.has_window());
  EXPECT_EQ(response(), suite::RequestCancelled);

  open("PEDIDOS:FICHA:PARAM", {"0"});
  user.pick("Corralón Norte");
  EXPECT_EQ(user.title(), "Nueva Nota de Pedido");
}

// Unlike the invoice, the order takes the currency's rate (1000 to the peso for dollars) each time the clerk accepts
// the currency, over a rate typed before; one typed after it is the one stored.
TEST_F(OrderForm, EachCurrencyAcceptedBringsItsRate) {
  begin("Corralón Norte");
  user.type("?CBT:ID_MONEDA", "DOL");
  user.type("?CBT:COTIZACION", "1200");
  user.type("?CBT:ID_MONEDA", "DOL");
  EXPECT_EQ(user.shown("?CBT:COTIZACION"), "1000,0000");
  user.type("?CBT:COTIZACION", "1250");
  add_line("TOR-10", 1, "450");
  EXPECT_EQ(header(save(), "cotizacion"), (Texts{"1250.0000"}));
}

// The order is in dollars; its perception, as every perception, in pesos.
TEST_F(OrderForm, APerceptionOfAnOrderInAnotherCurrencyIsConvertedIntoItsTotal) {
  begin("Corralón Norte");
  user.type("?CBT:ID_MONEDA", "DOL");
  EXPECT_EQ(user.shown("?CBT:COTIZACION"), "1000,0000");
  add_line("TOR-10", 1, "450");
  const int id = save();
  EXPECT_EQ(db.rows("select id_tipo_reten, imp_base_imponible, importe from cbtes_reten where id_trans = ?", id),
            (Rows{{"IIBB", "450000.00", "13500.00"}}));
  EXPECT_EQ(header(id, "imp_gravado, imp_iva, imp_percep, imp_total"), (Texts{"450.00", "94.50", "13.50", "558.00"}));
}

TEST_F(OrderForm, AReplacementVoidsTheOrderItReplacesAndKeepsNoLinkFromIt) {
  db.execute("update cbtes_tipos set proximo_nro = 80 where id_tipo_cbte = 'PED'");
  const int replaced = stored_order({{"TOR-10", 5, 100}});
  // The copy is stored as its source was; only the form's buffer says what it replaces.
  const int replacing = stored_order({{"TOR-10", 7, 100}}, {.id_cond_pago = 2});
  db.execute("update cbtes set id_estado_cbte = 0, comprobante_nro = 0 where id_trans = ?", replacing);
  // Whatever linked the two goes with the replacement.
  db.execute(
      "insert into cbtes_aplica (id_trans, item, id_trans_d, item_d, cantidad, importe) values (?, 1, ?, 1, 5, 0)",
      replaced, replacing);
  open_replacement(replacing, replaced);
  EXPECT_EQ(user.shown("?CBT:COMPROBANTE_NRO"), "80");
  save();
  EXPECT_EQ(state_of(replaced), suite::Est_Cbte_Anulado);
  EXPECT_EQ(header(replacing, "comprobante_nro, id_estado_cbte, id_trans_origen, id_cond_pago"),
            (Texts{"80", "1", concat(replaced), "0"}));
  EXPECT_EQ(db.rows("select count(*) from cbtes_aplica"), Rows{{"0"}});
}

// What the replaced order took from its origins goes on taken by the replacement, and comes back when that is voided:
// a line the clerk took out of the replacement gives its origin back at once.
TEST_F(OrderForm, AReplacementTakesOverWhatTheReplacedOrderTookFromItsOrigins) {
  const int source = stored_order({{"TOR-10", 5, 100}, {"MOT-05", 2, 100}});
  const int replaced = stored_order({{"TOR-10", 5, 100}, {"MOT-05", 2, 100}});
  db.execute("update cbtes_items set cantidad_saldo = 0, id_estado_cbte = 2 where id_trans = ?", source);
  for (const int item : {1, 2}) {
    db.execute(
        "insert into cbtes_aplica (id_trans, item, id_trans_d, item_d, cantidad, importe)"
        " values (?, ?, ?, ?, ?, 0)",
        source, item, replaced, item, item == 1 ? 5 : 2);
  }
  const int replacing = stored_order({{"TOR-10", 5, 100}, {"MOT-05", 2, 100}});
  db.execute("update cbtes set id_estado_cbte = 0, comprobante_nro = 0 where id_trans = ?", replacing);
  open_replacement(replacing, replaced);
  user.select_row("?CHILDLIST:2", "MOT-05");
  user.press("?BORRAR");
  user.answer("Sí");
  save();

  EXPECT_EQ(db.rows("select id_trans, item, id_trans_d, item_d, cantidad from cbtes_aplica where id_trans = ?", source),
            (Rows{{concat(source), "1", concat(replacing), "1", "5.0000"}}));
  EXPECT_EQ(line_of(source, 1), "5/0");
  EXPECT_EQ(line_of(source, 2), "2/2");
  sales::void_voucher(context(), replacing);
  EXPECT_EQ(line_of(source, 1), "5/5");
}

// A replacement that could not void the order it replaces is no replacement: all of it is undone, and the clerk is
// told.
TEST_F(OrderForm, AReplacementThatCannotVoidTheOtherOrderStoresNothing) {
  const int replaced = stored_order({{"TOR-10", 5, 100}});
  const int replacing = stored_order({{"TOR-10", 7, 100}});
  db.execute("update cbtes set id_estado_cbte = 0, comprobante_nro = 0 where id_trans = ?", replacing);
  open_replacement(replacing, replaced);
  db.fail_when([](std::string_view statement) { return statement.starts_with("update cbtes set id_estado_cbte"); });
  user.press("?OK");
  EXPECT_THAT(user.answer(), HasSubstr("Error al anular el pedido reemplazado"));
  EXPECT_TRUE(db.stop_failing());
  EXPECT_EQ(state_of(replaced), suite::Est_Cbte_Pendiente);
  EXPECT_EQ(header(replacing, "comprobante_nro, id_estado_cbte"), (Texts{"0", "0"}));
  EXPECT_EQ(db.rows("select count(*) from cbtes_aplica"), Rows{{"0"}});
  save();
  EXPECT_EQ(state_of(replaced), suite::Est_Cbte_Anulado);
}

TEST_F(OrderForm, ANewOrderWaitsForApprovalWhenAskedOrWhenTheCustomerOwesFromLongAgo) {
  struct Case {
    int approval, days;
    bool owes;
    int state;
  };
  const int owed = invoice("FAA", "Ferretería del Sur", "TOR-10", 1);
  for (const auto& [approval, days, owes, state] :
       {Case{1, 0, false, suite::Est_Cbte_Pend_Aprob}, Case{0, 30, true, suite::Est_Cbte_Pend_Aprob},
        Case{0, 30, false, suite::Est_Cbte_Pendiente}, Case{1, 30, false, suite::Est_Cbte_Pendiente}}) {
    SCOPED_TRACE(concat(approval, " ", days, " ", owes));
    db.set_parameter("Pedido_Aprobacion", approval);
    db.set_parameter("Vali_due_ing_ped", days);
    restart();
    db.execute("update clientes_ctacte set fecha = ? where id_trans = ?", owes ? today() - 40 : today(), owed);
    begin();
    add_line("TOR-10", 1);
    user.press("?OK");
    if (owes) {
      EXPECT_THAT(user.answer(), HasSubstr("posee deuda anterior a 30 dias"));
    }
    EXPECT_EQ(state_of(newest_voucher()), state);
  }
}

}  // namespace
}  // namespace zelvor::testing
