#include "sales/orders/order_picker.h"

#include "sales/frame/procedure_window.h"
#include "sales/voucher_dialogs/voucher_picker.h"
#include "suite/framework/browse.h"
#include "tables/cbtes_tipos.h"
#include "tables/clientes.h"

namespace zelvor::sales {
namespace {

class OrderPicker : public ProcedureWindow {
 public:
  OrderPicker(Context& context, int id_cliente)
      : ProcedureWindow(context, "Cbtes:Seleccionar:Pedidos", "Selección de Cbtes por Cliente"), id_(id_cliente) {
    vouchers_.filter = [this] { return customers_orders(); };
  }

  const Cbtes& selected() const { return cbt_; }

 private:
  ui::Layout layout() override {
    return Column{
        Form{Display{"?CLI2:RAZON_SOCIAL", "Cliente:", customer_.razon_social}.width(50)},
        Sheet{"?CURRENTTAB",
              vouchers_.tab("Por Fecha", {.key = &Cbtes::por_cod},
                            Form{Display{"?CBT3:FECHA_D", "Fecha:", cbt_.fecha_d}.tip("Fecha del Comprobante")}),
              vouchers_.tab("Por Nro. de Comprobante", {.key = &Cbtes::por_tipo_suc_nro},
                            Form{Display{"?CBT3:COMPROBANTE_NRO", "Nro:", cbt_.comprobante_nro, "n_8"}.tip(
                                "Numero de Comprobante")})},
        vouchers_.control("?BROWSE:1").lines(9),
        lines_.control("?LIST").lines(5),
        Buttons{vouchers_.select_button(*this).hide(request != SelectRecord),
                close_button("?CLOSE", "&Cancelar").icon(Icon::cancel)},
    };
  }

  bool init() override {
    customer_ = context.sql.find_or_blank<Clientes>(id_);
    window.select("?BROWSE:1");
    return true;
  }

  // Of every state, billing orders too.
  Condition customers_orders() const {
    const std::string unit = trim(context.glo.id_unid_negocio.get());
    return col(&CbtesTipos::compromete_pedido).in({1, -1}) && col(&Cbtes::id_cliente) == id_ &&
           only_if(!unit.empty(), col(&CbtesTipos::id_unid_negocio) == unit);
  }

  int id_;
  Clientes customer_;

  Cbtes cbt_;
  CbtesTipos cbtt_;
  Browse vouchers_{context,
                   db::View{cbt_}.join(cbtt_, cbt_.id_tipo_cbte),
                   {{"Tipo", cbt_.id_tipo_cbte, "s4"},
                    {"Cbte. Nro", cbt_.comprobante_nro, "n_8"},
                    {"Fecha", cbt_.fecha_d, "d6"},
                    {"Imp Total", cbt_.imp_total, "n-14.2"},
                    {"Observación", cbt_.observacion, "s255", 24},
                    {"Responsable", cbt_.persona_recibe, "s100", 16},
                    {"Id Trans", cbt_.id_trans, "n_14", 8}}};

  CbtesItems cbti_;
  SelectedVoucherLines lines_{context, cbti_, cbt_};
};

}  // namespace

std::optional<Cbtes> pick_customer_order(Context& context, int id_cliente) {
  return picked_voucher<OrderPicker>(context, id_cliente);
}

void cbtes_seleccionar_pedidos(Context& context, int id_cliente) {
  leave_picked_voucher<OrderPicker>(context, id_cliente);
}

}  // namespace zelvor::sales
