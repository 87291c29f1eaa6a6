#pragma once

#include <map>
#include <memory>
#include <string>

#include "db/firebird/firebird.h"
#include "host/settings.h"
#include "suite/data/application.h"

namespace zelvor::host {

// Creates the demonstration company in that file, unless the file is there. It appears whole or not at all. True
// when it made one.
bool create_demonstration_company(const std::string& path, const db::firebird::CreateOptions& options = {});

// The company that the settings name, and who works in it where.
class Company {
 public:
  // Where they name no database, it is the demonstration company of the user's data folder. Throws Error, with a
  // text that says what to do, when the database cannot be used or lacks the user, branch or business unit.
  explicit Company(Settings settings);

  // `folder` takes the files of the user's work, and in "ventanas" what its windows remember of this company.
  std::unique_ptr<suite::Application> open(suite::Catalogue catalogue, ui::Screen& screen, std::string folder) const;

  const std::string& name() const { return name_; }
  bool is_demonstration() const { return is_demonstration_; }
  // "Usuario: ... Sucursal: ...", as things stand: a window may choose another branch.
  std::string describe_workplace(const suite::Globals& glo) const;

 private:
  void choose_database();
  void read_company(db::Sql& sql);
  void read_workplace(db::Sql& sql);
  [[noreturn]] void refuse(const std::string& what, SettingName name) const;
  std::string windows_file(const std::string& folder) const;

  Settings settings_;
  db::Connector connector_;
  int id_ = 0;
  std::string name_;
  bool is_demonstration_ = false;
  // Its database was made as the program started.
  bool is_new_ = false;
  int user_ = -1;
  std::string user_name_;
  int branch_ = 0;
  std::map<int, std::string> branch_names_;
  std::string unit_;
  std::string unit_name_;
  int language_ = 0;
};

}  // namespace zelvor::host
