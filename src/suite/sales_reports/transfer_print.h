#pragma once

namespace zelvor::suite {

class Context;

// One copy of the voucher with which goods leave for another warehouse: what goes, from where and to where. The
// transfer that it goes with is the voucher after it.
void transferencias_dep_rpt(Context& context, int id_trans);

}  // namespace zelvor::suite
