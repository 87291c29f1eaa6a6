/*
 * Builds a contract's settlement from input that is already loaded, without touching the database.
 * `settle` makes a Calculation for a single run, which gathers lines from the vouchers, the price,
 * the index and the account, puts them in date order and then passes over them several times.
 * `values` gives the running balance and the value of the house, `settled_balance` blanks what
 * follows a balance of zero, and the percentages come last, from the figures those two leave. Each
 * pass reads what earlier steps wrote in `lines_` and the other members, so the order in `run` is
 * fixed.
 */
#include "sales/contracts/settlement.h"

#include <algorithm>

#include "runtime/concat.h"
#include "suite/data/context.h"
#include "suite/data/voucher_words.h"

namespace zelvor::sales {
namespace {

constexpr std::string_view adjustment_sign = "AMP";

// The rates of the contract's taxes are fixed: gross income 4 %, VAT 10.5 % over the price with it.
const Decimal gross_income_rate = 0.04_d;
// One plus the gross income rate, so the two must change together. On a price of 1000 the taxes
// are 40 and 1000 * 1.04 * 0.105 = 109.20, which makes 1149.20 in all.
const Decimal vat_base = 1.04_d;
const Decimal vat_rate = 0.105_d;

std::string two_digits(int number) { return concat(number < 10 ? "0" : "", number); }

// What a division by nothing gives: nothing.
Decimal ratio(const Decimal& a, const Decimal& b) { return b.is_zero() ? Decimal(0) : a / b; }

// What an account entry's type says, from the flags that the entry read with it.
suite::TypeWords words_of(const SettlementEntry& entry) {
  CbtesTipos type;
  type.compromete_factura = entry.compromete_factura;
  type.compromete_recibos = entry.compromete_recibos;
  return suite::TypeWords(type);
}

class Calculation {
 public:
  Calculation(const SettlementInput& input, SettlementUse use) : in_(input), use_(use) {}

  Settlement run() {
    if (!in_.contract) return result_;
    const ContractRow& contract = *in_.contract;
    result_.has_contract = true;
    result_.id_contrato = contract.id_contrato;
    result_.fecha_alta = contract.fecha_alta;
    result_.fecha_cac_inicio = contract.fecha_desde;
    result_.id_producto = in_.id_producto;
    result_.descripcion_producto = in_.descripcion_producto;
    if (const auto found = in_.indices.find(contract.fecha_desde); found != in_.indices.end()) {
      starting_index_ = found->second;
    }
    result_.cac_inicial = starting_index_;

    // The adjustments come before the index lines for two reasons: `add_index_lines` needs the
    // month they set, and the stable sort below then keeps an improvement dated the 1st ahead of
    // that day's index line, which updates it too.
    add_adjustments();
    add_price_and_taxes();
    add_index_lines();
    add_account_entries();

    std::ranges::stable_sort(lines_, {}, &SettlementLine::fecha);
    values();
    settled_balance();
    if (use_ == SettlementUse::statement) {
      statement_percentages();
    } else {
      regeneration_percentages();
    }
    result_.lines = std::move(lines_);
    return result_;
  }

 private:
  bool statement() const { return use_ == SettlementUse::statement; }

  // The reference points into `lines_` and holds only until the next `add`, so a line is filled
  // before another is asked for.
  SettlementLine& add(Date fecha_vence, Date fecha, std::string_view descripcion) {
    SettlementLine& line = lines_.emplace_back();
    line.fecha_vence = fecha_vence;
    line.fecha = fecha;
    line.descripcion = descripcion;
    return line;
  }

  // Each call replaces `adjustment_month_`, so the last adjustment added is the one whose month
  // counts later: a reduction over a bonus, a bonus over an improvement. The amount goes to the
  // debit side even when it is negative.
  void add_adjustment(Date month, std::string_view descripcion, const Decimal& debe) {
    adjustment_month_ = month;
    SettlementLine& line = add(month, month, descripcion);
    line.debe_mc = debe;
    line.adjustment = true;
    if (statement()) line.signo = adjustment_sign;
  }

