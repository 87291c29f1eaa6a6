-- The catalogue, and two more price lists.

insert into prod_familias (id_familia, descripcion) values (2, 'Bulonería');
insert into prod_familias (id_familia, descripcion) values (3, 'Herramientas de mano');
insert into prod_familias (id_familia, descripcion) values (4, 'Máquinas');
insert into prod_familias (id_familia, descripcion) values (5, 'Electricidad');
insert into prod_familias (id_familia, descripcion) values (6, 'Pinturería');
insert into prod_familias (id_familia, descripcion) values (7, 'Sanitarios');
insert into prod_familias (id_familia, descripcion) values (8, 'Servicios');
insert into prod_unid_medidas (id_unidad_medida, descripcion) values ('M', 'Metro');
insert into proveedores (id_proveedor, razon_social, localidad_descrip, provincia_descrip, id_pais)
  values (2, 'Aceros del Salado S.A.', 'Junín', 'Buenos Aires', 'ARG');

set term ^ ;

execute block as
  declare procedure product(familia int32, id text_14, descripcion text_100, precio dec_13_4, barras text_13) as
  begin
    insert into productos (id_producto, descripcion_detallada, descripcion_resumida, id_familia, precio_gravado, costo,
                           id_iva, activo, vendible, tipo, id_unidad_medida, id_moneda, id_moneda_costo,
                           flag_calc_importe, flag_stock, id_proveedor, id_alias_cta_cont, id_alias_cta_cont_exp)
      values (:id, :descripcion, :descripcion, :familia, :precio, :precio * 0.65,
              '21', 1, 1, 'T', 'UN', 'PES', 'PES', 'C', 1, 2, 4101, 4102);
    if (barras <> '') then insert into productos_cbarras (cod_barra, id_producto) values (:barras, :id);
  end
begin
  execute procedure product(2, 'TOR-06', 'Tornillo hexagonal 6 mm', 55, '2000000001005');
  execute procedure product(2, 'TOR-08', 'Tornillo hexagonal 8 mm', 78.5, '2000000001012');
  execute procedure product(2, 'TUE-10', 'Tuerca 10 mm', 42.3, '2000000001029');
  execute procedure product(2, 'ARA-10', 'Arandela plana 10 mm', 18.75, '2000000001036');
  execute procedure product(2, 'CLA-2P', 'Clavos punta París 2", 1 kg', 3150, '2000000001043');
  execute procedure product(2, 'VAR-12', 'Varilla roscada 12 mm x 1 m', 2890, '2000000001050');
  execute procedure product(3, 'MAR-500', 'Martillo galponero 500 g', 11400, '2000000001067');
  execute procedure product(3, 'PIN-UNI', 'Pinza universal 8"', 9870, '2000000001074');
  execute procedure product(3, 'DES-JGO', 'Juego de 6 destornilladores', 13250, '2000000001081');
  execute procedure product(3, 'LLA-10', 'Llave ajustable 10"', 14990, '2000000001098');
  execute procedure product(3, 'SER-20', 'Serrucho 20"', 10480, '2000000001104');
  execute procedure product(3, 'CIN-05', 'Cinta métrica 5 m', 4650, '2000000001111');
  execute procedure product(3, 'NIV-60', 'Nivel de aluminio 60 cm', 12300, '2000000001128');
  execute procedure product(4, 'TAL-650', 'Taladro percutor 650 W', 68900, '2000000001135');
  execute procedure product(4, 'AMO-115', 'Amoladora angular 115 mm', 57400, '2000000001142');
  execute procedure product(4, 'BOM-05', 'Bomba periférica 1/2 HP', 74500, '2000000001159');
  execute procedure product(4, 'SOL-160', 'Soldadora inverter 160 A', 189000, '2000000001166');
  execute procedure product(5, 'CAB-25', 'Cable unipolar 2,5 mm², rollo de 100 m', 52700, '2000000001173');
  execute procedure product(5, 'LLT-20', 'Llave térmica bipolar 20 A', 8340, '2000000001180');
  execute procedure product(5, 'LAM-12', 'Lámpara LED 12 W', 1590.9, '2000000001197');
  execute procedure product(5, 'TOM-10', 'Tomacorriente doble 10 A', 2760, '2000000001203');
  execute procedure product(6, 'LAT-20', 'Látex interior blanco 20 l', 64800, '2000000001210');
  execute procedure product(6, 'ESM-04', 'Esmalte sintético negro 4 l', 31250, '2000000001227');
  execute procedure product(6, 'SIL-280', 'Sellador de silicona 280 ml', 4180, '2000000001234');
  execute procedure product(6, 'PIN-20', 'Pincel n.º 20', 2350, '2000000001241');
  execute procedure product(6, 'LIJ-120', 'Lija al agua grano 120', 485.5, '2000000001258');
  execute procedure product(7, 'CAN-20', 'Caño de termofusión 20 mm x 4 m', 5420, '2000000001265');
  execute procedure product(7, 'COD-20', 'Codo de termofusión 20 mm', 395, '2000000001272');
  execute procedure product(7, 'GRI-12', 'Canilla de bronce 1/2"', 9150, '2000000001289');
  execute procedure product(7, 'TEF-34', 'Cinta de teflón 3/4"', 620, '2000000001296');
  execute procedure product(2, 'TAC-08', 'Tarugo 8 mm', 25, '');
  execute procedure product(2, 'TAC-08-100', 'Tarugo 8 mm, caja de 100', 2300, '2000000001319');
  execute procedure product(2, 'TAC-08-500', 'Tarugo 8 mm, caja de 500', 10500, '2000000001326');
  execute procedure product(3, 'KIT-HOGAR', 'Caja de herramientas para el hogar', 6500, '2000000001333');
  execute procedure product(7, 'MAN-12', 'Manguera 1/2", por metro, en rollos', 890, '2000000001340');
  execute procedure product(8, 'FLETE', 'Flete y acarreo', 15000, '');
  execute procedure product(8, 'REC-FP', 'Recargo por forma de pago', 0, '');
  execute procedure product(6, 'KIT-PINT', 'Kit de pintura para un ambiente', 78000, '2000000001357');
  execute procedure product(6, 'OPC-COLOR', 'Color del látex', 0, '');
  execute procedure product(6, 'OPC-BLANCO', 'Blanco', 0, '');
  execute procedure product(6, 'OPC-GRIS', 'Gris perla', 0, '');
  execute procedure product(6, 'OPC-MARFIL', 'Marfil', 0, '');
  execute procedure product(6, 'OPC-EXTRAS', 'Accesorios de regalo', 0, '');
  execute procedure product(6, 'OPC-RODILLO', 'Rodillo', 0, '');
  execute procedure product(6, 'OPC-BANDEJA', 'Bandeja', 0, '');
  execute procedure product(6, 'OPC-CINTA', 'Cinta de papel', 0, '');
