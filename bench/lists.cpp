#include "lists.h"

namespace zelvor::bench::lists {

RowList invoice() {
  return {{"TRANSACCIONES", 1, 0, "the voucher's transaction"},
          {"CBTES", 1, 0, "the header"},
          {"CBTES_ITEMS", 10, 0, "the lines"},
          {"CBTES_CTAS_CONTABLES", 4, 0, "the entry: the customer, the sales, the VAT and the perception"},
          {"CBTES_RETEN", 1, 0, "the perception"},
          {"CLIENTES_CTACTE", 1, 0, "the instalment"},
          {"CBTES_TIPOS", 0, 1, "the type's counter"},
          {"SEG_AUDITORIA", 0, 1, "the form's audit closed"},
          {"SEG_USUARIOS_VAR", 0, 3, "the form's three user variables stored as it closes"}};
}

RowList pos_sale() {
  return {{"TRANSACCIONES", 1, 0, "the sale's transaction"},
          {"CBTES", 1, 0, "the header"},
          {"CBTES_ITEMS", 20, 0, "the lines"},
          {"CBTES_CTAS_CONTABLES", 3, 0, "the entry: the cash, the sales and the VAT"},
          {"CAJAS_MOV", 1, 0, "the cash movement"},
          {"CAJAS_MOV_CONCEPTOS", 1, 0, "its concept"},
          {"VALORES", 1, 0, "the cash paid"},
          {"VALORES_MOV", 1, 0, "its first movement"},
          {"CBTES_TIPOS", 0, 1, "the type's counter"},
          {"SEG_AUDITORIA", 0, 1, "the form's audit closed"},
          {"SEG_USUARIOS_VAR", 0, 3, "the form's three user variables stored as it closes"}};
}

RowList note() {
  return {{"TRANSACCIONES", 1, 0, "the note's transaction"},
          {"CBTES", 1, 1, "the header, and the order's state"},
          {"CBTES_ITEMS", 10, 10, "the lines, and the order's lines"},
          {"CBTES_APLICA", 10, 0, "the links to the order's lines"},
          {"CBTES_TIPOS", 0, 1, "the type's counter"},
          {"SEG_AUDITORIA", 0, 1, "the form's audit closed"}};
}

RowList order() {
  return {{"TRANSACCIONES", 1, 0, "the order's transaction"},
          {"CBTES", 1, 0, "the header"},
          {"CBTES_ITEMS", 10, 0, "the lines"},
          {"CBTES_RETEN", 1, 0, "the perception"},
          {"CBTES_TIPOS", 0, 1, "the type's counter"},
          {"SEG_AUDITORIA", 0, 1, "the form's audit closed"}};
}

RowList quote() {
  return {{"TRANSACCIONES", 1, 0, "the quote's transaction"},
          {"CBTES", 1, 0, "the header"},
          {"CBTES_ITEMS", 10, 0, "the lines"},
          {"CBTES_TIPOS", 0, 1, "the type's counter"},
          {"SEG_AUDITORIA", 0, 1, "the form's audit closed"}};
}

RowList exchange_receipt() {
  return {{"TRANSACCIONES", 1, 0, "the receipt's transaction, with its description"},
          {"CBTES", 1, 1, "the header, and the invoice's balance lowered once"},
          {"CBTES_ITEMS", 50, 0, "the applied lines"},
          {"CBTES_APLICA", 50, 0, "the links to the instalments"},
          {"CLIENTES_CTACTE", 50, 50, "the receipt's own account rows, and the instalments collected"},
          {"CAJAS_MOV", 1, 0, "the cash movement"},
          {"CAJAS_MOV_CONCEPTOS", 1, 0, "the automatic concept"},
          {"VALORES", 1, 0, "the cash paid"},
          {"VALORES_MOV", 1, 0, "its first movement"},
          {"CBTES_TIPOS", 0, 1, "the type's counter"},
          {"SEG_AUDITORIA", 0, 1, "the form's audit closed"}};
}

RowList value_exchange() {
  return {{"TRANSACCIONES", 1, 0, "the receipt's transaction, with its description"},
          {"CBTES", 1, 0, "the header"},
          {"CAJAS_MOV", 1, 0, "the cash movement"},
          {"VALORES", 2, 0, "the cheque taken and the cash given"},
          {"VALORES_MOV", 2, 0, "their first movements"},
          {"CBTES_TIPOS", 0, 1, "the type's counter"},
          {"SEG_AUDITORIA", 0, 1, "the form's audit closed"}};
}

RowList plan(int instalments) {
  return {{"TRANSACCIONES", instalments, 0, "the notes' transactions"},
          {"CBTES", instalments, 0, "the notes' headers"},
          {"CBTES_ITEMS", 2 * instalments, 0, "the notes' lines"},
          {"CBTES_LOTES", 1, 0, "the plan's batch"},
          {"CONTRATOS", 1, 1, "the contract, and the customer's others closed"},
          {"CONTRATOS_PROD", 2, 0, "the contract's products"},
          {"CBTES_TIPOS", 0, instalments, "the type's counter, a number for each note"},
          {"SEG_AUDITORIA", 0, 1, "the form's audit closed"},
          {"SEG_USUARIOS_VAR", 0, 3, "the form's three user variables stored as it closes"}};
}

}  // namespace zelvor::bench::lists
