#pragma once

#include <string>

#include "ui/report.h"

namespace zelvor::suite {

class Context;
struct PrintedVoucher;

// One copy of a delivery note or a billing order as it is printed.
ui::Report delivery_note_sheet(Context& context, const PrintedVoucher& voucher, const std::string& copy);

// Prints a delivery note or a billing order, which it first numbers if its type is numbered by printing. It changes
// no state. An invoice is printed as a pro-forma note and left as it is.
void remitos_imprimir(Context& context, int id_trans);

}  // namespace zelvor::suite
