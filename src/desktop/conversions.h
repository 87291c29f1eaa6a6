#pragma once

#include <QColor>
#include <QString>
#include <optional>
#include <string_view>

#include "ui/state.h"

namespace zelvor::desktop {

inline QString qt(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

inline QColor qt(ui::Colour colour) { return {colour.red, colour.green, colour.blue}; }

inline QColor qt(const std::optional<ui::Colour>& colour, const QColor& otherwise) {
  return colour ? qt(*colour) : otherwise;
}

// The amounts of a column share their picture, so aligning them right aligns their decimal signs.
inline Qt::Alignment qt(ui::Align align) {
  if (align == ui::Align::right || align == ui::Align::decimal) return Qt::AlignRight;
  return align == ui::Align::center ? Qt::AlignHCenter : Qt::AlignLeft;
}

// Qt would take a tip that looks like markup for markup.
inline QString tool_tip(const QString& text) {
  return text.isEmpty() ? text : "<p style='white-space:pre-wrap'>" + text.toHtmlEscaped() + "</p>";
}

}  // namespace zelvor::desktop
