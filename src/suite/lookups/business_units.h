#pragma once

#include <string>

namespace zelvor::suite {

class Context;

// EMP_UNID_NEGOCIOS:ELEGIRCONTAG: the user marks business units (tag set 290). Answers the marked units as a
// parenthesised list of quoted ids, "('01','02')", or nothing when the list was cancelled.
bool emp_unid_negocios_elegircontag(Context& context, std::string& units);

}  // namespace zelvor::suite
