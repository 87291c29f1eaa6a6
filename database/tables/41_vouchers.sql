-- Vouchers of every kind, with their lines, taxes and links.

-- One operation that creates a voucher. Inserting the row is what claims the id.
create table transacciones (
  id_trans int32,
  fecha timestamp,
  id_usuario smallint default 0,
  descripcion text_100,
  constraint trans_porid primary key (id_trans)
);

-- Numbers have no unique index. 0 means not numbered yet, and applications, exchange differences and a plan's notes
-- share a number on purpose. A save that needs a free number locks its type's row and looks.
create table cbtes (
  id_trans int32,
  id_tipo_cbte text_4,
  id_sucursal int16,
  comprobante_nro int32,
  cbte_grupo int32,  -- last number of a range
  id_estado_cbte int16,
  flag_anulado flag,  -- set by the void; tells it from an unprinted invoice, which is also in state 3 with number 0
  id_estado_proceso int16,
  fecha timestamp default current_timestamp not null,
  fecha_venc timestamp,
  periodo_iva timestamp,
  periodo timestamp,
  -- Parties.
  id_cliente integer default 0,
  suc_destina smallint default 0,  -- clientes_suc.nro
  id_cliente_ref int32,
  id_proveedor int32,
  destinatario name_100,
  cuit text_20,
  id_iva text_3,
  email memo_10000,  -- separated by ';'
  id_vendedor text_10,
  id_cobrador text_10,
  id_usuario smallint default 0,
  -- Terms.
  id_cond_pago smallint default 0,
  id_cond_zlv text_10,
  cant_cuotas int16,
  id_tarjeta text_20,
  tarjeta_nro text_25,
  id_valor int32,  -- a rejected cheque that is invoiced again
  id_lista int16,
  id_moneda text_3,
  cotizacion rate,
  id_dep_fisico text_3,
  id_dep_logico text_3,
  id_sede int16,
  id_centro_costo text_10,
  -- References.
  id_asiento int32,  -- the summary entry that includes it
  id_camp int16,
  id_contrato int32,
  id_trans_origen int32,  -- the associated, generating or replaced voucher
  lote text_25,  -- billing batch, or the customer's purchase order
  cbte_nro_externo text_25,
  remito_nro text_25,
  pedido_nro text_25,
  -- Amounts, in the voucher's currency. They are positive on credit notes too: the sign is the type's.
  cantidad quantity,
  porc_bonificacion percent,
  porc_descespecial percent,
  porc_iva percent,
  porc_iva2 percent,
  porc_iva3 percent,
  imp_subtotal amount,
  imp_bonificacion amount,
  imp_descespecial amount,
  imp_nogravado amount,
  imp_gravado amount,
  imp_gravado2 amount,
  imp_gravado3 amount,
  imp_exento amount,
  imp_iva dec_13_2,
  imp_iva2 amount,
  imp_iva3 amount,
  imp_adicional1 amount,
  imp_adicional2 amount,
  imp_percep amount,  -- on a receipt, its withholdings
  imp_total amount,
  saldo amount,
  observacion memo_5000,
  nota_part1 text_250,
  nota_part2 text_250,
  -- Delivery.
  fecha_estimada timestamp,
  dir_entrega text_255,
  id_pais text_3,
  id_provincia text_3,
  id_localidad int32,
  persona_recibe text_100,
  id_transportista int32,
  patente_transporte text_7,
  patente_transporte_acoplado text_7,
  id_puerto text_3,
  nro_perm_embarque text_20,
  fecha_perm_embar timestamp,
  nro_djai text_30,
  -- Electronic authorisation.
  nro_auto_trib text_14,  -- CAE
  cai_vence date,
  flag_tipo_prod text_1,
  flag_tipo_asoc text_1,  -- associated with 'C' a voucher or 'P' a period
  periodo_asoc_desde date,
  periodo_asoc_hasta date,
  flag_fiscal_verif text_1,
  nroimpresion int16,  -- times printed
  constraint cbt_porcod primary key (id_trans)
);
create index cbt_portipo_suc_nro on cbtes (id_tipo_cbte, id_sucursal, comprobante_nro, id_trans);
create index cbt_pornro on cbtes (comprobante_nro, id_trans);
create index cbt_porfecha_comp on cbtes (fecha, comprobante_nro, id_trans);
create index cbt_portipfec on cbtes (id_tipo_cbte, fecha, id_trans);
create index cbt_portipo_id on cbtes (id_tipo_cbte, id_trans);
create index cbt_porclifecnro on cbtes (id_cliente, fecha, comprobante_nro, id_trans);
create index cbt_porcliente_id on cbtes (id_cliente, suc_destina, id_trans);
create index cbt_porclienteref on cbtes (id_cliente_ref, id_cliente, id_trans);
create index cbt_porestado_id on cbtes (id_estado_cbte, id_trans);
create index cbt_porvendedor_cbt on cbtes (id_vendedor, id_trans);
create index cbt_porcentro on cbtes (id_centro_costo, id_trans);
create index cbt_pordp1fec on cbtes (nota_part1, fecha, id_trans);
create index cbt_pordp2fec on cbtes (nota_part2, fecha, id_trans);
create unique index cbt_pordestnroid on cbtes (destinatario, comprobante_nro, id_trans);
create index cbt_porcbteext on cbtes (cbte_nro_externo, id_trans);
create index cbt_porpednro on cbtes (pedido_nro, id_trans);
create index cbt_porimp_total on cbtes (imp_total, id_trans);
create index cbt_pororigen on cbtes (id_trans_origen, id_trans);
-- These tell a list which vouchers of its types pass its filter on the state or its customer, without reading those
-- of every other state or customer of the types.
create index cbt_portipo_estado on cbtes (id_tipo_cbte, id_estado_cbte, id_trans);
create index cbt_portipo_cliente on cbtes (id_tipo_cbte, id_cliente, id_trans);
-- These walk a list's types one at a time in the order of its tabs by number and by date, so that a page of a few
-- types reads about a page of each, whatever the company's history.
create index cbt_portipo_nro on cbtes (id_tipo_cbte, comprobante_nro, id_trans);
create index cbt_portipo_fecha_nro on cbtes (id_tipo_cbte, fecha, comprobante_nro, id_trans);
-- And these in the order of the tabs by customer, by customer's branch, by seller, by reference customer, by cost
-- centre, by either note and by external number. The texts are in the order of their bytes, blanks at the end left
-- out, as the walks of the types are merged in.
create index cbt_portipo_clifecnro on cbtes (id_tipo_cbte, id_cliente, fecha, comprobante_nro, id_trans);
create index cbt_portipo_cliente_suc on cbtes (id_tipo_cbte, id_cliente, suc_destina, id_trans);
create index cbt_portipo_vendedor on cbtes (id_tipo_cbte, id_vendedor, id_trans);
create index cbt_portipo_clienteref on cbtes (id_tipo_cbte, id_cliente_ref, id_cliente, id_trans);
create index cbt_portipo_centro on cbtes (id_tipo_cbte, id_centro_costo, id_trans);
create index cbt_portipo_dp1fec on cbtes (id_tipo_cbte, nota_part1, fecha, id_trans);
create index cbt_portipo_dp2fec on cbtes (id_tipo_cbte, nota_part2, fecha, id_trans);
create index cbt_portipo_cbteext on cbtes (id_tipo_cbte, cbte_nro_externo, id_trans);
-- And this in the order of the tabs by amount: a list that ends past other vouchers, as the day's quotes, walks each of
-- its types to the end rather than have the engine go through the index of its types, all of the history's.
create index cbt_portipo_imp_total on cbtes (id_tipo_cbte, imp_total, id_trans);
-- The vouchers of a state in the order of the tabs by date, read a state at a time: the pending ones of a province are
-- a good part of the pending vouchers, where among the whole history's they are next to none.
create index cbt_porestado_fecha_comp on cbtes (id_estado_cbte, fecha, comprobante_nro, id_trans);
-- The vouchers of a few states of a type, as the pending orders: given the type first and the states after it, the
-- engine would also add up every voucher of the type on its own.
create index cbt_porestado_tipo on cbtes (id_estado_cbte, id_tipo_cbte, id_trans);

