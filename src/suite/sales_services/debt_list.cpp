/*
 * Lists a customer's open instalments and records how much of each a receipt collects. Its state
 * lives in the shared Receipt: the list shows receipt.debts itself, and currency and rate are
 * those of receipt.cbt. A receipt keeps to one currency, so the space key, a click on the mark, a
 * typed amount and mark_voucher go through admit, which may switch the currency while nothing else
 * is collected. reload replaces the debts and carries the amounts over.
 */
#include "suite/sales_services/debt_list.h"

#include <algorithm>

#include "suite/data/currencies.h"

namespace zelvor::suite {
namespace {

// Must match the place of the icon column in columns(), which is the first.
constexpr int mark_column = 0;
constexpr ui::Colour overdue_red{0xB0, 0x1E, 0x1E};

}  // namespace

// The callbacks here and in columns() hold `this`, so the object must stay where it was built.
// columns() only stores the pointer, which is why it may run before list_ exists.
DebtList::DebtList(Context& context, Receipt& receipt)
    : context_(context), receipt_(receipt), list_(receipt.debts, columns()) {
  list_.on_clicked = [this](int column) {
    if (column == mark_column) flip_selected();
  };
}

std::vector<ui::ListColumn<Debt>> DebtList::columns() {
  using Field = ui::ListColumn<Debt>;
  // The mark is derived from the amount, not stored: an instalment collected in part shows as
  // tagged too.
  return {Field{"", [](const Debt&) { return ""; }, {}, 4}.styled([](ui::Cell& cell, const Debt& debt) {
            cell.icon = debt.collected.is_zero() ? Icon::untagged : Icon::tagged;
          }),
          {"Comprobante", &Debt::descripcion, "s100", 24},
          {"Cuota", &Debt::nro_cuota, "n_5"},
          {"Fecha", &Debt::fecha_d, "d6"},
          Field{"Vence", &Debt::fecha_vence_d, "d6"}.styled([](ui::Cell& cell, const Debt& debt) {
            // One that falls due today is not overdue yet.
            if (debt.fecha_vence_d < today()) cell.colour = overdue_red;
          }),
          {"Moneda", &Debt::id_moneda, "s3", 7},
          {"Importe", &Debt::importe, "n-14.2"},
          {"Saldo", &Debt::saldo, "n-14.2"},
          Field{"A cobrar", &Debt::collected, "n14.2B"}.editable([this](Debt& debt) { return take_amount(debt); })};
}

// Both totals are functions, so they are worked out from the receipt when shown and need no
// updating after a mark. Distributing requires an entered value and a rate above zero.
ui::Control DebtList::layout() {
  const auto has_debts = [this] { return list_.has_selection(); };
  return Group{"Cuotas pendientes (Espacio marca una cuota; Enter cambia el importe a cobrar)",
               list_.control("?PENDIENTES").lines(7).on_key(keys::space, [this] { flip_selected(); }),
               Row{Button{"?MARCARTODAS", "Marcar &todas", [this] { mark_all(true); }}.enabled_when(has_debts),
                   Button{"?DESMARCAR", "&Desmarcar todas", [this] { mark_all(false); }}.enabled_when(has_debts),
                   Button{"?DISTRIBUIR", "Distribui&r lo recibido", [this] { receipt_.collect_in_order(); }}
                       .tip("Aplica los valores ingresados a las cuotas que vencen primero")
                       .enabled_when([this] { return !receipt_.values.empty() && receipt_.cbt.cotizacion > 0; }),
                   Stretch{},
                   Form{Display{"?LOC:DEUDA", "Deuda:", [this] { return owed(); }, "n-14.2"},
                        Display{"?LOC:TOTAL_APLICADO", "A cobrar:", [this] { return receipt_.collected(); }, "n-14.2"}
                            .emphasized()}
                       .columns(2)}};
}

void DebtList::reload(std::string_view id_unid_negocio) {
  std::vector<Debt> debts = open_debts(context_.sql, receipt_.cbt.id_cliente, id_unid_negocio);
  for (Debt& debt : debts) {
    // Has to come before the search below, which compares currencies: the debts kept from the last
    // reload had their empty currency filled in this way too.
    if (debt.id_moneda.empty()) debt.id_moneda = national_currency(context_);
    const auto before = std::ranges::find_if(receipt_.debts, [&](const Debt& other) {
      return other.id_trans == debt.id_trans && other.nro_cuota == debt.nro_cuota && other.id_moneda == debt.id_moneda;
    });
    // With 80 marked before, a balance of 50 now leaves 50 marked, and a balance of 100 leaves 80.
    // An instalment that is no longer open drops out together with its mark.
    if (before != receipt_.debts.end()) debt.collected = min(before->collected, debt.saldo);
  }
  receipt_.debts = std::move(debts);

  // Runs after the new debts are in place, because set_currency goes through them. With no debts
  // at all the receipt keeps its currency.
  const bool owes_in_currency = std::ranges::count(receipt_.debts, receipt_.cbt.id_moneda, &Debt::id_moneda) != 0;
  if (!receipt_.debts.empty() && !owes_in_currency) set_currency(receipt_.debts.front().id_moneda);
}

void DebtList::mark_voucher(int id_trans) {
  // Goes backwards so that the voucher's first row is selected last and stays selected: rows 2 to
  // 4 are selected as 4, 3, 2.
  for (int index = std::ssize(receipt_.debts) - 1; index >= 0; --index) {
    Debt& debt = receipt_.debts[index];
    if (debt.id_trans != id_trans || !admit(debt)) continue;
    debt.collected = debt.saldo;
    list_.select(index);
  }
}

void DebtList::set_currency(const Text<3>& id_moneda) {
  receipt_.cbt.cotizacion = current_rate(context_, id_moneda);
  receipt_.cbt.id_moneda = id_moneda;
  // Amounts in another currency are dropped, not converted.
  for (Debt& debt : receipt_.debts) {
    if (debt.id_moneda != id_moneda) debt.collected = 0;
  }
}

bool DebtList::admit(const Debt& debt) {
  if (debt.id_moneda == receipt_.cbt.id_moneda) return true;
  // The total includes this debt's own amount, which is already set when it was typed. If 30 was
  // typed here and the total is 30, nothing else is collected and the currency may change; a total
  // of 50 means that another debt holds it.
  if (receipt_.collected() != debt.collected) {
    context_.screen.message("Un recibo cancela cuotas de una sola moneda.", "Atención", Icon::warning);
    return false;
  }
  set_currency(debt.id_moneda);
  return true;
}

bool DebtList::take_amount(Debt& debt) {
  if (debt.collected > debt.saldo) {
    context_.screen.message("No puede aplicar un importe mayor a: " + show(debt.saldo, "n17.2"), "Error",
                            Icon::warning);
    return false;
  }
  // Clearing an amount skips admit, so it neither changes the currency nor brings up the message.
  return debt.collected.is_zero() || admit(debt);
}

void DebtList::flip_selected() {
  Debt* debt = list_.selected();
  if (!debt) return;
  // An amount in part counts as marked: with 30 of 100, the first stroke clears it and the second
  // collects 100.
  if (!debt->collected.is_zero()) {
    debt->collected = 0;
  } else if (admit(*debt)) {
    debt->collected = debt->saldo;
  }
}

// Does not go through admit, so the currency stays and no message appears. Marking raises partial
// amounts to the whole balance and clears debts in other currencies.
void DebtList::mark_all(bool marked) {
  for (Debt& debt : receipt_.debts) {
    debt.collected = marked && debt.id_moneda == receipt_.cbt.id_moneda ? debt.saldo : Money{};
  }
}

// Leaves out debts in other currencies, whose amounts cannot be added to these.
Money DebtList::owed() const {
  Money total;
  for (const Debt& debt : receipt_.debts) {
    if (debt.id_moneda == receipt_.cbt.id_moneda) total += debt.saldo;
  }
  return total;
}

}  // namespace zelvor::suite
