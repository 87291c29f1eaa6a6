/*
 * Writes a debug log line that puts the form's procedure and the embed before the text.
 */
#include "sales/voucher_forms/form_options.h"

#include "runtime/concat.h"

namespace zelvor::sales {

void trace_step(suite::Context& context, const FormOptions& options, std::string_view embed, std::string_view text) {
  context.trace(concat("APP: ZELVOR.APP. Proc: ", options.procedure, ". Embed: ", embed, ". ", text));
}

}  // namespace zelvor::sales
