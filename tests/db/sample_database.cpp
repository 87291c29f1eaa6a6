/*
 * Builds the database that the tests of this folder share: two mapped tables, their keys, and a
 * fixture that creates a Firebird file in a folder of its own and removes it afterwards. The
 * column arrays tie SQL columns to struct offsets, the key arrays pick columns by position, and
 * create_tables turns the same keys into indexes, so mapping and schema must change together.
 */
#include "sample_database.h"

#include <cstdlib>
#include <filesystem>

#include "runtime/concat.h"

namespace zelvor::db {
namespace {

constexpr Column shop_columns[] = {
    {.name = "ID", .type = &variable_type<int>, .offset = offsetof(Shop, id)},
    {.name = "NAME", .type = &variable_type<Text<10>>, .offset = offsetof(Shop, name)},
    {.name = "ACTIVE", .type = &variable_type<int>, .offset = offsetof(Shop, active)},
    {.name = "PARENT", .type = &variable_type<int>, .offset = offsetof(Shop, parent)},
};

// The key arrays below refer to these columns by position, so a column put in the middle shifts
// them. SOLD is one timestamp held in two fields, a date and a time.
constexpr Column sale_columns[] = {
    {.name = "ID", .type = &variable_type<int>, .offset = offsetof(Sale, id)},
    {.name = "SHOP", .type = &variable_type<int>, .offset = offsetof(Sale, shop), .nullable = true},
    {.name = "SOLD",
     .type = &variable_type<Date>,
     .offset = offsetof(Sale, sold_d),
     .time_offset = offsetof(Sale, sold_t),
     .nullable = true},
    {.name = "CODE", .type = &variable_type<Text<5>>, .offset = offsetof(Sale, code)},
    {.name = "BUYER", .type = &variable_type<Text<20>>, .offset = offsetof(Sale, buyer), .dictionary_order = true},
    {.name = "AMOUNT", .type = &variable_type<Money>, .offset = offsetof(Sale, amount)},
    {.name = "NOTE",
     .type = &variable_type<std::string>,
     .offset = offsetof(Sale, note),
     .nullable = true,
     .blob = true},
};

constexpr int id_key[] = {0};
// The closing 0 is the ID column, not an end mark: this key is SHOP, SOLD, ID. Ending in the
// primary key gives rows with equal leading columns a definite order.
constexpr int shop_key[] = {1, 2, 0};
constexpr int date_key[] = {2, 5, 0};
constexpr int code_key[] = {3, 0};
constexpr int buyer_key[] = {4, 0};
constexpr int shop_id_key[] = {1, 0};
constexpr int shop_date_key[] = {1, 2, 5, 0};
constexpr int code_shop_key[] = {3, 1, 0};
constexpr int shop_code_key[] = {1, 3, 0};
constexpr int code_date_key[] = {3, 2, 0};

constexpr const Index* sale_keys[] = {&Sale::by_id,        &Sale::by_shop,     &Sale::by_date,      &Sale::by_code,
                                      &Sale::by_buyer,     &Sale::by_shop_id,  &Sale::by_shop_date, &Sale::by_code_shop,
                                      &Sale::by_shop_code, &Sale::by_code_date};

void create_tables(Sql& sql) {
  sql.execute(
      "create table shop (id integer not null constraint shop_id primary key, name varchar(10) not null,"
      " active smallint not null, parent integer not null)");
  sql.execute(
      "create table sale (id integer not null constraint sale_id primary key, shop smallint, sold timestamp,"
      " code varchar(5) not null, buyer varchar(20) not null collate unicode_ci, amount numeric(18, 2) not null,"
      " note blob sub_type text)");
  // Firebird reads an index in one direction only, hence two for each key: by_shop gives SALE_SHOP
  // and SALE_SHOP_D, both on (SHOP, SOLD, ID).
  for (const Index* key : sale_keys) {
    std::vector<std::string> names;
    for (const int column : key->columns) names.emplace_back(sale_columns[column].name);
    // Uniqueness here covers BUYER and ID together, so one buyer may still have many sales.
    const std::string create = key == &Sale::by_buyer ? "create unique " : "create ";
    const std::string columns = concat(" on sale (", join(names, ", "), ")");
    // The primary key constraint sale_id has already made the ascending index of that name.
    if (key != &Sale::by_id) sql.execute(concat(create, "index ", key->ascending_name, columns));
    sql.execute(concat(create, "descending index ", key->descending_name, columns));
  }
}

std::string new_folder() {
  // mkdtemp writes the final name over the six X's in place, so it needs the string's own buffer.
  std::string path = ::testing::TempDir() + "zelvor-db-XXXXXX";
  if (!mkdtemp(path.data())) throw std::runtime_error("Cannot create " + path);
  return path;
}

}  // namespace

// Keys and tables point at each other. Only addresses are needed, and constinit has them set at
// compile time, so the order of definition does not matter.
constinit const Key<Shop> Shop::by_id{{&table, id_key, "SHOP_ID", ""}};
constinit const Table Shop::table{"SHOP", shop_columns, &by_id};
constinit const Key<Sale> Sale::by_id{{&table, id_key, "SALE_ID", "SALE_ID_D"}};
constinit const Key<Sale> Sale::by_shop{{&table, shop_key, "SALE_SHOP", "SALE_SHOP_D"}};
constinit const Key<Sale> Sale::by_date{{&table, date_key, "SALE_DATE", "SALE_DATE_D"}};
constinit const Key<Sale> Sale::by_code{{&table, code_key, "SALE_CODE", "SALE_CODE_D"}};
constinit const Key<Sale> Sale::by_buyer{{&table, buyer_key, "SALE_BUYER", "SALE_BUYER_D"}};
constinit const Key<Sale> Sale::by_shop_id{{&table, shop_id_key, "SALE_SHOP_ID", "SALE_SHOP_ID_D"}};
constinit const Key<Sale> Sale::by_shop_date{{&table, shop_date_key, "SALE_SHOP_DATE", "SALE_SHOP_DATE_D"}};
constinit const Key<Sale> Sale::by_code_shop{{&table, code_shop_key, "SALE_CODE_SHOP", "SALE_CODE_SHOP_D"}};
constinit const Key<Sale> Sale::by_code_date{{&table, code_date_key, "SALE_CODE_DATE", "SALE_CODE_DATE_D"}};
constinit const Key<Sale> Sale::by_shop_code{{&table, shop_code_key, "SALE_SHOP_CODE", "SALE_SHOP_CODE_D"}};
constinit const Table Sale::table{"SALE", sale_columns, &by_id, sale_keys};

// Hands back the error so that a test can look at its kind and text. Exceptions of other types
// pass through; if nothing is thrown, the test is marked failed but goes on with an empty error.
DatabaseError failure_of(const std::function<void()>& action) {
  try {
    action();
  } catch (const DatabaseError& error) {
    return error;
  }
  ADD_FAILURE() << "It did not fail";
  return {DatabaseError::Kind::other, ""};
}

SampleDatabase::SampleDatabase()
    : folder(new_folder()),
      address{.database = folder + "/compañía 1.fdb"},
      sql(
          [this] {
            // The file does not exist until the constructor's body creates it, so this must first
            // run after that. The Sql receives the ownership; `connection` only watches the latest
            // one opened.
            std::unique_ptr<Connection> opened = firebird::connect(address);
            connection = opened.get();
            return opened;
          },
          Dialect(Engine::firebird)) {
  firebird::create_database(address, {.forced_writes = false});
  create_tables(sql);
}

// This body runs before the members are destroyed, so `sql` may still have the file open; POSIX
// allows an open file to be unlinked.
SampleDatabase::~SampleDatabase() { std::filesystem::remove_all(folder); }

// Opens connections of its own, so it sees only what the fixture's `sql` has committed. It
// captures this object and must not outlive it.
Sql SampleDatabase::another_workstation() const {
  return {[this] { return firebird::connect(address); }, Dialect(Engine::firebird)};
}

}  // namespace zelvor::db
