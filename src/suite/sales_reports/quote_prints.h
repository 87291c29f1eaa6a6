#pragma once

// The print-outs of quotes.
namespace zelvor::suite {

class Context;

// PRESUP:IMPRIMIR: a quote with its prices and its VAT by rate, in as many copies as its type asks for. It changes
// nothing.
void presup_imprimir(Context& context, int id_trans);

}  // namespace zelvor::suite
