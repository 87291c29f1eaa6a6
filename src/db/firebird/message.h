#pragma once

#include <span>
#include <string>
#include <vector>

#include "db/connection.h"
#include "db/firebird/client.h"

namespace zelvor::db::firebird {

// One parameter or column of a message, as the engine describes it.
struct Slot {
  unsigned type;
  int subtype;
  int places;
  unsigned bytes;
  unsigned character_set;
  unsigned offset;
  unsigned null_offset;

  // Whether the value gets there unchanged: not cut, not rounded and within range.
  bool holds(const Value& value) const;
};

// An SQL type that holds the value. Of a decimal it keeps nine places, those of a quantity times a price.
std::string type_holding(const Value& value);

// The buffer through which the parameters of a statement go in, or a row comes out.
class Message {
 public:
  Message(Status& status, fb::IMessageMetadata* metadata);

  const std::vector<Slot>& slots() const { return slots_; }
  fb::IMessageMetadata* metadata() const { return slots_.empty() ? nullptr : metadata_.get(); }
  char* data() { return slots_.empty() ? nullptr : buffer_.data(); }

  // Each slot must hold its value, or be of the type_holding() it.
  void write(const Session& session, std::span<const Value> values);
  Row read(const Session& session) const;

 private:
  Ref<fb::IMessageMetadata> metadata_;
  std::vector<Slot> slots_;
  std::vector<char> buffer_;
};

}  // namespace zelvor::db::firebird
