/*
 * Converts between Values and the raw buffers in which Firebird takes parameters and returns rows.
 * A Message reads the layout of its buffer from the engine's metadata into slots; write then fills
 * the null flag and value of each slot, and read turns them back into a Row. Slot::holds tells
 * beforehand whether a value fits a parameter, and type_holding names an SQL type that can carry
 * it. Writing narrows numbers without checking their range, so that question has to be settled
 * first. The buffer holds only the ids of blobs, whose contents travel through the session's
 * transaction.
 */
#include "db/firebird/message.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <limits>
#include <stdexcept>

#include "db/record.h"

namespace zelvor::db::firebird {
namespace {

// Firebird's own numbers for these character sets, compared with the low byte that Message keeps
// for a slot.
constexpr unsigned octets = 1;
constexpr unsigned unicode_fss = 3;
constexpr unsigned utf8 = 4;
// In characters: at four bytes each they take 32764 bytes, and one more would pass Firebird's
// limit for a varchar.
constexpr std::size_t longest_varchar = 8191;
// Firebird keeps the length of a segment in 16 bits, so this has to stay under 65536.
constexpr std::size_t blob_segment = 32000;
constexpr int most_digits = 18;
constexpr int most_places = 9;
constexpr unsigned ticks_per_hundredth = ISC_TIME_SECONDS_PRECISION / 100;

// Copying bytes works at any alignment, where reading through a cast pointer might not.
template <class T>
T load(const char* address) {
  T value;
  std::memcpy(&value, address, sizeof value);
  return value;
}

template <class T>
void store(char* address, T value) {
  std::memcpy(address, &value, sizeof value);
}

// Firebird counts days from 17 November 1858.
int day_zero() {
  static const int number = Date(1858, 11, 17).number();
  return number;
}

ISC_DATE encode(Date date) { return date.number() - day_zero(); }
// Time numbers count hundredths of a second from 1 at midnight, while Firebird counts ticks from
// 0. One second past midnight is number 101, and (101 - 1) * 100 gives 10000 ticks. An empty time
// becomes midnight, so binds_null has to catch it where it should be NULL.
ISC_TIME encode(Time time) { return time.empty() ? 0 : (time.number() - 1) * ticks_per_hundredth; }
Date decode_date(ISC_DATE days) { return Date::from_number(days + day_zero()); }
// The division drops what is finer than a hundredth: 10050 ticks give number 101, as 10000 do.
Time decode_time(ISC_TIME ticks) { return Time::from_number(static_cast<int>(ticks / ticks_per_hundredth) + 1); }

bool is_number(const Value& value) { return value.kind() == ValueKind::integer || value.kind() == ValueKind::decimal; }

// A text that is neither blank nor what `T` reads is left for the engine to refuse, rather than taken for 0 or NULL.
template <class T>
bool reads_as(const Value& value) {
  return value.kind() != ValueKind::text || value.empty() || T::parse(value.text());
}

// A time in a text is left to the engine too, which reads more of its digits.
bool reads_as_day(const Value& value) {
  return reads_as<Date>(value) && (value.kind() != ValueKind::text || value.text().find(':') == std::string::npos);
}

Decimal unit_of(int places) { return Decimal::from_scaled(1, places); }

// True when the number fits with nothing lost. For a 16-bit integer with two places the limit is
// 327.67, so 327.68 fails by size and 12.345 by its third place. The limit is the same on both
// sides of zero, which leaves out the lowest negative value.
template <class Integer>
bool holds_number(const Value& value, int places) {
  if (!reads_as<Decimal>(value)) return false;
  const Decimal number = value.decimal();
  return number.abs() <= Decimal::from_scaled(std::numeric_limits<Integer>::max(), places) &&
         (value.kind() == ValueKind::integer || number.rounded(places) == number);
}

// Cut toward zero, which leaves any later rounding to fewer places as it would have been.
std::int64_t units(const Value& value, int places) {
  const Decimal number = value.decimal();
  // Most numbers have no more places than their parameter, and then there is nothing to cut: a division per number
  // would cost more than the rest of the binding.
  if (number.places() <= places) return number.to_scaled(places);
  // For 12.345 and two places, dividing by 0.01 gives 1234.5, which is cut to 1234.
  return (places == 0 ? number : number / unit_of(places)).truncated().to_scaled(0);
}

// Whole digits have first claim on the 18 available. 1234567890123456.789 has 16 of them, which
// leaves room for two places, and units later cuts the third. The sign is removed first so that it
// is not counted as a digit.
int places_to_keep(const Decimal& number) {
  const std::string digits = number.abs().to_string();
  const std::size_t point = digits.find('.');
  if (point == std::string::npos) return 0;
  const int room = std::clamp(most_digits - static_cast<int>(point), 0, most_places);
  return std::min(static_cast<int>(digits.size() - point - 1), room);
}

bool is_binary(const Slot& slot) {
  return slot.type == SQL_BLOB ? slot.subtype != isc_blob_text : slot.character_set == octets;
}

// Checking and writing both go through here, so the size that was measured is the size that is
// written.
std::string text_for(const Slot& slot, const Value& value) {
  return is_binary(slot) ? value.text() : valid_utf8(value.text());
}

// Bytes alone are not enough: a varchar(10) in UTF-8 has 40 bytes, and eleven plain letters would
// fit in them but exceed its ten characters.
bool holds_text(const Slot& slot, const Value& value) {
  const std::string text = text_for(slot, value);
  const unsigned character_bytes = slot.character_set == utf8 ? 4 : slot.character_set == unicode_fss ? 3 : 1;
  return text.size() <= slot.bytes && length(text) <= slot.bytes / character_bytes;
}

void write_text(const Slot& slot, char* address, const Value& value) {
  const std::string text = text_for(slot, value);
  // Copying a longer text would run past the slot into its neighbours.
  if (text.size() > slot.bytes) throw std::logic_error("A text was bound to a parameter that does not hold it");
  if (slot.type == SQL_VARYING) {
    // Bytes left after the text by an earlier value do no harm, because the engine reads only as
    // many as this length says.
    store(address, static_cast<std::uint16_t>(text.size()));
    std::ranges::copy(text, address + sizeof(std::uint16_t));
  } else {
    std::fill(std::ranges::copy(text, address).out, address + slot.bytes, is_binary(slot) ? '\0' : ' ');
  }
}

// Returns the id that stands for the blob in the message; the statement must run in the same
// transaction. 70000 bytes go as segments of 32000, 32000 and 6000, and an empty text makes a blob
// without segments.
ISC_QUAD write_blob(const Session& session, std::string_view bytes) {
  ISC_QUAD id{};
  Ref<fb::IBlob> blob(session.attachment.createBlob(&session.status, &session.transaction, &id, 0, nullptr));
  for (std::size_t start = 0; start < bytes.size(); start += blob_segment) {
    const std::string_view segment = bytes.substr(start, blob_segment);
    blob->putSegment(&session.status, segment.size(), segment.data());
  }
  finish(blob, &fb::IBlob::close, session.status);
  return id;
}

std::string read_blob(const Session& session, ISC_QUAD id) {
  Ref<fb::IBlob> blob(session.attachment.openBlob(&session.status, &session.transaction, &id, 0, nullptr));
  std::string bytes;
  std::array<char, blob_segment> segment;
  unsigned size = 0;
  // A stored segment longer than the buffer arrives in parts over several calls, each with its own
  // size, so only RESULT_NO_DATA ends the loop.
  while (blob->getSegment(&session.status, segment.size(), segment.data(), &size) != fb::IStatus::RESULT_NO_DATA) {
    bytes.append(segment.data(), size);
  }
  finish(blob, &fb::IBlob::close, session.status);
  return bytes;
}

// A value without a date becomes NULL in a date or timestamp slot, even if it has a time.
bool binds_null(const Slot& slot, const Value& value) {
  if (stored_as_null(value)) return true;
  if (slot.type == SQL_TYPE_DATE || slot.type == SQL_TIMESTAMP) return value.date().empty();
  return slot.type == SQL_TYPE_TIME && value.time().empty();
}

void write_value(const Session& session, const Slot& slot, char* address, const Value& value) {
  switch (slot.type) {
    case SQL_TEXT:
    case SQL_VARYING:
      return write_text(slot, address, value);
    case SQL_BLOB:
      return store(address, write_blob(session, text_for(slot, value)));
    case SQL_SHORT:
      return store(address, static_cast<std::int16_t>(units(value, slot.places)));
    case SQL_LONG:
      return store(address, static_cast<std::int32_t>(units(value, slot.places)));
    case SQL_INT64:
      return store(address, units(value, slot.places));
    case SQL_DOUBLE:
      // Drops the fraction, so 2.5 would arrive as 2. That suits the huge numbers for which
      // type_holding picks this type, and is why Slot::holds refuses floating-point slots.
      return store(address, std::stod(value.decimal().truncated().to_string()));
    case SQL_BOOLEAN:
      return store<FB_BOOLEAN>(address, value.as<bool>());
    case SQL_TYPE_DATE:
      return store(address, encode(value.date()));
    case SQL_TYPE_TIME:
      return store(address, encode(value.time()));
    case SQL_TIMESTAMP:
      return store(address, ISC_TIMESTAMP{encode(value.date()), encode(value.timestamp().time)});
    default:
      // The parameter of "? is null" has nothing but its flag.
      return;
  }
}

Value exact_number(std::int64_t units, int places) {
  return places == 0 ? Value(units) : Value(Decimal::from_scaled(units, places));
}

// No column is a floating-point one, but some of the engine's functions answer with one.
Value approximate_number(std::floating_point auto number) {
  // Gives the shortest digits that read back as the same number, without an exponent. Even the
  // smallest doubles need fewer than 400 characters.
  std::array<char, 400> digits;
  const char* end = std::to_chars(digits.begin(), digits.end(), number, std::chars_format::fixed).ptr;
  return Value(std::string_view(digits.data(), end)).decimal();
}

Value read_value(const Session& session, const Slot& slot, const char* address) {
  switch (slot.type) {
    case SQL_TEXT:
      // Binary bytes are kept whole, since trailing zeros may be data; other fixed text comes
      // padded with spaces.
      return is_binary(slot) ? std::string(address, slot.bytes) : clip({address, slot.bytes});
    case SQL_VARYING:
      return std::string(address + sizeof(std::uint16_t), load<std::uint16_t>(address));
    case SQL_BLOB:
      return read_blob(session, load<ISC_QUAD>(address));
    case SQL_SHORT:
      return exact_number(load<std::int16_t>(address), slot.places);
    case SQL_LONG:
      return exact_number(load<std::int32_t>(address), slot.places);
    case SQL_INT64:
      return exact_number(load<std::int64_t>(address), slot.places);
    case SQL_FLOAT:
      return approximate_number(load<float>(address));
    case SQL_DOUBLE:
      return approximate_number(load<double>(address));
    case SQL_BOOLEAN:
      return load<FB_BOOLEAN>(address) != 0;
    case SQL_TYPE_DATE:
      return decode_date(load<ISC_DATE>(address));
    case SQL_TYPE_TIME:
      return decode_time(load<ISC_TIME>(address));
    case SQL_TIMESTAMP: {
      const auto moment = load<ISC_TIMESTAMP>(address);
      return Timestamp{decode_date(moment.timestamp_date), decode_time(moment.timestamp_time)};
    }
    default:
      throw DatabaseError(DatabaseError::Kind::other, "La consulta devuelve un tipo de dato que no se puede leer.");
  }
}

}  // namespace

bool Slot::holds(const Value& value) const {
  if (stored_as_null(value)) return true;
  switch (type) {
    case SQL_TEXT:
    case SQL_VARYING:
      return holds_text(*this, value);
    case SQL_SHORT:
      return holds_number<std::int16_t>(value, places);
    case SQL_LONG:
      return holds_number<std::int32_t>(value, places);
    case SQL_INT64:
      return holds_number<std::int64_t>(value, places);
    case SQL_FLOAT:
    case SQL_DOUBLE:
      return false;
    case SQL_TYPE_DATE:
      // A timestamp fits a date only at midnight, as its time would otherwise be lost.
      return value.kind() == ValueKind::timestamp ? encode(value.time()) == 0 : reads_as_day(value);
    case SQL_TIMESTAMP:
      return reads_as_day(value);
    case SQL_TYPE_TIME:
      return reads_as<Time>(value);
    default:
      return true;
  }
}

std::string type_holding(const Value& value) {
  // Any type would do, since only the null flag is written.
  if (value.is_null()) return "integer";
  if (value.kind() == ValueKind::date) return "date";
  if (value.kind() == ValueKind::time) return "time";
  if (value.kind() == ValueKind::timestamp) return "timestamp";
  // No column holds a number this large: it can only be compared with, and for that its magnitude is enough.
  if (is_number(value) && !holds_number<std::int64_t>(value.decimal().truncated(), 0)) return "double precision";
  if (is_number(value)) return fmt::format("numeric({}, {})", most_digits, places_to_keep(value.decimal()));

  // Few sizes, so that few statements are prepared.
  const std::size_t characters = length(valid_utf8(value.text()));
  // A text of 300 characters is declared as varchar(2000), and one over 8191 as a blob.
  for (const std::size_t size : {std::size_t{250}, std::size_t{2000}, longest_varchar}) {
    if (characters <= size) return fmt::format("varchar({}) character set utf8", size);
  }
  return "blob sub_type text character set utf8";
}

Message::Message(Status& status, fb::IMessageMetadata* metadata)
    : metadata_(metadata), buffer_(metadata->getMessageLength(&status)) {
  const unsigned count = metadata->getCount(&status);
  for (unsigned i = 0; i < count; ++i) {
    // The lowest bit of the type only says whether NULL is allowed, and would spoil the
    // comparisons with the SQL_ constants. Firebird gives two decimal places as scale -2, hence
    // the minus sign. The character set shares its number with the collation, which sits above the
    // low byte.
    slots_.push_back({.type = metadata->getType(&status, i) & ~1U,
                      .subtype = metadata->getSubType(&status, i),
                      .places = -metadata->getScale(&status, i),
                      .bytes = metadata->getLength(&status, i),
                      .character_set = metadata->getCharSet(&status, i) & 0xFF,
                      .offset = metadata->getOffset(&status, i),
                      .null_offset = metadata->getNullOffset(&status, i)});
  }
}

// Needs at least one value per slot, which is not checked. Each call creates its blobs anew in the
// session's transaction. The bytes of a null slot keep their old contents, and the flag of -1
// makes the engine ignore them.
void Message::write(const Session& session, std::span<const Value> values) {
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    const Slot& slot = slots_[i];
    const bool null = binds_null(slot, values[i]);
    store<std::int16_t>(buffer_.data() + slot.null_offset, null ? -1 : 0);
    if (!null) write_value(session, slot, buffer_.data() + slot.offset, values[i]);
  }
}

// Call it before the next row is fetched into the buffer, and with the transaction that fetched
// this one, because blobs are opened here.
Row Message::read(const Session& session) const {
  Row row;
  row.reserve(slots_.size());
  for (const Slot& slot : slots_) {
    const bool null = load<std::int16_t>(buffer_.data() + slot.null_offset) != 0;
    row.push_back(null ? Value() : read_value(session, slot, buffer_.data() + slot.offset));
  }
  return row;
}

}  // namespace zelvor::db::firebird
