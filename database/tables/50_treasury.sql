-- Cash registers, payment values and currencies.

-- A cash register.
create table cajas (
  id_caja int16,
  descripcion name_100,
  id_sector int16,
  id_unid_negocio text_10,
  constraint caj_porid primary key (id_caja)
);
create unique index caj_pordescrip on cajas (descripcion, id_caja);

-- One opening of a cash register.
create table cajas_periodos (
  id_periodo_caja int32,
  id_caja int16,
  id_estado_caja int16,  -- 1: open
  constraint cajp_porid primary key (id_periodo_caja)
);

-- The cash movement of a cash sale or a receipt.
create table cajas_mov (
  id_trans int32,
  id_caja int16,
  id_estado_mov_caja int32,  -- 1 until the sale is printed, 2 done, 3 voided
  importe amount,
  descripcion text_80,
  id_periodo_caja int32,
  id_tipo_mov_caja int16,  -- 7 receipt, 11 sale, 15 credit note
  fecha timestamp,
  constraint cmov_porid primary key (id_trans)
);

create table cajas_mov_conceptos (
  id_trans int32,
  item int16,
  id_concepto int32,
  importe amount,
  id_estado_concepto int16,
  id_periodo_caja int32,
  constraint cmovc_portrans primary key (id_trans, item)
);

-- A cash concept.
create table conceptos (
  id_concepto int32,
  descripcion name_100,
  id_alias_cta_cont int32,
  constraint con_porid primary key (id_concepto)
);
create unique index con_pordescrip on conceptos (descripcion, id_concepto);

-- A payment value: cash, a cheque, a card slip, financing, an adjustment or a coupon.
create table valores (
  id_valor int32,
  id_trans int32,  -- the voucher that brought it in
  id_cliente int32,
  id_tipo_val text_3,
  id_estado_valor int16,
  descripcion text_50,
  importe amount,  -- in its own currency
  id_moneda text_3,
  cotizacion rate,
  importe_mn amount,  -- in national currency
  id_alias_cta_cont int16,
  fecha_emision date,
  fecha_acreditacion date,
  -- A cheque.
  propio flag,  -- the customer's own
  valor_nro int32,
  id_banco int32,
  cuit text_13,
  -- A card, and its financing.
  id_tarjeta text_20,
  tarjeta_nro text_50,
  fecha_primer_vto date,
  dia_vto int16,
  cant_cuotas int16,
  imp_cuota amount,
  -- A coupon.
  id_trans_cupon int32,
  codigo_cupon text_50,
  constraint val_porid primary key (id_valor)
);
create index val_portrans on valores (id_trans, id_valor);
create index val_porcliente on valores (id_cliente, id_valor);
-- A customer's values in a state (those in portfolio), whatever its history.
create index val_porcliestado on valores (id_cliente, id_estado_valor, id_tipo_val, id_valor);

-- A movement of a value. The first brought it in.
create table valores_mov (
  id_valor int32,
  renglon_nro int16,
  id_trans int32,
  fecha_acreditacion date,
  id_estado_valor int16,  -- after the movement
  id_periodo_caja int32,
  id_cliente int32,  -- the value's, kept by its trigger (96_values_upkeep.sql)
  constraint vmov_porid primary key (id_valor, renglon_nro)
);
create index vmov_portrans on valores_mov (id_trans, id_valor, renglon_nro);
-- A customer's movements to be credited after a day, whatever its history.
create index vmov_porclifecha on valores_mov (id_cliente, fecha_acreditacion, id_valor, renglon_nro);

create table valores_estados (
  id_estado_valor int16,
  descripcion name_100,
  constraint vest_porid primary key (id_estado_valor)
);
create unique index vest_pordescrip on valores_estados (descripcion, id_estado_valor);

-- A kind of value. CH3 is a cheque, TAR a card, FIN financing, AJU an adjustment and CUP a coupon.
create table valores_tipos (
  id_tipo_val text_3,
  descripcion name_50,
  id_alias_cta_cont int16,
  constraint vtip_porid primary key (id_tipo_val)
);
create unique index vtip_pordescrip on valores_tipos (descripcion, id_tipo_val);

-- A currency. PES must exist.
create table valores_monedas (
  id_moneda text_3,
  descripcion name_50,
  signo text_3,
  cotizacion rate,  -- national money for one unit; 0 counts as 1
  constraint vmon_porid primary key (id_moneda)
);
create unique index vmon_pordescrip on valores_monedas (descripcion, id_moneda);

-- A dated quotation of a currency, or of an index such as the construction cost (CAC).
create table valores_monedas_coti (
  id_moneda text_3,
  fecha date not null,
  cotizacion_cpra dec_13_4,
  constraint vmcot_porid primary key (id_moneda, fecha)
);

-- A card or other means of payment. Forms hold ten characters of its code.
create table valores_tarjetas_cred (
  id_tarjeta text_20,
  descripcion name_50,
  tipo_cupon text_1,  -- 'I' coupon for an amount, 'P' coupon for a product, 'F' financing
  flag_credito_auto flag,  -- financing creates its credit voucher
  flag_deb_auto flag,
  constraint tar_porid primary key (id_tarjeta)
);
create unique index tar_pordescrip on valores_tarjetas_cred (descripcion, id_tarjeta);

-- A batch of automatic debits presented to a card.
create table val_tarjetas_lotes (
  id_tar_lote int32,
  fecha date,
  id_tarjeta text_20,
  constraint vtl_porid primary key (id_tar_lote)
);

create table val_tarjetas_lotes_items (
  id_tar_lote int32,
  id_trans int32,
  constraint vtli_porid primary key (id_tar_lote, id_trans)
);
create index vtli_portrans on val_tarjetas_lotes_items (id_trans, id_tar_lote);

create table bancos (
  id_banco int32,
  descripcion name_100,
  constraint ban_porid primary key (id_banco)
);
create unique index ban_pordescrip on bancos (descripcion, id_banco);
