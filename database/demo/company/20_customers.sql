-- Customers 6 to 29 are registered taxpayers, and 30 to 35 get letter B. Customer 36 buys a house under a building
-- contract (58_contracts.sql) and nothing else. Names and tax ids are invented.

insert into tab_provincias (id_provincia, descripcion) values ('X', 'Córdoba');
insert into tab_zonas (id_zona, descripcion) values (1, 'Buenos Aires');
insert into tab_zonas (id_zona, descripcion) values (2, 'Litoral y Centro');
insert into clientes_tipos (id_tipo_cli, descripcion) values (2, 'Revendedor');
insert into clientes_estados (id_motivo_est, descripcion) values (2, 'Cuenta cerrada');

set term ^ ;

execute block as
  declare procedure customer(id int32, nombre text_100, iva text_3, cuit text_20,
                             direccion text_100, cp text_10, localidad text_50, provincia text_3) as
  begin
    insert into clientes (id_cliente, razon_social, id_iva, cuit, direccion, cp, localidad_descrip, id_provincia)
      values (:id, :nombre, :iva, :cuit, :direccion, :cp, :localidad, :provincia);
  end
begin
  execute procedure customer(6, 'Bulonera El Ancla S.R.L.', '1', '30793008224',
                             'San Martín 120', '1878', 'Quilmes', 'B');
  execute procedure customer(7, 'Casa Ñandubay S.A.', '1', '30793009603',
                             'Rivadavia 203', '1824', 'Lanús', 'B');
  execute procedure customer(8, 'Constructora Tres Arroyitos S.A.', '1', '30793010962',
                             'Sarmiento 286', '2170', 'Casilda', 'S');
  execute procedure customer(9, 'Corralón La Tranquera', '1', '30793012337',
                             'Moreno 369', '1708', 'Morón', 'B');
  execute procedure customer(10, 'D''Onofrio Herrajes', '1', '30793013708',
                             'Alsina 452', '1406', 'Buenos Aires', 'C');
  execute procedure customer(11, 'Electricidad El Faro S.R.L.', '1', '30793015077',
                             'Las Heras 535', '1900', 'La Plata', 'B');
  execute procedure customer(12, 'Ferretería La Tenaza', '1', '30793016448',
                             'Urquiza 618', '5800', 'Río Cuarto', 'X');
  execute procedure customer(13, 'Ferretería Los Tilos', '1', '30793017819',
                             'Lavalle 701', '2300', 'Rafaela', 'S');
  execute procedure customer(14, 'Ferretería Los Tilos Centro', '1', '30793019188',
                             'Pueyrredón 784', '1824', 'Lanús', 'B');
  execute procedure customer(15, 'Herrería Güemes Hnos.', '1', '30793020550',
                             'San Martín 867', '7000', 'Tandil', 'B');
  execute procedure customer(16, 'Industrias Calandria S.A.', '1', '30793021921',
                             'Rivadavia 950', '2300', 'Rafaela', 'S');
  execute procedure customer(17, 'Instalaciones Hornero S.R.L.', '1', '30793023290',
                             'Sarmiento 1033', '6000', 'Junín', 'B');
  execute procedure customer(18, 'Maderera El Ceibo', '1', '30793024661',
                             'Moreno 1116', '1406', 'Buenos Aires', 'C');
  execute procedure customer(19, 'Materiales Cruz del Sud S.A.', '1', '30793026036',
                             'Alsina 1199', '7300', 'Azul', 'B');
  execute procedure customer(20, 'Metalúrgica Chañar S.R.L.', '1', '30793027407',
                             'Las Heras 1282', '5800', 'Río Cuarto', 'X');
  execute procedure customer(21, 'Obras y Montajes Pampero S.A.', '1', '30793028772',
                             'Urquiza 1365', '2000', 'Rosario', 'S');
  execute procedure customer(22, 'Pinturería Arco Iris Austral', '1', '30793030149',
                             'Lavalle 1448', '7000', 'Tandil', 'B');
  execute procedure customer(23, 'Sanitarios La Cañada', '1', '30793031528',
                             'Pueyrredón 1531', '1708', 'Morón', 'B');
  execute procedure customer(24, 'Talleres Zonda S.R.L.', '1', '30793032885',
                             'San Martín 1614', '2000', 'Rosario', 'S');
  execute procedure customer(25, 'Agroinsumos El Rastrojo', '1', '30793034268',
                             'Rivadavia 1697', '1900', 'La Plata', 'B');
  execute procedure customer(26, 'Aberturas Álamo Blanco', '1', '30793035620',
                             'Sarmiento 1780', '1406', 'Buenos Aires', 'C');
  execute procedure customer(27, 'Bazar Industrial Yapeyú', '1', '30793036996',
                             'Moreno 1863', '1878', 'Quilmes', 'B');
  execute procedure customer(28, 'Carpintería Los Teros', '1', '30793038360',
                             'Alsina 1946', '5800', 'Río Cuarto', 'X');
  execute procedure customer(29, 'Distribuidora Río Manso S.A.', '1', '30793039731',
                             'Las Heras 2029', '2170', 'Casilda', 'S');
  execute procedure customer(30, 'Cooperadora Escuela Los Sauces', 'EXE', '30793041108',
                             'Urquiza 2112', '1708', 'Morón', 'B');
  execute procedure customer(31, 'Club Social El Fogón', 'EXE', '30793042473',
                             'Lavalle 2195', '6000', 'Junín', 'B');
  execute procedure customer(32, 'Fundación Techo Amigo', 'EXE', '30793043844',
                             'Pueyrredón 2278', '2170', 'Casilda', 'S');
  execute procedure customer(33, 'Julián Etcheverry', 'CF', '20793045213',
                             'San Martín 2361', '7300', 'Azul', 'B');
  execute procedure customer(34, 'Norma Villalba', 'CF', '27793046583',
                             'Rivadavia 2444', '1406', 'Buenos Aires', 'C');
  execute procedure customer(35, 'Óscar Peralta', 'CF', '20793047968',
                             'Sarmiento 2527', '1824', 'Lanús', 'B');
  execute procedure customer(36, 'Lucía Medina', '1', '27793049353',
                             'Belgrano 1210', '5800', 'Río Cuarto', 'X');
