#pragma once

#include <map>
#include <set>
#include <string>

#include "support/random_user/dice.h"
#include "support/random_user/journal.h"
#include "support/random_user/vocabulary.h"
#include "support/user/test_screen.h"

namespace zelvor::testing {

// Works whatever windows are open, knowing none of them. It plays with a window for a while and then tries to accept
// it, which is what takes it as far as saved vouchers. The same dice on the same company do the same things.
class RandomUser {
 public:
  // It chooses files only in `folder`.
  RandomUser(TestScreen& screen, db::Sql& company, Dice& dice, Journal& journal, std::string folder);

  // Percent of the typed values.
  int hostility = 10;
  // Percent of the windows in which it does little more than they need in order to be accepted.
  int haste = 50;

  // Each does one thing in an open window, and returns when the program is idle again.
  void act();
  void try_to_leave();

  // What no window may ever show, if the one in front does; else nothing.
  std::string fault_on_screen() const;
  // Messages apart, and up to their first figure or bracket, where the data begins.
  const std::set<std::string>& titles_reached() const { return titles_; }

 private:
  using Action = decltype(ui::Input::what);
  struct Mood {
    bool hurried = false;
    // The actions left before it tries to conclude.
    int patience = 0;
  };

  // Replies to the open popup menu, file dialog or message, if there is one.
  bool answer();
  std::string choose_file(const ui::output::ChooseFile& dialog);
  void switch_thread();
  void look();

  void play();
  void hurry();
  void conclude();
  int appeal(const ui::ControlState& control) const;
  void use(const ui::ControlState& control);
  bool use_cell_editor();
  void use_list(const ui::ControlState& control);
  void rearrange(const ui::ControlState& control);
  void type_into(const ui::ControlState& control, const std::string& field);
  void press_any_key();

  void press(ui::Key key);
  void send(Action action, const std::string& description);

  TestScreen& screen_;
  Dice& dice_;
  Journal& journal_;
  Vocabulary vocabulary_;
  std::string folder_;
  // The window in front, as last seen.
  ui::WindowState window_;
  // By window.
  std::map<int, Mood> moods_;
  std::set<std::string> titles_;
};

}  // namespace zelvor::testing
