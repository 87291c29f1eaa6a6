/*
 * Times how long a save's rows take to write by themselves, and sets the save's time against that.
 * Floor reads the newest vouchers, turns them into lists of statements outside the time, trims
 * these to the rows asked for and replays them in one timed transaction. against_floor takes the
 * save and that replay in turns, while WritesTally gathers what the engine wrote for both and
 * makes the report and the fault of it. Order matters: a copy is built from whatever is newest at
 * that moment, so within a turn the save runs first, and what it wrote is asked for before the
 * floor writes.
 */
#include "floor.h"

#include <fmt/core.h>

#include <algorithm>
#include <map>

#include "db/statement_text.h"
#include "lists.h"
#include "measure.h"
#include "runtime/concat.h"
#include "suite/data/constants.h"

namespace zelvor::bench {

// Callers count back from this id and take the last vouchers to have consecutive ones: with 100 as
// the newest, three vouchers are 98, 99 and 100.
int newest_voucher(db::Sql& sql) { return sql.value<int>("select max(id_trans) from transacciones"); }

Floor::Floor(const Company& company, RowList list, bool collects)
    : Floor(company, std::move(list), collects, nullptr) {}

// Reads go to `company` in either case, but the watch is set on the file that is written, `into`
// where there is one: the other's counts would not be those of the floor's writes.
Floor::Floor(const Company& company, RowList list, bool collects, const Company* into)
    : sql_(company.connect()), watch_((into ? *into : company).file()), list_(std::move(list)), collects_(collects) {
  if (into) into_.emplace(into->connector(), db::Dialect(db::Engine::firebird));
  // Tables only: a view shows rows that are written elsewhere.
  for (const db::Row& table :
       sql_.rows("select trim(f.rdb$relation_name) from rdb$relation_fields f join rdb$relations r"
                 " on r.rdb$relation_name = f.rdb$relation_name"
                 " where f.rdb$field_name = 'ID_TRANS' and r.rdb$view_blr is null")) {
    // The query trims the names because the catalogue pads them with blanks, and lists() compares
    // them whole.
    tables_.push_back(table.front().text());
  }
}

Floor::Floor(const Company& company, RowList list, const Company& into)
    : Floor(company, std::move(list), false, &into) {}

bool Floor::lists(const std::string& table) const { return std::ranges::count(list_, table, &Required::table) > 0; }

// Each figure is a difference between a reading before the work and one after it, so whatever is
// to be counted, the commit included, has to happen inside `work`.
Written written_by(EngineWatch& watch, const std::function<void()>& work) {
  const Writes before = watch.writes();
  const std::int64_t pages_before = page_writes_so_far();
  const double processor = spent(work).processor;
  const std::int64_t pages = page_writes_so_far() - pages_before;
  return {watch.writes() - before, pages, processor};
}

void WritesTally::saved(const Written& written) {
  saves_ = most_of(saves_, written.rows);
  save_pages_.push_back(static_cast<double>(written.pages));
  save_processor_.push_back(written.processor);
}

void WritesTally::floored(const Written& written) {
  floors_ = most_of(floors_, written.rows);
  floor_pages_.push_back(static_cast<double>(written.pages));
  floor_processor_.push_back(written.processor);
}

// Kept apart from floored(), as told() adds its lines on this floor only when something was
// tallied here.
void WritesTally::floored_without_sums(const Written& written) {
  without_sums_ = most_of(without_sums_, written.rows);
  without_sums_pages_.push_back(static_cast<double>(written.pages));
  without_sums_processor_.push_back(written.processor);
}

// Expects at least one save and one floor tallied, since it takes the medians of both. The ratio's
// amounts pass through unchanged, while its `rows` and `fault` are replaced, so a caller adds text
// of its own afterwards, as against_floor does.
Ratio WritesTally::told(Ratio ratio) const {
  const auto save_pages = static_cast<std::int64_t>(median(save_pages_));
  const auto floor_pages = static_cast<std::int64_t>(median(floor_pages_));
  WritesCheck check = check_writes(list_, saves_, floors_, save_pages, floor_pages, lists::kept_sums());
  check.report += fmt::format("  the processor's time, medians: the save {:.2f} ms, the floor {:.2f}",
                              median(save_processor_), median(floor_processor_));
  // Both branches end the line begun above, so that what follows starts on a fresh one.
  check.report += without_sums_processor_.empty()
                      ? "\n"
                      : fmt::format(", the floor of the list's rows alone {:.2f}\n", median(without_sums_processor_));
  if (!without_sums_pages_.empty()) {
    const double pages = median(without_sums_pages_);
    std::int64_t sums = 0;
    for (const std::string& table : lists::kept_sums()) {
      if (const auto found = without_sums_.find(table); found != without_sums_.end()) {
        sums += found->second.inserted + found->second.updated + found->second.deleted;
      }
    }
    check.report += fmt::format(
        "  the list's rows alone, the kept sums left out: the floor {:.0f} pages; the save's pages over the floor's "
        "{:.2f} with the kept sums, {:.2f} without\n",
        pages, static_cast<double>(save_pages) / static_cast<double>(floor_pages),
        static_cast<double>(save_pages) / pages);
    // This floor stands for the rows without their kept sums, so a single row of them makes the
    // figure fail. A fault already found is kept, with "; " between the two.
    if (sums > 0) {
      check.fault += fmt::format("{}the floor of the list's rows alone wrote {} rows of kept sums",
                                 check.fault.empty() ? "" : "; ", sums);
    }
  }
  ratio.rows = check.report;
  ratio.fault = check.fault;
  return ratio;
}

// With `without_sums` the reference changes. Say the save takes 12 ms, the floor with the sums 6
// and the one without them 4: the figure is 12 / 4 = 3, and the report adds 12 / 6 = 2.00. If the
// same save takes 8 ms where no sums are kept, it also adds 8 / 4 = 2.00.
Ratio against_floor(int repetitions, const Trial& save, const std::function<Written()>& written, Floor& floor,
                    int vouchers, Floor* without_sums, const Trial* saved_without_sums) {
  WritesTally tally(floor.list());
  std::vector<double> saves;
  std::vector<double> floors;
  std::vector<double> floors_without_sums;
  std::vector<double> saves_without_sums;
  for (int i = 0; i < repetitions; ++i) {
    saves.push_back(save.run());
    // Asked for before the floor writes, as it answers for the save that has just run.
    tally.saved(written());
    floors.push_back(floor.write_copy(vouchers));
    tally.floored(floor.written());
    if (without_sums) {
      floors_without_sums.push_back(without_sums->write_copy(vouchers));
      tally.floored_without_sums(without_sums->written());
    }
    if (saved_without_sums) saves_without_sums.push_back(saved_without_sums->run());
  }
  const Measure with_sums{"to write the rows", median(floors), save.unit};
  if (!without_sums) return tally.told({{save.what, median(saves), save.unit}, with_sums});
  Ratio ratio = tally.told({{save.what, median(saves), save.unit},
                            {"to write the list's rows alone", median(floors_without_sums), save.unit}});
  ratio.rows += fmt::format("  over the floor with the kept sums: {:.2f} ({:.2f} / {:.2f} ms)\n",
                            ratio.measured.amount / with_sums.amount, ratio.measured.amount, with_sums.amount);
  if (!saves_without_sums.empty()) {
    const double alone = median(saves_without_sums);
    ratio.rows += fmt::format(
        "  the same save in a company whose triggers keep no sums, over the list's rows alone: {:.2f} ({:.2f} ms)\n",
        alone / ratio.reference.amount, alone);
  }
  return ratio;
}

// Building the units already changes the database: the counter, the instalments and the user
// variables may be set outside the time. The trimming comes last, once the plan's writes are in
// too, because the list covers them all.
double Floor::write_copy(int vouchers) {
  std::vector<Unit> units = copy_of_newest(vouchers);
  if (vouchers > 1) add_plan(units);
  keep_listed(units);
  const auto write_all = [&](const Unit& writes) {
    for (const Write& write : writes) into().run(write.statement, write.values);
  };
  // The first call runs everything once untimed, so that the cost of a first execution stays out
  // of the figure. That pass must not be committed, since the timed one inserts the same ids
  // again.
  if (!std::exchange(prepared_, true)) {
    const db::Transaction rolled_back(into());
    for (const Unit& writes : units) write_all(writes);
  }
  double time = 0;
  // The clock is inside the counting, so reading the counters adds nothing to the time; the commit
  // is inside both.
  written_ = written_by(watch_, [&] {
    time = milliseconds([&] {
      db::Transaction transaction(into());
      for (const Unit& writes : units) write_all(writes);
      transaction.commit();
    });
  });
  return time;
}

// Counts run over all the units together, by table and by kind of write, and the first ones found
// are kept. If the list asks for 3 inserts in a table and 5 are found, those counted 1 to 3 stay
// and 4 and 5 are erased. It is statements that are counted, whatever number of rows an update
// touches.
void Floor::keep_listed(std::vector<Unit>& units) const {
  std::map<std::pair<std::string, bool>, std::int64_t> kept;
  for (Unit& writes : units) {
    std::erase_if(writes, [&](const Write& write) {
      const TableWrites asked = required_of(list_, write.table);
      return ++kept[{write.table, write.updates}] > (write.updates ? asked.updated : asked.inserted);
    });
  }
  for (const Required& required : list_) {
    // `kept` also counted the erased writes, hence the minimum: 5 found of 3 asked gives 3 and
    // passes, 2 found gives 2 and throws. A table that was never met counts as 0.
    const std::int64_t inserted = std::min(kept[{required.table, false}], required.inserted);
    const std::int64_t updated = std::min(kept[{required.table, true}], required.updated);
    if (inserted < required.inserted || updated < required.updated) {
      throw Error(concat("The floor finds ", inserted, " rows to insert and ", updated, " to update in ",
                         required.table, " of the ", required.inserted, " and ", required.updated, " on the list (",
                         required.what, ")"));
    }
  }
}

std::vector<Floor::Unit> Floor::copy_of_newest(int vouchers) {
  // Read from the company even when the copies go elsewhere. With `into`, a new save has to come
  // between two copies, or the second would be given the same ids as the first.
  const int newest = newest_voucher(sql_);
  if (into_ && (collects_ || vouchers > 1)) throw Error("The floor of the list's rows alone copies a voucher alone");
  // The newest voucher's type serves for all the copies, so the vouchers copied together are
  // expected to share it.
  const Value type = sql_.rows("select id_tipo_cbte from cbtes where id_trans = ?", newest).at(0).at(0);
  // The copies take the numbers after the newest; the counter moves past them in the time when the list has it,
  // and outside it otherwise.
  if (!lists("CBTES_TIPOS")) {
    into().execute("update cbtes_tipos set proximo_nro = proximo_nro + ? where id_tipo_cbte = ?", vouchers, type);
  }
  // The copies' values follow all those stored, however many each voucher has.
  const int values_after = sql_.value<int>(
      "select coalesce(max(id_valor), 0) - coalesce((select min(id_valor) from valores where id_trans > ?), 0) + 1"
      " from valores",
      newest - vouchers);
  std::vector<Unit> units;
  // One unit for each voucher, oldest first.
  for (int id_trans = newest - vouchers + 1; id_trans <= newest; ++id_trans) {
    Unit& writes = units.emplace_back();
    for (const std::string& table : tables_) {
      if (!lists(table)) continue;
      // The catalogue supplies the columns in their stored order, which the insert relies on, as
      // it names none. Ids and numbers move by the count of vouchers: of three, 98, 99 and 100
      // become 101, 102 and 103. Payment values move past the highest stored: if that is 120 and
      // these vouchers' begin at 118, the shift is 120 - 118 + 1 = 3, and 118 becomes 121.
      const auto columns = sql_.value<std::string>(
          "select list(iif(name in ('ID_TRANS', 'COMPROBANTE_NRO'), name || ' + ' || ?,"
          " iif(? starting with 'VALORES' and name = 'ID_VALOR', name || ' + ' || ?, name))) from"
          " (select trim(rdb$field_name) as name from rdb$relation_fields where rdb$relation_name = ?"
          " order by rdb$field_position)",
          vouchers, table, values_after, table);
      for (db::Row& row : sql_.rows(concat("select ", columns, " from ", table, " where id_trans = ?"), id_trans)) {
        writes.push_back(
            {table, false, concat("insert into ", table, " values (", db::placeholders(row.size()), ")"), row});
      }
    }
    // As the receipt writes them: the instalments, the links to them, and then its own account rows. The kept sums
    // that the triggers write for a row depend on what stands when it is written.
    Unit own_account_rows;
    if (collects_) {
      // The partition is stable, so both groups keep the order in which they were read. The
      // account rows are copied out before the erase, which ends the range that points at them.
      const auto account_rows =
          std::ranges::stable_partition(writes, [](const Write& write) { return write.table != "CLIENTES_CTACTE"; });
      own_account_rows.assign(account_rows.begin(), account_rows.end());
      writes.erase(account_rows.begin(), account_rows.end());
      add_collected(id_trans, writes);
    }
    // The size tells whether any link was found, without a query of its own.
    const std::size_t before_origins = writes.size();
    add_origins(id_trans, writes);
    if (into_ && writes.size() != before_origins) {
      throw Error("The floor of the list's rows alone copies no links to origins");
    }
    std::ranges::move(own_account_rows, std::back_inserter(writes));
    // Added for each voucher whether or not the list has the counter; keep_listed drops what is
    // not asked for.
    writes.push_back(
        {"CBTES_TIPOS", true, "update cbtes_tipos set proximo_nro = proximo_nro + 1 where id_tipo_cbte = ?", {type}});
  }
  // Once for the whole save, after the last voucher, however many there are.
  add_closing(units.back());
  return units;
}

// The window's audit closed, and its user variables stored, as the save closes the form.
void Floor::add_closing(Unit& writes) {
  constexpr std::string_view newest_audit = "select first 1 clave from seg_auditoria order by clave desc";
  if (into_ && into().rows(newest_audit).empty()) {
    // A copy as it was made holds no audit yet: it takes the company's newest, as the save's form wrote it.
    for (db::Row& row : sql_.rows("select first 1 * from seg_auditoria order by clave desc")) {
      into().run(concat("insert into seg_auditoria values (", db::placeholders(row.size()), ")"), row);
    }
  }
  for (db::Row& row : into().rows(newest_audit)) {
    // Sets the column to itself, so the row is written while the audit keeps its content.
    writes.push_back({"SEG_AUDITORIA", true, "update seg_auditoria set respuesta = respuesta where clave = ?", row});
  }
  // Variables of the floor's own, as many as a form stores.
  constexpr int variables = 5;
  for (int n = 1; n <= variables; ++n) {
    const std::string name = concat("Loc:Variable", n);
    into().execute(
        "update or insert into seg_usuarios_var (id_usuario, procedimiento, id_preset, nombre_variable, valor)"
        " values (1, 'Floor', 0, ?, '0') matching (id_usuario, procedimiento, nombre_variable)",
        name);
    // The row was put at '0' just above, outside the time, so the timed statement is an update of
    // a row that exists, and changes its value.
    writes.push_back({"SEG_USUARIOS_VAR",
                      true,
                      "update seg_usuarios_var set valor = '1'"
                      " where id_usuario = 1 and procedimiento = 'Floor' and nombre_variable = ?",
                      {Value(name)}});
  }
}

// The plan's batch under a code of its own, and its contract, which closes the customer's others.
void Floor::add_plan(std::vector<Unit>& units) {
  // Counts up with each copy, "-1" and then "-2", so that one floor's batches do not share a code.
  const std::string suffix = concat("-", ++plans_);
  for (db::Row& row : sql_.rows("select trim(lote) || ?, cantidad, importe, descripcion, fecha from cbtes_lotes"
                                " where lote = (select lote from cbtes where id_trans = ?)",
                                suffix, newest_voucher(sql_))) {
    units.front().push_back(
        {"CBTES_LOTES", false,
         "insert into cbtes_lotes (lote, cantidad, importe, descripcion, fecha) values (?, ?, ?, ?, ?)", row});
  }
  // Read before anything is written, so it is the contract that the new one is modelled on.
  const db::Row contract =
      sql_.rows("select first 1 id_contrato, id_cliente from contratos order by id_contrato desc").at(0);
  Unit& registration = units.emplace_back();
  // Has to come before the insert: the new contract is active and of the same customer, and would
  // be closed with the others.
  registration.push_back({"CONTRATOS",
                          true,
                          "update contratos set activo = 0, id_motivo_est = 1 where activo = 1 and id_cliente = ?",
                          {contract.at(1)}});
  // The id is worked out when the statement runs, not here, so it holds both in the untimed pass
  // and in the timed one.
  registration.push_back(
      {"CONTRATOS",
       false,
       "insert into contratos (id_contrato, id_cliente, fecha_alta, fecha_desde, activo, id_tipo_cbte)"
       " select max(id_contrato) + 1, ?, current_date, current_date, 1, 'LIQ' from contratos",
       {contract.at(1)}});
  for (db::Row& row :
       sql_.rows("select item, id_producto, precio from contratos_prod where id_contrato = ?", contract.at(0))) {
    // Relies on the insert above having run in the same transaction: after contract 40 is followed
    // by 41, max(id_contrato) is 41 and the products go to the new one.
    registration.push_back({"CONTRATOS_PROD", false,
                            "insert into contratos_prod (id_contrato, item, id_producto, precio)"
                            " select max(id_contrato), ?, ?, ? from contratos",
                            row});
  }
}

// Gathers the links first, then the origins' lines, then their headers, and this is also the order
// in which they are written.
void Floor::add_origins(int id_trans, Unit& writes) {
  // A copy links to the same origin lines, and takes nothing of them, so that the books stay sound after it.
  const auto columns = sql_.value<std::string>(
      "select list(iif(name = 'ID_TRANS_D', name || ' + 1', iif(name = 'CANTIDAD', '0 * ' || name, name))) from"
      " (select trim(rdb$field_name) as name from rdb$relation_fields where rdb$relation_name = 'CBTES_APLICA'"
      " order by rdb$field_position)");
  for (db::Row& row : sql_.rows(
           concat("select ", columns, " from cbtes_aplica where id_trans_d = ? order by id_trans, item"), id_trans)) {
    writes.push_back(
        {"CBTES_APLICA", false, concat("insert into cbtes_aplica values (", db::placeholders(row.size()), ")"), row});
  }
  // The columns come in the order of the update's placeholders, values first and keys last, so a
  // row is bound as it is read.
  for (db::Row& row : sql_.rows("select i.cantidad_saldo, i.id_estado_cbte, i.id_trans, i.item from cbtes_items i"
                                " join cbtes_aplica l on l.id_trans = i.id_trans and l.item = i.item"
                                " where l.id_trans_d = ? order by i.id_trans, i.item",
                                id_trans)) {
    writes.push_back({"CBTES_ITEMS", true,
                      "update cbtes_items set cantidad_saldo = ?, id_estado_cbte = ? where id_trans = ? and item = ?",
                      row});
  }
  // The `in` gives an origin's header once however many of its lines are linked: two linked lines
  // of one order make two updates of lines and one of its header.
  for (db::Row& row : sql_.rows("select c.id_estado_cbte, c.id_trans from cbtes c where c.id_trans in"
                                " (select id_trans from cbtes_aplica where id_trans_d = ?)",
                                id_trans)) {
    writes.push_back({"CBTES", true, "update cbtes set id_estado_cbte = ? where id_trans = ?", row});
  }
}

// Reads the instalments as the voucher left them, and only then puts them back. For an instalment
// of 100 with 40 collected by this voucher, the saved balance is 60, and 60 + 40 = 100 makes it
// pending. Had another voucher collected 20, the balance would be 40, and 40 + 40 = 80 leaves it
// partly paid. The timed write then stores the saved balance again.
void Floor::add_collected(int id_trans, Unit& writes) {
  // Refers to the `c` of the statement around it and holds one placeholder, so the id is bound
  // once for each use. The sum is null where the voucher has no link, which is how the instalments
  // it reaches are told from the rest.
  constexpr std::string_view collected =
      "(select sum(l.importe) from cbtes_aplica l"
      " where l.id_trans = c.id_trans and l.item = c.nro_cuota and l.id_trans_d = ?)";
  for (db::Row& row : sql_.rows(concat("select c.saldo, c.id_estado_cbte, c.id_trans, c.nro_cuota"
                                       " from clientes_ctacte c where ",
                                       collected, " is not null order by c.id_trans, c.nro_cuota"),
                                id_trans)) {
    writes.push_back({"CLIENTES_CTACTE", true,
                      "update clientes_ctacte set saldo = ?, id_estado_cbte = ? where id_trans = ? and nro_cuota = ?",
                      row});
  }
  // Pending while nothing else is collected of them, and partly paid otherwise.
  sql_.execute(
      concat("update clientes_ctacte c set c.saldo = c.saldo + ", collected, ", c.id_estado_cbte = iif(c.saldo + ",
             collected, " = c.importe, ?, ?) where ", collected, " is not null"),
      id_trans, id_trans, int{suite::Est_Cbte_Pendiente}, int{suite::Est_Cbte_Parcial}, id_trans);
}

}  // namespace zelvor::bench
