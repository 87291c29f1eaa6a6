#pragma once

#include <string>
#include <utility>

#include "sales/frame/procedure_window.h"

namespace zelvor::sales {

// How wide a form shows a described code: the code itself, and the description beside it.
struct DescribedWidths {
  int code = 10;
  int description = 26;
};

// A code with its pick list, and beside it the description of its record, which `shown` holds.
template <db::Record R>
ui::Control described_lookup(ProcedureWindow& form, DescribedWidths widths, ui::Control entry, std::string button,
                             R& record, bool (*pick)(Context&, R&), std::string description, auto& shown) {
  return form.lookup(entry.width(widths.code), std::move(button), form.from(record, pick),
                     ui::Display{std::move(description), "", shown}.width(widths.description));
}

}  // namespace zelvor::sales
