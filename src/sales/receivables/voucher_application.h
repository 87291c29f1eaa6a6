#pragma once

#include <string>

#include "runtime/date.h"
#include "runtime/decimal.h"
#include "suite/data/context.h"
#include "tables/cbtes.h"
#include "tables/cbtes_tipos.h"
#include "tables/clientes_ctacte.h"

// Applying an amount to one instalment of a customer's voucher, recorded as a voucher of its own: a copy of the
// applied voucher's header under an application type, one line, one account row born settled and one link. Or, for
// an exchange difference, such a voucher with its accounting entry, which changes no balance.
//
// These run inside the caller's transaction, which they never end: a failure throws, and the caller's scope rolls the
// whole batch back.
namespace zelvor::sales {

using Rate = decltype(Cbtes::cotizacion);

struct Application {
  // The applied instalment.
  int id_trans = 0;
  int nro_cuota = 0;
  // The application voucher's type: on an invoice's or debit note's instalment the negative one, on a credit note's or
  // receipt's the positive one; for a difference, by the difference's sign.
  std::string tipo_cbte_pos;
  std::string tipo_cbte_neg;
  Date fecha;
  // 0: the next number of the two types, which share their numbers.
  int number = 0;
  // Of an application, what is applied, no more than the instalment's open balance. Of a difference, national money
  // with its sign: positive is a debit to the customer.
  Decimal amount;
  Rate rate;
  // Of an application that settles an instalment whole: the exchange difference that receipts at other rates left of it
  // is not booked now, and the instalment stays waiting for it.
  bool leaves_difference = false;
};

// What an application wrote, as it stands after the call.
struct ApplicationVoucher {
  Cbtes cbt;
  CbtesTipos type;
  ClientesCtacte instalment;
  // What is left open of the applied instalment, with its sign.
  Money left;
};

// CBTE:APLICAR. Lowers the instalment and its voucher toward zero, and records the application.
ApplicationVoucher cbte_aplicar(suite::Context& context, const Application& application);

// CBTE:APLICAR_DIFCAMBIO with its difference flag. The difference voucher copies the header of `model`, whose type must
// be on one side of the account; its link runs from the applied instalment to the new voucher.
ApplicationVoucher cbte_aplicar_difcambio(suite::Context& context, const Application& application, const Cbtes& model,
                                          const CbtesTipos& model_type);

// The number that the next application of these two types takes: one more than the highest of either, so that
// applications of either sign never repeat a number. It locks both types, so that two saves that number at once wait
// for each other instead of taking one number twice.
int next_application_number(suite::Context& context, std::string_view positive, std::string_view negative);

// The exported routines, for the rest of the suite. With `es_dif_cambio` the model is the applied voucher.
void cbte_aplicar_export(suite::Context& context, int id_trans, int nro_cuota, std::string tipo_cbte_pos,
                         std::string tipo_cbte_neg, Date fecha, int number, Decimal amount, Decimal rate,
                         int es_dif_cambio);
void cbte_aplicar_difcambio_export(suite::Context& context, int id_trans, int nro_cuota, std::string tipo_cbte_pos,
                                   std::string tipo_cbte_neg, Date fecha, int number, Decimal amount, Decimal rate,
                                   int es_dif_cambio);

}  // namespace zelvor::sales
