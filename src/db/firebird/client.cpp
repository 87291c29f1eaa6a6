/*
 * Hands out Firebird's master interface, fetched once behind a static whose initialization is
 * thread-safe.
 */
#include "db/firebird/client.h"

#include "db/firebird/private_root.h"

namespace zelvor::db::firebird {

fb::IMaster& master() {
  static fb::IMaster* const instance = [] {
    set_up_private_root();
    return fb::fb_get_master_interface();
  }();
  return *instance;
}

}  // namespace zelvor::db::firebird
