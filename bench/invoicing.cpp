#include <fmt/core.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "db/statement_text.h"
#include "engine_counts.h"
#include "figures.h"
#include "floor.h"
#include "in_turns.h"
#include "lists.h"
#include "runtime/concat.h"
#include "runtime/picture.h"
#include "runtime/text.h"
#include "sales/billing_orders/billing_order_form.h"
#include "sales/delivery_notes/delivery_note_form.h"
#include "sales/delivery_notes/note_invoicing.h"
#include "sales/invoice_form/invoice_form.h"
#include "sales/orders/order_fulfilment.h"
#include "sales/receivables/exchange_receipt_form.h"
#include "sales/receivables/value_exchange_form.h"
#include "suite/data/tags.h"
#include "suite/sales_services/receipt_form.h"
#include "tryton.h"
#include "workstation.h"

namespace zelvor::bench {
namespace {

constexpr int saves = 31;
constexpr int lines_typed = 10;
constexpr int plan_instalments = 12;
constexpr std::string_view header_update = "update cbtes set";

// A clerk who opens the form anew for each voucher, as from the menu or a browse.
class Clerk {
 public:
  explicit Clerk(const Company& company, std::string customer = "Corralón Norte")
      : workstation_(company), sql_(company.connect()), watch_(company.file()), customer_(std::move(customer)) {}

  // The saves are told in the progress with what the engine did for them, under that name.
  void tell_saves(std::string name) { told_as_ = std::move(name); }

  // What the engine wrote for the last save, from "Aceptar" on.
  const Written& written() const { return written_; }

  // Answers the time from "Aceptar" on.
  double type_invoice() {
    workstation_.type_voucher("FAA", customer_, lines_typed);
    const double time = accept([this] { user_.press("?OK"); });
    expect_saved(lines_typed);
    return time;
  }

  // Answers the time from "Aceptar" on.
  double type_order() {
    workstation_.type_order(customer_, lines_typed);
    const double time = accept([this] { user_.press("?OK"); });
    expect_saved(lines_typed);
    return time;
  }

  // Answers the time from "Aceptar" on.
  double type_quote() {
    workstation_.type_quote(customer_, lines_typed);
    const double time = accept([this] { user_.press("?OK"); });
    expect_saved(lines_typed);
    return time;
  }

  // Answers the time from "Aceptar" on, for a plan of two lines that writes a note for each instalment.
  double save_plan() {
    workstation_.type_plan("Corralón Norte", 2, plan_instalments);
    const double time = accept([this] { user_.press("?OK"); });
    expect_saved(2);
    if (sql_.value<int>("select count(*) from cbtes where lote = (select lote from cbtes where id_trans = ?)",
                        last_saved_) != plan_instalments) {
      throw Error(concat("The plan did not write ", plan_instalments, " notes"));
    }
    return time;
  }

  // Answers the time from "Aceptar" on, for a note of every line of an order.
  double deliver_order() {
    const std::vector<int> order = add_pending("PED", 1, lines_typed);
    workstation_.start([&](suite::Context& context) {
      suite::tagged_vouchers(context).clear();
      suite::tagged_vouchers(context).tag(order.front());
      context.request = suite::InsertRecord;
      context.handover.evento = suite::e_Ped_Remitir;
      sales::remitos_ficha(context);
    });
    const double time = accept([this] { user_.press("?OK"); });
    expect_saved(lines_typed);
    return time;
  }

  // Answers the time from "Aceptar" on, for a receipt in pesos of that many instalments of a dollar invoice; and
  // what the engine did from "Aceptar" on, when asked.
  double collect_in_dollars(int instalments, std::int64_t* header_updates = nullptr) {
    add_dollar_instalments(instalments);
    workstation_.start(sales::recibos_ficha_difcambio);
    if (user_.title() == "Elegir Caja Abierta") user_.key(ui::keys::enter);
    user_.pick("Importadora Oriental");
    user_.pick("REC");
    user_.type("?CBT:COTIZACION", "1000");
    user_.press("?BCARGAR");
    for (int n = 0; n < instalments; ++n) user_.press("?AGREGAR");
    user_.tab("&Forma de Pago");
    user_.press("?VALORES:AGREGAR");
    user_.key(ui::keys::enter);
    user_.check("?LOC:IMPRIMIR", false);
    const std::int64_t before = statements_so_far(header_update);
    const double time = accept([this] { user_.press("?OK"); });
    if (header_updates) *header_updates = statements_so_far(header_update) - before;
    expect_saved(instalments);
    return time;
  }