-- A voucher's line. Stock is the sum of these.
create table cbtes_items (
  id_trans int32,
  item int16,
  orden int16,
  id_producto text_14,  -- blank on receipts
  descripcion_producto text_100,
  id_unidad_medida text_4,
  id_estado_cbte int16,
  cantidad quantity,
  bultos quantity,
  cantidad_saldo quantity,  -- not yet taken by a later voucher; this, not the state, says whether a line is open
  cantidad_equiv quantity,  -- taken from the origin line
  precio price,  -- before the line's discount
  precio_grav price,  -- after it, without VAT
  precio_exen price,
  precio_lista price,
  bonif percent,
  porc_iva percent,
  porc_imp_int percent,
  imp_gravado amount,
  imp_exento amount,
  imp_iva amount,
  imp_final amount,
  costo price,
  costo_mo price,
  costo_comparativo price,
  id_costo int32,
  millas int32,
  lote text_25,
  analisis text_30,
  serie text_100,
  despacho text_100,
  id_pais text_3,
  nro_tag varchar(100) default '',
  calle text_5,
  flag_qa varchar(1) default '',  -- 'A' approved, 'P' pending, 'R' rejected; only 'A' counts as stock
  fecha_qa timestamp,
  fecha_venc timestamp,  -- the lot's expiry; on an order, its finish date
  fecha_caducidad date,
  fecha_proceso date,
  id_cliente int32,
  id_cond_pago int16,
  id_cta_banco int16,
  observacion text_1000,
  id_producto_acomp text_14,  -- an accompanying product, and its price with VAT
  precio_acomp price,
  constraint cbti_porid primary key (id_trans, item)
);
create index cbti_porprod_id on cbtes_items (id_producto, id_trans, item);
create index cbti_poranalisis on cbtes_items (analisis, id_trans, item);

