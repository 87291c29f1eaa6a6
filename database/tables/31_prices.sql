-- Price lists and offers.

-- List 1 is the reference for the products' default prices.
create table prod_listas_precios (
  id_lista_precio int16,
  descripcion name_45,
  fecha_desde timestamp,
  fecha_hasta timestamp,
  sin_ofertas flag,
  origen_calculo text_1,  -- rebuilt from 'P' the parent list or 'C' cost, times the coefficient
  coeficiente rate,
  id_lista_precio_padre int16,
  id_evento_grupo integer default 0,
  activo smallint default 0,
  -- The scheduled update.
  job_nombre text_100,
  flag_hacer_backup flag,
  fecha_desde_nueva date,
  flag_localidades smallint default 0,  -- 0 price list, 1 event, 2 show dates, 3 voter roll
  logo_visitante blob sub_type binary,
  constraint prolp_porid primary key (id_lista_precio),
  constraint prolp_pordescrip unique (descripcion)
);
create index prolp_fk_plp_evento_grupo on prod_listas_precios (id_evento_grupo, id_lista_precio);

create table prod_listas_precios_items (
  id_lista_precio int16,
  id_producto text_14,
  precio numeric(18, 4) default 0,  -- without VAT
  importe_adicional dec_18_4,
  bonificacion dec_13_4,
  id_moneda text_3,
  codigo_adicional text_4,
  fecha_desde timestamp,
  fecha_hasta timestamp,
  fecha_actualizacion date,  -- when the price last changed; the database keeps it
  constraint prolpi_porlispro primary key (id_lista_precio, id_producto)
);
create index prolpi_porprod on prod_listas_precios_items (id_producto, id_lista_precio);

-- A price that a list's update job will put in force.
create table prod_listas_precios_nuevos (
  id_lista_precio int16,
  id_producto text_14,
  precio dec_18_4,
  constraint plpn_porid primary key (id_lista_precio, id_producto)
);

-- A list's prices as they were before its update job last ran.
create table prod_listas_precios_backup (
  id_lista_precio int16,
  id_producto text_14,
  precio dec_18_4,
  id_moneda text_3,
  fecha_proceso timestamp,
  constraint plpb_porid primary key (id_lista_precio, id_producto)
);

-- A list associated under a parent list.
create table prod_listas_precios_asoc (
  id_lista_precio_asoc int32,
  id_lista_precio_padre int16,
  id_lista_precio int16,
  orden int32,
  activo smallint default 0,
  nota memo_10000,
  constraint plpa_porid primary key (id_lista_precio_asoc)
);
create index plpa_porpadre on prod_listas_precios_asoc (id_lista_precio_padre, orden, id_lista_precio_asoc);

-- Copying a list copies its rows of the next three tables whole, so none of them has an id of its own.

-- A customer of a list, or a member on a voter roll.
create table clientes_listas_precios (
  id_lista_precio int16,
  id_cliente int32,
  fecha_proceso timestamp,
  constraint clp_porlista primary key (id_lista_precio, id_cliente)
);

create table prod_listas_precios_cli_tipos (
  id_lista_precio int16,
  id_tipo_cli int16,
  constraint plpct_porid primary key (id_lista_precio, id_tipo_cli)
);

create table prod_listas_precios_usuarios (
  id_lista_precio int16,
  id_usuario int16,
  constraint plpu_porid primary key (id_lista_precio, id_usuario)
);

-- A price agreed with one customer for one product, in place of its list's price.
create table prod_cli_precios (
  id_cliente int32,
  id_producto text_14,
  precio dec_18_4,  -- without VAT
  bonificacion dec_13_4,
  id_moneda text_3,
  fecha_desde timestamp,
  fecha_hasta timestamp,
  constraint pcp_porcliprod primary key (id_cliente, id_producto)
);
create index pcp_porprod on prod_cli_precios (id_producto, id_cliente);

-- A product's current offer is the one with the highest id.
create table prod_ofertas (
  id_oferta int32,
  descripcion text_100,
  id_producto text_14,
  fecha_desde timestamp,
  fecha_hasta timestamp,
  rango_desde dec_13_4,
  rango_hasta dec_13_4,
  porc_bonif dec_13_4,
  precio dec_13_4,  -- 0: porc_bonif applies
  activo flag,
  constraint pofer_porid primary key (id_oferta)
);
create index pofer_porproid on prod_ofertas (id_producto, id_oferta);
