#pragma once

#include <string>
#include <vector>

#include "ui/report.h"

// A print-out as its reader sees it: line by line, the texts of a line from left to right with " | " between them.
//
//   EXPECT_THAT(lines_of(job.report.rows), ElementsAre("TOR-10 | Tornillo | 2,00 | 100,00"));
//   EXPECT_THAT(text_of(job.report), HasSubstr("TOTAL | $ 121,00"));
namespace zelvor::testing {

std::vector<std::string> lines_of(const ui::Band& band);
std::vector<std::string> lines_of(const std::vector<ui::Band>& bands);
// Page header, rows, totals and page footer, each line ended by '\n'.
std::string text_of(const ui::Report& report);

}  // namespace zelvor::testing
