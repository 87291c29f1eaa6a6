/*
 * Holds one array of words, hands it out as a span and copies it into the database table. Both
 * functions read that same array, so a word is added or changed in one place.
 */
#include "suite/data/vocabulary.h"

#include <array>

#include "suite/data/constants.h"
#include "suite/data/voucher_words.h"

namespace zelvor::suite {
namespace {

// The two numbering kinds carry a text and leave the number 0; the others carry a number and an
// empty text.
constexpr std::array words{
    Word{"Est_Cbte_Nuevo", Est_Cbte_Nuevo, ""},          Word{"Est_Cbte_Pendiente", Est_Cbte_Pendiente, ""},
    Word{"Est_Cbte_Cumplido", Est_Cbte_Cumplido, ""},    Word{"Est_Cbte_Anulado", Est_Cbte_Anulado, ""},
    Word{"Est_Cbte_Parcial", Est_Cbte_Parcial, ""},      Word{"Est_Cbte_Pend_Autoriz", Est_Cbte_Pend_Autoriz, ""},
    Word{"value_withdrawn", value_withdrawn, ""},        Word{"value_in_portfolio", value_in_portfolio, ""},
    Word{"Cond_Pago_Contado", Cond_Pago_Contado, ""},    Word{"print_flag_unset", print_flag_unset, ""},
    Word{"numbering_shared", 0, Numbering::shared_kind}, Word{"numbering_by_hand", 0, Numbering::by_hand_kind},
};

}  // namespace

std::span<const Word> vocabulary() { return words; }

void write_vocabulary(db::Sql& sql) {
  // Emptying the table first also drops words that have left the array, and lets the write be
  // repeated without doubling a row.
  sql.execute("delete from vocabulario");
  for (const Word& word : words) {
    sql.execute("insert into vocabulario (palabra, numero, texto) values (?, ?, ?)", word.palabra, word.numero,
                word.texto);
  }
}

}  // namespace zelvor::suite
