/*
 * Builds the amounts tab's table of VAT rates and the behaviour of an amount typed there.
 * vat_rates() pairs each field with the derivation it needs and leaves the look of it to the
 * caller's two functions. typed_amount() makes an entry that runs such a derivation, then updates
 * the voucher's amounts and redraws the window.
 */
#include "sales/voucher_forms/vat_rates.h"

#include <array>

#include "sales/voucher_rules/totals.h"

namespace zelvor::sales {

ui::Control typed_amount(ui::Window& window, VoucherAmounts& amounts, const AmountField& field, ui::Handler derive) {
  return Entry{field.name, field.label, field.variable, "n-17.2"}.on_accepted([&window, &amounts, derive] {
    if (window.accepting_all()) return;
    // The counterpart is filled first, so that the totals are run on a matching net and VAT.
    if (derive) derive();
    amounts.update_amounts();
    window.display();
  });
}

Form vat_rates(Voucher& voucher, const AmountControl& percent, const AmountControl& amount) {
  Cbtes& cbt = voucher.cbt;
  auto& with_vat = voucher.amounts.imp_con_iva;
  // The order of the rows matters: the row's index is what tells the derivations which rate to
  // work on.
  const std::array<std::array<AmountField, 4>, 3> rates{{
      {{{"?CBT:PORC_IVA", "% IVA:", cbt.porc_iva},
        {"?CBT:IMP_GRAVADO", "Gravado:", cbt.imp_gravado},
        {"?CBT:IMP_IVA", "IVA:", cbt.imp_iva},
        {"?LOC:IMP_IVA1", "Importe C/Iva:", with_vat[0]}}},
      {{{"?CBT:PORC_IVA2", "% IVA:", cbt.porc_iva2},
        {"?CBT:IMP_GRAVADO2", "Gravado:", cbt.imp_gravado2},
        {"?CBT:IMP_IVA2", "IVA:", cbt.imp_iva2},
        {"?LOC:IMP_IVA2", "Importe C/Iva:", with_vat[1]}}},
      {{{"?CBT:PORC_IVA3", "% IVA:", cbt.porc_iva3},
        {"?CBT:IMP_GRAVADO3", "Gravado:", cbt.imp_gravado3},
        {"?CBT:IMP_IVA3", "IVA:", cbt.imp_iva3},
        {"?LOC:IMP_IVA3", "Importe C/Iva:", with_vat[2]}}},
  }};
  Form table;
  for (int n = 0; n < 3; ++n) {
    const auto& [rate, net, vat, both] = rates[n];
    table.add(percent(rate, {}));
    // The index is captured by value because the handler runs after the loop has ended; cbt is a
    // reference into the voucher, which must outlive the table.
    table.add(amount(net, [&cbt, n] { derive_vat_from_net(cbt, n); }));
    table.add(amount(vat, [&cbt, n] { derive_net_from_vat(cbt, n); }));
    table.add(amount(both, {}));
  }
  // Four fields for each of three rates, so the twelve controls fall into three rows.
  table.columns(4);
  return table;
}

}  // namespace zelvor::sales