end^

set term ; ^

update clientes c
  set activo = 1, id_motivo_est = 1, id_tipo_cli = 1, id_lista_precio = 1, id_cond_pago = 2, id_concepto = 1,
      id_alias_cta_cont_venta = 1201, id_alias_cta_cont_venta_ext = 1202, id_cobrador = 'C1',
      id_zona = iif(id_provincia in ('B', 'C'), 1, 2), id_vendedor = iif(id_provincia in ('B', 'C'), 'V1', 'V2'),
      provincia_descrip = (select descripcion from tab_provincias p where p.id_provincia = c.id_provincia),
      email = 'compras@cliente' || id_cliente || '.example', telefono = '5550-' || (1000 + id_cliente),
      fecha_vto_cuit = '2099-12-31', cred_ctacte = 5000000
  where id_cliente > 5;

update clientes set id_tipo_cli = 2, id_lista_precio = 2 where id_cliente in (6, 12, 19, 29);
update clientes set bonif = 5 where id_cliente in (7, 16, 23);
update clientes set id_cond_pago = 3 where id_cliente in (8, 21);
update clientes set id_transporte = 1 where id_zona = 2;
update clientes set id_cliente_ref = 13 where id_cliente = 14;
update clientes set observacion_factura = 'Entregar de 8 a 12, por el portón lateral.' where id_cliente = 9;
update clientes set activo = 0, id_motivo_est = 2, observacion = 'Se mudó al exterior.' where id_cliente = 35;

insert into clientes_reten (id_cliente, id_tipo_reten) values (9, 'IIBB');
insert into clientes_reten (id_cliente, id_tipo_reten, porc) values (17, 'IIBB', 1.75);

insert into clientes_suc (id_cliente, nro, descripcion, direccion, cp, localidad_descrip, provincia_descrip, id_pais)
  values (8, 1, 'Obra Parque Industrial', 'Calle 9 lote 14', '2000', 'Rosario', 'Santa Fe', 'ARG');
insert into clientes_suc (id_cliente, nro, descripcion, direccion, cp, localidad_descrip, provincia_descrip, id_pais)
  values (8, 2, 'Obra Costanera', 'Av. del Río 3300', '2000', 'Rosario', 'Santa Fe', 'ARG');

insert into clientes_adherentes (id_cliente, id_adherente, apellido, nombre, telefono, email)
  values (2, 1, 'Roldán', 'Silvia', '5550-2002', 'silvia@delsur.example');
insert into clientes_adherentes (id_cliente, id_adherente, apellido, nombre, telefono, email)
  values (8, 1, 'Maidana', 'Héctor', '5550-2008', 'obras@cliente8.example');
