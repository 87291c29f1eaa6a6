#include "sales/frame/procedure_window.h"
#include "sales/quotes/quote_lines.h"
#include "sales/voucher_dialogs/voucher_picker.h"
#include "suite/framework/browse.h"
#include "suite/lookups/customers.h"
#include "tables/cbtes_tipos.h"
#include "tables/clientes.h"

namespace zelvor::sales {
namespace {

// The quotes of every state, of the customer handed over on the first two tabs and of the one picked on the third.
class QuotePicker : public ProcedureWindow {
 public:
  QuotePicker(Context& context, int id_cliente)
      : ProcedureWindow(context, "Cbtes:Seleccionar:Presupuestos", "Selección de Cbtes por Cliente"), id_(id_cliente) {
    vouchers_.filter = [this] { return quotes_of_unit(); };
  }

  const Cbtes& selected() const { return cbt_; }

 private:
  ui::Layout layout() override {
    return Column{
        Form{Display{"?CLI2:RAZON_SOCIAL", "Cliente:", customer_.razon_social}.width(50)},
        Sheet{"?CURRENTTAB",
              vouchers_
                  .tab("Por Fecha", {.key = &Cbtes::por_cod, .filter = [this] { return of_customer(id_); }},
                       Form{Display{"?CBT3:FECHA_D", "Fecha:", cbt_.fecha_d}})
                  .named("?TAB:2"),
              vouchers_
                  .tab("Por Nro. de Comprobante",
                       {.key = &Cbtes::por_tipo_suc_nro, .filter = [this] { return of_customer(id_); }},
                       Form{Display{"?CBT3:COMPROBANTE_NRO", "Nro:", cbt_.comprobante_nro, "n_8"}})
                  .named("?TAB2"),
              vouchers_
                  .tab("Por Cliente",
                       {.key = &Cbtes::por_cliente_id, .range = [this] { return Values{customer_.id_cliente}; }},
                       Row{Button{"?BUTTON1", "Elegir Cliente", [this] { elegir_cliente(); }}, Stretch{}})
                  .named("?TAB1")},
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

  void elegir_cliente() {
    Clientes chosen = customer_;
    if (clientes_elegir(context, chosen)) customer_ = chosen;
    vouchers_.reload();
  }

  static Condition of_customer(int id_cliente) { return col(&Cbtes::id_cliente) == id_cliente; }

  Condition quotes_of_unit() const {
    const std::string unit = trim(context.glo.id_unid_negocio.get());
    return col(&CbtesTipos::compromete_presup).in({1, -1}) &&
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
                    {"Razón Social", cbt_.destinatario, "s100", 24},
                    {"Observación", cbt_.observacion, "s255", 24},
                    {"Responsable", cbt_.persona_recibe, "s100", 16},
                    {"Id Trans", cbt_.id_trans, "n_14", 8}}};

  CbtesItems cbti_;
  SelectedVoucherLines lines_{context, cbti_, cbt_};
};

}  // namespace

std::optional<Cbtes> cbtes_seleccionar_presupuestos(Context& context, int id_cliente) {
  return picked_voucher<QuotePicker>(context, id_cliente);
}

void leave_picked_quote(Context& context, int id_cliente) { leave_picked_voucher<QuotePicker>(context, id_cliente); }

}  // namespace zelvor::sales
