/*
 * Builds the prompts and entries of a voucher's two notes, preferring a company's wording to the
 * standing one where the options allow it.
 */
#include "sales/voucher_forms/company_notes.h"

#include "runtime/concat.h"
#include "runtime/text.h"

namespace zelvor::sales {

std::string note_prompt(Context& context, int note, NotePromptOptions options) {
  constexpr std::size_t longest = 32;
  std::string standing = concat("Datos Part. ", note, ":");
  if (!options.named_by_company) return standing;
  // Cut before trimming, so leading blanks use up part of the 32 characters.
  std::string own = trim(left(context.param_text(concat("Dat_Part", note, "_Text")), longest));
  return own.empty() ? standing : own;
}

Entry note_entry(Context& context, int note, Variable text, NotePromptOptions options) {
  return Entry{concat("?CBT:NOTA_PART", note), note_prompt(context, note, options), text};
}

}  // namespace zelvor::sales
