-- Orders being followed up: the latest open ones have start and finish dates on their lines and someone in charge,
-- and today's order of the builder has its tool boxes composed and an observation for the plugs.

update prod_formulas set observacion = 'Armar cada caja con sus tres herramientas y precintarla.'
  where id_producto = 'KIT-HOGAR' and id_formula = 'BASICA';

update cbtes_items i set fecha_qa = (select c.fecha + 1 from cbtes c where c.id_trans = i.id_trans),
                         fecha_venc = (select c.fecha_estimada from cbtes c where c.id_trans = i.id_trans)
  where i.id_trans in (select first 6 id_trans from cbtes where id_tipo_cbte = 'PED' and id_estado_cbte in (1, 4)
                       and fecha_estimada is not null order by id_trans desc);
update cbtes set persona_recibe = 'Ana Suárez'
  where id_trans in (select distinct id_trans from cbtes_items where fecha_venc is not null)
    and id_tipo_cbte = 'PED';

update cbtes_items set observacion = 'Tarugos de 8 mm, en bolsas de 50.'
  where id_producto = 'ADH-25'
    and id_trans = (select max(id_trans) from cbtes where id_tipo_cbte = 'PED' and id_cliente = 2);
update cbtes_items set observacion = (select observacion from prod_formulas
                                      where id_producto = 'KIT-HOGAR' and id_formula = 'BASICA')
  where id_producto = 'KIT-HOGAR'
    and id_trans = (select max(id_trans) from cbtes where id_tipo_cbte = 'PED' and id_cliente = 2);
insert into cbtes_items_comp (id_trans, item, id_producto_padre, id_producto, id_formula, cantidad, cantidad_alfa,
                              observacion, dato_producto)
  select i.id_trans, i.item, i.id_producto, p.id_producto, p.id_formula, p.cant * i.cantidad,
         iif(p.id_producto = 'CIN-05', 'una por caja', ''), p.observacion, 0
  from cbtes_items i join productos_comp p on p.id_producto_padre = i.id_producto and p.id_formula = 'BASICA'
  where i.id_producto = 'KIT-HOGAR'
    and i.id_trans = (select max(id_trans) from cbtes where id_tipo_cbte = 'PED' and id_cliente = 2);