  void add_adjustments() {
    if (in_.mejora && in_.mejora->imp_total > 0) {
      add_adjustment(in_.mejora->fecha.first_of_month(), "AJUSTE POR MEJORAS/AMPLIACIONES", in_.mejora->imp_total);
    }
    if (!statement()) return;
    for (const AdjustmentVoucher& bonus : in_.bonificaciones) {
      // The 2nd of the month sorts after an index line of the 1st: a bonus of 17 June stands on 2
      // June and has no part in the update of 1 June.
      add_adjustment(bonus.fecha.first_of_month() + 1, "BONIFICACION POR ENTREGA ANTICIPADA", -bonus.imp_total);
    }
    if (in_.reduccion && in_.reduccion->imp_total > 0) {
      const std::string& text = in_.reduccion->descripcion;
      add_adjustment(in_.reduccion->fecha.first_of_month(),
                     text.empty() ? "BONIFICACION POR REDUCCION TIPOLOGIA CASA" : text, -in_.reduccion->imp_total);
    }
  }

  void add_price_and_taxes() {
    const Date alta = in_.contract->fecha_alta;
    const Decimal& price = in_.precio;
    SettlementLine& precio = add(alta, {}, "PRECIO CONTRATO");
    precio.debe_mc = price;
    precio.cotizacion = starting_index_;
    add(alta, {}, "IMPORTE IIBB").debe_mc = price * gross_income_rate;
    SettlementLine& iva = add(alta, {}, "IMPORTE IVA");
    iva.debe_mc = price * vat_base * vat_rate;
    iva.porcacumulado = 100;
    price_with_taxes_ = price * gross_income_rate + price + price * vat_base * vat_rate;
    if (statement()) iva.debe = price_with_taxes_;
  }

  // The quotation whose month, once the lag is added to its date, is `month`.
  std::optional<Decimal> index_of_month(Date month) const {
    for (const auto& [fecha, quotation] : in_.indices) {
      if ((fecha + in_.index_lag).first_of_month() == month) return quotation;
    }
    return std::nullopt;
  }

  // Takes the quotations after the starting one and puts each on the first day of the month that
  // its date reaches with the lag: 1 January plus 40 days is 10 February, so the line stands on 1
  // February, though its text, unless it is the first line, says 01.
  void add_index_lines() {
    bool first = true;
    for (auto row = in_.indices.upper_bound(in_.contract->fecha_desde); row != in_.indices.end(); ++row) {
      const auto& [fecha, quotation] = *row;
      const Date month = (fecha + in_.index_lag).first_of_month();
      // Compared with the full contract date: for a contract of 15 March the line of 1 March is
      // skipped and that of 1 April may be the first. A skipped quotation does not use up the
      // initial text.
      if (month < in_.contract->fecha_alta) continue;
      SettlementLine& line = add(month, month,
                                 first ? std::string("AJUSTE INICIAL POR CAC ")
                                       : concat("AJUSTE POR CAC (", two_digits(fecha.month()), "/", fecha.year(), ")"));
      line.cotizacion = quotation;
      first = false;
    }
    // The adjustment is measured against the index of its own month: the statement's of the month that its index
    // lines give, the regeneration's of the quotation of that very date. Without one, against the index in force
    // when it was made (see `values`).
    if (adjustment_month_.empty()) return;
    std::optional<Decimal> found;
    if (statement()) {
      found = index_of_month(adjustment_month_.first_of_month());
    } else if (const auto at = in_.indices.find(adjustment_month_); at != in_.indices.end()) {
      found = at->second;
    }
    if (found && !found->is_zero()) adjustment_index_ = *found;
  }

  // Only `fits` differs between the uses. In a statement letter L lets any type through; a
  // regeneration wants a receipt and asks for the letter only when it is a credit note as well.
  bool keeps(const SettlementEntry& entry) const {
    if (entry.id_estado == 3 || !entry.has_voucher || !entry.has_type) return false;
    if (suite::in_void_state(entry.id_estado_cbte) || entry.id_tipo_cbte == "LIQ") return false;
    if (std::ranges::find(in_.adjustment_types, entry.id_tipo_cbte) != in_.adjustment_types.end()) return false;
    const bool letter_l = suite::is_letter_l(entry.letra);
    const suite::TypeWords type = words_of(entry);
    const bool fits = statement() ? (type.is_credit_note ? letter_l : type.is_crediting_receipt || letter_l)
                                  : type.is_receipt && (!type.is_credit_note || letter_l);
    if (!fits) return false;
    return in_.id_unid_negocio.empty() || in_.id_unid_negocio == entry.id_unid_negocio;
  }

