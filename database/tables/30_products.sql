-- Products and services. A form that keeps a product's record until its save asks at the save whether the row's
-- version has moved since.
-- @versioned
create table productos (
  id_producto text_14,
  id_producto_padre text_14,  -- whose list prices it takes
  id_producto_externo text_40,
  descripcion_detallada name_150,
  descripcion_resumida text_100,
  activo flag,
  vendible flag,
  tipo text_3,  -- 'T', 'S' and 'M' count in a voucher's quantity; 'L' is a seat
  presentacion int16,
  id_familia int32,
  id_proveedor int32,
  id_color varchar(5) default '',
  id_sector int16,  -- of a seat
  id_unidad_medida text_4,
  ubicacion1 text_20,
  ubicacion2 text_20,
  ubicacion3 text_20,
  id_iva text_3,  -- productos_tasaiva
  id_imp_internos text_10,
  flag_excl_percep flag,  -- left out of every perception base
  -- The default price, for when no list has one.
  precio_gravado dec_13_4,
  precio_exento dec_13_4,
  precio_final dec_13_4,
  id_moneda text_3,
  bonificacion dec_13_4,  -- per cent; negative is a surcharge
  utilidad dec_7_4,  -- mark-up, per cent
  costo dec_13_4,
  id_moneda_costo text_3,
  costo_mo dec_13_4,
  costo_comparativo dec_13_4,
  millas int32,  -- earned by each unit; when 0, porc_millas of the line's amount
  porc_millas dec_7_2,
  flag_calc_importe text_1,  -- the price multiplies 'C' quantity, 'B' packages, 'X' both
  flag_compuesto flag,  -- selling it adds its formula's components
  flag_opcion flag,  -- as a component, it is an option of its parent
  flag_precio_cero flag,  -- a price of 0 gives no warning
  flag_periodo flag,  -- billed by month
  flag_rango_fechas flag,  -- its lines ask for two dates
  flag_periodo_tipo text_1,  -- 'F': its lines take the next two dates
  fecha_desde_per date,
  fecha_hasta_per date,
  dias_entrega int16,
  id_tipo_cbte_ped text_4,  -- the order type to use
  id_tipo_cbte_fac text_4,  -- the only invoice type that may carry it
  flag_stock flag,
  flag_estupefaciente flag,  -- never invoiced without stock
  flag_trazable flag,  -- needs a serial number
  flag_control_lote flag,  -- turns the next three checks on
  flag_requiere_lote flag,
  flag_control_vto flag,
  flag_requiere_despacho flag,
  despacho text_100,
  flag_carnet flag,  -- its lines get a card number
  flag_credencial flag,  -- printed after the invoice: 11 credential, 21 vertical one, 99 custom report
  flag_moodle flag,  -- a course of the learning platform
  observacion_defecto text_1000,
  dato_numerico text_20,
  id_centro_costo text_10,
  -- Accounts: sales, export sales, advance sales, cost of sales, debtors.
  id_alias_cta_cont int16,
  id_alias_cta_cont_exp int16,
  id_alias_cta_zlvs_anticip int16,
  id_alias_cta_costo_zlvs int16,
  id_alias_cta_deudores int16,
  constraint pro_porid primary key (id_producto)
);
create unique index pro_pordescrip on productos (descripcion_detallada, id_producto);
create index pro_porfamilia on productos (id_familia, id_producto);
create index pro_porpadre on productos (id_producto_padre, id_producto);

-- A VAT rate. Its codes have nothing to do with those of the customers' categories.
create table productos_tasaiva (
  id_iva text_3,
  porc1 numeric(7, 4) default 0,
  constraint piva_porid primary key (id_iva)
);

create table imp_internos (
  id_imp_internos text_10,
  porc dec_13_8,
  id_tipo_reten text_10,  -- the perception type that it is listed under
  constraint imp_porimp_internos primary key (id_imp_internos)
);

-- A product's own perception type.
create table productos_reten (
  id_producto text_14,
  id_tipo_reten text_10,
  constraint proret_porid primary key (id_producto, id_tipo_reten)
);

create table productos_cbarras (
  cod_barra text_50,
  id_producto varchar(14) default '',
  constraint procb_porid primary key (cod_barra)
);
create index procb_porprod on productos_cbarras (id_producto, cod_barra);

-- One way to compose a product.
create table prod_formulas (
  id_producto text_14,
  id_formula text_15,
  descripcion name_100,
  fecha date,  -- valid from
  fecha_hasta date,
  observacion memo,
  constraint pfor_porid primary key (id_producto, id_formula)
);

-- A component of a product under one formula, or a presentation of a generic product (whose formula may be blank).
create table productos_comp (
  id_producto text_14,
  id_producto_padre text_14,
  id_formula text_15,
  cant dec_17_6,  -- for each unit of the parent; of a presentation, the units that it holds
  posicion_mmpp int32,
  id_unidad_medida text_4,
  observacion memo_5000,
  constraint pcom_porid primary key (id_producto, id_producto_padre, id_formula)
);
create index pcom_porpadre on productos_comp (id_producto_padre, id_formula, id_producto);

create table prod_familias (
  id_familia int32,
  descripcion name_35,
  id_form_rem text_50,  -- form printed for each line of a delivery note
  constraint profam_porid primary key (id_familia)
);
create unique index profam_pordescrip on prod_familias (descripcion, id_familia);

create table prod_unid_medidas (
  id_unidad_medida text_4,
  descripcion name_30,
  constraint uni_porid primary key (id_unidad_medida)
);
create unique index uni_pordescrip on prod_unid_medidas (descripcion, id_unidad_medida);

-- A product's warranty extension.
create table garantias_extensiones (
  id_tipo int32,
  id_producto text_14,
  constraint gex_porprod primary key (id_tipo, id_producto)
);

-- A quick-sale button of the point of sale.
create table xproduc_fact_rapida (
  id_campo int32,
  descripcion text_100,
  id_producto text_14,
  orden int16,  -- button + (page - 1) * 25
  flag_pedir_cliente flag,
  id_sector smallint default 0,  -- whose registers show it
  constraint xpfr_porid primary key (id_campo)
);
