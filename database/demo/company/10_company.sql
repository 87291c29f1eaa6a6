-- The files of this folder turn the base into the demonstration company: an invented wholesaler of hardware, with
-- four months of trade up to the day on which it is created.

-- A user with some rights, through a group: to change invoices (199) and prices (669), and to void (718).
insert into seg_usuarios (id_usuario, firstname, lastname) values (3, 'Carla', 'Benítez');
insert into seg_grupos (id_grupo, descripcion) values (103, 'Ventas');
insert into seg_useringroup (userno, ugrpno) values (3, 103);
insert into seg_permisos (nro_usuario, id_permiso) values (103, 199);
insert into seg_permisos (nro_usuario, id_permiso) values (103, 669);
insert into seg_permisos (nro_usuario, id_permiso) values (103, 718);
insert into vendedores_usuarios (id_vendedor, id_usuario) values ('V1', 3);

insert into plan_ctas_cuentas_contables (id_cta_contable, alias, nro_cta_contable, descripcion)
  select max(id_cta_contable) + 1, 1104, '1.1.04', 'Banco cuenta corriente' from plan_ctas_cuentas_contables;
insert into valores_tipos (id_tipo_val, descripcion, id_alias_cta_cont) values ('TRF', 'Transferencia bancaria', 1104);
insert into bancos (id_banco, descripcion) values (2, 'Banco Cooperativo de la Llanura');

insert into centro_costos_prorrateos (id_prorrateo, descripcion) values (1, 'Comercial 70 %, Administración 30 %');
insert into centro_costos_prorrateos_items (id_prorrateo, item, id_centro_costo, porcentaje) values (1, 1, 'COM', 70);
insert into centro_costos_prorrateos_items (id_prorrateo, item, id_centro_costo, porcentaje) values (1, 2, 'ADM', 30);

insert into crm_campanias (id_camp, descripcion) values (1, 'Temporada de obras');
insert into crm_cont_tipos (id_tipo, descripcion) values (2, 'Visita');
insert into crm_cont_motivos (id_motivo, descripcion) values (2, 'Presentación de productos');

-- Receipts make their accounting entry too, as those of the history have.
update xparametros set valor_integer = 1 where idparametro = 'Cajas_Mov_Asientos';

-- The form offers to have an electronic invoice authorised, by the simulator; declining shows a refusal.
update xparametros set valor_integer = 2 where idparametro = 'Rece_Auto_Ficha_Fac';

-- The point of sale sells on "Factura B", one sale after another without asking for the type; F9 turns a sale into
-- a sales note, and a credit note into a return.
update xparametros set valor_string = 'FAB' where idparametro = 'CBTE_FACT_RAPIDA';
-- What a card or plan adds to a sale is charged on a line of its own.
update xparametros set valor_string = 'REC-FP' where idparametro = 'ID_PROD_RECA_FPAG';
insert into cbtes_tipos (id_tipo_cbte, descripcion, descrip_corta, letra, compromete_factura, compromete_impuestos,
                         compromete_stock, activo, id_sucursal, id_unid_negocio, tipo_num, proximo_nro, id_estado_cbte,
                         flag_items_req, flag_anula, cant_copias)
  values ('NVZ', 'Nota de Venta', 'NV', 'X', 1, 0, -1, 1, 1, 'MAY', 'AUT', 1, 1, 1, 1, 1);
insert into cbtes_tipos (id_tipo_cbte, descripcion, descrip_corta, letra, compromete_factura, compromete_impuestos,
                         compromete_stock, activo, id_sucursal, id_unid_negocio, tipo_num, proximo_nro, id_estado_cbte,
                         flag_items_req, flag_anula, cant_copias)
  values ('DVZ', 'Devolución de mostrador', 'DV', 'X', -1, 0, 1, 1, 1, 'MAY', 'AUT', 1, 1, 1, 1, 1);
update xparametros set valor_string = 'NVZ' where idparametro = 'CBTE_NOTA_ZLV';
update xparametros set valor_string = 'DVZ' where idparametro = 'CBTE_DEVOLUC';
-- "Generar Remito" sends the goods on the customer's account, as a delivery note that charges for them.
insert into cbtes_tipos (id_tipo_cbte, descripcion, descrip_corta, letra, compromete_factura, compromete_impuestos,
                         compromete_stock, activo, id_sucursal, id_unid_negocio, tipo_num, proximo_nro, id_estado_cbte,
                         flag_items_req, flag_anula, cant_copias)
  values ('RMC', 'Remito con cargo', 'RMC', 'R', 1, 0, -1, 1, 1, 'MAY', 'AUT', 1, 1, 1, 1, 1);
update xparametros set valor_string = 'RMC' where idparametro = 'CBTE_REMITO_CARGO';
-- The house's own credit: a sale financed by it leaves a voucher that the customer owes in monthly instalments.
insert into cbtes_tipos (id_tipo_cbte, descripcion, descrip_corta, letra, compromete_factura, compromete_impuestos,
                         compromete_stock, activo, id_sucursal, id_unid_negocio, tipo_num, proximo_nro, id_estado_cbte,
                         flag_items_req, flag_anula, cant_copias)
  values ('CRC', 'Crédito de la casa', 'CRC', 'X', 1, 0, 0, 1, 1, 'MAY', 'AUT', 1, 1, 1, 1, 1);
update valores_tarjetas_cred set flag_credito_auto = 1 where id_tarjeta = 'CREDI';
update xparametros set valor_string = 'CRC' where idparametro = 'CREDI_Tipo_Cbte';
update xparametros set valor_integer = 2 where idparametro = 'CREDI_COND_PAGO';

-- The dollar has risen by half a peso a day.
insert into valores_monedas_coti (id_moneda, fecha, cotizacion_cpra)
  with recursive days (ago) as (select 0 from rdb$database union all select ago + 1 from days where ago < 130)
  select id_moneda, current_date - ago, cotizacion - ago * 0.5 from valores_monedas, days where id_moneda = 'DOL';

-- The invoices A of branch 1 come from several books, whose numbers must not meet.
update cbtes_tipos set proximo_nro = decode(id_tipo_cbte, 'FRA', 100001, 'FPA', 200001, 'FIA', 300001, 'FEA', 400001)
  where id_tipo_cbte in ('FRA', 'FPA', 'FIA', 'FEA');
