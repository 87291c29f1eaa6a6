-- The company, its premises and its staff.

-- One row. The program refuses a database of any other version than its own.
create table version_esquema (
  version int32,
  constraint ver_porid primary key (version)
);

create table empresas (
  id_empresa int16,
  razon_social name_255,
  nombre_bd text_100,  -- the database's name, for the tax agency's client
  flag_demo flag,  -- 1: invented data, to try the program
  -- The heading of printed vouchers.
  cuit text_20,
  id_iva text_3,
  nro_iibb text_20,
  fecha_inicio_act date,
  direccion text_100,
  cp text_10,
  localidad_descrip text_50,
  provincia_descrip text_50,
  telefono text_100,
  email text_254,
  constraint epre_porid primary key (id_empresa)
);

create table empresas_unid_negocios (
  id_unid_negocio text_10,
  descripcion name_100,
  modo_autorizacion flag,  -- as a branch's; used when no branch is current
  constraint un_porid primary key (id_unid_negocio)
);
create unique index un_pordescrip on empresas_unid_negocios (descripcion, id_unid_negocio);

-- A branch of the company: a point of sale.
create table empresas_suc (
  id_sucursal int16,
  descripcion name_50,
  direccion text_100,
  id_deposito_fisico text_3,  -- default warehouse
  id_deposito_log text_3,
  id_centro_costo text_10,
  modo_autorizacion flag,  -- electronic vouchers: 0 nothing, 1 authorise at once, 2 ask first
  pc_cont_fiscal text_255,  -- the computer that runs the fiscal controller
  flag_cbte_grupo flag,  -- invoices may cover a range of numbers
  constraint suc_porid primary key (id_sucursal)
);
create unique index suc_pordescrip on empresas_suc (descripcion, id_sucursal);

-- A venue.
create table empresas_sedes (
  id_sede int16,
  descripcion name_50,
  constraint ese_porid primary key (id_sede)
);

create table empresas_sedes_sectores (
  id_sector int16,
  descripcion name_150,
  id_sede int16,
  id_lista_precio int16,  -- above 0: forced on counter sales
  id_centro_costo text_10,
  constraint ess_porid primary key (id_sector)
);
create unique index ess_pordescrip on empresas_sedes_sectores (descripcion, id_sector);

-- A physical warehouse.
create table dep_fisicos (
  id_dep_fisico text_3,
  descripcion name_100,
  constraint depfis_porid primary key (id_dep_fisico)
);
create unique index depfis_pordescrip on dep_fisicos (descripcion, id_dep_fisico);

-- A logical warehouse inside a physical one.
create table dep_logicos (
  id_dep_fisico text_3,
  id_dep_logico text_3,
  descripcion name_100,
  constraint deplog_porid primary key (id_dep_fisico, id_dep_logico)
);
create unique index deplog_pordescrip on dep_logicos (descripcion, id_dep_fisico, id_dep_logico);

-- A seller or collector.
create table vendedores (
  id_vendedor text_10,
  descripcion name_100,
  activo flag,
  flag_vendedor flag,  -- 0: only collects
  constraint ven_porvendedor primary key (id_vendedor)
);
create unique index ven_pordescrip on vendedores (descripcion, id_vendedor);

create table vendedores_usuarios (
  id_vendedor text_10,
  id_usuario int16,
  constraint venu_porid primary key (id_vendedor, id_usuario)
);

-- A supplier. Carriers are suppliers too.
create table proveedores (
  id_proveedor int32,
  razon_social name_100,
  direccion text_100,
  cp text_10,
  localidad_descrip text_50,
  provincia_descrip text_50,
  id_pais text_3,
  constraint prove_porid primary key (id_proveedor)
);
create unique index prove_pordescrip on proveedores (razon_social, id_proveedor);
