#include "db/firebird/firebird.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <clocale>
#include <filesystem>
#include <optional>
#include <stdexcept>

#include "db/firebird/failures.h"
#include "db/firebird/private_root.h"
#include "db/firebird/statement.h"
#include "runtime/text.h"

namespace zelvor::db::firebird {
namespace {

// An index key may take a quarter of a page, and a character takes up to four bytes of it.
constexpr int page_size = 16384;
constexpr int reads_per_transaction = 2000;
constexpr int longest_lock_timeout = 32767;

// Firebird converts file names to the thread's locale, and would refuse an accent in them when that is plain "C".
class Utf8FileNames {
 public:
  Utf8FileNames() {
    static const locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
    previous_ = uselocale(utf8);
  }
  ~Utf8FileNames() { uselocale(previous_); }
  Utf8FileNames(const Utf8FileNames&) = delete;
  Utf8FileNames& operator=(const Utf8FileNames&) = delete;

 private:
  locale_t previous_;
};

Owned<fb::IXpbBuilder> parameter_block(Status& status, unsigned kind) {
  return Owned<fb::IXpbBuilder>(master().getUtilInterface()->getXpbBuilder(&status, kind, nullptr, 0));
}

Owned<fb::IXpbBuilder> attachment_parameters(Status& status, const Address& address) {
  const bool embedded = address.server.empty();
  Owned<fb::IXpbBuilder> block = parameter_block(status, fb::IXpbBuilder::DPB);
  block->insertString(&status, isc_dpb_config, embedded ? "Providers = Engine12" : "Providers = Remote");
  block->insertString(&status, isc_dpb_lc_ctype, "UTF8");
  block->insertTag(&status, isc_dpb_utf8_filename);
  // An embedded database is guarded by the permissions of its file; the name only says who owns the tables.
  block->insertString(&status, isc_dpb_user_name, embedded ? "SYSDBA" : address.user.c_str());
  if (!embedded) block->insertString(&status, isc_dpb_password, address.password.c_str());
  return block;
}

std::string connection_string(const Address& address) {
  if (address.database.empty()) throw open_failure(Obstacle::missing, address);
  if (address.server.empty()) return std::filesystem::absolute(address.database);
  return address.server + ":" + address.database;
}

class FirebirdConnection final : public Connection {
 public:
  explicit FirebirdConnection(const Address& address) {
    if (address.server.empty()) claim_.emplace(address.database);
    const Owned<fb::IXpbBuilder> block = attachment_parameters(status_, address);
    attachment_.reset(provider_->attachDatabase(&status_, connection_string(address).c_str(),
                                                block->getBufferLength(&status_), block->getBuffer(&status_)));
    if (address.server.empty()) keep_engine_files_private();
  }

  ~FirebirdConnection() override {
    rollback();
    statements_.clear();
    end_readers();
    abandon(attachment_, &fb::IAttachment::detach, status_);
  }

  Result execute(std::string_view text, std::span<const Value> values) override try {
    const std::shared_ptr<Statement> statement = statements_.prepare(session(), text, values);
    if (statement->changes_schema()) {
      // Both would keep the tables that they have used from being altered.
      statements_.clear();
      end_readers();
    }
    return transaction_ ? run_in_turn(*statement, values) : run_alone(*statement, values);
  } catch (const fb::FbException& failure) {
    throw has_code(failure, {isc_dsql_cursor_open_err}) ? failure_of_connection(failure) : statement_failure(failure);
  }

  void begin() override try {
    if (transaction_) throw std::logic_error("A transaction is already open");
    transaction_ = start_transaction(options_, isc_tpb_write);
    open_options_ = options_;
  } catch (const fb::FbException& failure) {
    throw statement_failure(failure);
  }

  void commit() override try {
    if (!transaction_) throw std::logic_error("No transaction is open");
    finish(transaction_, &fb::ITransaction::commit, status_);
  } catch (const fb::FbException& failure) {
    throw commit_failure(failure);
  }

  void rollback() noexcept override { abandon(transaction_, &fb::ITransaction::rollback, status_); }

  void set_options(const TransactionOptions& options) override { options_ = options; }

  // A round trip, without the transaction that would write the database's header page.
  void ping() override try { attachment_->ping(&status_); } catch (const fb::FbException& failure) {
    throw statement_failure(failure);
  }

