#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "runtime/value.h"
#include "suite/data/constants.h"

namespace zelvor::suite {

class Context;

// Where the host offers a procedure.
struct MenuEntry {
  // "&Facturación"
  std::string area;
  std::string text;
  Request request = NoRequest;
};

struct Procedure {
  std::string name;
  int arguments = 0;
  std::function<Value(Context&, const Values&)> run;
  // Without an area it is in no menu.
  MenuEntry menu;
};

// The procedures that a module exports, under their exact names.
class Catalogue {
 public:
  // catalogue.add("FACT:COBRAR", fact_cobrar) for void fact_cobrar(Context&, int id_trans).
  template <class Result, class... Arguments>
  void add(std::string name, Result (*procedure)(Context&, Arguments...), MenuEntry menu = {}) {
    auto run = [procedure](Context& context, const Values& values) {
      return [&]<std::size_t... i>(std::index_sequence<i...>) {
        if constexpr (std::is_void_v<Result>) {
          procedure(context, values.at(i).template as<std::remove_cvref_t<Arguments>>()...);
          return Value{};
        } else {
          return Value{procedure(context, values.at(i).template as<std::remove_cvref_t<Arguments>>()...)};
        }
      }
      (std::index_sequence_for<Arguments...>{});
    };
    procedures_.push_back({std::move(name), sizeof...(Arguments), run, std::move(menu)});
  }

  // In the order added, which is the order of the menus.
  const std::vector<Procedure>& procedures() const { return procedures_; }
  // Without regard to case; null when there is none.
  const Procedure* find(std::string_view name) const;

 private:
  std::vector<Procedure> procedures_;
};

}  // namespace zelvor::suite

// The one symbol that the host looks up in a module.
extern "C" void zelvor_exports(zelvor::suite::Catalogue& catalogue);
