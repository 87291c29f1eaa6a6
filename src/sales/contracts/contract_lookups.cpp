/*
 * Opens two pick lists and a window that shows one customer's contracts. The pickers hand their
 * conditions to the shared suite::pick and return its result. The window queries the contracts
 * once, on opening, and queries the products again for whichever contract is selected. Two vectors
 * hold the rows behind the two lists, and the code changes what is shown by refilling them.
 */
#include "sales/contracts/contract_lookups.h"

#include "runtime/concat.h"
#include "sales/frame/procedure_window.h"
#include "suite/lookups/pick_list.h"
#include "tables/clientes.h"
#include "ui/queue_list.h"

namespace zelvor::sales {

// The caller decides which types are offered through the filter; the column added here shows each
// type's category beside its description. The list is moved into pick, so any further column has
// to be pushed before that call.
bool contratos_tipos_elegirconfiltro(suite::Context& context, ContratosTipos& contip, const Condition& filter) {
  suite::PickList list = suite::described(contip, &ContratosTipos::id_tipo_con, "Contratos_Tipos:ElegirConFiltro",
                                          "Elegir Tipo de Contrato", filter);
  list.columns.push_back({"Categoría", contip.categoria, "s1", 8});
  return suite::pick(context, contip, std::move(list));
}

// Cards share one table, and flag_deb_auto equal to 1 is what lets a card into this list; a card
// with any other value is not offered.
bool valores_tarjetas_debitos_elegir(suite::Context& context, ValoresTarjetasCred& tar) {
  return suite::pick(context, tar, &ValoresTarjetasCred::id_tarjeta, "Valores_Tarjetas_Debitos:Elegir",
                     "Elegir Tarjeta de Débito Automático", col(&ValoresTarjetasCred::flag_deb_auto) == 1);
}

namespace {

// One row of the upper list, already in display form: activo holds "Sí" or "No" rather than the
// database's number.
struct ContractLine {
  int id_contrato = 0;
  Text<100> tipo;
  Date fecha_alta;
  Date fecha_desde;
  Date fecha_baja;
  Text<2> activo;
  Text<4> id_tipo_cbte;
};

struct ContractProduct {
  int item = 0;
  Text<14> id_producto;
  Text<100> descripcion;
  Fixed<13, 4> precio;
};

class CustomerContracts : public ProcedureWindow {
 public:
  CustomerContracts(Context& ctx, int id_cliente)
      : ProcedureWindow(ctx, "Contratos:Cli", "Contratos del Cliente", {.keyboard_navigation = true}),
        cli_(ctx.sql.find_or_blank<Clientes>(id_cliente)) {
    // The products follow the highlighted contract. The callback captures this, so it must not be
    // called once the window is gone.
    contracts_list_.on_new_selection = [this] { load_products(); };
  }

 private:
  ui::Layout layout() override {
    return Column{
        Row{Display{"?CLI:ID_CLIENTE", "Cliente:", cli_.id_cliente, "n_10"},
            Display{"?CLI:RAZON_SOCIAL", "", cli_.razon_social}.width(40).emphasized(), Stretch{}},
        contracts_list_.control("?CONTRATOS").lines(8).stretch(),
        Label{"Productos del contrato"},
        products_list_.control("?PRODUCTOS").lines(5),
        Row{Stretch{}, close_button("?CLOSE", "&Salir").icon(Icon::close)},
    };
  }

  bool init() override {
    // The left join keeps a contract whose type row is missing; its description is then null.
    // Sorting by activo descending puts 1 before 0, and within each group the highest contract
    // number comes first.
    for (const db::Row& row : context.sql.rows(
             "select c.id_contrato, t.descripcion, c.fecha_alta, c.fecha_desde, c.fecha_baja, c.activo,"
             " c.id_tipo_cbte from contratos c left join contratos_tipos t on t.id_tipo_con = c.id_tipo_con"
             " where c.id_cliente = ? order by c.activo desc, c.id_contrato desc",
             cli_.id_cliente)) {
      // Columns are read by position, so a change to the select list above must be matched here:
      // row[1] is the type's description and row[6] the voucher type.
      contracts_.push_back({.id_contrato = row[0].integer(),
                            .tipo = row[1].text(),
                            .fecha_alta = row[2].date(),
                            .fecha_desde = row[3].date(),
                            .fecha_baja = row[4].date(),
                            .activo = row[5].integer() != 0 ? "Sí" : "No",
                            .id_tipo_cbte = row[6].text()});
    }
    contracts_list_.read_only = products_list_.read_only = true;
    // Fills the lower list for the contract selected at the start, without waiting for a selection
    // event.
    load_products();
    return true;
  }

  void load_products() {
    // Cleared before the check for a selection, so a customer without contracts gets an empty
    // product list and not the rows of an earlier one.
    products_.clear();
    const ContractLine* contract = contracts_list_.selected();
    if (contract == nullptr) return;
    // The left join keeps a line whose product is no longer in productos. The price is the
    // contract's own, c.precio, not the product's.
    for (const db::Row& row : context.sql.rows(
             "select c.item, c.id_producto, p.descripcion_detallada, c.precio from contratos_prod c"
             " left join productos p on p.id_producto = c.id_producto where c.id_contrato = ? order by c.item",
             contract->id_contrato)) {
      products_.push_back({.item = row[0].integer(),
                           .id_producto = row[1].text(),
                           .descripcion = row[2].text(),
                           .precio = row[3].decimal()});
    }
  }

  Clientes cli_;
  std::vector<ContractLine> contracts_;
  std::vector<ContractProduct> products_;
  // Declared after the vectors because its initialiser uses contracts_, and members are
  // initialised in the order of their declaration.
  ui::QueueList<ContractLine> contracts_list_{contracts_,
                                              {{"Contrato", &ContractLine::id_contrato, "n_9"},
                                               {"Tipo", &ContractLine::tipo, "s100", 30},
                                               {"Alta", &ContractLine::fecha_alta, "d6B"},
                                               {"CAC Inicio", &ContractLine::fecha_desde, "d6B"},
                                               {"Baja", &ContractLine::fecha_baja, "d6B"},
                                               {"Activo", &ContractLine::activo, "s2"},
                                               {"Tipo Cbte.", &ContractLine::id_tipo_cbte, "s4"}}};
  ui::QueueList<ContractProduct> products_list_{products_,
                                                {{"Item", &ContractProduct::item, "n_4"},
                                                 {"Producto", &ContractProduct::id_producto, "s14"},
                                                 {"Descripción", &ContractProduct::descripcion, "s100", 30},
                                                 {"Precio", &ContractProduct::precio, "n-15.4", 16}}};
};

}  // namespace

void contratos_cli(suite::Context& context, int id_cliente) { CustomerContracts(context, id_cliente).run(); }

}  // namespace zelvor::sales
