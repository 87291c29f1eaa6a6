#pragma once

#include <sys/types.h>
#include <cstdio>
#include <string>

#include "tryton_pairing.h"

namespace zelvor::bench {

// Tryton, from Debian's packages, running the chain of a sale of tryton_chain.py on a company of its own, one chain
// at a time when asked. Throws Error when Tryton is not installed.
class TrytonChains {
 public:
  // With its database in that folder, on the same disk as the bench's own, unless TRYTON_CHAIN_FOLDER names another.
  explicit TrytonChains(const std::string& folder);
  ~TrytonChains();
  TrytonChains(const TrytonChains&) = delete;
  TrytonChains& operator=(const TrytonChains&) = delete;

  // Runs a chain, and answers its times as Tryton's process measured them.
  TrytonChain chain();

 private:
  pid_t process_ = -1;
  std::FILE* to_ = nullptr;
  std::FILE* from_ = nullptr;
};

}  // namespace zelvor::bench