  // Payments are numbered as the entries come, before the lines are sorted by voucher date. A
  // compensation of letter L in a statement keeps number 0, which is how the later passes tell it
  // from a payment.
  void add_account_entries() {
    int payments = 0;
    for (const SettlementEntry& entry : in_.entries) {
      if (!keeps(entry)) continue;
      const Decimal rate = entry.cotizacion.is_zero() ? Decimal(1) : entry.cotizacion;
      SettlementLine& line = add(entry.fecha_vence, entry.fecha_d, "");
      line.id_trans = entry.id_trans;
      line.cuota_ctacte = entry.nro_cuota;
      if (statement() && suite::is_letter_l(entry.letra)) {
        line.descripcion = "COMPENSACION POR ANULACION C.A.C.";
      } else {
        line.nro_cuota = ++payments;
        line.descripcion = trim(entry.descripcion);
      }
      line.id_cliente = entry.id_cliente;
      line.importe = entry.importe;
      line.id_estado = entry.id_estado;
      line.observacion = entry.observacion;
      if (statement()) {
        // Two calendar months before the voucher's.
        const std::optional<Decimal> index = index_at(entry.fecha_d.first_of_month().plus_months(-2));
        // Only an exact date matches: a payment of 20 May needs a quotation of 1 March. A missing
        // one is counted for the window to warn of; one stored as zero is neither counted nor
        // shown.
        if (!index) {
          ++result_.payments_without_index;
        } else if (!index->is_zero()) {
          line.cac_mes_pago = *index;
        }
      }
      if (entry.importe > 0) {
        line.debe_mc = entry.importe * rate;
      } else {
        // Credits come negative and are turned here: at a rate of 1, an amount of -1000 with an
        // open balance of -400 gives 400 in a statement and 1000 in a regeneration.
        const Decimal& open = statement() && !entry.saldo.is_zero() ? entry.saldo : entry.importe;
        line.haber_mc = line.haber = -open * rate;
      }
      line.saldo_mc = entry.saldo * rate;
    }
  }

  std::optional<Decimal> index_at(Date date) const {
    const auto found = in_.indices.find(date);
    if (found == in_.indices.end()) return std::nullopt;
    return found->second;
  }

  // The running balance updated by the index, and the value of the house.
  void values() {
    Decimal balance;
    Decimal house = price_with_taxes_;
    Decimal last_adjustment;
    Decimal base = starting_index_;
    for (SettlementLine& line : lines_) {
      // Tested first, because the price line carries the starting index as its quotation and would
      // otherwise be taken for an index line.
      if (line.fecha.empty()) {
        balance = balance + line.debe_mc;
      } else if (line.cotizacion.is_zero()) {
        if (line.nro_cuota == 0) {
          house = house + line.debe_mc;
          last_adjustment = line.debe_mc;
          // The adjustment found no index of its own, so it takes the last one applied before it.
          if (line.adjustment && line.fecha == adjustment_month_ && adjustment_index_.is_zero()) {
            adjustment_index_ = base;
          }
        }
        balance = balance + line.debe_mc - line.haber_mc;
        line.debe = house;
      } else {
        // Without an index to measure against, the balance is not adjusted.
        line.debe_mc = base.is_zero() ? Decimal(0) : balance * line.cotizacion / base - balance;
        // The updates of the balance are chained: 1000 going from 100 to 110 adds 100, and the
        // next quotation is measured against 110.
        base = line.cotizacion;
        balance = balance + line.debe_mc - line.haber_mc;
        if (!starting_index_.is_zero()) {
          // The house is worked out from the starting index, not chained: 1149.20 at 110 over 100
          // is 1264.12, and an adjustment of 50 made at 100 adds 55 on later index lines.
          Decimal value = price_with_taxes_ * line.cotizacion / starting_index_;
          if (line.fecha > adjustment_month_ && !adjustment_index_.is_zero()) {
            value = value + last_adjustment * line.cotizacion / adjustment_index_;
          }
          house = value;
        }
        line.debe = house;
      }
      line.acumulado_mc = balance;
    }
  }

