#pragma once

#include "runtime/os.h"

// The tax agency's client is an outside program. It works on the voucher's own row: an authorised voucher is left
// with its code in NRO_AUTO_TRIB and its final state, and any other as it was.
namespace zelvor::suite {

class Context;

// The command that asks for a voucher of the current company, business unit and branch. Its program is the setting
// "Cliente" of section "AFIP". The debug log is given the command without its password.
os::Command tax_agency_command(Context& context, int id_trans);

// Runs it and waits; throws Error when it cannot be started. No transaction may be open. The caller learns the
// outcome by reading the voucher again.
void run_tax_agency_client(const os::Command& command);

}  // namespace zelvor::suite
