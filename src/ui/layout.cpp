#include "ui/layout.h"

namespace zelvor::ui {

Display::Display(std::string name, std::string label, Variable variable, Picture picture)
    : Control(Kind::output, std::move(name), std::move(label)) {
  bind(variable, std::move(picture));
}

Display::Display(std::string name, std::string label, std::function<Value()> source, Picture picture)
    : Control(Kind::output, std::move(name), std::move(label)) {
  show(std::move(source), std::move(picture));
}

Entry::Entry(std::string name, std::string label, Variable variable, Picture picture)
    : Control(Kind::entry, std::move(name), std::move(label)) {
  bind(variable, std::move(picture));
}

Memo::Memo(std::string name, std::string label, Variable variable)
    : Control(Kind::memo, std::move(name), std::move(label)) {
  bind(variable, {});
}

Check::Check(std::string name, std::string label, Variable variable)
    : Control(Kind::check, std::move(name), std::move(label)) {
  bind(variable, {});
  values(1, 0).width(0).align(Align::natural);
}

Options::Options(std::string name, std::string label, Variable variable, const std::vector<Choice>& choices)
    : Control(Kind::options, std::move(name), std::move(label)) {
  bind(variable, {});
  offer(choices);
  width(0).align(Align::natural);
}

DropDown::DropDown(std::string name, std::string label, Variable variable, const std::vector<Choice>& choices)
    : Control(Kind::drop_down, std::move(name), std::move(label)) {
  bind(variable, {});
  offer(choices);
  width(0).align(Align::natural);
}

Button::Button(std::string name, std::string label, Handler on_pressed)
    : Control(Kind::button, std::move(name), std::move(label)) {
  if (on_pressed) on_accepted(std::move(on_pressed));
}

Progress::Progress(std::string name, Variable percent) : Control(Kind::progress, std::move(name)) {
  bind(percent, {});
  width(0);
}

Image::Image(Icon icon) : Control(Kind::picture, {}) { this->icon(icon); }

Image::Image(std::string name, Variable path) : Control(Kind::picture, std::move(name)) { bind(path, {}); }

}  // namespace zelvor::ui
