/*
 * Builds the sale's tab of amounts as a view over the voucher header, and computes none of the
 * figures itself. The perceptions grid is handed callbacks into the amounts object of the shared
 * sale state, so its recalculations and the other tabs' work on the same voucher.
 */
#include "sales/pos/pos_amounts.h"

#include <string>
#include <utility>

namespace zelvor::sales {

ui::Control PosAmounts::tab() {
  // Gives the eleven figures one format and makes each a display rather than an entry, so the
  // clerk can't type over a calculated amount here.
  const auto amount = [](std::string name, std::string label, Variable variable) {
    return Display{std::move(name), std::move(label), variable, "n-17.2"};
  };
  // The perceptions callback captures this object, which must therefore outlive the returned
  // control; the form keeps it as a member for that.
  return Tab{"&4) Importes",
             Row{Group{"Descuentos y conceptos no gravados",
                       Form{amount("?LOC:SUBTOTAL", "Subtotal:", cbt_.imp_subtotal),
                            amount("?CBT:IMP_BONIFICACION", "Bonificación:", cbt_.imp_bonificacion),
                            amount("?CBT:IMP_DESCESPECIAL", "Desc. Especial:", cbt_.imp_descespecial),
                            amount("?CBT:IMP_EXENTO", "Exento:", cbt_.imp_exento),
                            amount("?CBT:IMP_NOGRAVADO", "No Gravado:", cbt_.imp_nogravado)}}
                     .named("?GIMPEXE"),
                 Group{"Importes gravados", Form{amount("?CBT:IMP_GRAVADO", "Gravado 1:", cbt_.imp_gravado),
                                                 amount("?CBT:IMP_IVA", "Iva 1:", cbt_.imp_iva),
                                                 amount("?CBT:IMP_GRAVADO2", "Gravado 2:", cbt_.imp_gravado2),
                                                 amount("?CBT:IMP_IVA2", "Iva 2:", cbt_.imp_iva2),
                                                 amount("?CBT:IMP_GRAVADO3", "Gravado 3:", cbt_.imp_gravado3),
                                                 amount("?CBT:IMP_IVA3", "Iva 3:", cbt_.imp_iva3)}
                                                .columns(2)}
                     .named("?GGRAVADO")
                     .stretch()},
             perceptions_.group(
                 {.total = "Total Percepciones:"}, [this] { state_.amounts.calcular_percepciones_ahora(); },
                 state_.amounts.no_recalcular_retencion)}
      .named("?IMPORTE");
}

}  // namespace zelvor::sales