  // Once the balance is nothing, nothing more is owed.
  void settled_balance() {
    // Adds the columns up again, since a blanked line must no longer move the balance. The first
    // line is exempt because the balance starts at zero. An overpaid contract has a negative
    // balance, which is not zero, and goes on.
    Decimal balance;
    bool first = true;
    for (SettlementLine& line : lines_) {
      if (!first && balance.is_zero()) {
        line.debe_mc = line.haber_mc = line.acumulado_mc = line.debe = line.haber = Decimal(0);
      } else {
        balance = balance + line.debe_mc - line.haber_mc;
        line.acumulado_mc = balance;
      }
      first = false;
    }
  }

  // Adds up each payment's share of the house as valued on its line. An adjustment changes the
  // house itself, so what was paid up to the last payment is measured again: 200 of 1000 is 20 %,
  // and once the house is worth 1250 it is 16 %, with 84 left.
  void statement_percentages() {
    Decimal balance;
    Fixed<9, 5> remaining = 100;
    SettlementPercent paid;
    Decimal paid_value;
    for (SettlementLine& line : lines_) {
      if (line.haber_mc.is_zero() && line.signo.str() == adjustment_sign) {
        const SettlementPercent p = ratio(paid_value, line.debe) * 100;
        remaining = 100 - p;
        paid = p;
        line.porcacumulado = remaining;
        line.porccancelado = paid;
      } else if (!line.haber_mc.is_zero() && line.nro_cuota != 0) {
        // Compensations, numbered 0, miss this branch: they lower the balance and count in the
        // totals but pay no share.
        line.porc_cancelado_valor_actual = ratio(line.haber, line.debe) * 100;
        remaining -= line.porc_cancelado_valor_actual;
        paid += line.porc_cancelado_valor_actual;
        show_percentages(line, remaining, paid);
        paid_value = paid / 100 * line.debe;
      }
      balance = balance + line.debe_mc - line.haber_mc;
      line.acumulado_mc = balance;
      result_.total_debe += line.debe_mc;
      result_.total_haber += line.haber_mc;
    }
    result_.saldo = result_.total_debe - result_.total_haber;
    result_.porc_acumulado = remaining;
    result_.porc_cancelado = paid;
  }

  // Keeps the running shares in the result itself: payments of 25 % and 30 % leave 45 owed. Only
  // the lines' columns are capped, so an overpaid contract gives a negative share owed.
  void regeneration_percentages() {
    result_.porc_acumulado = 100;
    result_.porc_cancelado = 0;
    for (SettlementLine& line : lines_) {
      if (line.haber_mc.is_zero()) continue;
      line.porc_cancelado_valor_actual = ratio(line.haber, line.debe) * 100;
      result_.porc_acumulado -= line.porc_cancelado_valor_actual;
      result_.porc_cancelado += line.porc_cancelado_valor_actual;
      show_percentages(line, result_.porc_acumulado, result_.porc_cancelado);
    }
  }

  // Past 99.999 % the contract shows as paid; the running figures go on.
  static void show_percentages(SettlementLine& line, const Decimal& remaining, const Decimal& paid) {
    // The margin takes up rounding: three payments of 33.33333 % make 99.99999 and show as 100
    // paid, 0 left.
    if (paid > 99.999_d) {
      line.porcacumulado = 0;
      line.porccancelado = 100;
    } else {
      line.porcacumulado = remaining;
      line.porccancelado = paid;
    }
  }

  // Held by reference, so the input must outlive the calculation; `settle` finishes it within the
  // call.
  const SettlementInput& in_;
  SettlementUse use_;
  Settlement result_;
  std::vector<SettlementLine> lines_;
  Decimal starting_index_;
  Money price_with_taxes_;
  Date adjustment_month_;
  Decimal adjustment_index_;
};

}  // namespace

Settlement settle(const SettlementInput& input, SettlementUse use) { return Calculation(input, use).run(); }

}  // namespace zelvor::sales
