/*
 * Implements what the kinds of control have in common: the value they show, the conditions and
 * handlers attached to them, and the storing of typed text. A control reads either a computed
 * source or a bound variable, and formats it through its picture. Settings return the control
 * itself so that declarations can be chained, and some of them pass on to the children.
 */
#include "ui/control.h"

#include <algorithm>

#include "runtime/text.h"

namespace zelvor::ui {
namespace {

// A field for a long text is not as wide as that text.
constexpr int widest_field = 40;

// Captures copies, so the combined condition does not depend on the predicates passed in.
Predicate both(const Predicate& earlier, const Predicate& condition) {
  if (!earlier) return condition;
  return [earlier, condition] { return earlier() && condition(); };
}

}  // namespace

Control::Control(Kind kind, std::string name, std::string label, std::vector<Control> children)
    : kind_(kind), name_(std::move(name)), look_{.label = std::move(label)}, children_(std::move(children)) {}

Value Control::value() const {
  // A source takes precedence over the variable, which is why bind() passes an empty one to
  // show().
  if (source_) return source_();
  return variable_.bound() ? variable_.get() : Value{};
}

std::string Control::text() const { return picture_.show(value()); }

std::string Control::text_for_editing() const { return picture_.show_for_editing(value()); }

bool Control::takes_value() const {
  return kind_ == Kind::entry || kind_ == Kind::memo || kind_ == Kind::check || kind_ == Kind::options ||
         kind_ == Kind::drop_down;
}

// current_tab_ points into children_, so its distance from the first child is the index.
int Control::current_tab() const { return current_tab_ ? static_cast<int>(current_tab_ - children_.data()) : 0; }

Control& Control::disable(bool disabled) {
  for (Control& child : children_) child.disable(disabled);
  return set(look_.disabled, disabled);
}

Control& Control::enabled_when(const Predicate& condition) {
  for (Control& child : children_) child.enabled_when(condition);
  return set(enabled_when_, both(enabled_when_, condition));
}

Control& Control::visible_when(const Predicate& condition) {
  // Not passed on to the children, unlike enabled_when().
  return set(visible_when_, both(visible_when_, condition));
}

Control& Control::values(Value checked, Value unchecked) {
  // Unchecked goes first, so that index 0 means unchecked and 1 checked.
  return set(choice_values_, Values{std::move(unchecked), std::move(checked)});
}

Control& Control::on_accepted(Handler handler) {
  on_accepted_.push_back(std::move(handler));
  return *this;
}

Control& Control::validated_by(Handler handler) {
  // Each call inserts at the front, so the validator added last runs first.
  on_accepted_.insert(on_accepted_.begin(), std::move(handler));
  return *this;
}

Control& Control::on_selected(Handler handler) {
  on_selected_.push_back(std::move(handler));
  return *this;
}

Control& Control::on_key(Key key, Handler handler) {
  on_key_.emplace_back(key, std::move(handler));
  return *this;
}

Control& Control::add(Control child) {
  children_.push_back(std::move(child));
  return *this;
}

void Control::bind(Variable variable, Picture picture) {
  variable_ = variable;
  show({}, picture.empty() ? Picture::of(variable.type()) : picture);
}

void Control::show(std::function<Value()> source, Picture picture) {
  source_ = std::move(source);
  picture_ = std::move(picture);
  // A picture 200 characters wide gets a field of 40; a later width() overrides this.
  look_.width = std::min(picture_.width(), widest_field);
  if (picture_.is_number()) look_.align = Align::right;
}

void Control::offer(const std::vector<Choice>& choices) {
  for (const Choice& choice : choices) {
    look_.choices.push_back(choice.label);
    // Labels and values are appended together, so one index serves both.
    choice_values_.push_back(choice.value);
  }
}

int Control::choice() const {
  // Values are compared as text, and the first match wins.
  const auto found = std::ranges::find(choice_values_, value().text(), &Value::text);
  return found == choice_values_.end() ? -1 : static_cast<int>(found - choice_values_.begin());
}

void Control::read(const std::string& typed) const {
  // The text is validated and its characters checked before the picture stores anything.
  const std::string text = valid_utf8(typed);
  check_typed_characters(text, kind_ == Kind::memo);
  picture_.read_into(variable_, upper_case_ ? upper(text) : text);
}

}  // namespace zelvor::ui
