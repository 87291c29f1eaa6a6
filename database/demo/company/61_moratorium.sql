-- The staff club's membership fee, a member who owes four months of it, and the payment plan and moratorium that
-- take such debts.

-- Fees and plans are services: their invoice moves no stock.
insert into cbtes_tipos (id_tipo_cbte, descripcion, descrip_corta, letra, id_tributario, compromete_factura,
                         compromete_impuestos, compromete_stock, genera_asiento, activo, id_sucursal, id_unid_negocio,
                         tipo_num, proximo_nro, id_estado_cbte, flag_items_req, flag_anula, cant_copias)
  values ('FCS', 'Factura B de servicios del club', 'FAC', 'B', '06', 1, 1, 0, 1, 1, 1, 'MAY', 'AUT', 1, 1, 1, 1, 1);

update xparametros set valor_string = 'CUOTA-SOC' where upper(idparametro) = 'PROD_CUOTA_SOCIAL';
insert into productos (id_producto, descripcion_detallada, descripcion_resumida, id_familia, precio_gravado, id_iva,
                       activo, vendible, tipo, id_unidad_medida, id_moneda, id_moneda_costo, flag_calc_importe,
                       id_alias_cta_cont, id_alias_cta_cont_exp)
  select id, descripcion, descripcion, 8, precio, '0', 1, 1, 'S', 'UN', 'PES', 'PES', 'C', 4101, 4102
  from (select 'CUOTA-SOC' as id, 'Cuota social mensual' as descripcion, 15000 as precio from rdb$database
        union all select 'MORA-CS', 'Plan de pagos de cuotas sociales', 0 from rdb$database
        union all select 'GAST-ADM', 'Gastos administrativos del plan', 2500 from rdb$database);
insert into prod_listas_precios_items (id_lista_precio, id_producto, precio, id_moneda)
  select 1, id_producto, precio_gravado, 'PES' from productos where id_producto in ('CUOTA-SOC', 'GAST-ADM');

update contratos_tipos
  set id_tipo_cbte = 'FCS', id_tipo_cbte_nc_ri = 'NCA', id_tipo_cbte_nc = 'NCB', id_cond_pago = 2, id_producto_item = 'MORA-CS',
      id_producto_gast_adm = 'GAST-ADM', cant_min_meses = 2, cant_max_meses = 12, porc_bonif = 10,
      flag_cobrar_primer_pago = 1
  where id_tipo_con = 2;
insert into contratos_tipos (id_tipo_con, descripcion, categoria, activo, id_tipo_cbte_ri, id_tipo_cbte,
                             id_tipo_cbte_nc_ri, id_tipo_cbte_nc, id_cond_pago, cant_min_meses, cant_cuotas,
                             flag_valor_cuota_actual, id_producto_item, flag_debito_automatico, porc_bonif)
  values (3, 'Moratoria de cuotas sociales con débito automático', 'M', 1, 'FAA', 'FCS', 'NCA', 'NCB', 2, 3, 3, 1,
          'MORA-CS', 1, 0);
update valores_tarjetas_cred set flag_deb_auto = 1 where id_tarjeta = 'TCRED';

set term ^ ;

execute block as
  declare id int32;
  declare mes int16 = 4;
begin
  while (mes >= 1) do
  begin
    id = demo_voucher('FCS', 33, dateadd(-:mes month to current_date));
    update cbtes set id_lista = 1, id_cond_pago = 2, cant_cuotas = 1 where id_trans = :id;
    execute procedure demo_line(id, 'CUOTA-SOC', 1);
    execute procedure demo_bill(id);
    mes = mes - 1;
  end
end^

set term ; ^
