#include "suite/tax_agency/tax_agency_client.h"

#include <utility>

#include "runtime/concat.h"
#include "suite/data/application.h"
#include "suite/data/context.h"
#include "tables/empresas.h"

namespace zelvor::suite {
namespace {

constexpr const char* default_client = "BrunsolWSAfip.exe";

// A bare name is looked for beside this program before the search path is.
std::string client_program(const Application& application) {
  std::string name = trim(application.setting("AFIP", "Cliente"));
  if (name.empty()) name = default_client;
  const std::string beside = os::program_folder() + "/" + name;
  return name.find('/') == std::string::npos && os::file_exists(beside) ? beside : name;
}

}  // namespace

os::Command tax_agency_command(Context& context, int id_trans) {
  const auto setting = [&](std::string_view key) { return clip(context.app.setting("DB", key)); };
  const auto company = context.sql.find_or_blank<Empresas>(context.glo.id_empresa.get());
  // A company that names no database lives in the one that this workstation has open.
  const std::string database = company.nombre_bd.empty() ? setting("Database") : company.nombre_bd.str();
  const std::string unit = clip(context.glo.id_unid_negocio.get());
  const std::string branch = concat(context.glo.id_sucursal.get());

  const std::string embed = "APP: KAMBEL.APP. Proc: RECE:Cons_Cbtes_Elect. Embed: Aprobador_Electronico. ";
  context.trace(concat(embed, "LOC:Server_BD:", setting("Server"), ". LOC:Usuario_BD: ", setting("User"),
                       " LOC:Empresa_BD: ", database, ". LOC:Razon_Social_Empresa: ", company.razon_social));
  context.trace(concat(embed, "GLO:Id_Unid_Negocio: ", unit));

  // Only a server asks for the password: an embedded company is opened without one, so the client is not handed the
  // password of the settings or of the environment for it. It takes no "-p" followed by nothing either.
  const std::string password = setting("Server").empty() ? "" : setting("Pass");
  os::Command command{client_program(context.app), {"-s", setting("Server"), "-u", setting("User")}};
  if (!password.empty()) command.arguments.insert(command.arguments.end(), {"-p", password});
  command.arguments.insert(command.arguments.end(), {"-d", database, "-n", company.razon_social, "-a", concat(id_trans),
                                                     "-c", "on", "-e", unit, "-l", branch});
  context.trace(concat("APP: KAMBEL.APP. Proc: RECE:Cons_Cbtes_Elect. Embed: Init. LOC:Ejecucion: ", command.program,
                       " -s ", setting("Server"), " -u ", setting("User"), password.empty() ? "" : " -p ********",
                       " -d ", database, " -n \"", company.razon_social, "\" -a ", id_trans, " -c on -e \"", unit,
                       "\" -l \"", branch, "\""));
  return command;
}

// The client's exit code means nothing.
void run_tax_agency_client(const os::Command& command) { os::run(command); }

}  // namespace zelvor::suite
