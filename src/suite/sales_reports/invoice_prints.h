#pragma once

#include <string_view>

// The print-outs of an invoice, credit note or debit note.
//
// Here and in the other voucher print-outs, a voucher that does not exist and a failure of the database throw. A
// printer that fails is only reported to the user: the voucher is stored by then, and its caller has steps to finish.
namespace zelvor {
struct Cbtes;
}

namespace zelvor::suite {

class Context;

// A save that prints leaves the type's counter to the print-out; a reprint never moves it for a numbered voucher.
enum class Printing { on_save, reprint };

// Gives a voucher without a number its number and final states, in a transaction of its own, and prints the copies
// that its type asks for. The caller reads the voucher again afterwards.
void facturas_imprimir(Context& context, int id_trans, Printing printing);

// The rest change nothing.

// Writes the PDF into the folder "comprobantes" of the workstation, and opens it.
void facturas_imprimir_pdf(Context& context, int id_trans);
// The same for an electronic voucher; throws when it has no authorisation code.
void facturas_generaciontipo(Context& context, int id_trans);
// The credit invoice, on which the buyer accepts the debt and its due dates.
void fac_cred_imprimir(Context& context, int id_trans);

// The type letters whose printed vouchers the credit invoice follows: the invoice form's export vouchers (letter
// "E"), or the counter's sales of every letter but that one.
enum class CreditInvoiceLetters { export_only, all_but_export };

// Prints the credit invoice of a voucher just printed, when "FacCre_Usar" is 1, its total is at least
// "FacCre_Imp_Min" and its type's letter is one of `letters`.
void fac_cred_imprimir_after(Context& context, const Cbtes& cbt, std::string_view letra, CreditInvoiceLetters letters);
// One copy in the style of a quote. `legend` is the type's print text.
void presup_rpt(Context& context, int id_trans, int copy, std::string_view legend, int copies);
// The pro-forma invoice.
void facturapro_rpt(Context& context, int id_trans);

}  // namespace zelvor::suite
