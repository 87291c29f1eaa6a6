// Stands in for the tax agency's client in tests and in the demonstration company. It takes the client's command
// line and speaks to nobody.

#include <iostream>
#include <map>
#include <string>

#include "authorisation.h"
#include "db/firebird/firebird.h"

namespace {

using namespace zelvor;

enum ExitCode { authorised = 0, refused = 1, misused = 2 };

constexpr const char* usage =
    "Uso: zelvor-afip-simulator -s servidor -u usuario -p clave -d base -n empresa -a transacción -c on"
    " -e unidad -l sucursal\n";

}  // namespace

int main(int count, char** arguments) {
  std::map<std::string, std::string> switches;
  for (int i = 1; i + 1 < count; i += 2) switches[arguments[i]] = arguments[i + 1];
  if (count % 2 == 0 || switches["-d"].empty() || switches["-a"].empty()) {
    std::cerr << usage;
    return misused;
  }

  try {
    const db::firebird::Address address{switches["-s"], switches["-d"], switches["-u"], switches["-p"]};
    db::Sql sql([&] { return db::firebird::connect(address); }, db::Dialect(db::Engine::firebird));
    const std::string code = afip::authorise(sql, Value(switches["-a"]).integer());
    std::cout << "Autorizado (simulación). CAE " << code << '\n';
    return authorised;
  } catch (const std::exception& refusal) {
    std::cerr << "Rechazado (simulación). " << refusal.what() << '\n';
    return refused;
  }
}
