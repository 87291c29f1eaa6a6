/*
 * Values a customer's open instalments at a receipt's rate and derives the receipt's totals, cash
 * concept and accounting entry from what is collected. Instalments are read into the pending list
 * and move between it and the applied list, and each move works out the header's totals again. The
 * concept and the entry are built from the lists, the values and the customer as they stand at the
 * call, so they have to be generated again when those change.
 */
#include "sales/receivables/exchange_receipt.h"

#include <algorithm>
#include <span>
#include <tuple>
#include <utility>

#include "db/record.h"
#include "db/statement_text.h"
#include "runtime/concat.h"
#include "suite/data/currencies.h"
#include "suite/data/voucher_words.h"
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

// Fractions of the voucher's total, so that a partly paid balance splits as the whole voucher did:
// 100 net and 21 VAT in a total of 121 give about 0.826 and 0.174. The two need not add up to 1
// when the total holds other amounts.
Shares shares_of(const Cbtes& voucher) {
  if (voucher.imp_total.is_zero()) return {};
  const Decimal net =
      voucher.imp_gravado + voucher.imp_gravado2 + voucher.imp_gravado3 + voucher.imp_nogravado + voucher.imp_exento;
  const Decimal vat = voucher.imp_iva + voucher.imp_iva2 + voucher.imp_iva3;
  return {net / voucher.imp_total, vat / voucher.imp_total};
}

