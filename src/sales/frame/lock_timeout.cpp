/*
 * Sets read-committed isolation and, for a positive parameter, a lock wait of at most 32767
 * seconds: 40000 becomes 32767, while 0 leaves the option's default.
 */
#include "sales/frame/lock_timeout.h"

#include <algorithm>

namespace zelvor::sales {

void set_lock_timeout(suite::Context& context) {
  constexpr int longest_wait = 32767;
  db::TransactionOptions options{.isolation = db::Isolation::read_committed};
  if (const int seconds = context.param_int("LockTimeOut"); seconds > 0) {
    options.lock_timeout_seconds = std::min(seconds, longest_wait);
  }
  context.sql.set_options(options);
}

}  // namespace zelvor::sales
