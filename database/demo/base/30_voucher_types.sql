-- Voucher states and types. Unless it says otherwise, a type belongs to branch 1, is numbered automatically from 1,
-- starts as pending and may be voided.

insert into cbtes_estados values (0, 'Nuevo');
insert into cbtes_estados values (1, 'Pendiente');
insert into cbtes_estados values (2, 'Cumplido');
insert into cbtes_estados values (3, 'Anulado');
insert into cbtes_estados values (4, 'Parcial');
insert into cbtes_estados values (5, 'Pendiente de aprobación');
insert into cbtes_estados values (6, 'En curso');
insert into cbtes_estados values (7, 'Canjeado');
insert into cbtes_estados values (8, 'A despachar');
insert into cbtes_estados values (10, 'Rechazado');
insert into cbtes_estados values (11, 'Remito despachado');
insert into cbtes_estados values (12, 'Despachado');
insert into cbtes_estados values (13, 'Aprobación, primer paso');
insert into cbtes_estados values (14, 'Aprobación, segundo paso');
insert into cbtes_estados values (15, 'Suspendido');
insert into cbtes_estados values (16, 'Pendiente de autorización');
insert into cbtes_estados values (18, 'Informado');
insert into cbtes_estados values (20, 'En autorización electrónica');

set term ^ ;

execute block as
  declare procedure invoice(id text_4, descripcion text_100, corta text_10, letra text_1, tributario text_3,
                            signo int16, stock int16) as
  begin
    insert into cbtes_tipos (id_tipo_cbte, descripcion, descrip_corta, letra, id_tributario, compromete_factura,
                             compromete_impuestos, compromete_stock, genera_asiento)
      values (:id, :descripcion, :corta, :letra, :tributario, :signo, :signo, :stock, 1);
  end
  declare procedure other(id text_4, descripcion text_100, letra text_1, stock int16) as
  begin
    insert into cbtes_tipos (id_tipo_cbte, descripcion, descrip_corta, letra, compromete_stock)
      values (:id, :descripcion, :id, :letra, :stock);
  end
begin
  execute procedure invoice('FAA', 'Factura A', 'FAC', 'A', '01', 1, -1);
  execute procedure invoice('FAB', 'Factura B', 'FAC', 'B', '06', 1, -1);
  execute procedure invoice('FAE', 'Factura de Exportación', 'FAC', 'E', '19', 1, -1);
  execute procedure invoice('FRA', 'Factura A de remitos', 'FAC', 'A', '01', 1, 0);
  execute procedure invoice('FMA', 'Factura A manual', 'FAC', 'A', '01', 1, -1);
  execute procedure invoice('FIA', 'Factura A preimpresa', 'FAC', 'A', '01', 1, -1);
  execute procedure invoice('FPA', 'Factura A con aprobación', 'FAC', 'A', '01', 1, -1);
  execute procedure invoice('FEA', 'Factura A electrónica', 'FAC', 'A', '01', 1, -1);
  execute procedure invoice('FA2', 'Factura A Rosario', 'FAC', 'A', '01', 1, -1);
  execute procedure invoice('NDA', 'Nota de Débito A', 'ND', 'A', '02', 1, 0);
  execute procedure invoice('NDG', 'Nota de Débito A por gastos', 'ND', 'A', '02', 1, 0);
  execute procedure invoice('NCA', 'Nota de Crédito A', 'NC', 'A', '03', -1, 1);
  execute procedure invoice('NCB', 'Nota de Crédito B', 'NC', 'B', '08', -1, 1);
  execute procedure invoice('NEA', 'Nota de Crédito A electrónica', 'NC', 'A', '03', -1, 1);

  execute procedure other('PRE', 'Presupuesto', 'X', 0);
  execute procedure other('PED', 'Pedido', 'X', 0);
  execute procedure other('OFA', 'Orden de Facturación', 'X', 0);
  execute procedure other('REM', 'Remito', 'R', -1);
  execute procedure other('DEV', 'Remito de Devolución', 'R', 1);
  execute procedure other('REC', 'Recibo', 'X', 0);
  execute procedure other('APP', 'Aplicación positiva', 'L', 0);
  execute procedure other('APN', 'Aplicación negativa', 'L', 0);
  execute procedure other('DCP', 'Diferencia de cambio positiva', 'X', 0);
  execute procedure other('DCN', 'Diferencia de cambio negativa', 'X', 0);
  execute procedure other('ING', 'Ingreso de stock', 'X', 1);
  execute procedure other('EGR', 'Egreso de stock', 'X', -1);
  execute procedure other('TRA', 'Transferencia entre depósitos', 'X', 0);
  execute procedure other('TRS', 'Salida por transferencia', 'X', -1);
  execute procedure other('TI1', 'Entrada por transferencia', 'X', 1);
  execute procedure other('TI2', 'Entrada por transferencia Rosario', 'X', 1);
  execute procedure other('CUPO', 'Cupón de descuento', 'X', 0);
  execute procedure other('VOUC', 'Vale de compra', 'X', 0);
  execute procedure other('OENT', 'Orden de Entrega', 'X', 0);
  execute procedure other('LIQ', 'Liquidación de contrato', 'X', 0);
