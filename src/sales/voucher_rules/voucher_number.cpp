#include "sales/voucher_rules/voucher_number.h"

#include "suite/data/numbering.h"
#include "suite/data/voucher_words.h"

namespace zelvor::sales {
namespace {

// How far beyond the counter a free number is looked for.
constexpr int numbers_tried = 8;

// The first free one near the counter, else one past the type's highest.
int free_number(suite::Context& context, const Cbtes& cbt, int counter) {
  for (int number = counter; number < counter + numbers_tried; ++number) {
    if (!suite::is_number_taken(context, cbt, number)) return number;
  }
  const int next =
      context.sql.value<int>("select max(comprobante_nro) from cbtes where id_tipo_cbte = ?", cbt.id_tipo_cbte) + 1;
  // Only a program that does not lock the counter can have been quicker.
  if (suite::is_number_taken(context, cbt, next)) {
    throw Error("Comprobante Duplicado.|Presione Aceptar para buscar el próximo n°.", "Atención");
  }
  return next;
}

bool has_new_range(const Voucher& voucher, const Cbtes& before) {
  return voucher.type.flag_rango != 0 &&
         (voucher.cbt.comprobante_nro != before.comprobante_nro || voucher.cbt.cbte_grupo != before.cbte_grupo);
}

void check_range(db::Sql& sql, const Cbtes& cbt) {
  if (cbt.comprobante_nro > cbt.cbte_grupo) throw BackwardRange();
  if (sql.exists<Cbtes>(col(&Cbtes::id_tipo_cbte) == cbt.id_tipo_cbte && col(&Cbtes::id_sucursal) == cbt.id_sucursal &&
                        col(&Cbtes::cbte_grupo) > cbt.comprobante_nro && col(&Cbtes::id_trans) != cbt.id_trans)) {
    throw Error("Rango Inválido. Existen comprobantes con número hasta mayor al desde.|Verifíquelo por favor.",
                "Atención");
  }
}

// Leaves the voucher with a number that no other has, and answers the counter's last number that this uses up. A typed
// number counts as one, however far it is from the counter.
int settle_number(suite::Context& context, Cbtes& cbt, bool is_range, int counter) {
  if (is_range) {
    check_range(context.sql, cbt);
  } else if (suite::is_number_taken(context, cbt, cbt.comprobante_nro)) {
    cbt.comprobante_nro = free_number(context, cbt, counter);
    return cbt.comprobante_nro;
  }
  return counter;
}

}  // namespace

BackwardRange::BackwardRange()
    : Error("Numeración Inválida. Número hasta de ser mayor al desde.|Verifíquela por favor.", "Atención") {}

void number_new_voucher(suite::Context& context, Voucher& voucher, const NumberingOptions& options) {
  suite::LockedCounter counter = suite::lock_type_counter(context, voucher.cbt.id_tipo_cbte);
  number_new_voucher(context, voucher, counter, options);
}

void number_new_voucher(suite::Context& context, Voucher& voucher, suite::LockedCounter& locked,
                        const NumberingOptions& options) {
  Cbtes& cbt = voucher.cbt;
  const bool from_counter = options.from_counter;
  const int counter = locked.next();
  const bool counted = from_counter || options.always_advances || !suite::words_of(voucher.type).numbering.is_by_hand();
  const bool is_range = !from_counter && has_new_range(voucher, Cbtes{});
  // What the form proposed may have gone to another workstation since.
  if (!is_range && (from_counter || suite::words_of(voucher.type).numbering.is_by_counter() ||
                    (counted && cbt.comprobante_nro == 0))) {
    cbt.comprobante_nro = counter;
  }
  const int last_used = settle_number(context, cbt, is_range, counter);
  if (counted) suite::advance_counter_past(context, locked, last_used);
}

void check_changed_number(suite::Context& context, Voucher& voucher, const Cbtes& stored) {
  Cbtes& cbt = voucher.cbt;
  if (cbt.comprobante_nro == 0) return;
  const int counter = suite::lock_counter(context, cbt.id_tipo_cbte);
  const int last_used = settle_number(context, cbt, has_new_range(voucher, stored), counter);
  const bool renumbered = cbt.comprobante_nro != stored.comprobante_nro || cbt.id_tipo_cbte != stored.id_tipo_cbte;
  if (renumbered && !suite::words_of(voucher.type).numbering.is_by_hand())
    suite::advance_counter_past(context, cbt.id_tipo_cbte, last_used);
}

}  // namespace zelvor::sales