// The balance is valued at two rates. With the shares of a 100 + 21 voucher, a balance of 60.50,
// an own rate of 800 and a receipt's rate of 1000, the net part is about 50 x 800 = 40000 and the
// VAT part 10.50 x 800 = 8400, while importe_mc() gives 60500.
ForeignInstalment pending_row(const ClientesCtacte& row, const Cbtes& voucher, const Rate& rate) {
  // A voucher without a rate counts as 1. A missing voucher comes here blank: its shares are zero
  // too, so the row shows no net or VAT.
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

  // Two debits of 300 and 200 to one account end as a single line of 500, while a credit to that
  // account gets a line of its own.
  void post(std::string_view trace, const Decimal& alias, const Decimal& amount, Side side) {
    const std::optional<suite::Account> account = suite::ctacont_buscarid(context_.sql, alias);
    // Traced before the test below, so an account that was not found still leaves a 0 in the
    // trace, the one sign that its amount was left out.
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

// Adds the lines as each was converted, every one at its own rate, so a later change of the
// header's rate does not move the total.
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

// To be called after any change to the applied lines or the withholdings, since the header's
// copies do not follow by themselves.
void recalculate(ExchangeReceipt& receipt) {
  receipt.cbt().imp_gravado = receipt.applied_total();
  receipt.cbt().imp_percep = receipt.withheld();
}

void load_pending(suite::Context& context, ExchangeReceipt& receipt) {
  const Cbtes& cbt = receipt.cbt();
  const std::string national = suite::national_currency(context);
  // An empty code stands for the national currency, so it compares equal to the national code
  // itself.
  const auto currency_of = [&](const Text<3>& id_moneda) { return id_moneda.empty() ? national : id_moneda.str(); };
  // Transaction and instalment number together identify an instalment. Without this test a second
  // load would offer again what is already applied.
  const auto is_applied = [&](const ClientesCtacte& row) {
    return std::ranges::any_of(receipt.applied, [&](const AppliedInstalment& line) {
      return line.origin.id_trans == row.id_trans && line.origin.nro_cuota == row.nro_cuota;
    });
  };

  receipt.pending.clear();
  // Not zero rather than above zero: credits, with their negative balances, are offered as well.
  const Condition open = col(&ClientesCtacte::id_cliente) == cbt.id_cliente &&
                         suite::in_open_state(col(&ClientesCtacte::id_estado_cbte)) && col(&ClientesCtacte::saldo) != 0;
  // Each instalment with its voucher, in one statement, found along the customer's open states: left to itself, and
  // told to order by date, the engine may walk every settled instalment of the customer. Sorted here instead, by date
  // as the customer's key has them.
  const std::size_t instalment_columns = ClientesCtacte::table.columns.size();
  // Goes after the where clause, for Firebird alone. The index names come from the table
  // definitions, so they follow a change made there.
  const std::string plan =
      context.sql.dialect().engine() == db::Engine::firebird
          ? concat(" plan join (clientes_ctacte index (", ClientesCtacte::por_cliestfec.ascending_name,
                   "), cbtes index (", Cbtes::table.primary_key->ascending_name, "))")
          : std::string();
  std::vector<std::pair<ClientesCtacte, Cbtes>> open_rows;
  for (const db::Row& found :
       context.sql
           .run(concat("select ", db::statements_of(ClientesCtacte::table).qualified_columns, ", ",
                       db::statements_of(Cbtes::table).qualified_columns,
                       " from clientes_ctacte left join cbtes on cbtes.id_trans = clientes_ctacte.id_trans where ",
                       open.sql, plan),
                open.values)
           .rows) {
    auto& [row, voucher] = open_rows.emplace_back();
    db::fill_record(ClientesCtacte::table, std::span(found).first(instalment_columns), &row);
    // A voucher that is not there is blank.
    if (!found[instalment_columns].is_null()) {
      db::fill_record(Cbtes::table, std::span(found).subspan(instalment_columns), &voucher);
    }
  }
  std::ranges::sort(open_rows, {}, [](const auto& pair) {
    return std::tuple(pair.first.fecha_d, pair.first.id_trans, pair.first.nro_cuota);
  });
  for (const auto& [row, voucher] : open_rows) {
    if (currency_of(row.id_moneda) == currency_of(cbt.id_moneda) || is_applied(row)) continue;
    receipt.pending.push_back(pending_row(row, voucher, cbt.cotizacion));
  }
  // Stable, so instalments due on the same day keep the order of the sort above: of two due on 10
  // March, the one dated 1 February comes before the one dated 5 February.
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
  // The row returns with the rate it was read at, even if the header's has changed since, and a
  // part amount typed on the line is dropped.
  receipt.pending.push_back(receipt.applied[index].origin);
  receipt.applied.erase(receipt.applied.begin() + static_cast<std::ptrdiff_t>(index));
  recalculate(receipt);
}

// The amount must lie between zero, excluded, and the balance, included: for a balance of 100,
// from 0.01 to 100; for one of -100, from -100 to -0.01.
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
  // Leaves before the payment is looked at, so a customer without a concept does not raise the
  // error below. Any concepts already on the receipt stay.
  if (id_concepto == 0) return;
  if (receipt.received().is_zero()) throw Error("Debe cargar la forma de pago.", "Error");

  CashConcept row;
  row.id_trans = receipt.cbt().id_trans;
  row.item = 1;
  row.id_concepto = id_concepto;
  row.descripcion = context.sql.find_or_blank<Conceptos>(id_concepto).descripcion;
  row.importe = receipt.received();
  row.id_periodo_caja = receipt.voucher.id_periodo_caja;
  // The whole list is replaced, so generating twice does not double the amount and item 1 cannot
  // clash with another row.
  receipt.concepts = {row};
}

// With values of 900, withholdings of 100 and 950 applied, the debits are 1000 and the credit is
// the larger of 1000 and 950, so the entry balances. With 1200 applied the credit would be 1200
// against the same debits: balance depends on the caller having checked that the values cover what
// is due.
void generate_entry(suite::Context& context, ExchangeReceipt& receipt) {
  // Posting adds to the lines it finds, so starting from an old entry would count every amount
  // twice.
  receipt.voucher.entry.clear();
  EntryPoster entry(context, receipt);
  for (const Perception& row : receipt.voucher.perceptions) {
    if (row.alias_cta_contable != 0) entry.post("Retenciones: ", row.alias_cta_contable, row.importe, Side::debit);
  }
  for (const suite::PaymentValue& value : receipt.voucher.values) {
    if (value.id_alias_cta_cont == 0) continue;
    const Money national = value.importe * value.cotizacion;
    // A negative value is credited with its sign turned: -50 at a rate of 1 becomes 50 in haber,
    // which keeps both columns positive.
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
