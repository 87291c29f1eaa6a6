#include "sales/receivables/exchange_receipt.h"

#include <algorithm>

#include "runtime/concat.h"
#include "suite/data/currencies.h"
#include "suite/treasury/cash_concept.h"
#include "tables/clientes.h"
#include "tables/conceptos.h"

namespace zelvor::sales {
namespace {

enum class Side { debit, credit };

// Of a voucher whose instalment it is. Without a total there is nothing to share.
struct Shares {
  Decimal net;
  Decimal vat;
};

Shares shares_of(const Cbtes& voucher) {
  if (voucher.imp_total.is_zero()) return {};
  const Decimal net =
      voucher.imp_gravado + voucher.imp_gravado2 + voucher.imp_gravado3 + voucher.imp_nogravado + voucher.imp_exento;
  const Decimal vat = voucher.imp_iva + voucher.imp_iva2 + voucher.imp_iva3;
  return {net / voucher.imp_total, vat / voucher.imp_total};
}

ForeignInstalment pending_row(db::Sql& sql, const ClientesCtacte& row, const Rate& rate) {
  const Cbtes voucher = sql.find_or_blank<Cbtes>(row.id_trans);
  const Decimal own_rate = voucher.cotizacion.is_zero() ? Decimal(1) : voucher.cotizacion.value();
  const Shares shares = shares_of(voucher);
  return {.id_trans = row.id_trans,
          .nro_cuota = row.nro_cuota,
          .fecha = row.fecha_vence_d.empty() ? row.fecha_d : row.fecha_vence_d,
          .descripcion = row.descripcion,
          .id_moneda = row.id_moneda,
          .id_tipo = voucher.id_tipo_cbte,
          .observacion = row.observacion,
          .importe = row.saldo,
          .imp_gravado = row.saldo * shares.net * own_rate,
          .imp_iva = row.saldo * shares.vat * own_rate,
          .cotizacion = rate,
          .cotizacion_ori = own_rate};
}

// A line of that account on that side takes the amount, or a new line does.
class EntryPoster {
 public:
  EntryPoster(suite::Context& context, ExchangeReceipt& receipt)
      : context_(context), cbt_(receipt.cbt()), entry_(receipt.voucher.entry) {}

  void post(std::string_view trace, const Decimal& alias, const Decimal& amount, Side side) {
    const std::optional<suite::Account> account = suite::ctacont_buscarid(context_.sql, alias);
    context_.trace(concat(trace, account ? account->id_cta_contable : 0));
    if (!account || amount.is_zero()) return;
    const auto same = std::ranges::find_if(entry_, [&](const EntryLine& line) {
      return line.id_cta_contable == account->id_cta_contable &&
             (side == Side::debit ? line.haber.is_zero() : line.debe.is_zero());
    });
    EntryLine* line = same != entry_.end() ? &*same : nullptr;
    if (!line) {
      line = &entry_.emplace_back();
      line->id_trans = cbt_.id_trans;
      line->fecha_d = cbt_.fecha_d;
      line->set_account(*account);
    }
    (side == Side::debit ? line->debe : line->haber) += amount;
  }

