#pragma once

#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace zelvor::suite {

class Context;

// The rows that the user has marked for a process to work on. Safe to share.
template <class Key>
class TagSet {
 public:
  bool contains(const Key& key) const {
    const std::scoped_lock lock(mutex_);
    return keys_.contains(key);
  }
  int size() const {
    const std::scoped_lock lock(mutex_);
    return static_cast<int>(keys_.size());
  }
  bool empty() const { return size() == 0; }
  // Ascending. It is a copy, so a walk may untag as it goes.
  std::vector<Key> keys() const {
    const std::scoped_lock lock(mutex_);
    return {keys_.begin(), keys_.end()};
  }

  void tag(const Key& key) {
    const std::scoped_lock lock(mutex_);
    keys_.insert(key);
  }
  void untag(const Key& key) {
    const std::scoped_lock lock(mutex_);
    keys_.erase(key);
  }
  void flip(const Key& key) {
    const std::scoped_lock lock(mutex_);
    if (keys_.erase(key) == 0) keys_.insert(key);
  }
  void clear() {
    const std::scoped_lock lock(mutex_);
    keys_.clear();
  }

 private:
  mutable std::mutex mutex_;
  std::set<Key> keys_;
};

// All of the user's windows share these: a browse tags, and the form that it starts reads.
// Set 300, of transaction ids.
TagSet<int>& tagged_vouchers(Context& context);
// Set 400.
TagSet<int>& tagged_customers(Context& context);
// Set 290.
TagSet<std::string>& tagged_business_units(Context& context);

}  // namespace zelvor::suite
