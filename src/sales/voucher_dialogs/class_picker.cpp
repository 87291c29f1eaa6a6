/*
 * Lists a customer's vouchers of one class above the lines of the current voucher and lets the
 * user select one. One filter, on class and business unit, holds for the whole browse, and each
 * tab adds its own limit to a customer. Both exported functions open the same window and differ
 * only in how the selected voucher reaches the caller.
 */
#include "sales/voucher_dialogs/class_picker.h"

#include "sales/frame/procedure_window.h"
#include "sales/voucher_dialogs/voucher_picker.h"
#include "suite/framework/browse.h"
#include "suite/lookups/customers.h"
#include "tables/cbtes_tipos.h"
#include "tables/clientes.h"

namespace zelvor::sales {
namespace {

// The first two tabs list the vouchers of the customer handed over; a third, where there is one, those of the customer
// picked on it.
class ClassPicker : public ProcedureWindow {
 public:
  ClassPicker(Context& ctx, int id_cliente, const ClassPickerOptions& options)
      : ProcedureWindow(ctx, options.procedure, "Selección de Cbtes por Cliente"), options_(options), id_(id_cliente) {
    // Set on the browse and not on a tab, so it also holds on the optional third one.
    vouchers_.filter = [this] { return of_class_and_unit(); };
  }

  // Refers to the window's own buffer, so a caller has to copy it before the window is destroyed.
  const Cbtes& selected() const { return cbt_; }

 private:
  ui::Layout layout() override {
    Sheet tabs{"?CURRENTTAB",
               vouchers_
                   .tab("Por Fecha", {.key = &Cbtes::por_cod, .filter = [this] { return of_customer_handed(); }},
                        Form{Display{"?CBT3:FECHA_D", "Fecha:", cbt_.fecha_d}.tip("Fecha del Comprobante")})
                   .named("?TAB:2"),
               vouchers_
                   .tab("Por Nro. de Comprobante",
                        {.key = &Cbtes::por_tipo_suc_nro, .filter = [this] { return of_customer_handed(); }},
                        Form{Display{"?CBT3:COMPROBANTE_NRO", "Nro:", cbt_.comprobante_nro, "n_8"}.tip(
                            "Numero de Comprobante")})
                   .named("?TAB2")};
    if (options_.by_other_customer) {
      // This tab follows customer_, which the button replaces, while the other two keep to id_, so
      // a pick here never changes what they list.
      tabs.add(vouchers_
                   .tab("Por Cliente",
                        {.key = &Cbtes::por_cliente_id, .range = [this] { return Values{customer_.id_cliente}; }},
                        Row{Button{"?BUTTON1", "Elegir Cliente", [this] { elegir_cliente(); }}, Stretch{}})
                   .named("?TAB1"));
    }
    return Column{
        Form{Display{"?CLI2:RAZON_SOCIAL", "Cliente:", customer_.razon_social}.width(50)},
        tabs,
        vouchers_.control("?BROWSE:1").lines(9),
        lines_.control("?LIST").lines(5),
        Buttons{vouchers_.select_button(*this).hide(request != SelectRecord),
                close_button("?CLOSE", "&Cancelar").icon(Icon::cancel)},
    };
  }

  bool init() override {
    // An id that is not on file leaves a blank customer, and thus an empty name in the heading;
    // the first two tabs do not depend on this record.
    customer_ = context.sql.find_or_blank<Clientes>(id_);
    return true;
  }

  void elegir_cliente() {
    // Picked into a copy, so giving up keeps the present customer. The list is reloaded in both
    // cases.
    Clientes chosen = customer_;
    if (clientes_elegir(context, chosen)) customer_ = chosen;
    vouchers_.reload();
  }

  Condition of_customer_handed() const { return col(&Cbtes::id_cliente) == id_; }

  // Of every state.
  Condition of_class_and_unit() const {
    // The unit is read anew each time the filter is asked for. One that is blank after trimming
    // sets no limit, so types of every unit are listed.
    const std::string unit = trim(context.glo.id_unid_negocio.get());
    // Both 1 and -1 count as the class; a type with 0 there is left out.
    return col(options_.voucher_class).in({1, -1}) && only_if(!unit.empty(), col(&CbtesTipos::id_unid_negocio) == unit);
  }

  // Runs inside the initialiser of vouchers_, so it may use only members declared above that one,
  // such as options_ and cbt_.
  std::vector<Browse::Column> columns() {
    std::vector<Browse::Column> columns{{"Tipo", cbt_.id_tipo_cbte, "s4"},
                                        {"Cbte. Nro", cbt_.comprobante_nro, "n_8"},
                                        {"Fecha", cbt_.fecha_d, "d6"},
                                        {"Imp Total", cbt_.imp_total, "n-14.2"}};
    if (options_.by_other_customer) columns.push_back({"Razón Social", cbt_.destinatario, "s100", 24});
    columns.push_back({"Observación", cbt_.observacion, "s255", 24});
    columns.push_back({"Responsable", cbt_.persona_recibe, "s100", 16});
    columns.push_back({"Id Trans", cbt_.id_trans, "n_14", 8});
    return columns;
  }

  const ClassPickerOptions options_;
  int id_;
  Clientes customer_;

  Cbtes cbt_;
  CbtesTipos cbtt_;
  // The joined type record is what lets the filter test columns of CbtesTipos. The buffers have to
  // stay declared above the browse that is built on them.
  Browse vouchers_{context, db::View{cbt_}.join(cbtt_, cbt_.id_tipo_cbte), columns()};

  CbtesItems cbti_;
  // Takes the same voucher buffer that the browse above is built on, which links the lines to the
  // current voucher.
  SelectedVoucherLines lines_{context, cbti_, cbt_};
};

}  // namespace

std::optional<Cbtes> pick_voucher_of_class(Context& context, int id_cliente, const ClassPickerOptions& options) {
  return picked_voucher<ClassPicker>(context, id_cliente, options);
}

void leave_picked_voucher_of_class(Context& context, int id_cliente, const ClassPickerOptions& options) {
  leave_picked_voucher<ClassPicker>(context, id_cliente, options);
}

}  // namespace zelvor::sales
