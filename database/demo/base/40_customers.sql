-- One customer for each way of being taxed. None of them gives a warning when a voucher opens.

insert into clientes_tipos values (1, 'General');
insert into clientes_estados values (1, 'Normal');

insert into clientes (id_cliente, razon_social, id_iva, id_cond_pago) values (1, 'Consumidor Final', 'CF', 1);
insert into clientes (id_cliente, razon_social, id_iva, id_cond_pago, cuit, direccion, cp, localidad_descrip, email)
  values (2, 'Ferretería del Sur', '1', 2, '30792000025', 'Mitre 742', '1878', 'Quilmes', 'compras@delsur.example');
insert into clientes (id_cliente, razon_social, id_iva, id_cond_pago, cuit, direccion, cp, localidad_descrip)
  values (3, 'Corralón Norte', '1', 2, '30792000130', 'Los Aromos 2310', '1629', 'Pilar');
insert into clientes (id_cliente, razon_social, id_iva, id_cond_pago, cuit, direccion, cp, localidad_descrip)
  values (4, 'Marta Giménez', 'CF', 2, '27792000245', 'Belgrano 55', '1832', 'Lomas de Zamora');
insert into clientes (id_cliente, razon_social, id_iva, id_cond_pago, cuit, direccion, localidad_descrip,
                      codigo_letra, id_puerto)
  values (5, 'Importadora Oriental', 'EXP', 2, '55792000354', 'Rambla Vieja 1180', 'Montevideo', 'E', 'BUE');

update clientes set activo = 1, id_motivo_est = 1, id_tipo_cli = 1, id_lista_precio = 1, id_vendedor = 'V1',
                    id_concepto = 1, id_alias_cta_cont_venta = 1201, id_alias_cta_cont_venta_ext = 1202;
update clientes set id_provincia = 'B', provincia_descrip = 'Buenos Aires', fecha_vto_cuit = '2099-12-31'
  where id_cliente in (2, 3, 4);

insert into clientes_reten (id_cliente, id_tipo_reten) values (3, 'IIBB');
