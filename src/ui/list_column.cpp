#include "ui/list_column.h"

#include "runtime/text.h"

namespace zelvor::ui {
namespace {

// Pictures leave room for the largest value; columns are sized for the usual one.
constexpr int widest_number = 13;
constexpr int widest_text = 30;
constexpr int width_without_picture = 12;

int natural_width(const Picture& picture) {
  if (picture.empty()) return width_without_picture;
  return std::min(picture.width(), picture.is_number() ? widest_number : widest_text);
}

}  // namespace

ColumnTraits::ColumnTraits(std::string heading, Picture given_picture, int width) : picture(std::move(given_picture)) {
  look.width = std::max(width > 0 ? width : natural_width(this->picture), static_cast<int>(length(trim(heading))));
  look.align = this->picture.is_number() ? Align::right : Align::left;
  look.heading = std::move(heading);
}

std::string text_or_marker(const std::function<std::string()>& text) {
  try {
    return text();
  } catch (const std::exception&) {
    return "###";
  }
}

}  // namespace zelvor::ui
