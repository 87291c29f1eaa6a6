#pragma once

#include <string>
#include <string_view>

#include "suite/data/constants.h"

// SEG:AUDITAR: the trail of who used which window or sensitive action, and how that ended.
namespace zelvor::suite {

class Context;

// Answers the key by which to close the entry.
std::string audit_entry(Context& context, std::string_view procedure, std::string_view title, Request request);
void audit_exit(Context& context, const std::string& key, Response response);

// A window that ends with a save has its entry closed as completed by that save, in the save's own transaction: the
// trail then says "completed" exactly when what the window stored committed, and nothing when it did not, and its end
// is the moment of the save. While it lives, the next save of this thread that commits closes the entry of `key`; an
// empty key, of a window that is not audited, closes nothing.
class ClosedBySave {
 public:
  ClosedBySave(Context& context, std::string key);
  ClosedBySave(const ClosedBySave&) = delete;
  ClosedBySave& operator=(const ClosedBySave&) = delete;
  // A closing that no save has taken is left to the window.
  ~ClosedBySave();

 private:
  Context& context_;
};

// For a save, inside its transaction and just before its commit: writes the closing that a window is waiting for, and
// answers its key, or nothing.
std::string close_audit_in_save(Context& context);
// After that save's commit.
void audit_closed_by_save(Context& context, std::string key);
// For the window as it closes: true when a save has closed its entry already with the response it ends with. Either
// way the entry is no longer taken as closed, so a window that goes on after its save closes it again.
bool audit_was_closed_by_save(Context& context, const std::string& key, Response response);

}  // namespace zelvor::suite
