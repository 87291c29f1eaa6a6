#pragma once

#include <string>
#include <vector>

#include "db/sql.h"

namespace zelvor::testing {

// What is wrong with a company's books: one text for each rule that is broken, with the transactions that break it.
// After any scenario:
//
//   EXPECT_THAT(audit_books(db.sql), IsEmpty());
std::vector<std::string> audit_books(db::Sql& sql);

// The tables whose rows belong to the voucher in their ID_TRANS. One that is named here is audited for rows that have
// lost their voucher, and compared by the tests that make statements fail.
inline constexpr const char* voucher_tables[] = {
    "transacciones",   "cbtes_items",    "cbtes_items_comp",    "cbtes_aplica",  "cbtes_reten",
    "cbtes_vend",      "cbtes_procesos", "cbtes_tickets",       "cbtes_xcampos", "cbtes_ctas_contables",
    "clientes_ctacte", "cajas_mov",      "cajas_mov_conceptos", "valores",       "valores_mov"};

}  // namespace zelvor::testing
