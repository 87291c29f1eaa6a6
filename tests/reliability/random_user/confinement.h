#pragma once

#include <map>
#include <optional>
#include <string>

namespace zelvor::testing {

// While it lives, the process's working, home and temporary folders are that folder, and no program can be found by
// its bare name. So whatever is typed as a file or a program leads nowhere else.
class Confinement {
 public:
  explicit Confinement(const std::string& folder);
  ~Confinement();
  Confinement(const Confinement&) = delete;
  Confinement& operator=(const Confinement&) = delete;

 private:
  std::string earlier_folder_;
  std::map<std::string, std::optional<std::string>> earlier_values_;
};

}  // namespace zelvor::testing
