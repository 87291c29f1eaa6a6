#pragma once

// A delivery note as a file, in the folder "comprobantes" of the workstation. Neither changes the note: a note that
// its printing numbers is written as it stands. A file that cannot be written is only reported to the user.
namespace zelvor::suite {

class Context;

// REMITO:PDF:RPT: the original, which it then opens.
void remito_pdf_rpt(Context& context, int id_trans);
// REMITO:XML: header and lines for another program, in UTF-8. Numbers have a point for decimals and dates are
// yyyy-mm-dd.
void remito_xml(Context& context, int id_trans);

}  // namespace zelvor::suite
