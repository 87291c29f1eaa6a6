#pragma once

#include <concepts>
#include <string>
#include <type_traits>

#include "runtime/value.h"

namespace zelvor {

// How to read and write one C++ type through a Value.
struct VariableType {
  ValueKind kind;
  // Characters of a text or digits of a decimal; 0 where the type sets no limit.
  int size;
  int places;
  Value (*get)(const void* address);
  void (*set)(void* address, const Value& value);
};

template <class T>
constexpr VariableType describe_variable(ValueKind kind, int size = 0, int places = 0) {
  return {kind, size, places, [](const void* address) { return Value(*static_cast<const T*>(address)); },
          [](void* address, const Value& value) { *static_cast<T*>(address) = value.as<T>(); }};
}

template <class T>
inline constexpr VariableType variable_type = describe_variable<T>(ValueKind::integer);
template <>
inline constexpr VariableType variable_type<Decimal> = describe_variable<Decimal>(ValueKind::decimal);
template <int D, int P>
inline constexpr VariableType variable_type<Fixed<D, P>> = describe_variable<Fixed<D, P>>(ValueKind::decimal, D, P);
template <>
inline constexpr VariableType variable_type<std::string> = describe_variable<std::string>(ValueKind::text);
template <std::size_t N>
inline constexpr VariableType variable_type<Text<N>> = describe_variable<Text<N>>(ValueKind::text, N);
template <>
inline constexpr VariableType variable_type<Date> = describe_variable<Date>(ValueKind::date);
template <>
inline constexpr VariableType variable_type<Time> = describe_variable<Time>(ValueKind::time);
template <>
inline constexpr VariableType variable_type<Timestamp> = describe_variable<Timestamp>(ValueKind::timestamp);

template <class T>
concept Storable = !std::is_const_v<T> && !std::is_same_v<T, Value> && std::is_constructible_v<Value, T> &&
                   !std::is_array_v<T> && !std::is_pointer_v<T>;

// A reference to an int, bool, enum, Decimal, Fixed, std::string, Text, Date or Time that is kept elsewhere: what a
// control shows, a preset remembers or a column fills.
class Variable {
 public:
  Variable() = default;
  template <Storable T>
  Variable(T& variable) : address_(&variable), type_(&variable_type<T>) {}
  Variable(void* address, const VariableType& type) : address_(address), type_(&type) {}

  bool bound() const { return address_ != nullptr; }
  const void* address() const { return address_; }
  const VariableType& type() const { return *type_; }

  Value get() const { return type_->get(address_); }
  // Converts, rounds and cuts as an assignment does.
  void set(const Value& value) const { type_->set(address_, value); }

 private:
  void* address_ = nullptr;
  const VariableType* type_ = nullptr;
};

}  // namespace zelvor
