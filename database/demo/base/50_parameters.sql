-- Every parameter, at its ordinary value. Each needs a row, even when it is 0 or blank.

set term ^ ;

execute block as
  declare procedure whole(id text_20, valor integer) as
  begin
    insert into xparametros (idparametro, tipo, valor_integer) values (:id, 'INTEGER', :valor);
  end
  declare procedure fraction(id text_20, valor dec_13_4) as
  begin
    insert into xparametros (idparametro, tipo, valor_decimal) values (:id, 'DECIMAL', :valor);
  end
  declare procedure code(id text_20, valor text_40) as
  begin
    insert into xparametros (idparametro, tipo, valor_string) values (:id, 'STRING', :valor);
  end
  declare procedure no_date(id text_20) as
  begin
    insert into xparametros (idparametro, tipo) values (:id, 'DATE');
  end
begin
  execute procedure code('Acompa_A_Desig', '');  -- comma-separated quoted product codes
  execute procedure whole('Actual_Pcios_Remitos', 0);  -- non-zero = offer to re-price copied lines from a list
  -- 1: closing the recalculation asks whether to update referenced prices
  execute procedure whole('Act_Pcios_Refere', 0);
  execute procedure whole('Act_Pcio_Oferta', 0);  -- id of the offer list
  -- non-zero = the numbers and observations of the source vouchers go into the new voucher
  execute procedure whole('Acumula_Pedi_Obse', 0);
  -- non-zero = the complements dialog (price, lot, serial, dispatch) opens before products are imported
  execute procedure whole('Agregar_complem', 0);
  execute procedure whole('Agr_item_prod_Serie', 0);  -- 2 = assign batches when the analysis number is blank
  execute procedure whole('ANULAR_CBTE_PEDI', 0);  -- 1 = an approved order is written in state 3
  execute procedure whole('Anul_Item_No_Fact', 0);  -- 1: completing offers to drop uninvoiced quantities
  execute procedure code('Apli_Zlvs_Neg', 'APN');  -- negative application type; blank = the window does not open
  execute procedure code('Apli_Zlvs_Pos', 'APP');  -- positive application type, whose numbers serve the whole save
  -- an application's date: 0 today, 1 that of what is applied, other as typed
  execute procedure whole('Apl_cbte_fec_Rec', 0);
  execute procedure whole('ASIENTO_ZLVS_PTOS', 0);  -- 0 = one debtor line from the customer
  execute procedure whole('Asig_lote_auto', 0);  -- initial state of the check box "Asignar Lote automáticamente"
  execute procedure whole('Asig_Vend_Usuario', 0);  -- 1 = the user's lowest active seller becomes the voucher's
  -- non-zero = entry lines on result accounts need a cost centre, and sales lines take the product's
  execute procedure whole('Asi_CC_Req_Resul', 0);
  execute procedure whole('Asi_Zlvs_Prod_Ext', 0);  -- above 0 = export sales alias chosen by currency
  execute procedure whole('Autoriza_Anular', 1);  -- non-zero = void and renumber without the key
  execute procedure whole('Autoriza_Camb_Cob', 1);  -- non-zero = change seller or collector without the key
  execute procedure whole('Browse_Alto_Fila', 0);  -- row height of lists; 0 = 10
  -- non-zero = a receipt's save generates the journal entry when it is empty
  execute procedure whole('Cajas_Mov_Asientos', 0);
  -- cash-control print of a receipt, by first character: T ticket, H sheet, else none
  execute procedure code('Cajas_Tam_Ticket', '');
  execute procedure whole('Calc_Imp_Ped', 1);  -- preset of "Calcular Importes"; 0: totals only on the button and on OK
  execute procedure whole('Cambiar_Remitos', 1);  -- 0 = delivery notes cannot be changed
  execute procedure whole('Camb_Imp_Fin_item', 0);  -- 1 = a typed final amount rewrites the line's price
  execute procedure whole('Cant_Dias_CTACTE', 365);  -- days back at which the account's date range starts; 0 = today
  execute procedure whole('Cant_D_Val_Pres_Tar', 30);  -- card-batch dates older than this many days are not shown
  execute procedure whole('Cant_Max_Fac_CF', 0);  -- monthly limit of final-consumer vouchers; 0 none
  execute procedure whole('CANT_RENG_FACT', 999);  -- lines an invoice can print
  -- non-zero = delivery-note form appends the picked voucher's observation
  execute procedure whole('CARGAR_OBS_PEDIDO', 0);
  execute procedure code('CBTE_AJU_BONIF', '');  -- voucher type of early-delivery bonuses
  execute procedure code('CBTE_AJU_MEJORAS', '');  -- voucher type of improvements
  execute procedure code('CBTE_AJU_REDUC', '');  -- voucher type of house-type reductions
  execute procedure code('Cbte_Anticipo', '');  -- advance-payment voucher type; its lines are imported negated
  execute procedure code('CBTE_DEVOLUC', '');  -- return type that F9 turns any other voucher into; blank disables F9
  execute procedure code('Cbte_Dif_Cam_Neg_Zlv', 'DCN');  -- voucher type of negative exchange differences
  execute procedure code('Cbte_Dif_Cam_Pos_Zlv', 'DCP');  -- voucher type of positive exchange differences
  execute procedure code('CBTE_FACT_RAPIDA', '');  -- type of a new point-of-sale sale
  execute procedure code('CBTE_NOTA_ZLV', '');  -- sale-note type that F9 turns an invoice into; blank disables F9
  execute procedure code('Cbte_Orden_Factura', 'OFA');  -- type of a new billing order; blank = the user picks
  execute procedure code('Cbte_Recibo', 'REC');  -- type of a new value-exchange receipt
  execute procedure code('Cbte_Remito', 'REM');  -- type of a new delivery note and of contract-plan notes
  -- type used by "Generar Remito" at the point of sale, exempt from the zero-total check
  execute procedure code('CBTE_REMITO_CARGO', '');
  execute procedure whole('Cen_Cos_Cbte', 0);  -- non-zero shows the cost-centre group
  execute procedure whole('Cliente_Omrel', 0);  -- turns on the variants of one installation: 7, 130 or 377
  execute procedure whole('Clie_Empl_CtaCte', 0);  -- customer type exempt from "Valid_Fact_Cancelada"
  -- access key of the applications window (Ctrl+F5 in the customer account)
  execute procedure code('Cli_ModifApli', '');
  -- non-zero = accounts, applications and settlements are grouped under the reference customer
  execute procedure whole('Cli_Ref_CtaCte_Agrup', 0);
  execute procedure whole('Cli_Ref_Preg_F', 0);  -- non-zero = ask whether to invoice the reference customer
  execute procedure fraction('Coef_Lista_2', 0);  -- proposed coefficient of the second list, 4 places
  execute procedure whole('Cond_Pago_CTACTE', 2);  -- on-account payment condition given by "Generar Remito"
  execute procedure whole('Cond_Pag_Debito', 0);  -- payment condition that shows the payment-means group; 0 none
  execute procedure whole('Cond_zlv_req', 0);  -- 1: sale condition required
  execute procedure whole('CREDI_COND_PAGO', 0);  -- payment condition of the financing credit
  execute procedure code('CREDI_Tipo_Cbte', '');  -- type of the financing credit of an invoice or debit note
  execute procedure code('CREDI_Tipo_DEV', '');  -- type of the financing credit of a credit note
  execute procedure whole('CRM_Motivo_Cob', 1);  -- reason code of a collection claim
  execute procedure whole('CRM_Objeto_Cob', 1);  -- object code of a collection claim
  execute procedure whole('CRM_SubMotivo_Cob', 1);  -- sub-reason code of a collection claim
  -- account alias (general sales) of the line that balances the entry
  execute procedure whole('Cta_Cont_Zelvor', 4101);
  -- account alias credited for a zero or negative exchange difference
  execute procedure whole('CTA_DIF_CAMBIO_NEG', 4202);
  execute procedure whole('Cta_Mail_Envio_Rech', 0);  -- sending account of the quote-rejection notice; 0 = none
  execute procedure whole('Cupon_Desc_Dias', 30);  -- days for which a generated coupon holds; 0 = no limit
  execute procedure whole('Cupon_Desc_Porc', 5);  -- a generated coupon's worth, per cent of its invoice
  execute procedure whole('CUENTA_DIF_CAMBIO', 4201);  -- account alias debited for a positive exchange difference
  execute procedure code('Dat_Part1_Text', '');  -- replaces the prompt "Datos Part. 1:" (32 characters); blank = keep
  execute procedure code('Dat_Part2_Text', '');  -- replaces the prompt "Datos Part. 2:" (32 characters); blank = keep
  execute procedure whole('Desg_Iva_Deb_Fiscal', 0);  -- 0 = one VAT entry line; otherwise one per rate
  -- non-zero disables the report button of the account and settlement windows
  execute procedure whole('Deshabil_Impresion', 0);
  execute procedure code('Despacho_Rem_Est', '2,5,11');  -- comma-separated states listed in the dispatch window
  execute procedure whole('Det_Zelvor_RW', 0);  -- 1 = the external report program prints the invoice detail report
  execute procedure whole('Elegir_Est_Ped_Pend', 0);  -- 1: ask PARCIAL or SUSPENDIDO for a partly invoiced order
  -- non-zero = voucher types and lists are limited to the working branch, asked for when none is set
  execute procedure whole('Elegir_Suc', 0);
  execute procedure whole('Estado_Proc_RECE', 20);  -- state "in electronic approval"
  execute procedure whole('Est_Inic_Proceso', 0);  -- process stage of a new order
  -- state of the incoming voucher of a transfer when its type has no initial state
  execute procedure whole('Est_Inic_Tran_Ing', 1);
  execute procedure whole('Est_Pend_Aprob_Fac', 5);  -- state of an invoice pending approval
  -- state listed as pending invoicing besides 1 and 4 (pending documentation)
  execute procedure whole('Est_Pend_Docum', 5);
  execute procedure fraction('FacCre_Imp_Min', 0);  -- minimum total for the credit-invoice form of "FacCre_Usar"
  -- 1 = the credit-invoice form is printed too, from the total "FacCre_Imp_Min"
  execute procedure whole('FacCre_Usar', 0);
  -- after an invoice: 1 ask for a receipt, 2 open it at once, other nothing
  execute procedure whole('Fact_Cancel_Rec', 0);
  -- 0 sale condition's discount, or the source's when it has no condition
  execute procedure whole('Fac_Bonif_Conserv', 0);
  execute procedure whole('Fac_Cli_InAct', 0);  -- non-zero refuses an inactive customer; 0 only warns
  -- non-zero = the type's default payment condition also runs the cash-period routine
  execute procedure whole('Fac_Cond_Pag', 0);
  execute procedure whole('Fac_Ped_Val_Stk', 0);  -- 1 = selected items are cut to the available stock
  execute procedure whole('Fac_Permit_Modif', 1);  -- 0 = "Cambiar" silently does nothing on a saved invoice
  execute procedure whole('Fac_Usar_Estadis', 0);  -- 1 = show the customer statistics instead of the tax-id messages
  execute procedure whole('Fam_CuotasSoc', 0);  -- non-zero shows "Ult. Cuota Paga:" in the customer account (clubs)
  execute procedure no_date('Fecha_Cierre_Cont');  -- accounting closing date; receipts dated before it are refused
  execute procedure no_date('Fecha_Cierre_Iva');  -- VAT closing date
  execute procedure whole('Filtrar_Cbtes_Ant', 0);  -- voucher picker lists only vouchers later than today - N days
  execute procedure code('Filtrar_Emis_Cbte', '');  -- voucher type that gets no labels
  -- exactly 1 = the receipts list is also restricted to the current branch
  execute procedure whole('Filtrar_Suc_Rec', 0);
  -- 1 = the invoice browse shows the current branch's types instead of the business unit's
  execute procedure whole('Filtrar_Suc_Zlvs', 0);
  execute procedure code('Form_MORATORIA', '');  -- form type (10 characters) printed after enrolment
  execute procedure whole('Forzar_bonif_clie', 0);  -- non-zero = the customer's discount replaces the source's
  execute procedure whole('Frac_Lote_QA_Fact', 0);  -- 0 = stock by batch and expiry; otherwise also by analysis number
  execute procedure whole('Generar_Cupon_Desc', 0);  -- 1 generates a coupon after a new invoice
  execute procedure whole('Gen_Bonif_Dif_Pcio', 0);  -- 1 = "Generer Item" adds the price-difference line
  -- product of the bonus line: invoices turn the header bonus into it at the save, orders use it for points
  execute procedure code('Gen_Prod_Bonif', '');
  execute procedure code('Gen_Prod_Bonif_T2', '');  -- second points-bonus product of orders, for another VAT code
  execute procedure code('Gen_Prod_Bon_Cup', '');  -- product of the coupon discount line
  execute procedure code('Gen_Prod_Bon_Cup_T2', '');  -- coupon product for a second VAT code
  -- 1 = a new invoice line keeps its own date (needed by periodic products)
  execute procedure whole('GRAB_FECHA_QA_REM', 0);
  -- non-zero = NOTA_PART1 starts with "Nro.Pedido: " and the order number
  execute procedure whole('Guardar_ped_dp1', 0);
  execute procedure whole('G_COST0_COMPA_FC', 0);  -- non-zero stores the comparative cost (spelt with a zero)
  execute procedure whole('Idioma', 0);  -- language number (low 8 bits); 0 = Spanish
  execute procedure whole('Id_Cliente_CF', 1);  -- final-consumer customer, the default at the point of sale
  -- customer id of the health insurer: invoiced by external product code, and its delivery notes are closed whole by
  -- any invoicing
  execute procedure whole('Id_Cliente_Pami', 0);
  execute procedure whole('ID_Cliente_POS', 1);  -- 0 = pick the customer when a sale opens
  execute procedure whole('Id_Estado_Cbte_Recha', 10);  -- state of a rejected quote
  execute procedure whole('Id_Est_Cbte_Suspen', 15);  -- state of a suspended order; must be 15
  execute procedure whole('Id_Est_Rem_Despach', 11);  -- state of a dispatched delivery note; 0 refuses the dispatch
  execute procedure code('Id_Form_Rem_H2', '');  -- form type of a delivery note's second sheet; blank = none
  execute procedure code('Id_Form_Rem_H3', '');  -- form type of a delivery note's third sheet; blank = none
  execute procedure code('Id_Iva_Export', 'EXP');  -- VAT category forced on vouchers of letter E; must be EXP
  -- currency code under which the settlement finds the adjustment index
  execute procedure code('Id_Mon_Aju_Cred', 'CAC');
  execute procedure code('Id_Prod_Anti', '');  -- advance-payment products
  execute procedure code('Id_Prod_Cambio', '');  -- product of the zero-total exchange line
  execute procedure code('Id_Prod_Dif_Cam', '');  -- exchange-difference product
  execute procedure code('ID_PROD_RECA_FPAG', '');  -- product of the payment-surcharge line
  execute procedure whole('Ignorar_Cam_Vend', 1);  -- 0 = the save asks when the seller is not the customer's
  execute procedure whole('Importe_cero_Fact', 0);  -- non-zero allows a zero total
  execute procedure whole('Imprimir_Cupon_Desc', 0);  -- 1 = the discount coupon of "Generar_Cupon_Desc" is printed
  -- which label procedure the invoice browse calls: 1, 2, 3, 6, 7 or 8
  execute procedure whole('Impr_Etiq_Cuarentena', 0);
  execute procedure whole('Impr_Etiq_pedido', 0);  -- 1: labels printed when the order form closes
  execute procedure whole('IMPR_PRES_FACT', 0);  -- number of quote-style copies
  execute procedure whole('Incl_Iva_pcios_expor', 0);  -- non-zero = VAT is folded into prices for category EXP
  execute procedure whole('Incl_Zlv_Cont_Ctacte', 0);  -- 1 = the customer account starts with cash sales included
  execute procedure whole('Inicio_fecha_ped', 0);  -- 1: estimated date of a new order is today
  execute procedure whole('Inic_Lote_Vto_Rem', 0);  -- 0: note lines take lot data from the source or the complements
  -- VAT category of final consumers: no tax id required, no registration-expiry warning, monthly limit
  execute procedure code('Iva_CF', 'CF');
  execute procedure whole('Iva_Debito_Fiscal', 2101);  -- account alias of the single VAT line of the entry; 0 = no line
  execute procedure whole('Iva_Deb_Fiscal_T1', 2101);  -- account alias of VAT at rate 1 (with "Desg_Iva_Deb_Fiscal")
  execute procedure whole('Iva_Deb_Fiscal_T2', 2101);  -- account alias of VAT at rate 2 (with "Desg_Iva_Deb_Fiscal")
  execute procedure whole('Iva_Deb_Fiscal_T3', 2101);  -- account alias of VAT at rate 3 (with "Desg_Iva_Deb_Fiscal")
  execute procedure whole('Iva_RI', 1);  -- VAT category of registered taxpayers in a moratorium
  execute procedure code('K_val_anula', '');  -- supervisor key asked by INGRESO:PASSWORD
  execute procedure whole('Limitar_items_fac', 0);  -- 1 = lines beyond the type's maximum are dropped
  execute procedure whole('LockTimeOut', 15);  -- database lock time-out in seconds; 0 = 15
  execute procedure whole('Metodo_Act_Rem', 0);  -- 1: order balances lowered unit by unit per product
  execute procedure whole('Moddle_Activo', 0);  -- 1 = register order lines in the learning platform
  execute procedure code('Moneda_Nacional', 'PES');  -- must be PES
  execute procedure whole('NC_Obs_Req', 0);  -- credit-note reason: 1 in the observation, 2 in a line
  execute procedure whole('Nro_O_comp_req', 0);  -- 1: purchase-order number required
  execute procedure whole('Numerar_Carnets', 0);  -- 1 numbers card products
  execute procedure whole('Oculta_clte_Act_Ped', 0);  -- non-zero hides the customer block of the follow-up form
  execute procedure whole('Oculta_ver_prot', 0);  -- 1 hides "Visualización" in the orders browse
  execute procedure whole('Ocul_Act_Item_Rem', 0);  -- 1: hides "Agregar" on notes made from orders
  execute procedure whole('OP_Pedir_Caja', 1);  -- non-zero = a receipt needs an open cash period
  execute procedure whole('Ord_Fac_Val_Stk', 0);  -- 1 = quantities from orders are cut to stock minus reserved
  execute procedure whole('Pant_Labo_Ocultar', 1);  -- 1 hides the tab "Laboratorio" and "&Actualizar"
  execute procedure whole('Pedido_Aprobacion', 0);  -- not 0: a new order starts in state 5
  execute procedure code('Pedido_A_Facturar', 'PED');  -- type of a new order; blank = the user picks
  execute procedure whole('Pedir_Dep_Egr_Mat', 0);  -- 1: warehouse required before "Selec.Producto"
  execute procedure whole('Pedir_LP_Ing_Ped', 0);  -- 1: price list is picked at opening and locked
  execute procedure whole('Pedir_Nro_Serie', 0);  -- 1 = barcode entry asks a serial for traceable products
  execute procedure fraction('Pedi_Cant_x_Defec', 1);  -- quantity of a product line imported into an order
  execute procedure whole('Ped_FormaPago', 0);  -- not 0: with payment condition 1 the values must equal the total
  execute procedure whole('Ped_Permite_Anular', 0);  -- 0 forbids voiding an order not in state 0 or 1
  execute procedure whole('Ped_Usar_Estadis', 0);  -- 1 = orders and quotes show the customer statistics
  execute procedure whole('Ped_Val_Rep', 0);  -- months in which a repeated product is warned of; 0 off
  execute procedure code('Permiso_cambio_pcio', '');  -- key that authorises a point-of-sale price under the minimum
  execute procedure whole('Perm_Cambio_Tcbte', 0);  -- 1 = the voucher type may be changed once chosen
  -- non-zero = invoice in PES at rate 1, source prices x current rate
  execute procedure whole('Pesificar_Remi_Pedi', 0);
  execute procedure whole('Plan_Rem_Lote_Tipo', 0);  -- Id_Lote_Tipo of the plan's batch
  execute procedure whole('Plan_Rem_Tipo_Cont', 0);  -- contract type stored on the plan's batch
  execute procedure whole('Plazo_util_indice', 0);  -- days added to an index's date before it is given a month
  execute procedure fraction('Porcentaje_Utilidad', 0);  -- minimum margin over cost, percent
  execute procedure whole('POS_CC_Emp_Sed_Sec', 0);  -- 1: products without cost centre take the sector's
  execute procedure whole('Pos_Precio_Cero_Men', 0);  -- 0: warn on a zero list price
  -- non-zero = the type choice at the opening of a sale offers no credit notes
  execute procedure whole('Pos_Zlv_Rap_Fac', 1);
  execute procedure whole('Presup_SinImp', 0);  -- not 0 = quotes without amounts (prices zeroed)
  execute procedure whole('Presu_Car_Contac', 0);  -- not 0 = the customer's contact goes into NOTA_PART1/2
  execute procedure code('Prod_Bonif_Pcio', '');  -- product of the price-difference bonus line; blank none
  execute procedure code('Prod_Cuota_Social', '');  -- membership-fee product (clubs)
  execute procedure code('Prod_Recargo_Pcio', '');  -- product of the price-difference surcharge line; blank none
  execute procedure whole('Puerto_requerido', 0);  -- 1: port required
  execute procedure whole('ReAsig_Cpto_Caja', 0);  -- cash concept used in place of the customer's; 0 = the customer's
  execute procedure whole('Reasig_Generico', 0);  -- 1 = break down generic products when selected items are invoiced
  -- electronic authorisation: 0 leave waiting, 1 run the agency's client, 2 ask first
  execute procedure whole('Rece_Auto_Ficha_Fac', 0);
  -- 1 = the authorisation mode comes from the branch, or from the business unit when no branch is set
  execute procedure whole('RECE_Config', 0);
  execute procedure whole('RECE_Estado_Informa', 18);  -- a state that marks an electronic voucher
  -- non-zero = a cash sale takes the current cash period (its stored one on a change)
  execute procedure whole('Recibo_Pedir_Caja', 1);
  execute procedure whole('Recibo_Pedir_Caja_Sp', 0);  -- non-zero = a new cash sale always asks for the cash period
  execute procedure whole('Recordar_Suc', 0);  -- with "Elegir_Suc": non-zero = the branch is not asked for
  execute procedure whole('REC_ITEM_FAC_PED', 1);  -- 1 = copied lines are recomputed from price and open quantity
  execute procedure code('REEMP_CBTE_PEDI', '');  -- voucher type an order takes on approval or back to pending
  -- voucher type whose open quantities raise the warning "REMITOS PENDIENTES"
  execute procedure code('Rem_A_Validar_FC', '');
  execute procedure whole('Rem_Compl_Fecha_Ent', 0);  -- 1: completing stamps the estimated delivery date and time
  execute procedure code('REM_CONS_VALID_FC', '');  -- consignment-note type whose open quantities are warned of
  -- 1 = warn of open quantities on all delivery notes (the two type checks are then skipped)
  execute procedure whole('REM_Pend_Ctacte', 0);
  execute procedure whole('Rem_Pend_Docu', 0);  -- 0: re-entering reopens the note (state 1); else state 5
  execute procedure code('SEDE_SERV_CLI', '999');  -- transfers to this site go to the logical depot of that name
  execute procedure code('SP_CBT_TIP_CAMBIAR', '');  -- stored procedure run after a saved application; blank: none
  -- type of the stock voucher that takes out the components of a point-of-sale sale
  execute procedure code('STOCK_Cbte_EGR', 'EGR');
  -- type of the stock voucher that puts them back (sale type of sign -1)
  execute procedure code('STOCK_Cbte_ING', 'ING');
  -- 0 = a quantity above the open quantity is cut back to it, which also refuses raising a point-of-sale line in the
  -- grid
  execute procedure whole('Super_Cant_Pedi', 1);
  execute procedure whole('Suspende_ped_ant', 0);  -- 1: offer to suspend the customer's open orders
  execute procedure fraction('Tasa_Int_Ctacte', 0);  -- monthly interest, in percent, on what is overdue in an account; 0 = none
  execute procedure fraction('Tasa_Iva_1', 21);  -- first VAT rate of a new voucher
  execute procedure fraction('Tasa_Iva_2', 10.5);  -- second VAT rate of a new voucher
  execute procedure fraction('Tasa_Iva_3', 27);  -- third VAT rate of a new voucher
  execute procedure code('Tipo_Cbte_Presupu', 'PRE');  -- type of a new quote
  execute procedure whole('Tipo_Cont_Fac_Rem', 0);  -- contract type of the new contract
  execute procedure code('Tipo_IVA_RI', '');  -- VAT category forced on vouchers of letter A
  execute procedure whole('Tipo_Mail_Rech_Pres', 0);  -- mail type of the quote-rejection notice; 0 = none
  execute procedure fraction('Tope_Porc_Bon_Fac', 100);  -- ceiling of the bonus and special-discount percentages
  execute procedure whole('Trazado_Rem_Est', 5);  -- state of a fully traced delivery note
  execute procedure code('T_Cbte_Recupero', 'ING');  -- type of the voucher made by "Recupero Productos"
  -- non-zero = the invoice's CBTE_NRO_EXTERNO is the source's purchase-order number, not the source's own number
  execute procedure whole('Utiliza_Orden_Compra', 0);
  execute procedure whole('UTIL_CBTE_PED_PROD', 0);  -- 1: the product's order type replaces the order's
  execute procedure whole('Uti_Desc_Prov_Pcio', 0);  -- 1 = price updates also write the bonus and the offer price
  execute procedure whole('ValCargCtasCont', 0);  -- 1 = load the accounts of a cash source voucher's values
  execute procedure whole('Validar_Nro_Analisis', 0);  -- 0 no check of analysis numbers; 1 check and refuse
  -- 1 = the invoice save checks prices against cost plus "Porcentaje_Utilidad"
  execute procedure whole('Validar_Precio_Min', 0);
  execute procedure whole('Validar_Stk_Factura', 0);  -- 1 = the invoice save checks stock
  -- not 0 = pending billing orders are listed only when a related voucher is settled
  execute procedure whole('Valid_Fact_Cancelada', 0);
  -- 1 = voucher forms refuse to open while a billing batch is in process
  execute procedure whole('Valid_Lote_en_Proc', 0);
  execute procedure whole('Valid_Lote_Vto_Rem', 0);  -- 1: require lot, expiry, dispatch by product flags
  execute procedure whole('Vali_due_ing_ped', 0);  -- days; older debt gives state 5, none gives state 1; 0 off
  execute procedure whole('Val_cbtes_pend', 0);  -- days
  execute procedure whole('Val_Costo_Cliente', 0);  -- customer id exempt from the minimum-price check
  execute procedure whole('Val_Duplic_Lote', 0);  -- non-zero: one voucher per customer and batch
  execute procedure whole('Val_Factor_Zelvor', 0);  -- 1: the items preview is compulsory
  execute procedure whole('Val_Fact_Venc', 0);  -- a customer with debt due more than this many days ago is refused
  execute procedure whole('Val_Fecha_Proc', 0);  -- 1 = a date after today is refused (voucher date
  execute procedure whole('Val_Imp_Max_Fact', 0);  -- 1: the customer's maximum amount applies
  execute procedure whole('Val_Prod_Estupefa', 0);  -- 1 = a narcotic product without stock closes the form
  execute procedure whole('VAL_STK_REMITOS', 0);  -- 1: refuse a line above stock
  execute procedure code('VEND_FACT_RAPIDA', '');  -- seller when the customer has none
  -- 1 = credit-note types filtered by the related billing order's state
  execute procedure whole('Verif_Merc_Entergada', 0);
  execute procedure whole('Ver_Obser_Clie_Fac', 0);  -- 1 = show the customer's invoicing observation
  execute procedure whole('Zlvs_CF_Vend', 0);  -- 1 asks for the seller
  -- non-zero = an empty line date becomes the first of the voucher's month
  execute procedure whole('Zlv_Item_Periodo', 0);
  -- 0 = single-product mode (each product replaces the last and is accepted in cash at once)
  execute procedure whole('Zlv_Pos_Mult', 1);
end^

set term ; ^