 private:
  suite::Context& context_;
  const Cbtes& cbt_;
  std::vector<EntryLine>& entry_;
};

}  // namespace

Decimal ExchangeReceipt::applied_total() const {
  Decimal total;
  for (const AppliedInstalment& line : applied) total += line.importe_mc();
  return total;
}

Decimal ExchangeReceipt::withheld() const {
  Decimal total;
  for (const Perception& row : voucher.perceptions) total += row.importe;
  return total;
}

Decimal ExchangeReceipt::received() const { return suite::valores_totalizar(voucher.values); }

Decimal ExchangeReceipt::concepts_total() const {
  Decimal total;
  for (const CashConcept& row : concepts) total += row.importe;
  return total;
}

void recalculate(ExchangeReceipt& receipt) {
  receipt.cbt().imp_gravado = receipt.applied_total();
  receipt.cbt().imp_percep = receipt.withheld();
}

void load_pending(suite::Context& context, ExchangeReceipt& receipt) {
  const Cbtes& cbt = receipt.cbt();
  const std::string national = suite::national_currency(context);
  const auto currency_of = [&](const Text<3>& id_moneda) { return id_moneda.empty() ? national : id_moneda.str(); };
  const auto is_applied = [&](const ClientesCtacte& row) {
    return std::ranges::any_of(receipt.applied, [&](const AppliedInstalment& line) {
      return line.origin.id_trans == row.id_trans && line.origin.nro_cuota == row.nro_cuota;
    });
  };

  receipt.pending.clear();
  const Condition open =
      col(&ClientesCtacte::id_cliente) == cbt.id_cliente &&
      col(&ClientesCtacte::id_estado_cbte).in({suite::Est_Cbte_Pendiente, suite::Est_Cbte_Parcial}) &&
      col(&ClientesCtacte::saldo) != 0;
  for (const ClientesCtacte& row : context.sql.select<ClientesCtacte>(open, ClientesCtacte::por_clifec)) {
    if (currency_of(row.id_moneda) == currency_of(cbt.id_moneda) || is_applied(row)) continue;
    receipt.pending.push_back(pending_row(context.sql, row, cbt.cotizacion));
  }
  std::ranges::stable_sort(receipt.pending, {}, &ForeignInstalment::fecha);
}

void apply_pending(ExchangeReceipt& receipt, std::size_t index) {
  if (index >= receipt.pending.size()) return;
  const ForeignInstalment row = receipt.pending[index];
  receipt.applied.push_back({.origin = row, .collected = row.importe});
  receipt.pending.erase(receipt.pending.begin() + static_cast<std::ptrdiff_t>(index));
  recalculate(receipt);
}

void give_back(ExchangeReceipt& receipt, std::size_t index) {
  if (index >= receipt.applied.size()) return;
  receipt.pending.push_back(receipt.applied[index].origin);
  receipt.applied.erase(receipt.applied.begin() + static_cast<std::ptrdiff_t>(index));
  recalculate(receipt);
}

std::optional<std::string> refusal_of_amount(const AppliedInstalment& line) {
  const Money& balance = line.origin.importe;
  const Money& typed = line.collected;
  if (typed.is_zero()) return "El importe no puede ser 0 (cero).";
  if (balance < 0) {
    if (typed < balance) return "El importe no puede ser menor a " + balance.to_string();
    if (typed > 0) return std::string("El importe no puede ser superior a 0 (cero).");
  } else {
    if (typed > balance) return "El importe no puede ser mayor a " + balance.to_string();
    if (typed < 0) return std::string("El importe no puede ser inferior a 0 (cero).");
  }
  return std::nullopt;
}

void generate_concept(suite::Context& context, ExchangeReceipt& receipt) {
  const auto customer = context.sql.find_or_blank<Clientes>(receipt.cbt().id_cliente);
  const int id_concepto = customer.id_cliente == 0 ? 0 : suite::cash_concept_of(context, customer);
  context.trace(concat("CLI:Id_Concepto: ", id_concepto));
  if (id_concepto == 0) return;
  if (receipt.received().is_zero()) throw Error("Debe cargar la forma de pago.", "Error");

  CashConcept row;
  row.id_trans = receipt.cbt().id_trans;
  row.item = 1;
  row.id_concepto = id_concepto;
  row.descripcion = context.sql.find_or_blank<Conceptos>(id_concepto).descripcion;
  row.importe = receipt.received();
  row.id_periodo_caja = receipt.voucher.id_periodo_caja;
  receipt.concepts = {row};
}

void generate_entry(suite::Context& context, ExchangeReceipt& receipt) {
  receipt.voucher.entry.clear();
  EntryPoster entry(context, receipt);
  for (const Perception& row : receipt.voucher.perceptions) {
    if (row.alias_cta_contable != 0) entry.post("Retenciones: ", row.alias_cta_contable, row.importe, Side::debit);
  }
  for (const suite::PaymentValue& value : receipt.voucher.values) {
    if (value.id_alias_cta_cont == 0) continue;
    const Money national = value.importe * value.cotizacion;
    if (national >= 0) {
      entry.post("Valores: ", value.id_alias_cta_cont, national, Side::debit);
    } else {
      entry.post("Valores: ", value.id_alias_cta_cont, -national, Side::credit);
    }
  }
  const int alias = context.sql.find_or_blank<Clientes>(receipt.cbt().id_cliente).id_alias_cta_cont_venta;
  context.trace(concat("CLI:Id_Alias_Cta_Cont_Venta ", alias));
  if (alias != 0) entry.post("Al debe: ", alias, receipt.credited(), Side::credit);
}

}  // namespace zelvor::sales
