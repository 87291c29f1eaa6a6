#pragma once

#include "suite/data/tags.h"
#include "suite/framework/browse.h"

namespace zelvor::sales {

// Lets the user mark the vouchers of a browse, in tagged_vouchers(), for one of its processes to work on. Enter, the
// space bar, a double click and a click on the mark reverse the selected row's.
//
//   Browse list_{context, View{cbt_}, {Tagging::column(context, cbt_.id_trans), ...}};
//   Tagging tagging_{context, list_, cbt_.id_trans};
//   layout():  Column{tagging_.list("?LIST"), tagging_.buttons()}
//   init():    tagging_.clear();
class Tagging {
 public:
  enum class Buttons { basic, extended };

  // The column of the marks, which must be the browse's first. `id_trans` is the field of the view's voucher.
  static suite::Browse::Column column(suite::Context& context, const int& id_trans);

  Tagging(suite::Context& context, suite::Browse& browse, const int& id_trans);
  Tagging(const Tagging&) = delete;

  // The browse's place in the layout.
  ui::Control list(std::string name);
  // The extended set also reverses marks and steps between the marked rows.
  ui::Control buttons(Buttons set = Buttons::basic);

  // Empties the whole set; the second only if the user agrees.
  void clear();
  void clear_asking();
  // Of the rows listed, whether in view or not.
  void tag_all();
  void untag_all();

 private:
  using Change = void (suite::TagSet<int>::*)(const int&);

  void change_current(Change change);
  void change_all(Change change);
  void go_to_tagged(db::Direction direction);

  suite::Context& context_;
  suite::Browse& browse_;
  const int& id_trans_;
  suite::TagSet<int>& tags_;
};

}  // namespace zelvor::sales
