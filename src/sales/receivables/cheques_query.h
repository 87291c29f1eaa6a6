#pragma once

#include <string>
#include <vector>

#include "db/sql.h"
#include "suite/sales_reports/cheques_report.h"

namespace zelvor::sales {

using suite::ChequeInPortfolio;

// What the clerk asks of a customer's received cheques.
struct ChequeFilter {
  int id_cliente = 0;
  // The state of the cheque.
  int estado = 3;
  bool by_accreditation = false;
  Date fecha_desde, fecha_hasta;
  bool by_income = false;
  Date ingreso_desde, ingreso_hasta;
  // Only those whose voucher's type is of this unit; a blank unit lets every cheque through.
  bool by_unit = false;
  std::string id_unid_negocio;
};

// The customer's received cheques in the state asked for, as they stand after their latest movement, and then those
// in any other state but 1 and 3 that are credited only after `today`, each once. Each part is numbered from 1.
// Answers also the parts that failed, each with the engine's reason.
struct ChequeList {
  std::vector<ChequeInPortfolio> cheques;
  std::vector<std::string> failures;
};
ChequeList load_cheques(db::Sql& sql, const ChequeFilter& filter, Date today);

// Sorts up by a column of the list, counted from 0: the first fifteen are the fields in order, the bank goes with
// the accreditation date, and 15 is the cash period. Others leave the order as it is.
void sort_cheques(std::vector<ChequeInPortfolio>& cheques, int column);

}  // namespace zelvor::sales
