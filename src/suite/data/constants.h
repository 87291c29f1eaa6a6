#pragma once

namespace zelvor::suite {

// What a caller asks of a form or pick list, and what it answers.
enum Request { NoRequest = 0, InsertRecord = 1, ChangeRecord = 2, DeleteRecord = 3, SelectRecord = 4, ViewRecord = 6 };
enum Response { NoResponse = 0, RequestCompleted = 1, RequestCancelled = 2 };

// ID_ESTADO_CBTE of vouchers, lines and instalments.
enum VoucherState : int {
  Est_Cbte_Nuevo = 0,
  Est_Cbte_Pendiente = 1,
  Est_Cbte_Cumplido = 2,
  // Also a new invoice that its printing has yet to number.
  Est_Cbte_Anulado = 3,
  Est_Cbte_Parcial = 4,
  Est_Cbte_Pend_Aprob = 5,
  Est_Cbte_Canjeado = 7,
  Est_Cbte_A_Despachar = 8,
  Est_Cbte_Despachado = 12,
  Est_Cbte_Aprob_Paso1 = 13,
  Est_Cbte_Aprob_Paso2 = 14,
  Est_Cbte_Suspendido = 15,
  Est_Cbte_Pend_Autoriz = 16,
};

// ID_ESTADO_PROCESO of vouchers: the stage that an order has reached.
enum ProcessStage { Est_Proceso_Ninguno = 0, Est_Proceso_Remitido = 42 };

// ID_ESTADO_VALOR of payment values.
enum ValueState {
  // Counts in no balance and shows in no cheque list.
  value_withdrawn = 1,
  value_in_portfolio = 3,
};

// CAJAS_MOV.ID_ESTADO_MOV_CAJA, and the state of its concept lines. A voided one has the state of its voucher.
enum CashMovementState {
  // The concept lines of a receipt or a value exchange, which wait for no printing.
  cash_concept_of_receipt = 0,
  // Until the sale is printed.
  cash_movement_on_hold = 1,
  cash_movement_done = 2,
};

// The payment condition of a cash sale.
inline constexpr int Cond_Pago_Contado = 1;
// The customer whose vouchers carry a typed name and tax id.
inline constexpr int Cliente_Ocasional = 1;

// Tells a voucher form or browse which process opens it.
enum CallingEvent {
  e_Ninguno = 0,
  // A receipt opened to be changed starts on its entry tab.
  e_Rec_Ver_Asiento = 15,
  e_Ped_Remitir = 19,
  e_Ingreso_Valores = 20,
  e_Rec_DifCambio = 21,
  e_Ped_Facturar = 25,
  e_Fac_Remitos_Form = 26,
  // A sale to the final consumer, whose item form comes back after each line.
  e_Fac_Consumidor_Final = 27,
  e_Fac_Cheque = 28,
  e_Items_Seleccionados = 30,
  // A stored voucher issued again, with a new type and number, for its exchange difference alone.
  e_Fac_Dif_Cambio = 32,
  e_Fac_Asiento = 33,
  // A stored voucher opened to have its totals calculated again.
  e_Fac_Recalcular = 34,
  e_Fac_Trans_Actual = 35,
  e_Padrones = 40,
  e_Eventos = 41,
  e_Fac_Cobrar = 42,
  e_Fac_Cliente = 43,
  e_CtaCte_Cliente = 45,
  e_Rem_Despachar = 49,
  e_Presup_Pedido = 50,
  e_Valores_Importe = 55,
  e_Ped_Copiar = 65,
  e_Ped_Reemplazar = 70,
  e_Eventos_Fechas = 73,
};

}  // namespace zelvor::suite
