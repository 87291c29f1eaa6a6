#pragma once

#include <string>

#include "suite/data/context.h"
#include "tables/cbtes.h"
#include "tables/clientes.h"

// What a voucher takes from its customer, and what the clerk must be told about them.
namespace zelvor::sales {

// The customer's tax id or, without one, their document number.
std::string tax_id_of(const Clientes& cli);

// A voucher without an address takes its customer's. That of the head of the customer's group is added.
void take_customer_emails(db::Sql& sql, Cbtes& cbt, const Clientes& cli);
// Offers the customer's address in place of another one that the voucher has.
void offer_customer_email(suite::Context& context, Cbtes& cbt, const Clientes& cli);

// The customer's warehouses, or else those of the working branch.
void take_customer_warehouses(suite::Context& context, Cbtes& cbt, const Clientes& cli);

// A sale condition that has a discount, or fixes it at 0, replaces the voucher's.
void take_sale_condition_discount(db::Sql& sql, Cbtes& cbt);

// Where the company asks for it, the seller is the one linked to the user.
void take_seller_of_user(suite::Context& context, Cbtes& cbt);

// Agregar_Obs_Cliente: adds the customer's text for vouchers on a line of its own.
void agregar_obs_cliente(Cbtes& cbt, const Clientes& cli);

// Whether the customer owes something that fell due more days ago than the company tolerates. It tells the user.
bool refuse_for_overdue_debt(suite::Context& context, int id_cliente);

// Tells the user of goods that were delivered to the customer and are not yet invoiced.
void warn_of_pending_deliveries(suite::Context& context, int id_cliente);

// Shows a text about the customer until the user has read it.
void show_customer_observation(suite::Context& context, const std::string& observation);

}  // namespace zelvor::sales
