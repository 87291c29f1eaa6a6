-- Customers' contracts and payment plans.

create table contratos (
  id_contrato int32,
  id_cliente int32,
  id_tipo_con int16,
  fecha_alta date,  -- the plan's first due date
  fecha_desde date,  -- date of the starting cost index
  fecha_baja date,
  activo flag,
  id_motivo_est int16,  -- 1: closed by a newer plan
  id_tipo_cbte text_4,
  id_tarjeta varchar(20) default '',  -- for automatic debit
  constraint cont_porid primary key (id_contrato)
);
create index cont_porcliente on contratos (id_cliente, id_contrato);

create table contratos_prod (
  id_contrato int32,
  item int16,
  id_producto text_14,
  precio dec_13_4,  -- before the line's discount
  constraint contp_porid primary key (id_contrato, item)
);

create table contratos_tipos (
  id_tipo_con int16,
  descripcion name_100,
  categoria varchar(1) default '',  -- 'M' moratorium, 'P' payment plan
  activo flag,
  -- Sale and credit-note types: for registered VAT taxpayers, and for all others.
  id_tipo_cbte_ri text_4,
  id_tipo_cbte text_4,
  id_tipo_cbte_nc_ri text_4,
  id_tipo_cbte_nc text_4,
  id_cond_pago int16,
  -- Who may join: customer states and types separated by commas (blank: all), and instalments owed.
  estados_habilitados text_500,
  categorias_habilitadas text_500,
  flag_permite_inactivos flag,
  cant_min_meses int16,
  cant_max_meses int16,  -- 0: no limit
  cant_cuotas int16,  -- 0 counts as 1
  porc_bonif int16 default 0,  -- discount of the moratorium's total, per cent
  flag_valor_cuota_actual flag,  -- value the debt at the current fee
  id_producto_item text_14,
  id_producto_gast_adm text_14,
  id_producto_interes text_14,
  flag_cobrar_primer_pago flag,
  flag_debito_automatico flag,
  constraint contip_porid primary key (id_tipo_con)
);
create unique index contip_pordescrip on contratos_tipos (descripcion, id_tipo_con);
