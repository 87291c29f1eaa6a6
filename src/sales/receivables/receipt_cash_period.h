#pragma once

namespace zelvor::suite {
class Context;
}

namespace zelvor::sales {

// When the company asks for a cash register, a new receipt enters the open period the user works in, or one the user
// picks now, which becomes the one worked in. Answers false, having told the user, when none is picked; the receipt's
// period is left as it was when no register is asked for.
bool take_receipt_cash_period(suite::Context& context, int& id_periodo_caja);

}  // namespace zelvor::sales
