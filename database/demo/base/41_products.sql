-- One product for each way of being taxed, and one that is kept in lots.

insert into prod_familias (id_familia, descripcion) values (1, 'Ferretería general');
insert into prod_unid_medidas values ('UN', 'Unidad');

insert into productos (id_producto, descripcion_detallada, id_iva, precio_gravado, precio_final, costo)
  values ('TOR-10', 'Tornillo hexagonal 10 mm', '21', 100, 121, 60);
insert into productos (id_producto, descripcion_detallada, id_iva, precio_gravado, precio_final, costo)
  values ('MOT-05', 'Motor eléctrico 1/2 HP', '105', 1000, 1105, 700);
insert into productos (id_producto, descripcion_detallada, id_iva, precio_gravado, precio_final, costo)
  values ('MAN-01', 'Manual del instalador', '0', 50, 50, 30);
insert into productos (id_producto, descripcion_detallada, id_iva, precio_gravado, precio_final, costo)
  values ('ADH-25', 'Adhesivo de contacto 250 ml', '21', 200, 242, 120);

update productos set descripcion_resumida = descripcion_detallada, activo = 1, vendible = 1, tipo = 'T',
                     id_familia = 1, id_unidad_medida = 'UN', id_moneda = 'PES', id_moneda_costo = 'PES',
                     flag_calc_importe = 'C', flag_stock = 1, id_alias_cta_cont = 4101, id_alias_cta_cont_exp = 4102;
update productos set flag_control_lote = 1, flag_requiere_lote = 1, flag_control_vto = 1 where id_producto = 'ADH-25';

insert into productos_cbarras values ('2000000000015', 'TOR-10');
insert into productos_cbarras values ('2000000000022', 'MOT-05');
insert into productos_cbarras values ('2000000000039', 'MAN-01');
insert into productos_cbarras values ('2000000000046', 'ADH-25');

insert into prod_listas_precios (id_lista_precio, descripcion, activo) values (1, 'Lista general', 1);
insert into prod_listas_precios_items (id_lista_precio, id_producto, precio, id_moneda)
  select 1, id_producto, precio_gravado, id_moneda from productos;
