#include "sales/contracts/plan_notes.h"

#include "sales/voucher_rules/transitions.h"
#include "suite/data/item_amounts.h"
#include "tables/productos.h"

namespace zelvor::sales {
namespace {

// The share of the contract that an instalment carries: 25 % is 0.25.
Decimal share_of(const PlanInstalment& instalment) { return instalment.porcentaje / 100; }

// The rate that a line carries under the contract's VAT category: none under one that charges no VAT.
Decimal rated(const Decimal& rate, bool charges_vat) { return charges_vat ? rate : Decimal{}; }

// A product of the contract for a share of its quantity, priced as the contract prices it.
VoucherLine scaled_line(const VoucherLine& product, const Decimal& share) {
  VoucherLine line = product;
  line.id_trans = 0;
  line.stored_item = 0;
  line.cantidad = share * product.cantidad;
  transitions::born_fulfilled(line);
  suite::set_net_amount(line, line.precio_grav * line.cantidad, suite::LineVat::on_stored_net);
  return line;
}

// What is left of a product once a note has taken its part: its quantity and each of its amounts.
void take_from(VoucherLine& left, const VoucherLine& taken) {
  left.cantidad = left.cantidad - taken.cantidad;
  left.imp_gravado = left.imp_gravado - taken.imp_gravado;
  left.imp_iva = left.imp_iva - taken.imp_iva;
  left.imp_final = left.imp_final - taken.imp_final;
}

// The unifying product as the notes carry it.
struct Unifying {
  Text<14> id_producto;
  Text<100> descripcion;
  Decimal porc_iva;
};

Unifying unifying_of(db::Sql& sql, const ContractPlan& plan, bool charges_vat) {
  if (plan.id_producto_pu.empty()) return {};
  const Productos product = sql.find_or_blank<Productos>(plan.id_producto_pu);
  return {plan.id_producto_pu, product.descripcion_detallada, rated(suite::vat_rate(sql, product), charges_vat)};
}

// One line of the unifying product for a share, pending, priced at the contract's value before taxes: the note is
// worth its share, and invoicing it bills that share whether or not the clerk takes the prices from the list.
VoucherLine unifying_line(const Unifying& unifying, const Decimal& value, const Decimal& share) {
  VoucherLine line;
  line.id_producto = unifying.id_producto;
  line.descripcion_producto = unifying.descripcion;
  line.cantidad = share;
  transitions::born_pending(line);
  line.porc_iva = unifying.porc_iva;
  line.precio = line.precio_grav = value;
  suite::set_net_amount(line, value * share, suite::LineVat::on_stored_net);
  return line;
}

bool is_unified(const ContractPlan& plan, std::size_t index, const PlanSaveOptions& options) {
  return options.regenerates || (index > 0 && !plan.id_producto_pu.empty());
}

// The units of the contract, which its header counts.
Decimal contract_units(const ContractPlan& plan) {
  Decimal units;
  for (const VoucherLine& product : plan.contract.lines) units += product.cantidad;
  return units;
}

// The note of the instalment at `index`, without its lines. Every note keeps the contract's header: no branch of its
// own, the VAT period of the plan's first due date, and the contract's units unless it carries the contract's products
// for its share. It declares no amount of its own: it is worth what its lines come to.
Voucher header_of(const ContractPlan& plan, std::size_t index, const PlanSaveOptions& options) {
  const PlanInstalment& instalment = plan.instalments.at(index);
  Voucher note;
  note.cbt = plan.contract.cbt;
  note.type = plan.contract.type;
  note.sellers = plan.contract.sellers;
  Cbtes& cbt = note.cbt;
  cbt.id_trans = 0;
  cbt.id_sucursal = 0;
  cbt.imp_nogravado = 0;
  cbt.periodo_iva_d = plan.contract.cbt.fecha_d;
  cbt.fecha_d = cbt.fecha_venc_d = instalment.fecha;
  cbt.cantidad = index > 0 && !is_unified(plan, index, options) ? share_of(instalment) : contract_units(plan);
  return note;
}

}  // namespace

NoteSaveOptions plan_note_options() {
  return {.keeps_periods = true, .keeps_line_states = true, .adds_up_line_vat = true};
}

std::vector<Voucher> plan_notes(db::Sql& sql, const ContractPlan& plan, const PlanSaveOptions& options) {
  const bool charges_vat = suite::charges_vat(sql, plan.contract.cbt);
  std::vector<VoucherLine> products = plan.contract.lines;
  for (VoucherLine& product : products) product.porc_iva = rated(product.porc_iva, charges_vat);

  // What the notes have not taken yet of each product, and of the contract's value before taxes.
  std::vector<VoucherLine> left;
  Decimal value;
  for (const VoucherLine& product : products) {
    left.push_back(scaled_line(product, 1));
    value += left.back().imp_gravado;
  }
  if (options.regenerates) value = plan.valor_contrato;
  Decimal shares;
  for (const PlanInstalment& instalment : plan.instalments) shares += share_of(instalment);
  Decimal value_left = (value * shares).rounded(2);
  const Unifying unifying = unifying_of(sql, plan, charges_vat);

  std::vector<Voucher> notes;
  for (std::size_t index = 0; index < plan.instalments.size(); ++index) {
    const Decimal share = share_of(plan.instalments[index]);
    const bool last = index + 1 == plan.instalments.size();
    Voucher note = header_of(plan, index, options);
    if (is_unified(plan, index, options)) {
      // Without a unifying product a regeneration's notes deliver nothing, and have no line.
      if (!unifying.id_producto.empty()) {
        VoucherLine line = unifying_line(unifying, value, share);
        if (last) suite::set_net_amount(line, value_left, suite::LineVat::on_stored_net);
        note.lines.push_back(std::move(line));
      }
    } else {
      for (std::size_t j = 0; j < products.size(); ++j) {
        VoucherLine line = last ? left[j] : scaled_line(products[j], share);
        take_from(left[j], line);
        note.lines.push_back(std::move(line));
      }
    }
    for (VoucherLine& line : note.lines) {
      line.id_cliente = note.cbt.id_cliente;
      value_left -= line.imp_gravado;
    }
    total_note(note, charges_vat, plan_note_options());
    notes.push_back(std::move(note));
  }
  return notes;
}

std::vector<Money> plan_note_totals(db::Sql& sql, const ContractPlan& plan, const PlanSaveOptions& options) {
  std::vector<Money> totals;
  for (const Voucher& note : plan_notes(sql, plan, options)) totals.push_back(note.cbt.imp_total);
  return totals;
}

}  // namespace zelvor::sales
