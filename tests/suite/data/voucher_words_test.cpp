#include "suite/data/voucher_words.h"

#include <gtest/gtest.h>

namespace zelvor::testing {
namespace {

using namespace suite;

// Each kind of numbering, as the forms and saves ask it. A blank or unknown kind is typed by no one and proposes
// nothing; trailing blanks do not matter.
TEST(VoucherWords, EachNumberingKindAnswersEveryQuestion) {
  struct Case {
    const char* kind;
    bool by_counter, by_hand, shared, typed, proposes, proposes_when_shared_does;
  };
  const Case cases[] = {
      {"AUT", true, false, false, false, true, true},    {"SEM", false, false, false, true, true, true},
      {"DEP", false, false, true, false, false, true},   {"MAN", false, true, false, true, false, false},
      {"MAN ", false, true, false, true, false, false},  {"", false, false, false, false, false, false},
      {"XYZ", false, false, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    const Numbering numbering(c.kind);
    EXPECT_EQ(numbering.is_by_counter(), c.by_counter);
    EXPECT_EQ(numbering.is_by_hand(), c.by_hand);
    EXPECT_EQ(numbering.is_shared(), c.shared);
    EXPECT_EQ(numbering.number_is_typed(), c.typed);
    EXPECT_EQ(numbering.proposes_number(false), c.proposes);
    EXPECT_EQ(numbering.proposes_number(true), c.proposes_when_shared_does);
  }
}

// The side of the account: a type that commits neither invoices nor receipts takes neither, which the application
// counts as no debit and the account lists as no credit.
TEST(VoucherWords, SideOfTheAccountByWhatTheTypeCommits) {
  struct Case {
    int factura, recibos;
    AccountSide side;
  };
  const Case cases[] = {
      {1, 0, AccountSide::debit},  {0, -1, AccountSide::debit},  {-1, 0, AccountSide::credit},
      {0, 1, AccountSide::credit}, {0, 0, AccountSide::neither},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.factura << " " << c.recibos);
    EXPECT_EQ(account_side(c.factura, c.recibos), c.side);
    CbtesTipos type;
    type.compromete_factura = c.factura;
    type.compromete_recibos = c.recibos;
    const TypeWords words(type);
    EXPECT_EQ(words.is_debit(), c.side == AccountSide::debit);
    EXPECT_EQ(words.is_credit(), c.side == AccountSide::credit);
    EXPECT_EQ(words.account_sign(), c.side == AccountSide::debit ? 1 : c.side == AccountSide::credit ? -1 : 0);
  }
}

// The electronic mark, its PDF value and the initial state of 16 are separate settings; a limit that is not positive
// is none.
TEST(VoucherWords, ElectronicSettingsAndLineLimitAreReadApart) {
  struct Case {
    int flag, initial_state, cant_max_lineas;
    bool mark, pdf_mark, born_awaiting;
    int most_lines;
  };
  const Case cases[] = {
      {0, 0, 0, false, false, false, 0},
      {1, 0, 12, true, true, false, 12},
      {2, Est_Cbte_Pendiente, -1, true, false, false, 0},
      {0, Est_Cbte_Pend_Autoriz, 5, false, false, true, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.flag << " " << c.initial_state);
    CbtesTipos type;
    type.id_estado_cbte = c.initial_state;
    type.flag_electronico = c.flag;
    type.cant_max_lineas = c.cant_max_lineas;
    const TypeWords words(type);
    EXPECT_EQ(words.electronic_mark, c.mark);
    EXPECT_EQ(words.electronic_pdf_mark, c.pdf_mark);
    EXPECT_EQ(words.born_awaiting_authorisation, c.born_awaiting);
    EXPECT_EQ(words.most_lines, c.most_lines);
  }
}

// An unnumbered invoice in the voided state that was never voided awaits its printing: the state is void, the
// voucher is not.
TEST(VoucherWords, AVoucherAwaitingItsPrintingStandsVoidButIsNot) {
  struct Case {
    const char* what;
    int state, number, flag_anulado;
    bool void_state, awaits, is_void;
  };
  const Case cases[] = {
      {"pending", Est_Cbte_Pendiente, 0, 0, false, false, false},
      {"awaiting its printing", Est_Cbte_Anulado, 0, 0, true, true, false},
      {"voided unnumbered", Est_Cbte_Anulado, 0, 1, true, false, true},
      {"voided numbered", Est_Cbte_Anulado, 15, 0, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Cbtes cbt;
    cbt.id_estado_cbte = c.state;
    cbt.comprobante_nro = c.number;
    cbt.flag_anulado = c.flag_anulado;
    EXPECT_EQ(in_void_state(cbt.id_estado_cbte), c.void_state);
    EXPECT_EQ(awaits_printing(cbt), c.awaits);
    EXPECT_EQ(is_void(cbt), c.is_void);
  }
  Cbtes cash;
  cash.id_cond_pago = Cond_Pago_Contado;
  EXPECT_TRUE(is_cash(cash));
  cash.id_cond_pago = 2;
  EXPECT_FALSE(is_cash(cash));
}

// The print flag numbers a sale only where its type has no state of its own, and a note unless it is numbered by
// hand; a receipt type of either sign is a receipt.
TEST(VoucherWords, WhatThePrintFlagAndTheReceiptClassDecide) {
  struct Case {
    int flag_imprime, initial_state;
    const char* kind;
    int recibos;
    bool prints, sale_by_printing, note_by_printing, receipt;
  };
  const Case cases[] = {
      {0, 0, "AUT", 0, false, false, false, false},
      {1, 0, "AUT", 1, true, true, true, true},
      {1, Est_Cbte_Pendiente, "AUT", -1, true, false, true, true},
      {1, 0, "MAN", 0, true, true, false, false},
      {2, Est_Cbte_Pend_Autoriz, "SEM", 0, true, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.flag_imprime << " " << c.initial_state << " " << c.kind);
    CbtesTipos type;
    type.flag_imprime = c.flag_imprime;
    type.id_estado_cbte = c.initial_state;
    type.tipo_num = c.kind;
    type.compromete_recibos = c.recibos;
    const TypeWords words(type);
    EXPECT_EQ(words.prints_on_save, c.prints);
    EXPECT_EQ(words.sale_numbered_by_printing(), c.sale_by_printing);
    EXPECT_EQ(words.note_numbered_by_printing(), c.note_by_printing);
    EXPECT_EQ(words.is_receipt, c.receipt);
  }
}

// A print says "ANULADO" of a voucher void for good, and of one in the voided state on a type of no invoice side;
// an invoice awaiting the printing that numbers it is printed as what it is.
TEST(VoucherWords, WhatPrintsAsVoid) {
  Cbtes awaiting;
  awaiting.id_estado_cbte = Est_Cbte_Anulado;
  Cbtes voided = awaiting;
  voided.flag_anulado = 1;
  CbtesTipos invoice;
  invoice.compromete_factura = 1;
  const CbtesTipos note;
  EXPECT_FALSE(prints_as_void(awaiting, invoice));
  EXPECT_TRUE(prints_as_void(awaiting, note));
  EXPECT_TRUE(prints_as_void(voided, invoice));
  EXPECT_FALSE(prints_as_void(Cbtes{}, note));
}

// The state sets, as flags and as the filters that statements bind.
TEST(VoucherWords, StateSetsAgreeWithTheirFilters) {
  for (const int state : {Est_Cbte_Nuevo, Est_Cbte_Pendiente, Est_Cbte_Cumplido, Est_Cbte_Anulado, Est_Cbte_Parcial,
                          Est_Cbte_Pend_Aprob, Est_Cbte_Suspendido}) {
    SCOPED_TRACE(state);
    const bool open = state == Est_Cbte_Pendiente || state == Est_Cbte_Parcial;
    EXPECT_EQ(is_open(state), open);
    EXPECT_EQ(may_be_changed(state),
              state == Est_Cbte_Nuevo || state == Est_Cbte_Pendiente || state == Est_Cbte_Pend_Aprob);
  }
  EXPECT_EQ(in_open_state("a.id_estado_cbte"),
            (db::Condition{"a.id_estado_cbte in (?, ?)", {Est_Cbte_Pendiente, Est_Cbte_Parcial}}));
  EXPECT_EQ(not_in_void_state("c.id_estado_cbte"), (db::Condition{"c.id_estado_cbte <> ?", {Est_Cbte_Anulado}}));
  EXPECT_TRUE(is_letter_l("L "));
  EXPECT_FALSE(is_letter_l("A"));
}

}  // namespace
}  // namespace zelvor::testing
