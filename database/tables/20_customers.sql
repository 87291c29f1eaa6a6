-- Customers and how they are taxed.

-- Customer 1 must exist: it is the occasional customer, whose vouchers carry a typed name and tax id.
create table clientes (
  id_cliente int32,
  id_cliente_ref int32,  -- head of the customer's group; may be the customer itself
  id_cliente_externo text_14,  -- former code
  razon_social name_100,
  activo flag,
  id_motivo_est smallint default 0,  -- clientes_estados
  id_tipo_cli smallint default 0,
  direccion text_100,
  localidad_descrip text_50,
  cp text_10,
  provincia_descrip text_50,
  id_provincia text_3,
  telefono text_300,
  email text_300,
  email_cbtes text_254,  -- for vouchers; preferred to email
  cuit text_20,
  nro_documento dec_18_0,  -- stands in for a missing tax id
  fecha_vto_cuit date,  -- expiry of the tax registration
  codigo_letra text_1,  -- 'E': that expiry is not checked
  id_iva text_3,
  nro_anmat text_20,
  -- What a new voucher starts with.
  id_lista_precio int16,
  bonif percent,
  porc_descespecial percent,
  id_cond_pago int16,
  id_cond_zlv text_10,
  id_vendedor text_10,
  id_cobrador text_10,
  id_dep_fisico text_3,
  id_dep_logico text_3,
  id_centro_costo text_10,
  id_transporte int32,  -- proveedores
  id_puerto text_3,
  id_zona int32,
  id_promotor int32,
  -- Credit limits: on account, in own cheques (also the most for one invoice), in third-party cheques.
  cred_ctacte dec_17_2,
  cred_chepro dec_17_2,
  cred_cheter dec_17_2,
  id_concepto int32,  -- cash concept
  id_alias_cta_cont_venta int16,  -- debtors account
  id_alias_cta_cont_venta_ext int16,  -- the same in a foreign currency
  id_tarjeta varchar(20) default '',
  ult_cuota_paga date,  -- last club fee paid
  observacion memo,
  observacion_factura memo,  -- copied to each voucher
  constraint cli_porid primary key (id_cliente)
);
create unique index cli_pordescrip on clientes (razon_social, id_cliente);
create index cli_porcuit on clientes (cuit, id_cliente);
create index cli_porref on clientes (id_cliente_ref, id_cliente);

-- A customer's branch: a delivery address.
create table clientes_suc (
  id_cliente int32,
  nro int16,
  descripcion name_100,
  direccion text_100,
  cp text_10,
  localidad_descrip text_50,
  provincia_descrip text_50,
  id_pais text_3,
  id_transporte int32,  -- preferred to the customer's carrier
  constraint clis_porclisuc primary key (id_cliente, nro)
);

-- A customer's contact person.
create table clientes_adherentes (
  id_cliente int32,
  id_adherente int32,
  apellido text_50,
  nombre text_50,
  telefono text_300,
  email text_254,
  constraint cade_porid primary key (id_cliente, id_adherente)
);

create table clientes_tipos (
  id_tipo_cli int16,
  descripcion name_50,
  constraint clit_porid primary key (id_tipo_cli)
);
create unique index clit_pordescrip on clientes_tipos (descripcion, id_tipo_cli);

create table clientes_estados (
  id_motivo_est int16,
  descripcion name_50,
  constraint cliest_porcodigo primary key (id_motivo_est)
);
create unique index cliest_pordescrip on clientes_estados (descripcion, id_motivo_est);

create table clientes_promotores (
  id_promotor int32,
  descripcion name_50,
  constraint clipr_porid primary key (id_promotor)
);
create unique index clipr_pordescrip on clientes_promotores (descripcion, id_promotor);

-- A customer's VAT category. The rates are in productos_tasaiva.
create table iva (
  id_iva text_3,
  descripcion name_50,
  letra text_1,  -- of the vouchers that it receives
  iva_suma flag,  -- 0: no VAT is charged
  constraint iva_porid primary key (id_iva)
);
create unique index iva_pordescrip on iva (descripcion, id_iva);

-- A perception that applies to a customer.
create table clientes_reten (
  id_cliente int32,
  id_tipo_reten text_10,
  porc dec_7_4,  -- 0: the type's rate
  coeficiente dec_9_5,  -- factor on the base; 0 counts as 1
  constraint cliret_porid primary key (id_cliente, id_tipo_reten)
);

-- A period, both days included, in which a customer is exempt from a perception.
create table clientes_reten_exclusiones (
  id_cliente int32,
  id_tipo_reten text_10,
  fecha_desde date not null,
  fecha_hasta date,
  constraint clirex_porid primary key (id_cliente, id_tipo_reten, fecha_desde)
);

-- One instalment of a voucher in a customer's account.
create table clientes_ctacte (
  id_trans int32,
  nro_cuota int16,
  id_cliente int32,
  fecha timestamp,
  fecha_vence timestamp,  -- empty on a receipt's rows
  descripcion text_100,
  importe amount,  -- in the row's currency; negative for credit notes and receipts
  saldo amount,  -- what is still open, with the same sign
  id_moneda text_3,
  id_estado_cbte int16,  -- 1 and 4 open, 2 settled, 3 voided or not yet printed
  observacion text_200,
  id_trans_o int32,  -- on a receipt's row, the voucher and instalment collected
  nro_cuota_o int16,
  constraint clicta_portranscuota primary key (id_trans, nro_cuota)
);
create index clicta_porclifec on clientes_ctacte (id_cliente, fecha, id_trans, nro_cuota);
create index clicta_porclivence on clientes_ctacte (id_cliente, fecha_vence, id_trans, nro_cuota);
-- The account window's totals read only the rows of the states that a list shows.
create index clicta_porcliestfec on clientes_ctacte (id_cliente, id_estado_cbte, fecha, id_trans, nro_cuota);
create index clicta_pororigen on clientes_ctacte (id_trans_o, nro_cuota_o, id_trans, nro_cuota);
