/*
 * Gives the application its look and its Spanish texts. apply() sets style, palettes, default
 * font, icon theme and translators; the functions after it start from a plain QFont(), which is
 * the application's font. So the fonts and measures they return follow what apply() has set, and
 * would differ if asked for before it.
 */
#include "desktop/theme.h"

#include <QApplication>
#include <QFontMetrics>
#include <QIcon>
#include <QLibraryInfo>
#include <QPalette>
#include <QToolTip>
#include <QTranslator>
#include <QtMath>
#include <map>
#include <string_view>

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
  // setColor without a group writes all three groups, so each role's disabled colour has to come
  // after its ordinary one. The disabled Base above follows Base for the same reason.
  for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
    palette.setColor(role, text);
    palette.setColor(QPalette::Disabled, role, disabled_text);
  }
  return palette;
}

// Qt's Spanish spells keys out ("Control+Q", "Mayúsculas+Suprimir"); menus name them as the keyboard and the rest of
// the program do.
class KeyboardLabels : public QTranslator {
 public:
  using QTranslator::QTranslator;
  // No file is loaded here, and the base class would call such a translator empty.
  bool isEmpty() const override { return false; }
  QString translate(const char* context, const char* source, const char*, int) const override {
    // A null string, here or for a key without a label, makes Qt ask the translator installed
    // before this one.
    if (std::string_view(context) != "QShortcut") return {};
    static const std::map<std::string_view, const char*> labels{
        {"Ctrl", "Ctrl"},    {"Shift", "Mayús"},   {"Del", "Supr"},   {"Esc", "Esc"},
        {"Return", "Intro"}, {"Enter", "Intro"},   {"Ins", "Insert"}, {"Backspace", "Retroceso"},
        {"PgUp", "Re Pág"},  {"PgDown", "Av Pág"},
    };
    const auto label = labels.find(source);
    return label == labels.end() ? QString() : QString::fromUtf8(label->second);
  }
};

void speak_spanish() {
  const QLocale argentina(QLocale::Spanish, QLocale::Argentina);
  QLocale::setDefault(argentina);
  auto* translator = new QTranslator(qApp);
  if (translator->load(argentina, "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QApplication::installTranslator(translator);
  }
  // The one installed last is asked first.
  QApplication::installTranslator(new KeyboardLabels(qApp));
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

// Rounds once, at the end: ten digits of 7.25 pixels take 73, not the 80 that rounding each digit
// up would give.
int characters_width(int characters, const QFont& font) {
  return qCeil(QFontMetricsF(font).horizontalAdvance('0') * characters);
}

}  // namespace zelvor::desktop::theme
