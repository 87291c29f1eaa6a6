#pragma once

#include "sales/invoice_admin/invoicing_list.h"
#include "ui/queue_list.h"

namespace zelvor::sales {

// The list of the invoicing query. A heading sorts by its column and then by a second one; some do not sort.
class InvoicingTable : public ui::QueueList<InvoicedRow> {
 public:
  explicit InvoicingTable(InvoicedRows& rows);

  // The rows were replaced.
  void restart();

 private:
  bool sort(std::optional<int> column, bool descending) override;
};

}  // namespace zelvor::sales
