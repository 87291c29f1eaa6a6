-- The files of this folder are the base: the least that a company needs to work, and no vouchers. Tests rely on it.
--
-- company 1, business unit MAY; branch 1 with warehouse CEN/CEN, branch 2 with ROS/ROS; cost centres COM and ADM
-- users      1 has every right, 2 has none; group 101 holds user 1, group 102 user 2
-- cash       register 1, whose period 1 is open; concept 1; values EFE CH3 TAR FIN AJU CUP; cards TCRED CREDI CUPON
-- money      PES, and DOL at 1000; payment conditions 1 cash, 2 thirty days, 3 three instalments; price list 1
-- sellers    V1 and V2; collector C1; carrier 1
-- customers  1 occasional; 2 Ferretería del Sur (A); 3 Corralón Norte (A, 3 % perception); 4 Marta Giménez (B);
--            5 Importadora Oriental (E)
-- products   TOR-10 at 100 (21 %), MOT-05 at 1000 (10.5 %), MAN-01 at 50 (exempt), ADH-25 at 200 (21 %, in lots)
--
-- The accounts are in 20_money.sql and the voucher types in 30_voucher_types.sql.

insert into empresas (id_empresa, razon_social, nombre_bd, flag_demo, cuit, id_iva, nro_iibb, fecha_inicio_act,
                      direccion, cp, localidad_descrip, provincia_descrip, telefono, email)
  values (1, 'Distribuidora Pampa Húmeda S.A.', '', 1, '30791000013', '1', '901-791000-1', '2009-03-02',
          'Av. de los Talleres 1450', '1870', 'Avellaneda', 'Buenos Aires', '011 5550-0100', 'ventas@pampa.example');
insert into empresas_unid_negocios (id_unid_negocio, descripcion) values ('MAY', 'Venta mayorista');
insert into empresas_suc (id_sucursal, descripcion, direccion, id_deposito_fisico, id_deposito_log)
  values (1, 'Casa Central', 'Av. de los Talleres 1450, Avellaneda', 'CEN', 'CEN');
insert into empresas_suc (id_sucursal, descripcion, direccion, id_deposito_fisico, id_deposito_log)
  values (2, 'Sucursal Rosario', 'Calle del Puerto 820, Rosario', 'ROS', 'ROS');

-- A transfer finds the receiving branch by a warehouse whose two codes are the same.
insert into dep_fisicos values ('CEN', 'Depósito Central');
insert into dep_fisicos values ('ROS', 'Depósito Rosario');
insert into dep_logicos values ('CEN', 'CEN', 'Central - Venta');
insert into dep_logicos values ('ROS', 'ROS', 'Rosario - Venta');

insert into seg_usuarios (id_usuario, firstname, lastname, flag_supervisor) values (1, 'Ana', 'Suárez', 1);
insert into seg_usuarios (id_usuario, firstname, lastname, flag_supervisor) values (2, 'Bruno', 'Ledesma', 0);
insert into seg_grupos values (101, 'Administración');
insert into seg_grupos values (102, 'Mostrador');
insert into seg_useringroup values (1, 101);
insert into seg_useringroup values (2, 102);

insert into vendedores (id_vendedor, descripcion, activo, flag_vendedor) values ('V1', 'Carla Benítez', 1, 1);
insert into vendedores (id_vendedor, descripcion, activo, flag_vendedor) values ('V2', 'Diego Ferreyra', 1, 1);
insert into vendedores (id_vendedor, descripcion, activo, flag_vendedor) values ('C1', 'Esteban Quiroga', 1, 0);
insert into proveedores (id_proveedor, razon_social, direccion, cp, localidad_descrip, provincia_descrip, id_pais)
  values (1, 'Transportes El Chasqui', 'Ruta 8 km 21', '1650', 'San Martín', 'Buenos Aires', 'ARG');

insert into tab_paises values ('ARG', 'Argentina');
insert into tab_paises values ('URY', 'Uruguay');
insert into tab_provincias values ('B', 'Buenos Aires');
insert into tab_provincias values ('C', 'Ciudad de Buenos Aires');
insert into tab_provincias values ('S', 'Santa Fe');
insert into tab_puertos values ('BUE', 'Buenos Aires');
insert into tab_colores values ('', 'Sin color');
insert into crm_cont_tipos values (1, 'Llamada telefónica');
insert into crm_cont_motivos values (1, 'Reclamo de cobranza');
