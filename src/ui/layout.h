#pragma once

#include <concepts>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "ui/control.h"

// The words that a window is declared in. The code has the shape of the screen, and the tab order is as it reads:
//
//   Column{
//       Form{Entry{"?LOC:CLAVE", "Clave:", clave_}.masked(),
//            Display{"?CBT:IMP_TOTAL", "Total:", cbt.imp_total, "n-17.2"}},
//       Buttons{Button{"?OK", "Aceptar"}.is_default().on_accepted([this] { check_key(); })},
//   }
namespace zelvor::ui {

using Layout = Control;

inline namespace layout {

template <Kind kind_of_box>
struct Box : Control {
  Box(std::initializer_list<Control> children) : Control(kind_of_box, {}, {}, children) {}
  explicit Box(std::vector<Control> children = {}) : Control(kind_of_box, {}, {}, std::move(children)) {}
};

using Column = Box<Kind::column>;
using Row = Box<Kind::row>;
// Labels aligned. With .columns(n) the children fill n columns, line by line.
using Form = Box<Kind::form>;
using Buttons = Box<Kind::buttons>;

struct Group : Control {
  Group(std::string title, const std::derived_from<Control> auto&... children)
      : Control(Kind::group, {}, std::move(title), {Control(children)...}) {}
};

struct Tab : Control {
  Tab(std::string title, const std::derived_from<Control> auto&... children)
      : Control(Kind::tab, {}, std::move(title), {Control(children)...}) {}
};

struct Sheet : Control {
  Sheet(std::string name, const std::derived_from<Control> auto&... tabs)
      : Control(Kind::sheet, std::move(name), {}, {Control(tabs)...}) {}
  // For tabs that several windows share.
  Sheet(std::string name, std::vector<Control> tabs) : Control(Kind::sheet, std::move(name), {}, std::move(tabs)) {}
};

// Takes the spare room; in a form, leaves a cell empty.
struct Stretch : Control {
  Stretch() : Control(Kind::stretch, {}) {}
};

struct Label : Control {
  explicit Label(std::string text) : Control(Kind::label, {}, std::move(text)) {}
  Label(std::string name, std::string text) : Control(Kind::label, std::move(name), std::move(text)) {}
};

// Shows a variable, or what a function answers. Without a picture, a variable gets the one of its type.
struct Display : Control {
  Display(std::string name, std::string label, Variable variable, Picture picture = {});
  Display(std::string name, std::string label, std::function<Value()> source, Picture picture = {});
};

struct Entry : Control {
  Entry(std::string name, std::string label, Variable variable, Picture picture = {});
};

struct Memo : Control {
  Memo(std::string name, std::string label, Variable variable);
};

struct Check : Control {
  Check(std::string name, std::string label, Variable variable);
};

struct Options : Control {
  Options(std::string name, std::string label, Variable variable, const std::vector<Choice>& choices);
};

struct DropDown : Control {
  DropDown(std::string name, std::string label, Variable variable, const std::vector<Choice>& choices);
};

struct Button : Control {
  Button(std::string name, std::string label, Handler on_pressed = {});
};

struct Progress : Control {
  Progress(std::string name, Variable percent);
};

struct Image : Control {
  explicit Image(Icon icon);
  Image(std::string name, Variable path);
};

}  // namespace layout
}  // namespace zelvor::ui
