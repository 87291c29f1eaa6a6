/*
 * Keeps the three tag sets in one object that the application shares, so each context of that
 * application gets a reference to the same sets, and tags outlast a single call.
 */
#include "suite/data/tags.h"

#include "suite/data/application.h"
#include "suite/data/context.h"

namespace zelvor::suite {
namespace {

struct TagSets {
  TagSet<int> vouchers;
  TagSet<int> customers;
  TagSet<std::string> business_units;
};

}  // namespace

TagSet<int>& tagged_vouchers(Context& context) { return context.app.shared<TagSets>().vouchers; }
TagSet<int>& tagged_customers(Context& context) { return context.app.shared<TagSets>().customers; }
TagSet<std::string>& tagged_business_units(Context& context) { return context.app.shared<TagSets>().business_units; }

}  // namespace zelvor::suite
