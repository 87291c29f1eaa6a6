#pragma once

#include <utility>

#include "db/record.h"
#include "suite/framework/field_history.h"
#include "suite/framework/view_only.h"
#include "suite/framework/window_manager.h"

namespace zelvor::suite {

// "¿Está seguro...?" before a row is deleted.
bool confirm_deletion(Context& context, std::string_view question = {});

// A form that inserts, changes, views or deletes one row of a table, as the request says. `Base` is the window
// class of the form's module.
//
// It edits a copy, so the caller's record changes only when the row was written. A deletion is confirmed and carried
// out without showing the form.
template <db::Record R, class Base = WindowManager>
class RecordForm : public Base {
 protected:
  RecordForm(Context& ctx, R& stored, std::string procedure, std::string title)
      : Base(ctx, std::move(procedure), std::move(title)), record(stored), stored_(stored) {
    add_history_key(*this);
  }

  // Gives a new row its first values.
  virtual void prime_fields() {}
  // Tells the user what is wrong and answers false.
  virtual bool validate() { return true; }
  // Both run inside a transaction.
  virtual void write() {
    db::Sql& sql = this->context.sql;
    if (this->request != InsertRecord) return sql.update(record);
    // The database would refuse it too, but in its own words.
    if (sql.find_by_key<R>(db::key_values(*R::table.primary_key, &record))) {
      throw Error("Ya existe un registro con esa clave.");
    }
    sql.insert(record);
  }
  virtual void remove() { this->context.sql.remove(record); }

  bool prime() override {
    if (!obey_view_only(*this)) return false;
    if (this->request == InsertRecord) prime_fields();
    original_ = record;
    if (this->request != DeleteRecord) return true;
    if (confirm_deletion(this->context)) {
      db::Transaction transaction(this->context.sql);
      remove();
      transaction.commit();
      this->response = RequestCompleted;
    }
    return false;
  }

  bool init() override {
    if (this->is_viewing()) this->make_read_only();
    return true;
  }

  bool take_completed() override {
    if (!validate()) return false;
    db::Transaction transaction(this->context.sql);
    write();
    transaction.commit();
    stored_ = record;
    keep_field_history(*this);
    return true;
  }

  bool has_changes() override { return record != original_; }

  R record;

 private:
  R& stored_;
  R original_;
};

}  // namespace zelvor::suite
