#pragma once

#include <string>
#include <string_view>

#include "runtime/value.h"
#include "runtime/variable.h"

namespace zelvor {

// How a value is written for people and read back. A leading @ and letter case do not matter.
//
//   s20                     text
//   n9  n-17.2  n$-13.2     number: width, places, may be negative, with "$"; shown as 1.234,50
//   n_8  n_8.2  n04         no thousands separator, padded with blanks; padded with zeros
//   n-20`4                  the same as n-20.4
//   d6 d06  d5  d14  d10-   dd/mm/yyyy; dd/mm/yy; mm/yyyy; yyyy-mm-dd
//   d11  d12                yymmdd; yyyymmdd
//   t1  t4                  hh:mm; hh:mm:ss
//   P##-########-#P         digits in a pattern
//   ...B                    blank when zero
//
// A value too wide for its picture widens it.
class Picture {
 public:
  // Shows a value as Value::text() does.
  Picture() = default;
  // Throws std::invalid_argument for a picture that is none of the above.
  Picture(std::string_view picture);
  Picture(const char* picture) : Picture(std::string_view(picture)) {}

  // The picture that shows every value of the type: sN, n_9, n-W.D, d6 or t1.
  static Picture of(const VariableType& type);

  // A number shows and takes the places that it holds beyond the picture's own, as many as its variable stores (a
  // quantity of 3,334 under n-16.2), so that what is shown and edited is what was stored.
  Picture showing_stored_places() const;

  bool empty() const { return kind_ == Kind::none; }
  bool is_number() const { return kind_ == Kind::number; }
  // In characters.
  int width() const { return width_; }

  // Without padding blanks, for a control, a cell or a message.
  std::string show(const Value& value) const;
  // Padded to the picture's width, numbers to the right, for files and fixed-width text.
  std::string format(const Value& value) const;
  // As show(), without thousands separators and "$": the text that the user is given to edit.
  std::string show_for_editing(const Value& value) const;

  // What the user typed. Blank is the empty value. A number takes a comma or a point as its decimal sign, and
  // thousands separators where they cannot be mistaken for one; a date may leave out its separators, its century,
  // its year, or its month and year. Throws Error, with a text for the user, when the input is not of the picture's
  // kind or is negative without leave.
  Value read(std::string_view typed) const;
  // Reads into the variable. Throws Error, and leaves the variable alone, also when the value does not fit it: a
  // text longer than it holds, a number too large, an integer wider than the picture, or more places than the
  // picture or the variable has.
  void read_into(const Variable& variable, std::string_view typed) const;

 private:
  enum class Kind { none, text, number, date, time, pattern };

  bool parse_number(std::string_view rest);
  bool parse_moment(std::string_view code);
  std::string show_number(const Decimal& number, bool decorated) const;
  Value read_number(const std::string& typed) const;
  void check_number_fits(const Decimal& number, const VariableType& type) const;

  Kind kind_ = Kind::none;
  int width_ = 0;
  int places_ = 0;
  // Further places are shown and read when the number has them.
  bool more_places_ = false;
  bool negative_ = false;
  bool currency_ = false;
  bool grouped_ = true;
  bool zero_padded_ = false;
  bool blank_when_zero_ = false;
  // Of a date, time or pattern: "dd/mm/yyyy", "hh:mm", "##-########-#".
  std::string layout_;
};

inline std::string show(const Value& value, const Picture& picture) { return picture.show(value); }

// Throws Error, with a text for the user, when what was typed holds a character that first_untypable() refuses.
void check_typed_characters(std::string_view typed, bool several_lines);

}  // namespace zelvor
