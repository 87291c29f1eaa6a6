#pragma once

#include "db/sql.h"

namespace zelvor::suite {

// Raised with every change of database/tables that an existing company would need too.
inline constexpr int schema_version = 19;

// Each includes the one before.
enum class Contents {
  // Tables and routines, without a row.
  empty,
  // The least that a company needs to work: database/demo/base.
  base,
  // Customers, products and some months of trade, up to today: database/demo/company.
  demonstration,
};

// Fills a newly created Firebird database. If that fails half-way, check_schema_version() refuses what is left.
void create_company(db::Sql& sql, Contents contents);

// Brings a company of an earlier schema that this program knows how to upgrade to this program's, with what the new
// tables hold built from the rows it has. Leaves any other as it is. When it fails, a company of schema 4 is left as it
// was, one of a later schema half brought up; either way the next call finishes it.
void upgrade_company(db::Sql& sql);

// Throws Error unless the database is a company of this program's schema.
void check_schema_version(db::Sql& sql);

}  // namespace zelvor::suite
