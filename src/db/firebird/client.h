#pragma once

#include <firebird/Interface.h>
#include <ibase.h>

#include <memory>

// Firebird's client interface, with owners for its objects.
namespace zelvor::db::firebird {

namespace fb = ::Firebird;

// The first call sets up the private root, which Firebird reads once for the whole process.
fb::IMaster& master();

struct Release {
  void operator()(fb::IReferenceCounted* object) const { object->release(); }
};
struct Dispose {
  void operator()(fb::IDisposable* object) const { object->dispose(); }
};
template <class T>
using Ref = std::unique_ptr<T, Release>;
template <class T>
using Owned = std::unique_ptr<T, Dispose>;

// What every call reports through. A failed call throws fb::FbException.
class Status : public fb::ThrowStatusWrapper {
 public:
  Status() : ThrowStatusWrapper(master().getStatus()) {}
  ~Status() override { dispose(); }
  Status(const Status&) = delete;
  Status& operator=(const Status&) = delete;
};

// Calls commit, rollback, close or detach, each of which also releases its object, but only when it succeeds.
template <class T>
void finish(Ref<T>& object, void (T::*end)(Status*), Status& status) {
  (object.get()->*end)(&status);
  static_cast<void>(object.release());
}

// The same, where nothing can be done about a failure: the engine undoes whatever a lost connection left open.
template <class T>
void abandon(Ref<T>& object, void (T::*end)(Status*), Status& status) noexcept {
  try {
    if (object) finish(object, end, status);
  } catch (const fb::FbException&) {
    object.reset();
  }
}

// Where a statement runs.
struct Session {
  Status& status;
  fb::IAttachment& attachment;
  fb::ITransaction& transaction;
};

}  // namespace zelvor::db::firebird
