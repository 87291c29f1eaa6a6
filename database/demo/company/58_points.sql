-- Customers earn points: the hardware earns one per cent of what it is sold for, and the lines sold so far carry
-- theirs. Points are spent on orders with one product for each VAT code of the goods.

insert into productos (id_producto, descripcion_detallada, id_iva) values ('PTS-21', 'Descuento por puntos', '21');
insert into productos (id_producto, descripcion_detallada, id_iva)
  values ('PTS-105', 'Descuento por puntos (10,5 %)', '105');
update productos set descripcion_resumida = 'Descuento por puntos', activo = 1, tipo = 'T', id_familia = 1,
                     id_unidad_medida = 'UN', id_moneda = 'PES', id_moneda_costo = 'PES', flag_calc_importe = 'C',
                     flag_stock = 0, id_alias_cta_cont = 4101, id_alias_cta_cont_exp = 4102
  where id_producto in ('PTS-21', 'PTS-105');
update xparametros set valor_string = 'PTS-21' where idparametro = 'Gen_Prod_Bonif';
update xparametros set valor_string = 'PTS-105' where idparametro = 'Gen_Prod_Bonif_T2';

update productos set porc_millas = 1 where id_familia = 1 and id_producto not in ('PTS-21', 'PTS-105');
update cbtes_items i set millas = trunc(i.imp_final * (select porc_millas from productos p
                                                        where p.id_producto = i.id_producto) / 100)
  where exists (select 1 from productos p where p.id_producto = i.id_producto and p.porc_millas > 0)
    and exists (select 1 from cbtes c join cbtes_tipos t on t.id_tipo_cbte = c.id_tipo_cbte
                where c.id_trans = i.id_trans and t.compromete_factura <> 0);
