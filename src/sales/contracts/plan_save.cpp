#include "sales/contracts/plan_save.h"

#include <algorithm>

#include "runtime/concat.h"
#include "sales/delivery_notes/note_save.h"
#include "sales/frame/refusal.h"
#include "sales/voucher_rules/save_step.h"
#include "sales/voucher_rules/voucher_state.h"
#include "suite/data/numbering.h"
#include "tables/cbtes_lotes.h"
#include "tables/cbtes_tipos.h"
#include "tables/clientes.h"
#include "tables/contratos.h"
#include "tables/contratos_prod.h"

namespace zelvor::sales {
namespace {

constexpr std::string_view contract_failure = "Error al agregar el Contrato";
constexpr std::string_view transaction_failure = "Error al intentar agregar una transaccion";
// A plan is stored whole or not at all.
constexpr std::string_view nothing_stored = "No se guardó nada del plan: ningún remito ni el contrato.";

std::string digits_of(Date date) {
  std::string text = date.to_string();
  std::erase(text, '-');
  return text;
}

std::string two_digits(int number) { return concat(number < 10 ? "0" : "", number); }

// The note carries the plan's batch, and so do those of its lines that are of no lot of stock, which fall due with the
// note's instalment: a line of a lot stays that lot, so that the stock of each lot stays true.
void carry_batch(Voucher& note, const Text<25>& lote, Date due) {
  note.cbt.lote = lote;
  for (VoucherLine& line : note.lines) {
    if (!line.lote.empty()) continue;
    line.lote = lote;
    line.fecha_venc_d = due;
  }
}

// The batch carries what the plan's notes come to.
CbtesLotes batch_of(suite::Context& context, const ContractPlan& plan, const Cbtes& first, const Text<25>& lote,
                    const Money& amount, const PlanSaveOptions& options) {
  const Date first_due = plan.contract.cbt.fecha_d;
  CbtesLotes batch;
  batch.lote = lote;
  batch.id_tipo_con = context.param_int("Plan_Rem_Tipo_Cont");
  batch.id_lote_tipo = context.param_int("Plan_Rem_Lote_Tipo");
  batch.fecha = today();
  batch.fecha_desde = batch.fecha_hasta = first_due;
  batch.descripcion = concat(options.regenerates ? "RECALCULO PLANIF.REMITOS: " : "PLANIF.REMITOS: ", trim(batch.lote),
                             " ", trim(first.destinatario));
  batch.cantidad = static_cast<int>(plan.instalments.size());
  batch.importe = amount;
  return batch;
}

// The batch of a plan whose first note has that id.
Text<25> batch_code(db::Sql& sql, const ContractPlan& plan, int id_trans) {
  const Date first_due = plan.contract.cbt.fecha_d;
  return plan_batch_code(id_trans, first_due, sql.find<CbtesLotes>(digits_of(first_due)).has_value(), now().time);
}

// The customer's pending notes of the plan's type give way to the new plan. Each is voided as every voucher is, its
// lines locked first, and what it took from an order goes back to it.
void void_pending_notes(suite::Context& context, int id_cliente, const Text<4>& id_tipo_cbte) {
  save_step("Error al anular los remitos pendientes del plan.", [&] {
    for (const db::Row& row :
         context.sql.rows("select id_trans from cbtes where id_estado_cbte = ? and id_cliente = ? and id_tipo_cbte = ?"
                          " order by id_trans",
                          suite::Est_Cbte_Pendiente, id_cliente, id_tipo_cbte)) {
      void_voucher(context, row[0].integer());
    }
  });
}

void insert_batch(suite::Context& context, const ContractPlan& plan, const Cbtes& first, const Text<25>& lote,
                  const Money& amount, const PlanSaveOptions& options) {
  const CbtesLotes batch = batch_of(context, plan, first, lote, amount, options);
  save_step("Error al agregar el lote del plan.", [&] { context.sql.insert(batch); });
}

int insert_contract(db::Sql& sql, Contratos contract) {
  // Another workstation may take the same id first; the key refuses the second, which takes the next.
  for (;;) {
    contract.id_contrato = sql.value<int>("select max(id_contrato) from contratos") + 1;
    try {
      sql.insert(contract);
      return contract.id_contrato;
    } catch (const db::DatabaseError& error) {
      if (error.kind() != db::DatabaseError::Kind::duplicate_key) throw;
    }
  }
}

// The customer's active contracts end where the new one begins, with the plan's notes.
int register_contract(suite::Context& context, const ContractPlan& plan) {
  db::Sql& sql = context.sql;
  const Cbtes& cbt = plan.contract.cbt;
  return save_step(contract_failure, [&] {
    sql.execute(
        "update contratos set activo = 0, id_motivo_est = 1, fecha_baja = ? where activo = 1 and id_cliente = ?",
        today(), cbt.id_cliente);
    Contratos contract;
    contract.id_cliente = cbt.id_cliente;
    contract.id_tipo_con = context.param_int("Tipo_Cont_Fac_Rem");
    contract.fecha_alta = cbt.fecha_d;
    contract.fecha_desde = cbt.periodo_d;
    contract.activo = 1;
    contract.id_tipo_cbte = "LIQ";
    const int id = insert_contract(sql, contract);
    for (int item = 1; const VoucherLine& line : plan.contract.lines) {
      ContratosProd product;
      product.id_contrato = id;
      product.item = item++;
      product.id_producto = line.id_producto;
      product.precio = line.precio;
      sql.insert(product);
    }
    return id;
  });
}

// Whether each instalment is still quoted at what its note would bill, and the plan at what they all come to.
bool quotes_its_notes(db::Sql& sql, const ContractPlan& plan, const PlanSaveOptions& options) {
  const std::vector<Money> totals = plan_note_totals(sql, plan, options);
  Money sum;
  for (std::size_t index = 0; index < totals.size(); ++index) {
    if (totals[index] != plan.instalments[index].importe) return false;
    sum += totals[index];
  }
  return sum == plan.importe_total;
}

}  // namespace

std::optional<PlanRefusal> plan_refusal(suite::Context& context, const ContractPlan& plan,
                                        const PlanSaveOptions& options) {
  const std::string title = "ATENCION: Planificación incompleta";
  // Its first note would deliver nothing.
  if (!options.regenerates && plan.contract.lines.empty())
    return PlanRefusal{"Debe especificarse algún producto!", "Atención !"};
  if (plan.instalments.empty()) return PlanRefusal{"Debe generar el plan de cuotas", title};
  if (plan.total_porcentaje.value() != 100) {
    return PlanRefusal{"Debe completar bien el Plan, el porcentaje debe ser igual a 100", title};
  }
  if (!quotes_its_notes(context.sql, plan, options)) {
    return PlanRefusal{
        "El contrato cambió desde que se generó el plan: presione \"Generar Plan\" para ver las "
        "cuotas que se grabarán.",
        title};
  }
  if (context.param_int("Val_Fecha_Proc") == 1 && plan.contract.cbt.fecha_d > today()) {
    return PlanRefusal{"La fecha del Cbte. debe ser menor o igual a hoy.", "ATENCION: Fecha inválida"};
  }
  return std::nullopt;
}

std::string plan_batch_code(int id_trans, Date first_due, bool date_batch_exists, Time moment) {
  std::string id = std::to_string(id_trans);
  if (id.size() < 8) id.insert(0, 8 - id.size(), '0');
  std::string code = concat(id, "-", digits_of(first_due));
  if (date_batch_exists) {
    code += concat("-", two_digits(moment.hour()), ":", two_digits(moment.minute()), ":", two_digits(moment.second()));
  }
  if (code.size() > 25) code.resize(25);
  return code;
}

SavedPlan save_plan(suite::Context& context, const ContractPlan& plan, const PlanSaveOptions& options) {
  db::Sql& sql = context.sql;
  SavedPlan saved;
  db::Transaction transaction(sql);
  Voucher first;
  try {
    // Two plans of one customer are saved in turn, as an enrolment of the customer in a moratorium waits for them:
    // each closes what the other left active, so the customer keeps one active contract.
    // The customer comes before the counter, as in the enrolment, which numbers its vouchers once it holds the
    // customer.
    if (!options.regenerates) save_step(contract_failure, [&] { sql.lock<Clientes>(plan.contract.cbt.id_cliente); });
    std::vector<Voucher> notes = plan_notes(sql, plan, options);
    // The notes' counter, and then every note's id at once: one turn with the other workstations for the whole plan.
    // Each note's save locks the counter again, which it already holds.
    lock_new_note_counter(context, notes.front(), plan_note_options());
    const std::vector<suite::TakenTransactionId> ids = save_step(
        transaction_failure, [&] { return suite::new_transaction_ids(context, static_cast<int>(notes.size())); });
    if (options.regenerates) void_pending_notes(context, options.settled_customer, plan.contract.cbt.id_tipo_cbte);
    // The batch is named after the first note's id: the note and its lines take the batch once it has the id, before
    // they are written, and the later notes are made with it. The batch itself is written last, with what all the
    // notes come to.
    Text<25> lote;
    NoteSaveOptions first_options = plan_note_options();
    first_options.id_trans = ids.front();
    first_options.on_new_id = [&](Voucher& note) {
      lote = batch_code(sql, plan, note.cbt.id_trans);
      carry_batch(note, lote, plan.instalments.front().fecha);
    };
    first = std::move(notes.front());
    save_delivery_note(context, first, first_options);
    saved.notes.push_back(first.cbt.id_trans);
    Money amount = first.cbt.imp_total;
    for (std::size_t index = 1; index < notes.size(); ++index) {
      Voucher& note = notes[index];
      carry_batch(note, lote, plan.instalments[index].fecha);
      NoteSaveOptions note_options = plan_note_options();
      note_options.id_trans = ids[index];
      save_step(concat("Error al agregar cbtes del plan. Cuota ", plan.instalments[index].cuota, "."),
                [&] { save_delivery_note(context, note, note_options); });
      saved.notes.push_back(note.cbt.id_trans);
      amount += note.cbt.imp_total;
    }
    insert_batch(context, plan, first.cbt, lote, amount, options);
    if (!options.regenerates) saved.id_contrato = register_contract(context, plan);
  } catch (const db::DatabaseError& error) {
    throw db::DatabaseError(error.kind(), concat(error.what(), "|", nothing_stored));
  } catch (const Error& error) {
    throw Error(concat(error.what(), "|", nothing_stored), error.title());
  }
  suite::commit_new_voucher(context, transaction, first.cbt.id_trans);
  saved.first = first.cbt;
  finish_saved_note(context, first);
  return saved;
}

bool store_plan(suite::Context& context, const ContractPlan& plan, const PlanSaveOptions& options) {
  if (const auto refusal = plan_refusal(context, plan, options)) {
    return refuse(context, refusal->text, refusal->title, refusal->icon);
  }
  const SavedPlan saved = save_plan(context, plan, options);
  context.record<Cbtes>() = saved.first;
  return true;
}

std::optional<db::Condition> plan_note_types(suite::Context& context) {
  const std::string own = trim(context.param_text("Cbte_Remito"));
  if (!own.empty()) return col(&CbtesTipos::id_tipo_cbte) == own;
  return col(&CbtesTipos::compromete_remitos).in({1, -1});
}

}  // namespace zelvor::sales
