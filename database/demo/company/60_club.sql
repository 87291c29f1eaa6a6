-- What the administrators of price lists show: offers, an update job, and the events and voters of the staff club.

insert into prod_ofertas (id_oferta, descripcion, id_producto, fecha_desde, fecha_hasta, rango_hasta, porc_bonif, activo)
  values (1, 'Semana del bricolaje', 'SER-20', current_date - 5, current_date + 25, 10000, 15, 1);
insert into clientes_listas_precios (id_lista_precio, id_cliente, fecha_proceso)
  select 2, id_cliente, cast(current_date - id_cliente as timestamp) + 0.4 from clientes where id_lista_precio = 2;
insert into prod_listas_precios_asoc (id_lista_precio_asoc, id_lista_precio_padre, id_lista_precio, orden, activo, nota)
  values (1, 1, 3, 1, 1, 'Revisar cuando cambie la lista general.');

update prod_listas_precios set job_nombre = 'Aumento mensual', fecha_desde_nueva = current_date + 10,
                               flag_hacer_backup = 1
  where id_lista_precio = 3;
insert into prod_listas_precios_nuevos (id_lista_precio, id_producto, precio)
  select 3, id_producto, precio * 1.04 from prod_listas_precios_items where id_lista_precio = 3;

insert into tab_colores (id_color, descripcion) values ('NEG', 'Negro');
update productos set id_color = 'NEG' where id_producto = 'ESM-04';

-- Seats are sold only through the lists of their events.
insert into empresas_sedes (id_sede, descripcion) values (90, 'Club Social El Fogón');
insert into empresas_sedes_sectores (id_sector, descripcion, id_sede) values (91, 'Platea', 90);
insert into empresas_sedes_sectores (id_sector, descripcion, id_sede) values (92, 'Popular', 90);
insert into productos (id_producto, descripcion_detallada, id_sector) values ('PLATEA-A1', 'Platea, fila A, butaca 1', 91);
insert into productos (id_producto, descripcion_detallada, id_sector) values ('PLATEA-A2', 'Platea, fila A, butaca 2', 91);
insert into productos (id_producto, descripcion_detallada, id_sector) values ('POPULAR', 'Entrada general', 92);
update productos
  set descripcion_resumida = descripcion_detallada, tipo = 'L', activo = 1, id_iva = '0', id_familia = 8,
      id_unidad_medida = 'UN', id_moneda = 'PES', id_moneda_costo = 'PES', flag_calc_importe = 'C',
      id_alias_cta_cont = 4101, id_alias_cta_cont_exp = 4102
  where id_sector in (91, 92);

insert into eventos_grupos (id_evento_grupo, descripcion) values (1, 'Torneo de la Ribera');
insert into prod_listas_precios (id_lista_precio, descripcion, activo, flag_localidades, id_evento_grupo, fecha_desde,
                                 fecha_hasta)
  values (4, 'Abono de temporada', 1, 1, 1, current_date - 30, current_date + 150);
insert into prod_listas_precios (id_lista_precio, descripcion, activo, flag_localidades, id_evento_grupo, fecha_desde,
                                 fecha_hasta)
  values (5, 'Fecha 3: El Fogón - Los Sauces', 1, 2, 1, current_date + 7, current_date + 7);
insert into prod_listas_precios_items (id_lista_precio, id_producto, precio, id_moneda)
  select l.id_lista_precio, p.id_producto, iif(p.id_sector = 91, 9000, 4000) * iif(l.flag_localidades = 1, 8, 1), 'PES'
  from prod_listas_precios l join productos p on p.tipo = 'L' where l.id_evento_grupo = 1;

-- Members of the club; 33 owes the fees of the last four months (61_moratorium.sql), so he last paid the one before.
update clientes set ult_cuota_paga = iif(id_cliente = 33, dateadd(-5 month to current_date), current_date),
                    id_cliente_externo = 'S-' || (100 + id_cliente)
  where id_cliente between 30 and 34;
-- Those who have paid this month's fee vote.
insert into prod_listas_precios (id_lista_precio, descripcion, activo, flag_localidades, fecha_desde)
  values (6, 'Asamblea anual', 1, 3, current_date);
insert into clientes_listas_precios (id_lista_precio, id_cliente, fecha_proceso)
  select 6, id_cliente, current_timestamp from clientes
  where ult_cuota_paga >= dateadd(1 - extract(day from current_date) day to current_date) and activo = 1;