  std::int64_t rows_read() try {
    constexpr std::array<unsigned char, 2> items{isc_info_read_seq_count, isc_info_read_idx_count};
    constexpr int first_user_table = 128;
    std::array<unsigned char, 16384> answer{};
    attachment_->getInfo(&status_, items.size(), items.data(), answer.size(), answer.data());

    // Each item is a tag, a length of two bytes, and for each table its id in two bytes and its count in four.
    std::int64_t rows = 0;
    for (const unsigned char* next = answer.data(); std::ranges::count(items, *next) > 0;) {
      const unsigned char* end = next + 3 + isc_portable_integer(next + 1, 2);
      for (next += 3; next < end; next += 6) {
        if (isc_portable_integer(next, 2) >= first_user_table) rows += isc_portable_integer(next + 2, 4);
      }
    }
    return rows;
  } catch (const fb::FbException& failure) {
    throw statement_failure(failure);
  }

  // isc_info_fetches, isc_info_writes.
  std::int64_t page_count(unsigned char item) try {
    const std::array<unsigned char, 1> items{item};
    std::array<unsigned char, 32> answer{};
    attachment_->getInfo(&status_, items.size(), items.data(), answer.size(), answer.data());
    // The tag, a length of two bytes, and the count in that many.
    if (answer[0] != item) return 0;
    return isc_portable_integer(answer.data() + 3, static_cast<short>(isc_portable_integer(answer.data() + 1, 2)));
  } catch (const fb::FbException& failure) {
    throw statement_failure(failure);
  }

 private:
  Ref<fb::ITransaction> start_transaction(const TransactionOptions& options, unsigned char access) {
    const Owned<fb::IXpbBuilder> block = parameter_block(status_, fb::IXpbBuilder::TPB);
    block->insertTag(&status_, access);
    if (options.isolation == Isolation::snapshot) {
      block->insertTag(&status_, isc_tpb_concurrency);
    } else {
      // A reader sees the last committed version of a row, and never waits for a writer, unless it asks for the latest.
      block->insertTag(&status_, isc_tpb_read_committed);
      block->insertTag(&status_, options.isolation == Isolation::latest ? isc_tpb_no_rec_version : isc_tpb_rec_version);
    }
    if (options.lock_timeout_seconds > 0) {
      block->insertTag(&status_, isc_tpb_wait);
      block->insertInt(&status_, isc_tpb_lock_timeout, std::min(options.lock_timeout_seconds, longest_lock_timeout));
    } else {
      block->insertTag(&status_, isc_tpb_nowait);
    }
    if (access == isc_tpb_write && !options.reserved_table.empty()) {
      block->insertString(&status_, isc_tpb_lock_write, upper(options.reserved_table).c_str());
      block->insertTag(&status_, isc_tpb_protected);
    }
    return Ref<fb::ITransaction>(
        attachment_->startTransaction(&status_, block->getBufferLength(&status_), block->getBuffer(&status_)));
  }

  // A transaction that only reads, and may stay open all day: being read-committed, it sees every commit and holds back
  // no garbage collection. It is renewed now and then, because it keeps the temporary blobs of its statements.
  struct Reader {
    Ref<fb::ITransaction> transaction;
    int reads = 0;
    int lock_timeout_seconds = 0;
  };

  // That of the options: one reads rows as they were last committed, the other their latest versions.
  Reader& reader() { return options_.isolation == Isolation::latest ? latest_reader_ : reader_; }

  // The client closes a cursor with the next request of its connection, and hears nothing of how that went. A server
  // that is ending the connection (as it ends all of them when it stops) fails the closing, and answers the request
  // that opens the same statement again that its cursor is still open, without asking its engine, which would have
  // said that the connection is gone. So the connection itself is asked why.
  DatabaseError failure_of_connection(const fb::FbException& failure) {
    try {
      attachment_->ping(&status_);
    } catch (const fb::FbException& cause) {
      return statement_failure(cause);
    }
    return statement_failure(failure);
  }

  void end_readers() {
    abandon(reader_.transaction, &fb::ITransaction::commit, status_);
    abandon(latest_reader_.transaction, &fb::ITransaction::commit, status_);
  }

  // The open transaction, or else the reading one.
  Session session() {
    if (transaction_) return {status_, *attachment_, *transaction_};
    Reader& current = reader();
    // Only a read of the latest versions waits for a writer.
    const bool latest = options_.isolation == Isolation::latest;
    if (latest && current.transaction && current.lock_timeout_seconds != options_.lock_timeout_seconds) {
      abandon(current.transaction, &fb::ITransaction::commit, status_);
    }
    if (!current.transaction) {
      current.transaction = start_transaction(latest ? options_ : TransactionOptions{}, isc_tpb_read);
      current.reads = 0;
      current.lock_timeout_seconds = options_.lock_timeout_seconds;
    }
    return {status_, *attachment_, *current.transaction};
  }