  double collect_fifty_in_dollars() { return collect_in_dollars(50); }

  // Answers the time from "Aceptar" on, for a receipt that collects in cash an invoice of one instalment of the
  // heaviest customer.
  double collect_invoice() {
    const int invoice = add_invoice(heaviest_customer, 1000);
    workstation_.start([=](suite::Context& context) { suite::recibos_ficha(context, heaviest_customer, invoice); });
    if (user_.title() == "Elegir Caja Abierta") user_.key(ui::keys::enter);
    // The first Enter pays the invoice in cash, the second accepts the receipt.
    user_.key(ui::keys::enter);
    const double time = accept([this] { user_.key(ui::keys::enter); });
    expect_saved(1);
    if (sql_.value<int>("select count(*) from clientes_ctacte where id_trans = ? and saldo = 0", invoice) != 1) {
      throw Error("The receipt did not collect the invoice");
    }
    return time;
  }

  // The chain of a sale, as a clerk works it through the forms: a new order of ten lines typed and saved, a note of
  // all its lines, the note invoiced, and the invoice collected in cash. Answers what the four saves took, each from
  // its form's "Aceptar" to its closed form, and what the whole chain took, each form's opening and typing included;
  // the checks of what each save stored are left out of both.
  ChainHere sell_through(int customer) {
    ChainHere chain;
    // Each form from its opening until it has closed, with its save apart.
    const auto form = [&](const std::function<void()>& open, const std::function<void()>& accept) {
      chain.whole += spent([&] {
        open();
        const Spent save = spent(accept);
        chain.saves += save;
      });
    };
    form([&] { workstation_.type_order(customer_, lines_typed); }, [this] { user_.press("?OK"); });
    expect_saved(lines_typed);
    const int order = last_saved_;
    form(
        [&] {
          workstation_.start([&](suite::Context& context) {
            suite::tagged_vouchers(context).clear();
            suite::tagged_vouchers(context).tag(order);
            context.request = suite::InsertRecord;
            context.handover.evento = suite::e_Ped_Remitir;
            sales::remitos_ficha(context);
          });
        },
        [this] { user_.press("?OK"); });
    expect_saved(lines_typed);
    const int note = last_saved_;
    form(
        [&] {
          workstation_.start([&](suite::Context& context) {
            suite::tagged_vouchers(context).clear();
            suite::tagged_vouchers(context).tag(note);
            sales::open_invoice(context, suite::InsertRecord, 0, suite::e_Ped_Facturar);
            if (context.response == suite::RequestCompleted) {
              sales::set_invoiced_note_states(context, {note}, context.record<Cbtes>().id_trans);
            }
          });
          user_.pick("FRA");
        },
        [this] { user_.press("?OK"); });
    expect_saved(lines_typed);
    const int invoice = last_saved_;
    form(
        [&] {
          workstation_.start([&](suite::Context& context) { suite::recibos_ficha(context, customer, invoice); });
          if (user_.title() == "Elegir Caja Abierta") user_.key(ui::keys::enter);
          // The first Enter pays the invoice in cash, the second accepts the receipt.
          user_.key(ui::keys::enter);
        },
        [this] { user_.key(ui::keys::enter); });
    workstation_.expect_no_window();
    if (sql_.value<int>("select count(*) from clientes_ctacte where id_trans = ? and saldo <> 0", invoice) != 0 ||
        sql_.value<int>("select count(*) from cbtes where id_trans in (?, ?) and id_estado_cbte <> 2", order, note) !=
            0) {
      throw Error("The chain left its order, note or invoice open");
    }
    last_saved_ = newest_voucher(sql_);
    return chain;
  }

  // Answers the time from "Aceptar" on, for a receipt that gives cash for a customer's cheque.
  double exchange_values() {
    workstation_.start([](suite::Context& context) {
      context.request = suite::InsertRecord;
      sales::recibos_valores_canje(context);
    });
    if (user_.title() == "Elegir Caja Abierta") user_.key(ui::keys::enter);
    user_.pick("REC");
    user_.tab("&Valores");
    user_.press("?AGREGARVALORES");
    user_.choose("?VAL:ID_TIPO_VAL", "Cheque de terceros");
    user_.type("?VAL:IMPORTE", "1000");
    user_.type("?VAL:ID_BANCO", "1");
    user_.type("?VAL:VALOR_NRO", concat(++cheques_));
    user_.type("?VAL:FECHA_ACREDITACION", show(today() + 30, "d6"));
    user_.press("?OK");
    user_.press("?AGREGARVALORES");
    user_.type("?VAL:IMPORTE", "-1000");
    user_.press("?OK");
    user_.check("?LOC:IMPRIMIR", false);
    user_.choose("?LOC:IMPRESION", "No Imprimir");
    const double time = accept([this] { user_.press("?OK"); });
    expect_saved(0);
    return time;
  }

