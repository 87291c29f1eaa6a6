#include "sales/voucher_forms/voucher_customer.h"

#include "runtime/concat.h"
#include "sales/frame/refusal.h"
#include "sales/voucher_dialogs/customer_statistics.h"
#include "sales/voucher_forms/customer_terms.h"
#include "suite/data/security.h"
#include "tables/prod_listas_precios.h"

namespace zelvor::sales {
namespace {

void fill_if_empty(auto& field, const auto& value) {
  if (Value(field).empty()) field = value;
}

// Neither the voucher nor the goods may go to a customer who was chosen by mistake.
void forget_former_customer(Cbtes& cbt) {
  cbt.id_cliente_ref = 0;
  cbt.email.clear();
  cbt.dir_entrega.clear();
  cbt.id_transportista = 0;
}

}  // namespace

// A member of a group may be invoiced in the name of its head.
void VoucherCustomer::offer_reference_customer() {
  const int id_head = cli.id_cliente_ref;
  if (id_head == 0 || id_head == cli.id_cliente || !context_.param_on("Cli_Ref_Preg_F")) return;
  const std::optional<Clientes> head = context_.sql.find<Clientes>(id_head);
  if (!head) return;

  const std::vector<std::string> names{"&1 - " + head->razon_social, "&2 - " + cli.razon_social};
  if (context_.screen.ask("Elegir Destinatario", "Destinatario", Icon::question, names) != 1) return;
  cli = *head;
  cbt_.id_cliente = head->id_cliente;
  cbt_.destinatario = head->razon_social;
}

void VoucherCustomer::take_defaults() {
  Context& context = context_;
  Cbtes& cbt = cbt_;
  if (is_inserting()) {
    fill_if_empty(cbt.id_cond_zlv, cli.id_cond_zlv);
    fill_if_empty(cbt.id_centro_costo, cli.id_centro_costo);
    fill_if_empty(cbt.porc_bonificacion, cli.bonif);
  }
  fill_if_empty(cbt.id_cliente_ref, cli.id_cliente_ref);
  trace_step(context, options_, "Datos_Cli", concat("CBT:Id_Cobrador: ", cbt.id_cobrador));
  trace_step(context, options_, "Datos_Cli", concat("Cli:Id_Cobrador: ", cli.id_cobrador));
  fill_if_empty(cbt.id_cobrador, cli.id_cobrador);
  fill_if_empty(cbt.id_vendedor, cli.id_vendedor);
  fill_if_empty(cbt.id_cond_pago, cli.id_cond_pago);
  fill_if_empty(cbt.porc_descespecial, cli.porc_descespecial);
  fill_if_empty(cbt.id_lista, cli.id_lista_precio);
  fill_if_empty(cbt.id_transportista, cli.id_transporte);
  take_sale_condition_discount(context.sql, cbt);
  if (options_.customer_fills_empty_warehouses) {
    fill_if_empty(cbt.id_dep_fisico, cli.id_dep_fisico);
    fill_if_empty(cbt.id_dep_logico, cli.id_dep_logico);
  } else {
    take_customer_warehouses(context, cbt, cli);
  }
  if (options_.asks_to_replace_email) offer_customer_email(context, cbt, cli);
  take_customer_emails(context.sql, cbt, cli);

  // The occasional customer's vouchers keep the name, tax id and VAT category that were typed for the buyer.
  asignar_iva_cbte(context, voucher_, cli.id_iva);
  if (is_occasional()) return fill_if_empty(cbt.id_iva, cli.id_iva);
  cbt.destinatario = cli.razon_social;
  cbt.cuit = tax_id_of(cli);
}

void VoucherCustomer::show_warnings() {
  Context& context = context_;
  warn_of_pending_deliveries(context, cli.id_cliente);
  if (!options_.statistics_parameter.empty() && context.param_int(options_.statistics_parameter) == 1) {
    context.handover.id_cliente = cli.id_cliente;
    clientes_estadistica(context);
  } else {
    check_cuit_registration(context, cli);
  }
  if (context.param_int("Ver_Obser_Clie_Fac") == 1) show_customer_observation(context, cli.observacion_factura);
}

bool VoucherCustomer::datos_cli() {
  trace_step(context_, options_, "Datos_Cli", "Ingreso a Procedimiento");
  trace_step(context_, options_, "Datos_Cli", concat("LOC:CLIENTE: ", cliente, " CLI:ID_CLIENTE: ", cbt_.id_cliente));
  amounts_.rearm_line_limit_warning();
  cli = context_.sql.find_or_blank<Clientes>(cbt_.id_cliente);

  if (cliente != cbt_.id_cliente) {
    offer_reference_customer();
    // Choosing a refused customer again is how the clerk overrules the refusal.
    if (cbt_.id_cliente != refused_customer && refuse_for_overdue_debt(context_, cbt_.id_cliente)) {
      refused_customer = std::exchange(cbt_.id_cliente, 0);
      return false;
    }
    if (cliente != 0) forget_former_customer(cbt_);
    take_defaults();
    show_warnings();
    cliente = cbt_.id_cliente;
  }
  take_seller_of_user(context_, cbt_);
  return true;
}

bool is_occasional(const Cbtes& cbt) { return cbt.id_cliente == Cliente_Ocasional; }

void clear_placeholder_name(Cbtes& cbt, WalkInOptions options) {
  if (trim(cbt.destinatario.str()) != "NO DEFINIDO") return;
  cbt.destinatario.clear();
  cbt.cuit.clear();
  if (options.clears_vat_category) cbt.id_iva.clear();
}

void take_walk_in_terms(Cbtes& cbt, WalkInOptions options) {
  cbt.id_cond_pago = Cond_Pago_Contado;
  clear_placeholder_name(cbt, options);
}

bool may_invoice_customer(Context& context, const Clientes& cli, Icon icon) {
  return clientes_tipos_verificar_usu(context, cli.id_tipo_cli, CustomerOperation::invoice) == Permission::granted ||
         beep_and_refuse(context, "No tiene permisos para esta operación con este tipo de cliente / categoría.",
                         "Error", icon);
}

bool VoucherCustomer::admit() {
  Context& context = context_;
  const AdmissionOptions& admission = options_.admission;
  const auto icon = [&](Icon shown) { return admission.shows_icons ? shown : Icon::none; };
  if (!may_invoice_customer(context, cli, icon(Icon::warning))) return false;
  if (cli.activo != 0 || (admission.exempts_no_customer && cbt_.id_cliente == 0)) return true;
  if (is_inserting() && context.param_on("Fac_Cli_InAct")) {
    return beep_and_refuse(context, "ATENCION: Cliente inactivo. No esta permitido realizar esta operación.",
                           "Cliente Inactivo", icon(Icon::stop));
  }
  context.screen.beep();
  context.screen.message("ATENCION: Cliente inactivo. No debe realizar esta operación.", "Cliente Inactivo",
                         icon(Icon::warning));
  return true;
}

void VoucherCustomer::take_opening_terms(int id_cliente) {
  Context& context = context_;
  Cbtes& cbt = cbt_;
  cli = context.sql.find_or_blank<Clientes>(id_cliente);
  cbt.id_cliente = cliente = cli.id_cliente;
  cbt.destinatario = cli.razon_social;
  cbt.cuit = tax_id_of(cli);
  cbt.id_vendedor = cli.id_vendedor;
  take_seller_of_user(context, cbt);
  cbt.porc_descespecial = cli.porc_descespecial;
  fill_if_empty(cbt.porc_bonificacion, cli.bonif);
  cbt.id_cond_pago = cli.id_cond_pago;
  cbt.id_puerto = cli.id_puerto;
  cbt.id_cond_zlv = cli.id_cond_zlv;
  take_sale_condition_discount(context.sql, cbt);
  asignar_iva_cbte(context, voucher_, cli.id_iva);
  fill_if_empty(cbt.id_iva, cli.id_iva);

  if (cli.id_lista_precio == 0) return;
  if (!context.sql.find<ProdListasPrecios>(cli.id_lista_precio)) {
    context.screen.message("Error al leer la lista de precios");
  }
  cbt.id_lista = cli.id_lista_precio;
}

}  // namespace zelvor::sales
