#pragma once

#include "suite/data/context.h"

namespace zelvor::sales {

// Has the thread's later transactions read what is committed and wait for a lock as long as parameter "LockTimeOut"
// says. Every window does it by itself; a procedure without one does it when it starts.
void set_lock_timeout(suite::Context& context);

}  // namespace zelvor::sales
