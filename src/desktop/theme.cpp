#include "desktop/theme.h"

#include <QApplication>
#include <QFontMetrics>
#include <QIcon>
#include <QLibraryInfo>
#include <QPalette>
#include <QToolTip>
#include <QTranslator>
#include <QtMath>

namespace zelvor::desktop::theme {
namespace {

QPalette light_palette() {
  QPalette palette(QColor(0xF4, 0xF6, 0xF9), window);
  palette.setColor(QPalette::Base, field);
  palette.setColor(QPalette::AlternateBase, panel);
  palette.setColor(QPalette::Highlight, accent);
  palette.setColor(QPalette::HighlightedText, field);
  palette.setColor(QPalette::ToolTipBase, note);
  palette.setColor(QPalette::ToolTipText, text);
  palette.setColor(QPalette::Disabled, QPalette::Base, window);
  for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
    palette.setColor(role, text);
    palette.setColor(QPalette::Disabled, role, disabled_text);
  }
  return palette;
}

void speak_spanish() {
  const QLocale argentina(QLocale::Spanish, QLocale::Argentina);
  QLocale::setDefault(argentina);
  auto* translator = new QTranslator(qApp);
  if (translator->load(argentina, "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QApplication::installTranslator(translator);
  }
}

}  // namespace

void apply() {
  QApplication::setStyle("Fusion");
  QApplication::setPalette(light_palette());
  QToolTip::setPalette(light_palette());

  // A narrow face with digits of one width: the large forms must fit a small screen.
  QFont font("Liberation Sans");
  font.setStyleHint(QFont::SansSerif);
  font.setPointSizeF(9.75);
  QApplication::setFont(font);

  QIcon::setThemeSearchPaths(QIcon::themeSearchPaths() << "/usr/share/icons");
  QIcon::setThemeName("breeze");
  speak_spanish();
}

QFont bold_font() {
  QFont font;
  font.setBold(true);
  return font;
}

QFont emphasized_font() {
  QFont font = bold_font();
  font.setPointSizeF(font.pointSizeF() * 1.3);
  return font;
}

int field_height() { return QFontMetrics(QFont()).height() + 9; }

int characters_width(int characters, const QFont& font) {
  return qCeil(QFontMetricsF(font).horizontalAdvance('0') * characters);
}

}  // namespace zelvor::desktop::theme
