#include <algorithm>
#include <atomic>
#include <chrono>
#include <list>
#include <thread>

#include "figures.h"
#include "runtime/concat.h"
#include "support/server/firebird_server.h"
#include "workstation.h"

namespace zelvor::bench {
namespace {

using namespace std::chrono_literals;

constexpr int lines_typed = 3;
// The bench's company has eight clerks from this user on.
constexpr int first_clerk = 11;

struct Sale {
  std::string_view type;
  std::string_view customer;
};

// Two workstations sell two of these, eight sell each twice.
constexpr Sale sales_by_type[] = {
    {"FAA", "Corralón Norte"}, {"FRA", "Corralón Norte"}, {"NDA", "Corralón Norte"}, {"FAB", "Marta Giménez"}};

// Answers the vouchers that so many workstations store together in that time.
double stored_by(const Company& company, const std::string& folder, int workstations, std::chrono::seconds time) {
  std::list<Workstation> clerks;
  for (int n = 0; n < workstations; ++n) {
    // Each a clerk of its own, as in a shop.
    const int user = first_clerk + n;
    clerks.emplace_back(company, concat(folder, "/clerk-", workstations, "-", n), user).first_product = n * 101;
  }
  std::atomic<int> stored = 0;
  std::atomic<double> slowest = 0;
  std::atomic<bool> failed = false;
  std::string failure;
  const auto until = std::chrono::steady_clock::now() + time;
  {
    std::vector<std::jthread> running;
    for (int n = 0; Workstation & clerk : clerks) {
      const Sale sale = sales_by_type[n++ % std::size(sales_by_type)];
      running.emplace_back([&, sale] {
        try {
          while (std::chrono::steady_clock::now() < until && !failed) {
            clerk.type_voucher(sale.type, sale.customer, lines_typed);
            const double took = milliseconds([&] { clerk.user.press("?OK"); });
            clerk.expect_no_window();
            ++stored;
            for (double seen = slowest; took > seen && !slowest.compare_exchange_weak(seen, took);) {
            }
          }
        } catch (const std::exception& error) {
          if (!failed.exchange(true)) failure = concat(sale.type, ": ", error.what());
        }
      });
    }
  }
  if (failed) throw Error(failure);
  progress(concat("The slowest save took ", static_cast<int>(slowest), " ms"));
  return stored;
}

}  // namespace

Ratio workstations_scale(const Companies& companies) {
  const Company original = companies.small();
  const testing::FirebirdServer server(original.file());
  const Company company(server.address());
  const std::chrono::seconds time = std::max(companies.scaled(30), 10) * 1s;
  progress("Two workstations");
  const double by_two = stored_by(company, server.folder(), 2, time);
  progress("Eight workstations");
  const double by_eight = stored_by(company, server.folder(), 8, time);
  company.audit();
  const std::string in = concat("in ", time.count(), " s");
  return {{"stored by eight " + in, by_eight, "vouchers"}, {"by two", by_two, "vouchers"}};
}

}  // namespace zelvor::bench