  // Answers what it cost from opening the form until it has closed, and with `settles` until every note has taken the
  // state of its lines.
  Counts invoice_delivery_notes(int count, bool settles = false) {
    constexpr int lines_of_a_note = 2;
    const std::vector<int> notes = add_pending("REM", count, lines_of_a_note);
    const auto invoice = [&] {
      workstation_.start([&](suite::Context& context) {
        suite::tagged_vouchers(context).clear();
        for (const int id_trans : notes) suite::tagged_vouchers(context).tag(id_trans);
        sales::open_invoice(context, suite::InsertRecord, 0, suite::e_Ped_Facturar);
        if (settles && context.response == suite::RequestCompleted) {
          sales::set_invoiced_note_states(context, notes, context.record<Cbtes>().id_trans);
        }
      });
      user_.pick("FRA");
      user_.press("?OK");
    };
    // With what the engine did for it, which tells whether the rows read for each note grow with the notes.
    const Counts counts = counted(concat("invoicing ", count, " notes"), invoice);
    expect_saved(count * lines_of_a_note);
    if (settles && sql_.value<int>("select count(*) from cbtes where id_trans between ? and ? and id_estado_cbte <> 2",
                                   notes.front(), notes.back()) != 0) {
      throw Error("Some invoiced notes were not fulfilled");
    }
    return counts;
  }

  // Answers the time per order to make one billing order of `count` tagged orders of two lines, until each order
  // has taken the state of its lines.
  double generate_billing_order(int count) {
    constexpr int lines_of_an_order = 2;
    const std::vector<int> orders = add_pending("PED", count, lines_of_an_order);
    const auto generate = [&] {
      workstation_.start([&](suite::Context& context) {
        suite::tagged_vouchers(context).clear();
        for (const int id_trans : orders) suite::tagged_vouchers(context).tag(id_trans);
        context.record<Cbtes>() = Cbtes{.id_cliente = 2};
        context.handover.evento = suite::e_Ped_Remitir;
        context.request = suite::InsertRecord;
        sales::ordenes_factura_ficha(context);
        if (context.response == suite::RequestCompleted) sales::set_fulfilled_states(context, orders, false);
      });
      user_.press("?OK");
    };
    // With what the engine did for it, which tells whether the rows read for each order grow with the orders.
    const double time = counted(concat("a billing order of ", count, " orders"), generate).milliseconds;
    expect_saved(count * lines_of_an_order);
    if (sql_.value<int>("select count(*) from cbtes where id_trans between ? and ? and id_estado_cbte <> 2",
                        orders.front(), orders.back()) != 0) {
      throw Error("Some orders of the billing order were not fulfilled");
    }
    return time / count;
  }

 private:
  // The time of the save, with its counts told when asked; what it wrote is kept.
  double accept(const std::function<void()>& save) {
    double time = 0;
    written_ = written_by(watch_,
                          [&] { time = told_as_.empty() ? milliseconds(save) : counted(told_as_, save).milliseconds; });
    return time;
  }

  std::vector<int> add_pending(std::string_view type, int count, int lines) {
    std::vector<int> vouchers;
    db::Transaction transaction(sql_);
    for (const db::Row& voucher : sql_.rows("select id from bench_add_pending(?, ?, ?)", type, count, lines)) {
      vouchers.push_back(voucher.front().as<int>());
    }
    transaction.commit();
    return vouchers;
  }

  // A peso invoice of one instalment of that amount, due today.
  int add_invoice(int customer, int amount) {
    db::Transaction transaction(sql_);
    const int id_trans = newest_voucher(sql_) + 1;
    sql_.execute("insert into transacciones (id_trans, fecha, id_usuario) values (?, current_date, 1)", id_trans);
    sql_.execute(
        "insert into cbtes (id_trans, id_tipo_cbte, id_sucursal, comprobante_nro, id_estado_cbte, fecha, id_cliente,"
        " id_iva, id_cond_pago, id_moneda, cotizacion, imp_exento, imp_total, saldo)"
        " values (?, 'FAA', 1, ?, 1, current_date, ?, '1', 2, 'PES', 1, ?, ?, ?)",
        id_trans, id_trans, customer, amount, amount, amount);
    sql_.execute(
        "insert into clientes_ctacte (id_trans, nro_cuota, id_cliente, fecha, fecha_vence, descripcion, importe, saldo,"
        " id_moneda, id_estado_cbte) values (?, 1, ?, current_date, current_date, 'FAC A ' || ?, ?, ?, 'PES', 1)",
        id_trans, customer, id_trans, amount, amount);
    transaction.commit();
    return id_trans;
  }

