#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "runtime/variable.h"
#include "tables/cbtes_xcampos.h"
#include "tables/xcampos.h"

// The fields that a company adds to its vouchers.
namespace zelvor::suite {

class Context;

struct ExtraField {
  Xcampos definition;
  CbtesXcampos stored;

  // The field of `stored` that holds a value of this one's kind.
  Variable value();
};

// GCOL:XCAMPOS
using ExtraFields = std::vector<ExtraField>;

// The fields of that voucher type, in their order, with the voucher's values; a new voucher has none.
ExtraFields xcampos_cargar(Context& context, int id_trans, std::string_view type);
// XCAMPOS:VALIDAR: the first field that the company requires and that has no value; nothing when all are filled.
const ExtraField* xcampos_validar(const ExtraFields& fields);
// All or nothing. A value of a field that is not among these is kept.
void xcampos_guardar(Context& context, int id_trans, const ExtraFields& fields);

}  // namespace zelvor::suite
