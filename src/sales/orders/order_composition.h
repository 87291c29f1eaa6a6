#pragma once

#include "suite/data/context.h"

namespace zelvor::sales {

// For each line of the order whose product has formulas, asks which one applies; a cancelled pick skips the line.
// The line's observation takes the formula's text, and the line gets the formula's components that it lacks, which
// are to be completed by hand. Each line is written whole or not at all, and a line that fails is reported.
void generate_composition(suite::Context& context, int id_trans);

}  // namespace zelvor::sales