  // Of ten dollars each, on one invoice to the exporter.
  void add_dollar_instalments(int count) {
    db::Transaction transaction(sql_);
    const int id_trans = newest_voucher(sql_) + 1;
    sql_.execute("insert into transacciones (id_trans, fecha, id_usuario) values (?, current_date, 1)", id_trans);
    sql_.execute(
        "insert into cbtes (id_trans, id_tipo_cbte, id_sucursal, comprobante_nro, id_estado_cbte, fecha, id_cliente,"
        " id_iva, id_cond_pago, id_moneda, cotizacion, imp_exento, imp_total, saldo)"
        " values (?, 'FAE', 1, ?, 1, current_date, 5, 'EXP', 2, 'DOL', 950, ?, ?, ?)",
        id_trans, id_trans, count * 10, count * 10, count * 10);
    sql_.execute(
        "insert into clientes_ctacte (id_trans, nro_cuota, id_cliente, fecha, fecha_vence, descripcion, importe, saldo,"
        " id_moneda, id_estado_cbte) select ?, n, 5, current_date, current_date + n, 'FAC E ' || ?, 10, 10, 'DOL', 1"
        " from bench_numbers(?)",
        id_trans, id_trans, count);
    transaction.commit();
  }

  void expect_saved(int lines) {
    workstation_.expect_no_window();
    const int id_trans = newest_voucher(sql_);
    if (std::exchange(last_saved_, id_trans) == id_trans ||
        sql_.value<int>("select count(*) from cbtes_items where id_trans = ?", id_trans) != lines) {
      throw Error(concat("No voucher of ", lines, " lines was stored"));
    }
  }

