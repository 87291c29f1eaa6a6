-- The kinds, states and terms of vouchers.

-- A voucher type, with its counter.
create table cbtes_tipos (
  id_tipo_cbte text_4,
  descripcion name_100,
  descrip_corta text_10,
  activo flag,
  letra text_1,  -- A, B, C, E (export) or L; C and L fit every customer
  tipo text_1,  -- 'D': transfer between warehouses
  uso text_1,  -- 'A': adjustment
  id_tributario text_3,  -- the tax agency's code
  id_sucursal int16,
  id_unid_negocio text_10,
  -- The classes that it belongs to: 1, -1 for the opposite effect (a credit note; stock going out), or 0.
  compromete_factura int16,
  compromete_recibos int16,
  compromete_stock int16,
  compromete_pedido int16,
  compromete_remitos int16,
  compromete_presup int16,
  compromete_orden_facturacion int16,
  compromete_compras int16,
  compromete_o_compras int16,
  compromete_remitos_com int16,
  compromete_impuestos int16,  -- 0: no perceptions
  tipo_num text_3,  -- AUT, SEM, DEP or MAN
  proximo_nro int32,  -- the next number to give
  id_tipo_cbte_numerador text_4,  -- whose counter a DEP type shares
  flag_rango flag,  -- a voucher covers comprobante_nro to cbte_grupo
  flag_imprime flag,  -- number and final state come from printing
  id_estado_cbte int16,  -- initial state; 16 needs electronic authorisation
  flag_aprobacion flag,
  flag_electronico flag,
  genera_asiento int16,
  bloquea_cambio int16,
  flag_items_req flag,  -- 0: amounts are typed for each VAT rate, without lines
  cant_max_lineas int16,  -- 0: no limit
  flag_anula flag,
  flag_anula_x_reversion flag,
  -- What a new voucher starts with.
  id_cond_pago int16,
  id_moneda text_3,
  id_dep_fisico text_3,
  id_dep_logico text_3,
  observacion_defecto memo_5000,
  cant_copias int16,
  impresion_texto text_100,
  impresion_byte flag,
  imp_sp text_100,  -- stored procedure run after an insert
  sp_modif text_100,  -- and after a change
  constraint cbtt_porid primary key (id_tipo_cbte)
);
create unique index cbtt_pordescrip on cbtes_tipos (descripcion, id_tipo_cbte);

-- A state of vouchers, lines and instalments.
create table cbtes_estados (
  id_estado_cbte int16,
  descripcion name_35,
  constraint cbtest_porid primary key (id_estado_cbte)
);
create unique index cbtest_pordescrip on cbtes_estados (descripcion, id_estado_cbte);

-- A payment condition; 1 is cash.
create table cbtes_cond_pago (
  id_cond_pago int16,
  descripcion name_50,
  dias int16,  -- from the voucher's date to its due date
  constraint cbtcp_porid primary key (id_cond_pago)
);
create unique index cbtcp_pordescrip on cbtes_cond_pago (descripcion, id_cond_pago);

-- A stretch of a payment condition's plan.
create table cbtes_cond_pago_items (
  id_cond_pago int16,
  item int16,
  cant_cuotas int16,
  porcentaje dec_7_4,  -- of each of those instalments
  constraint cbtcpi_porid primary key (id_cond_pago, item)
);

-- A sale condition.
create table cbtes_cond_zlvs (
  id_cond_zlv text_10,
  descripcion name_50,
  porc_bonificacion dec_7_2,  -- when not 0, replaces the voucher's
  flag_bonif_fija flag,  -- so does a 0, and it cannot be changed
  constraint cbtcv_porid primary key (id_cond_zlv)
);
create unique index cbtcv_pordescrip on cbtes_cond_zlvs (descripcion, id_cond_zlv);

-- A type of perception or withholding.
create table cbtes_reten_tipos (
  id_tipo_reten text_10,
  descripcion name_50,
  clase text_1,  -- 'R': a withholding, never computed on a sale
  tipo_imp text_1,  -- 'I': an internal tax
  reten_sobre text_8,  -- the letters that make up its base: X, E, N, G, I, P, R, K
  porc dec_7_4,  -- with K, an amount for each unit
  minimo_imp dec_13_4,  -- least base
  minimo_retener dec_7_2,  -- least amount
  flag_minimo flag,
  signo_cbte int16,  -- 1 invoices only, -1 credit notes only, 0 both
  id_cta_contable int32,  -- an account's alias, not its id
  codigo_clasificacion text_10,
  constraint cbtrett_porcodigo primary key (id_tipo_reten)
);
create unique index cbtrett_pordescrip on cbtes_reten_tipos (descripcion, id_tipo_reten);

create table cbtes_lotes_tipos (
  id_lote_tipo int16,
  descripcion name_50,
  constraint cbtlt_porid primary key (id_lote_tipo)
);
create unique index cbtlt_pordescrip on cbtes_lotes_tipos (descripcion, id_lote_tipo);
