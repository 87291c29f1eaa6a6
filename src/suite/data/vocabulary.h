#pragma once

#include <span>
#include <string_view>

#include "db/sql.h"

// The words of the program that the database's own routines read by name from the table VOCABULARIO
// (word_number('Est_Cbte_Anulado'), word_text('numbering_by_hand')), so that a routine writes no state, numbering
// kind or flag into its text and cannot drift from the program.
namespace zelvor::suite {

struct Word {
  std::string_view palabra;
  int numero = 0;
  std::string_view texto;
};

// Every word that the routines read, each bound to the program's own constant.
std::span<const Word> vocabulary();

// Makes VOCABULARIO hold exactly vocabulary(), in the transaction that is open.
void write_vocabulary(db::Sql& sql);

}  // namespace zelvor::suite
