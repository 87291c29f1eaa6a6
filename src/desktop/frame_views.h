#pragma once

#include <vector>

#include "desktop/control_view.h"

// The controls that are drawn behind others.
namespace zelvor::desktop {

class GroupView : public ViewOf<QWidget> {
 public:
  using ViewOf::ViewOf;

  Extent across() const override;
  QMargins frame(int width) const override;

 private:
  void refresh() override {}
  void paintEvent(QPaintEvent* event) override;
};

// A strip of tabs, in as many rows as they need, over a page.
class SheetView : public ViewOf<QWidget> {
 public:
  using ViewOf::ViewOf;

  // The looks of its tabs, hidden ones included. Tabs that are all empty only choose, and get no page.
  void set_tabs(std::vector<ui::Look> tabs, bool has_page);

  Extent across() const override;
  QMargins frame(int width) const override;

 private:
  void refresh() override {}
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

  int tab_width(const ui::Look& tab) const;
  // By tab; null for a hidden one.
  std::vector<QRect> tab_places(int width) const;
  int strip_height(int width) const;
  void paint_tab(QPainter& painter, const ui::Look& tab, const QRect& place, bool current) const;

  std::vector<ui::Look> tabs_;
  bool has_page_ = false;
};

}  // namespace zelvor::desktop