  // Firebird makes a statement wait for the transaction that holds a row, and then fails it because the row changed:
  // with an update conflict, or, when it could not read the row again among the versions that the other writers were
  // leaving, with "no current record". A failed statement leaves nothing behind, so running it again on the new version
  // makes writers queue.
  //
  // A statement that waited for a row now and then passes over it as if it were not there, above all when it runs again
  // after such a failure: an update changes nothing, a locking read finds nothing, and a write is lost. So one that
  // may wait and finds nothing is run once more, which changes nothing where there is truly nothing to find.
  Result run_in_turn(Statement& statement, std::span<const Value> values) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::seconds(open_options_.lock_timeout_seconds);
    bool after_conflict = false;
    while (true) {
      try {
        Result result = statement.run(session(), values);
        if ((after_conflict || statement.waits_for_rows()) && result.rows.empty() && result.affected == 0) {
          result = statement.run(session(), values);
        }
        return result;
      } catch (const fb::FbException& failure) {
        const bool changed =
            has_code(failure, {isc_update_conflict, isc_no_cur_rec}) && !has_code(failure, {isc_lock_timeout});
        if (!changed || open_options_.isolation == Isolation::snapshot || Clock::now() >= deadline) throw;
        after_conflict = true;
      }
    }
  }

  Result run_alone(Statement& statement, std::span<const Value> values) {
    if (statement.only_reads(status_)) {
      if (Reader& current = reader(); ++current.reads > reads_per_transaction) {
        abandon(current.transaction, &fb::ITransaction::commit, status_);
      }
      try {
        return statement.run(session(), values);
      } catch (const fb::FbException& failure) {
        if (!has_code(failure, {isc_read_only_trans})) throw;
        statement.note_that_it_writes();
      }
    }
    begin();
    try {
      Result result = run_in_turn(statement, values);
      commit();
      return result;
    } catch (...) {
      rollback();
      throw;
    }
  }

  Status status_;
  Ref<fb::IProvider> provider_{master().getDispatcher()};
  std::optional<FileClaim> claim_;
  Ref<fb::IAttachment> attachment_;
  StatementCache statements_;
  Reader reader_;
  Reader latest_reader_;
  Ref<fb::ITransaction> transaction_;
  TransactionOptions open_options_;
  TransactionOptions options_;
};

}  // namespace

std::unique_ptr<Connection> connect(const Address& address) try {
  const Utf8FileNames utf8;
  return std::make_unique<FirebirdConnection>(address);
} catch (const fb::FbException& failure) {
  throw open_failure(failure, address);
}

void create_database(const Address& address, const CreateOptions& options) try {
  std::error_code unreadable;
  if (address.server.empty() && std::filesystem::exists(address.database, unreadable)) {
    throw open_failure(Obstacle::exists, address);
  }
  const Utf8FileNames utf8;
  Status status;
  const Owned<fb::IXpbBuilder> block = attachment_parameters(status, address);
  block->insertInt(&status, isc_dpb_overwrite, 0);
  block->insertInt(&status, isc_dpb_sql_dialect, SQL_DIALECT_V6);
  block->insertInt(&status, isc_dpb_page_size, page_size);
  block->insertInt(&status, isc_dpb_force_write, options.forced_writes);
  block->insertString(&status, isc_dpb_set_db_charset, "UTF8");

  const Ref<fb::IProvider> provider(master().getDispatcher());
  Ref<fb::IAttachment> attachment(provider->createDatabase(&status, connection_string(address).c_str(),
                                                           block->getBufferLength(&status), block->getBuffer(&status)));
  finish(attachment, &fb::IAttachment::detach, status);
  if (address.server.empty()) keep_private(address.database);
} catch (const fb::FbException& failure) {
  throw open_failure(failure, address);
}

void force_writes(const Address& address) try {
  const Utf8FileNames utf8;
  Status status;
  const Owned<fb::IXpbBuilder> block = attachment_parameters(status, address);
  block->insertInt(&status, isc_dpb_force_write, 1);

  const Ref<fb::IProvider> provider(master().getDispatcher());
  Ref<fb::IAttachment> attachment(provider->attachDatabase(&status, connection_string(address).c_str(),
                                                           block->getBufferLength(&status), block->getBuffer(&status)));
  finish(attachment, &fb::IAttachment::detach, status);
} catch (const fb::FbException& failure) {
  throw open_failure(failure, address);
}

std::int64_t rows_read(Connection& connection) { return dynamic_cast<FirebirdConnection&>(connection).rows_read(); }

std::int64_t page_fetches(Connection& connection) {
  return dynamic_cast<FirebirdConnection&>(connection).page_count(isc_info_fetches);
}

std::int64_t page_writes(Connection& connection) {
  return dynamic_cast<FirebirdConnection&>(connection).page_count(isc_info_writes);
}

}  // namespace zelvor::db::firebird
