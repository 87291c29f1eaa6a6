// Two clerks at once on one delivery note: each takes only what is still open on it, and a note that is voided is not
// invoiced.

#include <atomic>

#include "runtime/concat.h"

#include "sales/voucher_rules/origin_lines.h"
#include "sales/voucher_rules/save_invoice.h"
#include "sales/voucher_rules/source_lines.h"
#include "sales/voucher_rules/voucher_state.h"
#include "suite/data/parameters.h"
#include "support/audit/audit.h"
#include "voucher_fixture.h"

namespace zelvor::testing {
namespace {

using namespace sales;

constexpr std::string_view drawn_on = "El remito ya fue facturado.";

class SharedNote : public VoucherTest {
 protected:
  // A note of five TOR-10.
  int note() {
    const int id_trans = saved(draft("REM", {{"TOR-10", 5}})).cbt.id_trans;
    db.execute("delete from clientes_ctacte where id_trans = ?", id_trans);
    return id_trans;
  }

  // An invoice of the note's line as a form takes it: with what was open on it then.
  Voucher invoice_of_note(int note, const Decimal& quantity) { return draft("FRA", {{"TOR-10", quantity, note, 1}}); }

  Rows open_of(int note) { return open_quantities(note); }
};

// An invoice of lines of two notes, two of them on one note line, and one of no note, lowers each note line by what
// all of its lines take, reading each under its lock once, when its first line draws on it.
TEST_F(SharedNote, EachOriginLineIsLockedOnceAndLoweredByAllOfItsLines) {
  const int first = saved(draft("REM", {{"TOR-10", 5}, {"MOT-05", 3}})).cbt.id_trans;
  const int second = note();
  std::atomic<int> locks = 0;
  db.time_statements([&](const testing::StatementMonitor::Timing& timing) {
    if (timing.statement.find("from CBTES_ITEMS") != std::string_view::npos &&
        timing.statement.ends_with("with lock")) {
      ++locks;
    }
  });
  saved(draft("FRA", {{"TOR-10", 2, first, 1},
                      {"TOR-10", 1},
                      {"TOR-10", 2, first, 1},
                      {"MOT-05", 3, first, 2},
                      {"TOR-10", 1, second, 1}}));
  EXPECT_EQ(locks, 4);
  const std::string pending = std::to_string(suite::Est_Cbte_Pendiente);
  const std::string fulfilled = std::to_string(suite::Est_Cbte_Cumplido);
  EXPECT_EQ(open_of(first), (Rows{{"1", pending}, {"0", fulfilled}}));
  EXPECT_EQ(open_of(second), (Rows{{"4", pending}}));
}

// Letting a line exceed what its source had is what "Super_Cant_Pedi" allows; taking what another workstation took
// while the form was open is refused either way.
TEST_F(SharedNote, WhatAnotherTookMeanwhileIsRefusedWhetherOrNotLinesMayExceedTheirSource) {
  const struct {
    int may_exceed;
    int first;
    int second;
    bool refused;
    int open_after;
  } cases[] = {
      // Without the parameter first: the audit goes by the one that is set at the end.
      {0, 5, 5, true, 0}, {0, 2, 3, false, 0}, {1, 5, 5, true, 0},
      {1, 7, 2, true, 0}, {1, 2, 3, false, 0}, {1, 2, 4, true, 3},
  };
  for (const auto& [may_exceed, first, second, refused, open_after] : cases) {
    db.set_parameter("Super_Cant_Pedi", may_exceed);
    suite::reload_parameters(application());
    SCOPED_TRACE(concat(may_exceed, ": ", first, " and ", second));
    const int id = note();
    Voucher one = invoice_of_note(id, first);
    Voucher other = invoice_of_note(id, second);
    saved(one);
    if (refused) {
      EXPECT_THAT([&] { saved(other); }, fails_with("Otro puesto tomó mientras tanto parte del item 1 (TOR-10)"));
    } else {
      saved(other);
    }
    EXPECT_EQ(open_of(id).at(0).at(0), std::to_string(open_after));
  }
}

// Every way of taking a source line hands it over with what it had open, and every way of lowering the origins
// refuses what another took meanwhile: of an order line of 8 that both clerks took whole, one lowers it by 6 and the
// other's 5 is refused, as its 2 would not be, by the line or unit by unit, whether or not lines may exceed their
// source.
TEST_F(SharedNote, EveryLineHandedOverIsRefusedWhatAnotherTookMeanwhile) {
  using Taking = std::function<VoucherLine(LineCopier&, const Cbtes&, const CbtesItems&)>;
  const std::pair<const char*, Taking> takings[] = {
      {"what is open of it",
       [](LineCopier& copier, const Cbtes& o, const CbtesItems& s) { return copier.open_part(o, s); }},
      {"a part chosen of it",
       [](LineCopier& copier, const Cbtes& o, const CbtesItems& s) { return copier.chosen_part(o, s); }},
      {"the whole line again",
       [](LineCopier& copier, const Cbtes& o, const CbtesItems& s) {
         VoucherLine line = copier.duplicate(o, s, false);
         line.origin = hand_over(s);
         return line;
       }},
  };
  const std::pair<const char*, ConsumeOptions> saves[] = {
      {"lines may exceed their source", {.refuse_taken_meanwhile = true}},
      {"lines may not exceed their source", {.refuse_beyond_open = true, .refuse_taken_meanwhile = true}},
      {"unit by unit", {.refuse_taken_meanwhile = true, .unit_by_unit = true}},
      {"unit by unit, not beyond", {.refuse_beyond_open = true, .refuse_taken_meanwhile = true, .unit_by_unit = true}},
  };
  const int order = order_of({{"TOR-10", 8}});
  const Cbtes origin = *db.sql.find<Cbtes>(order);
  const CbtesItems source = *db.sql.find<CbtesItems>(order, 1);
  for (const auto& [taking, take] : takings) {
    for (const auto& [save, options] : saves) {
      for (const auto& [late, refused] : {std::pair{5, true}, std::pair{2, false}}) {
        SCOPED_TRACE(concat(taking, ", ", save, ": 6 and then ", late));
        const auto taken = [&](int quantity) {
          Voucher voucher = invoice_of({});
          LineCopier copier(context(), voucher, false);
          VoucherLine line = take(copier, origin, source);
          line.id_trans = 900 + quantity;
          line.item = 1;
          line.cantidad = quantity;
          voucher.lines = {line};
          return voucher;
        };
        Voucher first = taken(6);
        Voucher second = taken(late);
        const db::Transaction undone(db.sql);
        consume_origins(db.sql, first, options);
        if (refused) {
          EXPECT_THAT([&] { consume_origins(db.sql, second, options); },
                      fails_with("Otro puesto tomó mientras tanto parte del item 1 (TOR-10)"));
        } else {
          consume_origins(db.sql, second, options);
        }
        EXPECT_EQ(db.rows("select cantidad_saldo from cbtes_items where id_trans = ?", order)[0][0],
                  refused ? "2.0000" : "0.0000");
      }
    }
  }
}

// One clerk alone, beyond what the note has open where lines may not exceed their source: told as that, since nobody
// else took anything.
TEST_F(SharedNote, AQuantityBeyondWhatIsOpenIsToldAsSuch) {
  db.set_parameter("Super_Cant_Pedi", 0);
  suite::reload_parameters(application());
  const int id = note();
  EXPECT_THAT([&] { saved(invoice_of_note(id, 7)); },
              fails_with("La cantidad del item 1 (TOR-10) supera lo pendiente de su comprobante de origen, que es 5"));
  EXPECT_EQ(open_of(id).at(0).at(0), "5");
}

TEST_F(SharedNote, ANoteVoidedWhileItsInvoiceIsEnteredIsNotInvoiced) {
  const int id = note();
  Voucher invoice = invoice_of_note(id, 5);
  void_voucher(context(), id);
  EXPECT_THAT([&] { saved(invoice); }, fails_with("fue anulado mientras tanto"));
  EXPECT_EQ(db.rows("select count(*) from cbtes where id_tipo_cbte = 'FRA'"), (Rows{{"0"}}));
}

TEST_F(SharedNote, ANoteThatAnInvoiceDrawsOnIsNotVoided) {
  const int id = note();
  saved(invoice_of_note(id, 2));
  EXPECT_THAT([&] { void_voucher(context(), id, {.refusal_when_drawn_on = drawn_on}); },
              fails_with(std::string(drawn_on)));
  EXPECT_EQ(db.rows("select id_estado_cbte from cbtes where id_trans = ?", id), (Rows{{"1"}}));
}

// Workstations invoice whole notes that others invoice too, and void some while they do: each note is invoiced
// once, or voided with no invoice on it.
TEST_F(SharedNote, WorkstationsAtOnceInvoiceEachNoteOnceOrVoidIt) {
  constexpr int notes = 12;
  constexpr int invoicing = 3;
  std::vector<int> ids;
  std::vector<Voucher> invoices;
  for (int n = 0; n < notes; ++n) {
    ids.push_back(note());
    invoices.push_back(invoice_of_note(ids.back(), 5));
  }
  std::atomic<int> stored = 0;
  std::atomic<int> refused = 0;
  db.allow_failures();
  for (int workstation = 0; workstation < invoicing; ++workstation) {
    application().start([&](suite::Context& context) {
      for (Voucher invoice : invoices) {
        try {
          save_invoice(context, invoice);
          ++stored;
        } catch (const Error&) {
          ++refused;
        }
      }
    });
  }
  std::atomic<int> voided = 0;
  application().start([&](suite::Context& context) {
    for (int n = 0; n < notes; n += 3) {
      try {
        void_voucher(context, ids[n], {.refusal_when_drawn_on = drawn_on});
        ++voided;
      } catch (const Error&) {
      }
    }
  });
  user.screen.wait_until_idle();

  EXPECT_EQ(stored + voided, notes);
  EXPECT_EQ(stored + refused, invoicing * notes);
  EXPECT_EQ(db.rows("select count(*) from cbtes n join cbtes_aplica l on l.id_trans = n.id_trans"
                    " join cbtes f on f.id_trans = l.id_trans_d where n.id_tipo_cbte = 'REM'"
                    " and n.id_estado_cbte = 3 and f.id_estado_cbte <> 3"),
            (Rows{{"0"}}));
}

}  // namespace
}  // namespace zelvor::testing