  Workstation workstation_;
  testing::ScriptedUser& user_ = workstation_.user;
  db::Sql sql_;
  EngineWatch watch_;
  Written written_;
  std::string customer_;
  std::string told_as_;
  int last_saved_ = newest_voucher(sql_);
  int cheques_ = 0;
};

using Save = double (Clerk::*)();

// A save in the small company over writing the rows on its list, with what it wrote against them.
Ratio vs_floor(const Companies& companies, Save save, RowList list, int repetitions = saves, int vouchers = 1,
               bool collects = false) {
  const Company company = companies.small();
  Clerk clerk(company);
  Floor floor(company, std::move(list), collects);
  const Ratio ratio = against_floor(
      repetitions, {"to save", [&] { return (clerk.*save)(); }}, [&] { return clerk.written(); }, floor, vouchers);
  company.audit();
  return ratio;
}

// The same over writing the list's rows alone, the kept sums that the triggers write for them left out, with the
// ratio over the floor with them beside it, and that of the same save made where no triggers keep sums. Each writes
// into a copy of its own, so that none pays for what another left in its company: the save in one that no floor
// writes into took an eighth fewer instructions than in the one that its floor with the sums wrote into too. The
// books of the copy where no triggers keep sums are not audited: it keeps none by design.
Ratio vs_floor_without_sums(const Companies& companies, Save save, const RowList& list) {
  const Company company = companies.small();
  Clerk clerk(company);
  Clerk clerk_without_sums(companies.small_without_sums("small-saving-without-sums"));
  Floor floor(company, list, companies.small_beside("small-floor"));
  Floor without_sums(company, list, companies.small_without_sums());
  const Trial saved_without_sums{"to save without sums", [&] { return (clerk_without_sums.*save)(); }};
  const Ratio ratio = against_floor(
      saves, {"to save", [&] { return (clerk.*save)(); }}, [&] { return clerk.written(); }, floor, 1, &without_sums,
      &saved_without_sums);
  company.audit();
  return ratio;
}

// A save in the large company over the same in the small one, in strict turns: each save in one company and right
// after in the other, the first changing from turn to turn, scored by the median of the turns' ratios. The same save
// takes some 19 ms or some 30 ms on a loaded machine, whichever the company, so that the median of each company's
// own times falls on either mode by chance.
Ratio growth(const Companies& companies, Save save, const std::string& customer = "Corralón Norte") {
  const Company large = companies.large();
  const Company small = companies.small();
  Clerk in_large(large, customer);
  Clerk in_small(small, customer);
  in_large.tell_saves("saving in the large company");
  in_small.tell_saves("saving in the small one");
  InTurns in_turns(large, small);
  in_turns.take_turns(saves, "the save",
                      [&](bool in_the_large) { return ((in_the_large ? in_large : in_small).*save)(); });
  return in_turns.grown_most(0);
}

}  // namespace

Ratio exchange_receipt_vs_floor(const Companies& companies) {
  return vs_floor(companies, &Clerk::collect_fifty_in_dollars, lists::exchange_receipt(), 11, 1, true);
}

Ratio receipt_header_writes(const Companies& companies) {
  const Company company = companies.small();
  Clerk clerk(company);
  const auto header_updates = [&](int instalments) {
    std::int64_t updates = 0;
    clerk.collect_in_dollars(instalments, &updates);
    progress(fmt::format("a receipt of {} instalments updates vouchers' headers {} times", instalments, updates));
    return static_cast<double>(updates);
  };
  const Ratio ratio = compare(
      3, {"updates of vouchers' headers collecting 50 instalments", [&] { return header_updates(50); }, "updates"},
      {"collecting 1", [&] { return header_updates(1); }, "updates"});
  company.audit();
  return ratio;
}

Ratio value_exchange_vs_floor(const Companies& companies) {
  return vs_floor(companies, &Clerk::exchange_values, lists::value_exchange());
}
Ratio save_vs_floor(const Companies& companies) {
  return vs_floor_without_sums(companies, &Clerk::type_invoice, lists::invoice());
}
Ratio save_growth(const Companies& companies) { return growth(companies, &Clerk::type_invoice); }
Ratio note_vs_floor(const Companies& companies) { return vs_floor(companies, &Clerk::deliver_order, lists::note()); }
Ratio note_growth(const Companies& companies) { return growth(companies, &Clerk::deliver_order); }
Ratio order_vs_floor(const Companies& companies) { return vs_floor(companies, &Clerk::type_order, lists::order()); }
Ratio quote_vs_floor(const Companies& companies) { return vs_floor(companies, &Clerk::type_quote, lists::quote()); }
Ratio order_growth(const Companies& companies) { return growth(companies, &Clerk::type_order, heaviest_name); }
Ratio quote_growth(const Companies& companies) { return growth(companies, &Clerk::type_quote, heaviest_name); }
Ratio receipt_growth(const Companies& companies) { return growth(companies, &Clerk::collect_invoice); }

Ratio tryton_vs_chain(const Companies& companies) {
  constexpr int chains = 11;
  const Company company = companies.small();
  TrytonChains tryton(std::filesystem::path(company.file()).parent_path());
  Clerk clerk(company, heaviest_name);
  std::vector<TrytonChain> theirs;
  std::vector<ChainHere> ours;
  const double load_at_start = machine_load();
  for (int n = 0; n < chains; ++n) {
    theirs.push_back(tryton.chain());
    ours.push_back(clerk.sell_through(heaviest_customer));
  }
  const Ratio ratio = pair_chains(theirs, ours, load_at_start, machine_load());
  company.audit();
  return ratio;
}

Ratio plan_vs_floor(const Companies& companies) {
  return vs_floor(companies, &Clerk::save_plan, lists::plan(plan_instalments), saves, plan_instalments);
}

Ratio lines_growth(const Companies& companies) {
  const Company company = companies.small();
  Clerk clerk(company);
  const Ratio ratio = slopes(
      7, 60, 600, [&](int lines) { return clerk.invoice_delivery_notes(lines / 2); }, "a line of notes", 3);
  company.audit();
  return ratio;
}

Ratio notes_growth(const Companies& companies) {
  const Company company = companies.small();
  Clerk clerk(company);
  const Ratio ratio = slopes(
      5, 10, 1'000, [&](int notes) { return clerk.invoice_delivery_notes(notes, true); }, "a note settled");
  company.audit();
  return ratio;
}

Ratio billing_orders_growth(const Companies& companies) {
  const Company company = companies.small();
  Clerk clerk(company);
  const Ratio ratio = compare(5, {"an order of 1,000", [&] { return clerk.generate_billing_order(1000); }},
                              {"an order of 100", [&] { return clerk.generate_billing_order(100); }});
  company.audit();
  return ratio;
}

}  // namespace zelvor::bench
