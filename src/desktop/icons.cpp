/*
 * Turns icon values into QIcons. The tagged and untagged marks are drawn by hand, and other values
 * are looked up in a table that pairs an icon theme's name with a Qt standard pixmap for when the
 * theme lacks it. The program's own icon is drawn from lines. As QPixmap needs a QGuiApplication,
 * these functions can only be called once the application object exists.
 */
#include "desktop/icons.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>

#include "desktop/theme.h"

namespace zelvor::desktop {
namespace {

using ui::Icon;

struct Source {
  Icon icon;
  const char* themed;
  QStyle::StandardPixmap fallback;
};

// Searched from the top by icon_of. Some rows share a fallback, so without an icon theme print and
// document look the same.
constexpr Source sources[] = {
    {Icon::information, "dialog-information", QStyle::SP_MessageBoxInformation},
    {Icon::question, "dialog-question", QStyle::SP_MessageBoxQuestion},
    {Icon::warning, "dialog-warning", QStyle::SP_MessageBoxWarning},
    {Icon::stop, "dialog-error", QStyle::SP_MessageBoxCritical},
    {Icon::finished, "dialog-positive", QStyle::SP_DialogApplyButton},
    {Icon::accept, "dialog-ok-apply", QStyle::SP_DialogOkButton},
    {Icon::cancel, "dialog-cancel", QStyle::SP_DialogCancelButton},
    {Icon::close, "window-close", QStyle::SP_DialogCloseButton},
    {Icon::add, "list-add", QStyle::SP_FileDialogNewFolder},
    {Icon::change, "document-edit", QStyle::SP_FileDialogDetailedView},
    {Icon::remove, "edit-delete", QStyle::SP_TrashIcon},
    {Icon::view, "view-visible", QStyle::SP_FileDialogInfoView},
    {Icon::search, "edit-find", QStyle::SP_FileDialogContentsView},
    {Icon::filter, "view-filter", QStyle::SP_FileDialogListView},
    {Icon::refresh, "view-refresh", QStyle::SP_BrowserReload},
    {Icon::print, "document-print", QStyle::SP_FileIcon},
    {Icon::document, "view-list-text", QStyle::SP_FileIcon},
    {Icon::spreadsheet, "table", QStyle::SP_FileDialogDetailedView},
    {Icon::copy, "edit-copy", QStyle::SP_FileLinkIcon},
    {Icon::calendar, "view-calendar", QStyle::SP_FileDialogListView},
    {Icon::calculate, "accessories-calculator", QStyle::SP_ComputerIcon},
    {Icon::cash, "view-financial-account-cash", QStyle::SP_DriveHDIcon},
    {Icon::card, "view-financial-account-credit-card", QStyle::SP_DriveFDIcon},
    {Icon::run, "media-playback-start", QStyle::SP_MediaPlay},
    {Icon::pause, "media-playback-pause", QStyle::SP_MediaPause},
    {Icon::previous, "go-previous", QStyle::SP_ArrowBack},
    {Icon::next, "go-next", QStyle::SP_ArrowForward},
};

// Tags say which rows an action will reach, so they are drawn here and depend on no theme.
QIcon tag_icon(bool tagged) {
  constexpr int scale = 2;
  // The pixmap has twice the pixels each way, and the painter's scale lets the shapes keep
  // single-size coordinates: 1.5 lands on pixel 3.
  QPixmap pixmap(theme::icon_size * scale, theme::icon_size * scale);
  // A new QPixmap has undefined content, which would show around the box.
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.scale(scale, scale);
  painter.setPen(tagged ? theme::accent : theme::disabled_text);
  painter.setBrush(theme::field);
  // The box and the tick use fixed coordinates, from 1.5 to 14.5, so they do not follow a change
  // of theme::icon_size.
  painter.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 2, 2);
  if (tagged) {
    painter.setPen(QPen(theme::accent, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPolyline(QPolygonF({{4.5, 8.2}, {7, 10.8}, {11.5, 5.2}}));
  }
  // Closes the painter before the pixmap becomes the icon, so that none is still open on it.
  painter.end();
  return pixmap;
}

}  // namespace

QIcon program_icon() {
  QPixmap pixmap(64, 64);
  pixmap.fill(theme::heading);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(theme::field, 8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  // The four points make one stroke in the shape of a Z.
  painter.drawPolyline(QPolygonF({{18, 17}, {46, 17}, {18, 47}, {46, 47}}));
  painter.end();
  return pixmap;
}

QIcon icon_of(Icon icon) {
  if (icon == Icon::tagged || icon == Icon::untagged) return tag_icon(icon == Icon::tagged);
  for (const Source& source : sources) {
    if (source.icon != icon) continue;
    // A theme without this name gives a null icon, and the style's pixmap steps in. Both are asked
    // for at each call, so a changed theme or style shows from the next call on.
    const QIcon themed = QIcon::fromTheme(source.themed);
    return themed.isNull() ? QApplication::style()->standardIcon(source.fallback) : themed;
  }
  // Reached by Icon::none and by a value that has no row in the table.
  return {};
}

}  // namespace zelvor::desktop
