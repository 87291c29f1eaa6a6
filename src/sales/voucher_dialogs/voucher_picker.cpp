/*
 * Lists a customer's vouchers on tabs by class and order, with the lines of the current one below,
 * and hands back the row that the user selects. The browses and the displays share the record
 * members of the window, so moving in the list changes what the other controls show. Both
 * functions at the end run this same window and differ in how they set the request and deliver the
 * voucher.
 */
#include "sales/voucher_dialogs/voucher_picker.h"

#include "sales/frame/procedure_window.h"
#include "suite/framework/browse.h"
#include "suite/lookups/customers.h"
#include "tables/cbtes_tipos.h"

namespace zelvor::sales {
namespace {

// The browses bind to cbt_, cbtt_, cbti_ and id_ while the members are being built, in the order
// of their declaration, so those stay declared ahead of the browses that use them.
class VoucherPicker : public ProcedureWindow {
 public:
  VoucherPicker(Context& ctx, int id_cliente)
      : ProcedureWindow(ctx, "Cbtes3:Seleccionar", "Selección de Comprobantes por Cliente"), id_(id_cliente) {
    // Given as a function, so that each evaluation reads id_ anew: the user can change the
    // customer in the window.
    vouchers_.filter = [this] { return customers_vouchers(); };
  }

  // Refers to the window's own buffer, so a caller copies it before the picker goes out of scope.
  const Cbtes& selected() const { return cbt_; }

 private:
  ui::Layout layout() override {
    const auto invoices = &CbtesTipos::compromete_factura;
    const auto notes = &CbtesTipos::compromete_remitos;
    const auto orders = &CbtesTipos::compromete_pedido;
    return Column{
        Form{lookup(Entry{"?LOC:ID", "Cliente:", id_}, "?CALLLOOKUP", from(cli_, clientes_elegir),
                    Display{"?CLI2:RAZON_SOCIAL", "", cli_.razon_social})},
        Sheet{"?CURRENTTAB", tab("Facturas por Fecha", invoices, Cbtes::por_cod, date("?CBT3:FECHA_D")),
              tab("Facturas por Nro. ", invoices, Cbtes::por_tipo_suc_nro, number("?CBT3:COMPROBANTE_NRO")),
              tab("Remitos por Fecha", notes, Cbtes::por_fecha_comp, date("?CBT3:FECHA_D:2")),
              tab("Remitos por Nro.", notes, Cbtes::por_tipo_suc_nro, number("?CBT3:COMPROBANTE_NRO:2")),
              tab("Pedidos por Fecha", orders, Cbtes::por_fecha_comp, date("?CBT3:FECHA_D:3")),
              tab("Pedidos por Nro.", orders, Cbtes::por_tipo_suc_nro, number("?CBT3:COMPROBANTE_NRO:3"))},
        vouchers_.control("?BROWSE:1").lines(9),
        lines_.control("?LIST").lines(5),
        Memo{"?CBT3:OBSERVACION", "Observación:", cbt_.observacion}.read_only().lines(2),
        Buttons{vouchers_.select_button(*this).hide(request != SelectRecord),
                close_button("?CLOSE", "&Cancelar").icon(Icon::cancel)},
    };
  }

  // Narrows the list to types whose flag for this class is 1 or -1; a type with 0 there does not
  // appear on the tab. The order holds the key's address, so the key has to outlive it, as the
  // static indexes of Cbtes do.
  Tab tab(std::string title, int CbtesTipos::*voucher_class, const db::Index& key, const ui::Control& field) {
    const Order order{.key = &key, .filter = [voucher_class] { return col(voucher_class).in({1, -1}); }};
    return vouchers_.tab(std::move(title), order, Form{field});
  }

  ui::Control date(std::string name) {
    return Display{std::move(name), "Fecha:", cbt_.fecha_d}.tip("Fecha del Comprobante");
  }

  ui::Control number(std::string name) {
    return Display{std::move(name), "Nro:", cbt_.comprobante_nro}.tip("Numero de Comprobante");
  }

  // With a customer given, the user starts in the list; with 0 the focus is not moved there, as
  // the customer is still to be entered.
  bool init() override {
    if (id_ != 0) window.select("?BROWSE:1");
    return true;
  }

  // The age limit and the business unit count only when set. The date comparison is strict: with
  // 30 days back on 31 March the limit is 1 March, so the oldest voucher shown is of 2 March.
  Condition customers_vouchers() const {
    const std::string unit = trim(context.glo.id_unid_negocio.get());
    return col(&Cbtes::id_cliente) == id_ && col(&CbtesTipos::tipo) != "T" &&
           only_if(days_back_ != 0, col(&Cbtes::fecha_d) > today() - days_back_) &&
           only_if(!unit.empty(), col(&CbtesTipos::id_unid_negocio) == unit);
  }

  const int days_back_ = context.param_int("Filtrar_Cbtes_Ant");
  int id_;
  Clientes cli_;

  Cbtes cbt_;
  CbtesTipos cbtt_;
  // The join brings in the type of each voucher, whose columns the filters test.
  Browse vouchers_{context,
                   db::View{cbt_}.join(cbtt_, cbt_.id_tipo_cbte),
                   {{"Tipo", cbt_.id_tipo_cbte, "s4"},
                    {"Cbte. Nro", cbt_.comprobante_nro, "n_8"},
                    {"Fecha", cbt_.fecha_d, "d6"},
                    {"Imp Total", cbt_.imp_total, "n-14.2"},
                    {"Destinatario", cbt_.destinatario, "s100", 24},
                    {"  Observación", cbt_.observacion, "s255", 20},
                    {"Responsable", cbt_.persona_recibe, "s100", 14},
                    {"Id Trans", cbt_.id_trans, "n_14", 8},
                    {"Id Cliente", cbt_.id_cliente, "n_6"},
                    {"Cod ", id_, "n-14", 6}}};

  CbtesItems cbti_;
  SelectedVoucherLines lines_{context, cbti_, cbt_};
};

}  // namespace

// The range keeps a reference to cbt and reads id_trans when evaluated, so the lines follow the
// current voucher; cbt has to outlive this browse.
SelectedVoucherLines::SelectedVoucherLines(Context& context, CbtesItems& cbti, const Cbtes& cbt)
    : Browse(context, db::View{cbti},
             {{"Producto", cbti.id_producto, "s14"},
              {"Descripción producto", cbti.descripcion_producto, "s99", 50},
              {"Cantidad", cbti.cantidad, "n-16.4"}},
             {.range = [&cbt] { return Values{cbt.id_trans}; }}) {}

// Sets the request to SelectRecord itself, so the select button is shown whatever the caller's
// request was.
std::optional<Cbtes> pick_customer_voucher(Context& context, int id_cliente) {
  return picked_voucher<VoucherPicker>(context, id_cliente);
}

// Keeps the request of the caller: without SelectRecord the select button is hidden and the CBTES3
// buffer stays untouched.
void cbtes3_seleccionar(Context& context, int id_cliente) { leave_picked_voucher<VoucherPicker>(context, id_cliente); }

}  // namespace zelvor::sales