-- A component of an order's line.
create table cbtes_items_comp (
  id_trans int32,
  item int16,
  id_producto_padre text_14,
  id_producto text_14,
  id_formula text_15,
  cantidad quantity,
  cantidad_alfa text_100,
  observacion memo_5000,
  dato_producto int16,
  constraint cbtic_porid primary key (id_trans, item, id_producto_padre, id_producto, id_formula)
);

-- A link from an origin to a destination: between lines, between instalments, or between whole vouchers.
create table cbtes_aplica (
  id_trans int32,  -- 0: the rest of a payment on account, or a line without origin
  item int16,
  id_trans_d int32,
  item_d int16,
  cantidad dec_17_4,  -- 0 between instalments
  importe dec_15_2,
  fecha date,
  constraint cbta_porclave_origen primary key (id_trans, item, id_trans_d, item_d)
);
create index cbta_porclave_dest on cbtes_aplica (id_trans_d, item_d, id_trans, item);

-- A seller of a voucher.
create table cbtes_vend (
  id_trans int32,
  id_vendedor text_10,
  constraint cven_porid primary key (id_trans, id_vendedor)
);

-- A perception, internal tax or withholding of a voucher, in national currency. A type may occur twice.
create table cbtes_reten (
  id_trans int32,
  renglon int32,  -- assigned when 0
  id_tipo_reten text_10,
  nro dec_17_0,  -- of a withholding's certificate
  fecha timestamp,
  imp_base_imponible amount,
  porc dec_7_4,
  importe amount,
  observaciones memo_2000,
  imp_pago_acum amount,
  imp_no_imponible amount,
  imp_determinado amount,
  imp_reten_ant amount,
  constraint cbtret_porid primary key (id_trans, renglon)
);
create index cbtret_porcodigo on cbtes_reten (id_trans, id_tipo_reten, renglon);

-- A billing batch.
create table cbtes_lotes (
  lote text_25,
  id_lote_tipo int16,
  id_tipo_con int16,
  fecha date,
  fecha_desde date,
  fecha_hasta date,
  descripcion text_50,
  cantidad dec_9_2,
  importe amount,
  flag_enproceso flag,  -- while a batch runs, no voucher form opens
  constraint cbtl_porlote primary key (lote)
);

-- One dispatch of a transfer.
create table cbtes_procesos (
  id_proceso int32,  -- assigned when 0
  id_trans int32,
  fecha timestamp,
  tipo text_1,
  estado text_1,
  fecha_estado timestamp,
  id_usuario int16,  -- who carries it
  constraint cbtp_porid primary key (id_proceso)
);

-- A line whose ticket has been printed.
create table cbtes_tickets (
  id_trans int32,
  ticket_nro int32,  -- the line's item
  constraint cbttk_porid primary key (id_trans, ticket_nro)
);

-- An extra field that the company adds to its vouchers.
create table xcampos (
  id_campo int32,
  entidad text_10,  -- 'CBTE'
  id_tipo_cbte text_4,  -- blank: every type
  descripcion text_100,
  tipo text_10,  -- STRING, INTEGER, DATE, TIME, DECIMAL, MEMO, STRMULTI or NUMMULTI
  requerido flag,
  orden int16,
  constraint xcam_porid primary key (id_campo)
);

-- An extra field's value, in the column of its kind.
create table cbtes_xcampos (
  id_trans int32,
  id_campo int32,
  valor_texto text_100,
  valor_entero int32,
  valor_fecha date,
  valor_hora time,
  valor_decimal dec_18_4,
  valor_memo memo,
  constraint cbtxc_porid primary key (id_trans, id_campo)
);
