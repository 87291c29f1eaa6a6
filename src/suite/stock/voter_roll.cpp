/*
 * Prints one voter roll for signature and searches for members in all of them. A roll is a price
 * list of kind voter_roll, and its voters are the customers that clientes_listas_precios links to
 * it. The search filters a browse with the text typed in its window, while the printed roll comes
 * from a query of its own.
 */
#include "suite/stock/voter_roll.h"

#include "runtime/concat.h"
#include "suite/framework/browse.h"
#include "suite/sales_reports/table_report.h"
#include "suite/stock/price_list.h"
#include "tables/clientes.h"
#include "tables/clientes_listas_precios.h"

namespace zelvor::suite {
namespace {

class VoterQuery : public WindowManager {
 public:
  explicit VoterQuery(Context& ctx) : WindowManager(ctx, "Padron:Consulta", "Consulta de Padrones") {}

 private:
  ui::Layout layout() override {
    return Column{Form{Entry{"?LOC:BUSCAR", "Nombre, nro. de socio o CUIT:", wanted_}.live()},
                  voters_.control("?BROWSE:1").lines(12), Buttons{close_button()}};
  }

  // The parentheses matter: && binds tighter than ||, so without them a match on the number or the
  // CUIT would also bring in lists that are not rolls.
  Condition wanted_voters() const {
    return col(&ProdListasPrecios::flag_localidades) == voter_roll &&
           (col(&Clientes::razon_social).contains_ignoring_case(wanted_) ||
            col(&Clientes::id_cliente_externo).contains_ignoring_case(wanted_) ||
            col(&Clientes::cuit).contains(wanted_));
  }

  Text<40> wanted_;
  ClientesListasPrecios clp_;
  ProdListasPrecios roll_;
  Clientes cli_;
  // The view starts from the link rows, so a member of two rolls appears twice, once with each
  // roll's name.
  Browse voters_{context,
                 db::View{clp_}.join(roll_, clp_.id_lista_precio).join(cli_, clp_.id_cliente),
                 {{"Nro. Socio", cli_.id_cliente_externo, "s14", 10},
                  {"Nombre", cli_.razon_social, "s100", 34},
                  {"CUIT", cli_.cuit, "s20", 13},
                  {"Padrón", roll_.descripcion, "s45", 24},
                  {"Al", roll_.fecha_desde_d, "d6"}},
                 {.filter = [this] { return wanted_voters(); }}};
};

}  // namespace

// An empty roll ends in a message before any report is begun. The rows come by name and then by
// member number, and the loop reads their three columns by position.
void padron_rpt(Context& context, int id_lista_precio) {
  const db::Rows voters = context.sql.rows(
      "select c.id_cliente_externo, c.razon_social, c.cuit from clientes_listas_precios l"
      " join clientes c on c.id_cliente = l.id_cliente where l.id_lista_precio = ? order by 2, 1",
      id_lista_precio);
  if (voters.empty()) return context.screen.message("El padrón no tiene votantes.", "Atención", Icon::information);

  const auto roll = context.sql.find_or_blank<ProdListasPrecios>(id_lista_precio);
  TableReport report(context, "PADRÓN DE VOTANTES",
                     {{"Orden", 14, "n_6"}, {"Nro. Socio", 26}, {"Nombre"}, {"CUIT", 28}, {"Firma", 45}});
  report.filter(concat(roll.descripcion, ", al ", show(roll.fecha_desde_d, "d6")));
  int number = 0;
  // number is raised as each row is printed, so it ends as the count: three voters are numbered 1
  // to 3 and the total says 3.
  for (const db::Row& voter : voters) report.row({++number, voter[0], voter[1], voter[2], std::string(22, '_')});
  report.total(concat("Votantes: ", number));
  context.screen.print({report.finish(), ui::PrintJob::Target::preview});
}

void padron_consulta(Context& context) { VoterQuery(context).run(); }

}  // namespace zelvor::suite
