#include "workstation.h"

#include <filesystem>

#include "db/pool.h"

namespace zelvor::bench {
namespace {

// Without what earlier windows have remembered.
std::string empty_folder_beside(const std::string& file) {
  const std::string folder = file + ".workstation";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directory(folder);
  return folder;
}

}  // namespace

Workstation::Workstation(const Company& company)
    : application_(
          {.connector = db::pooled(company.connector()), .user = 1, .folder = empty_folder_beside(company.file())}, {},
          user.screen) {
  application_.glo.id_empresa.set(1);
  application_.glo.id_sucursal.set(1);
  application_.glo.id_periodo_caja.set(1);
}

void Workstation::start(std::function<void(suite::Context&)> procedure) {
  application_.start(std::move(procedure));
  user.screen.wait_until_idle();
}

void Workstation::expect_no_window() {
  if (user.has_message()) throw Error("The program said: " + user.answer());
  if (user.has_window()) throw Error("\"" + user.title() + "\" stayed open");
}

}  // namespace zelvor::bench
