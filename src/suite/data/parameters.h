#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "runtime/value.h"

// XPARAM: the rows of XPARAMETROS, read once and shared by every thread. Ids match without regard to case, on their
// first 20 characters. Procedures read them through Context::param.
namespace zelvor::suite {

class Application;
class Context;

// In the kind of its type. A parameter that is missing, or of an unknown type, is reported and reads as blank. Inside
// a transaction the report is postponed, and adding the parameter is not offered.
Value fetch_parameter(Context& context, std::string_view id);

struct NewParameter {
  std::string id;
  Value value;
  // "STRING", "INTEGER", "DATE", "TIME", "DECIMAL", "MEMO" or "FOLDER".
  std::string type;
  std::string description;
};

// Adds it to the table and to the store. Throws Error for an id that exists and for an unknown type.
void add_parameter(Context& context, const NewParameter& parameter);

// The next read takes the table as it is then.
void reload_parameters(Application& application);

// Interactive mode: the user is offered to add a missing id, through a window that answers whether it did. An empty
// function ends the mode.
using AskToAddParameter = std::function<bool(Context&, std::string_view id)>;
void offer_missing_parameters(Application& application, AskToAddParameter ask);

}  // namespace zelvor::suite
