/*
 * Answers parameters by id from an in-memory copy of their table, kept in one Store that the
 * application shares. The first lookup reads the whole table; later ones use the map until
 * add_parameter or reload_parameters drops it. A missing id or an unknown type is reported to the
 * user and yields an empty value, unless the user adds the missing parameter, which repeats the
 * lookup.
 */
#include "suite/data/parameters.h"

#include <map>
#include <mutex>
#include <optional>

#include "runtime/concat.h"
#include "suite/data/application.h"
#include "suite/data/context.h"
#include "tables/xparametros.h"

namespace zelvor::suite {
namespace {

constexpr const char* error_title = "ERROR! - Vorta_Parametros";

// Stored ids and searched ones both pass through here, so "abc" and "ABC" meet in one key.
std::string key_of(std::string_view id) { return upper(decltype(Xparametros::idparametro)(id)); }

// The field that holds the value of the row's type: none for a folder, nullopt for an unknown type.
std::optional<Variable> value_field(Xparametros& row) {
  // The Variable is bound to a field of `row` itself: reading or setting it reaches the row, which
  // must outlive it.
  const std::string type = upper(row.tipo);
  if (type == "STRING") return Variable(row.valor_string);
  if (type == "INTEGER") return Variable(row.valor_integer);
  if (type == "DATE") return Variable(row.valor_date);
  if (type == "TIME") return Variable(row.valor_time);
  if (type == "DECIMAL") return Variable(row.valor_decimal);
  if (type == "MEMO") return Variable(row.valor_memo);
  if (type == "FOLDER") return Variable();
  return std::nullopt;
}

struct Parameter {
  // As the row spells it, for the message that fetch_parameter shows when the type is unknown.
  std::string type;
  // nullopt when the type is unknown.
  std::optional<Value> value;
};

Parameter parameter_of(Xparametros& row) {
  const std::optional<Variable> field = value_field(row);
  if (!field) return {row.tipo.str(), std::nullopt};
  // A folder's Variable is unbound, so a folder reads as "" and is not reported as an unknown
  // type.
  return {row.tipo.str(), field->bound() ? field->get() : Value("")};
}

class Store {
 public:
  std::optional<Parameter> find(db::Sql& sql, const std::string& key) {
    // Held until the answer is copied, or a forget on another thread could drop the map in
    // between.
    const auto lock = loaded(sql);
    const auto found = parameters_->find(key);
    if (found == parameters_->end()) return std::nullopt;
    return found->second;
  }
  std::size_t size(db::Sql& sql) {
    const auto lock = loaded(sql);
    return parameters_->size();
  }
  void forget() {
    const std::scoped_lock lock(mutex_);
    // Reads nothing now: the next find or size loads the table again.
    parameters_.reset();
  }

  Shared<AskToAddParameter> ask_to_add;

 private:
  std::unique_lock<std::mutex> loaded(db::Sql& sql) {
    // Stays locked during the read, so threads that arrive meanwhile wait and then find the map
    // filled.
    std::unique_lock lock(mutex_);
    if (parameters_) return lock;
    std::map<std::string, Parameter> parameters;
    // Of an id that several data sets hold, the lowest set's counts.
    for (Xparametros& row : sql.select<Xparametros>()) parameters.emplace(key_of(row.idparametro), parameter_of(row));
    // Assigned only once complete: if the select throws, parameters_ stays empty and the next call
    // tries again.
    parameters_ = std::move(parameters);
    return lock;
  }

  std::mutex mutex_;
  std::optional<std::map<std::string, Parameter>> parameters_;
};

void report(Context& context, const std::string& text) {
  context.screen.beep();
  // Other workstations would wait for this one's locks for as long as the message stood.
  if (context.sql.in_transaction()) return context.screen.postpone_message(text, error_title, ui::Icon::stop);
  context.screen.message(text, error_title, ui::Icon::stop);
}

std::string missing_text(std::string_view id) {
  return concat("Ocurrio un error al recuperar el parametro.|El parametro ", id,
                " no se ha podido encontrar en la base.");
}

// Answers whether the user added it.
bool report_missing(Context& context, Store& store, std::string_view id) {
  const AskToAddParameter ask_to_add = store.ask_to_add.get();
  // Inside a transaction the question is not put either, as its locks would last until the user
  // answered.
  if (!ask_to_add || context.sql.in_transaction()) {
    report(context, concat(missing_text(key_of(id)), "||Cantidad de Parametros: ", store.size(context.sql)));
    return false;
  }
  report(context, missing_text(clip(id)));
  return context.screen.confirm(concat("Quiere agregar este parametro?|Parametro:", id), "xParametros Interactivo") &&
         ask_to_add(context, id);
}

}  // namespace

Value fetch_parameter(Context& context, std::string_view id) {
  Store& store = context.app.shared<Store>();
  const std::optional<Parameter> parameter = store.find(context.sql, key_of(id));
  // The second lookup finds what add_parameter stored because that drops the map; an id still
  // missing is reported again.
  if (!parameter) return report_missing(context, store, id) ? fetch_parameter(context, id) : Value("");
  if (parameter->value) return *parameter->value;
  report(context, concat("Ocurrio un error al interpretar el tipo de dato.||Error: Tipo de dato desconocido.||",
                         "XPARAMS : ERROR SERIO TIPO DE DATO NO RECONOCIDO = ", parameter->type));
  return "";
}

void add_parameter(Context& context, const NewParameter& parameter) {
  Store& store = context.app.shared<Store>();
  // Compared by key_of, so an id that differs from a stored one only in case is refused too.
  if (store.find(context.sql, key_of(parameter.id))) {
    throw Error("Ocurrio un error al insertar el registro de parametros.||Error: Registro ya existe.(2)",
                "ERROR! - Vorta_Parametros (2)");
  }
  Xparametros row;
  row.idparametro = parameter.id;
  row.descripcion = parameter.description;
  row.tipo = parameter.type;
  // Needs row.tipo, so the type is set first.
  const std::optional<Variable> field = value_field(row);
  if (!field) {
    throw Error("Ocurrio un error al interpretar el tipo de dato.||Error: Tipo de dato no reconocido.Tipo de dato:" +
                    parameter.type,
                error_title);
  }
  // A folder has no field, so the value given for it is ignored.
  if (field->bound()) field->set(parameter.value);

  db::NullWhenEmpty other_types;
  const auto null_unless_chosen = [&](auto member) {
    // Compared by address, so the chosen column stays off the list even when its value is empty:
    // an "INTEGER" of 0 lists the string, time, decimal and memo columns, but not valor_integer.
    if (field->address() != &(row.*member)) other_types.push_back(col(member));
  };
  null_unless_chosen(&Xparametros::valor_string);
  null_unless_chosen(&Xparametros::valor_integer);
  null_unless_chosen(&Xparametros::valor_time);
  null_unless_chosen(&Xparametros::valor_decimal);
  null_unless_chosen(&Xparametros::valor_memo);
  try {
    context.sql.insert(row, other_types);
  } catch (const db::DatabaseError& error) {
    throw Error(concat("Ocurrio un error al actualizar el registro de parametros.NO SE PUDO REALIZAR EL ADD DE "
                       "PARAMETROS||Error: ",
                       error.what()),
                error_title);
  }
  // Reached only when the insert succeeded; a failed one leaves the map as it was.
  store.forget();
}

void reload_parameters(Application& application) { application.shared<Store>().forget(); }

void offer_missing_parameters(Application& application, AskToAddParameter ask) {
  application.shared<Store>().ask_to_add.set(std::move(ask));
}

}  // namespace zelvor::suite