end^

set term ; ^

-- Machines are capital goods, at the reduced rate.
update productos set id_iva = '105' where id_familia = 4;
update productos set flag_trazable = 1 where id_producto = 'SOL-160';
update productos set flag_control_lote = 1, flag_requiere_lote = 1, flag_control_vto = 1
  where id_producto in ('LAT-20', 'SIL-280');
update productos set tipo = 'S', flag_stock = 0, id_proveedor = 0 where id_producto in ('FLETE', 'REC-FP');
update productos set ubicacion1 = 'Pasillo ' || id_familia where flag_stock = 1;
update productos p set precio_final = precio_gravado * (select 1 + porc1 * 0.01 from productos_tasaiva t
                                                        where t.id_iva = p.id_iva);

-- Sold in packages: its price multiplies the metres of a roll and the number of rolls.
update productos set flag_calc_importe = 'X', id_unidad_medida = 'M' where id_producto = 'MAN-12';

-- A generic product: it is ordered by the unit, and stocked and delivered in boxes.
update productos set flag_stock = 0 where id_producto = 'TAC-08';
insert into productos_comp (id_producto_padre, id_producto, cant) values ('TAC-08', 'TAC-08-100', 100);
insert into productos_comp (id_producto_padre, id_producto, cant) values ('TAC-08', 'TAC-08-500', 500);

-- A pack: selling it adds its tools.
update productos set flag_compuesto = 1 where id_producto = 'KIT-HOGAR';
insert into prod_formulas (id_producto, id_formula, descripcion) values ('KIT-HOGAR', 'BASICA', 'Dotación básica');
insert into productos_comp (id_producto_padre, id_formula, id_producto, cant, id_unidad_medida)
  select 'KIT-HOGAR', 'BASICA', id_producto, 1, 'UN' from productos
  where id_producto in ('MAR-500', 'PIN-UNI', 'CIN-05');

insert into prod_listas_precios_items (id_lista_precio, id_producto, precio, id_moneda)
  select 1, id_producto, precio_gravado, 'PES' from productos where id_familia > 1;

insert into prod_listas_precios (id_lista_precio, descripcion, activo, origen_calculo, id_lista_precio_padre,
                                 coeficiente)
  values (2, 'Revendedores', 1, 'P', 1, 0.88);
insert into prod_listas_precios_items (id_lista_precio, id_producto, precio, id_moneda)
  select 2, id_producto, precio_gravado * 0.88, 'PES' from productos;

insert into prod_listas_precios (id_lista_precio, descripcion, activo) values (3, 'Exportación en dólares', 1);
insert into prod_listas_precios_items (id_lista_precio, id_producto, precio, id_moneda)
  select 3, id_producto, precio_gravado * 0.001, 'DOL' from productos;
update clientes set id_lista_precio = 3 where id_iva = 'EXP';

-- Sold at the counter with the clerk's choice of one colour and up to two accessories.
update productos set flag_opcion = 1, flag_stock = 0, id_proveedor = 0 where id_producto starting with 'OPC-';
insert into prod_formulas (id_producto, id_formula, descripcion) values ('KIT-PINT', 'BASICA', 'Kit');
insert into prod_formulas (id_producto, id_formula, descripcion) values ('OPC-COLOR', 'BASICA', 'Colores');
insert into prod_formulas (id_producto, id_formula, descripcion) values ('OPC-EXTRAS', 'BASICA', 'Accesorios');
insert into productos_comp (id_producto_padre, id_formula, id_producto, cant) values ('KIT-PINT', 'BASICA', 'OPC-COLOR', 1);
insert into productos_comp (id_producto_padre, id_formula, id_producto, cant) values ('KIT-PINT', 'BASICA', 'OPC-EXTRAS', 2);
insert into productos_comp (id_producto_padre, id_formula, id_producto, cant)
  select 'OPC-COLOR', 'BASICA', id_producto, 1 from productos where id_producto in ('OPC-BLANCO', 'OPC-GRIS', 'OPC-MARFIL');
insert into productos_comp (id_producto_padre, id_formula, id_producto, cant)
  select 'OPC-EXTRAS', 'BASICA', id_producto, 1 from productos
  where id_producto in ('OPC-RODILLO', 'OPC-BANDEJA', 'OPC-CINTA');

-- The point of sale's buttons.
insert into xproduc_fact_rapida (id_campo, orden, id_producto, descripcion)
  select row_number() over (order by id_producto), row_number() over (order by id_producto), id_producto,
         descripcion_resumida
  from productos where id_familia in (5, 6) and flag_opcion = 0;
