#pragma once

#include <string>

#include "sales/frame/procedure_window.h"

namespace zelvor::sales {

// The two notes of a voucher, whose prompts a company may name for itself: "Dat_Part1_Text" and "Dat_Part2_Text", read
// as texts of up to 32 characters, each replacing "Datos Part. 1:" or "Datos Part. 2:" when it is not blank.
struct NotePromptOptions {
  // The counter shows the standing prompts whatever the company named.
  bool named_by_company = true;
};

// The prompt of note 1 or 2.
std::string note_prompt(Context& context, int note, NotePromptOptions options = {});
// Its entry, "?CBT:NOTA_PART1" or "?CBT:NOTA_PART2", with that prompt.
Entry note_entry(Context& context, int note, Variable text, NotePromptOptions options = {});

}  // namespace zelvor::sales