end^

set term ; ^

update cbtes_tipos set activo = 1, id_sucursal = 1, id_unid_negocio = 'MAY', tipo_num = 'AUT', proximo_nro = 1,
                       id_estado_cbte = 1, flag_items_req = 1, flag_anula = 1, cant_copias = 1;

update cbtes_tipos set compromete_presup = 1 where id_tipo_cbte = 'PRE';
-- An order shows the perceptions that its invoice will bear.
update cbtes_tipos set compromete_pedido = 1, compromete_impuestos = 1 where id_tipo_cbte = 'PED';
update cbtes_tipos set compromete_orden_facturacion = 1 where id_tipo_cbte = 'OFA';
update cbtes_tipos set compromete_remitos = 1 where id_tipo_cbte = 'REM';
update cbtes_tipos set compromete_remitos = -1 where id_tipo_cbte = 'DEV';
update cbtes_tipos set compromete_recibos = 1 where id_tipo_cbte in ('REC', 'APN', 'DCN');
update cbtes_tipos set compromete_recibos = -1 where id_tipo_cbte in ('APP', 'DCP');
update cbtes_tipos set genera_asiento = 1 where id_tipo_cbte = 'REC';
update cbtes_tipos set tipo = 'D' where id_tipo_cbte in ('TRA', 'TRS', 'TI1', 'TI2');

update cbtes_tipos set id_sucursal = 2 where id_tipo_cbte in ('FA2', 'TI2');
update cbtes_tipos set tipo_num = 'MAN' where id_tipo_cbte = 'FMA';
update cbtes_tipos set flag_imprime = 1, id_estado_cbte = 0 where id_tipo_cbte = 'FIA';
update cbtes_tipos set flag_aprobacion = 1 where id_tipo_cbte = 'FPA';
update cbtes_tipos set flag_electronico = 1, id_estado_cbte = 16 where id_tipo_cbte in ('FEA', 'NEA');
-- The tax agency knows an electronic voucher once it is authorised, so it stays in the books: an invoice is cancelled
-- by the credit note that reverses it, and a credit note not at all.
update cbtes_tipos set flag_anula_x_reversion = 1 where id_tipo_cbte = 'FEA';
update cbtes_tipos set flag_anula = 0 where id_tipo_cbte = 'NEA';
update cbtes_tipos set tipo_num = 'SEM', flag_items_req = 0 where id_tipo_cbte = 'NDG';
update cbtes_tipos set id_moneda = 'DOL' where id_tipo_cbte = 'FAE';
update cbtes_tipos set id_estado_cbte = 8 where id_tipo_cbte = 'TRA';
update cbtes_tipos set id_dep_fisico = 'CEN', id_dep_logico = 'CEN' where id_tipo_cbte = 'TI1';
update cbtes_tipos set id_dep_fisico = 'ROS', id_dep_logico = 'ROS' where id_tipo_cbte = 'TI2';
