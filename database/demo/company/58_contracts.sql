-- A building contract paid in twelve monthly instalments, adjusted by the construction-cost index (CAC): its plan's
-- delivery notes, of which the last three wait to be invoiced, its batch and the contract itself.

insert into contratos_tipos (id_tipo_con, descripcion, categoria, activo, id_tipo_cbte_ri, id_tipo_cbte, cant_cuotas)
  values (1, 'Plan de entregas en cuotas', '', 1, 'FAA', 'FAB', 12);
insert into contratos_tipos (id_tipo_con, descripcion, categoria, activo, id_tipo_cbte_ri, id_tipo_cbte, cant_cuotas)
  values (2, 'Plan de pagos de deuda', 'P', 1, 'FAA', 'FAB', 6);
update xparametros set valor_integer = 1 where idparametro in ('Tipo_Cont_Fac_Rem', 'Plan_Rem_Tipo_Cont');

-- The index is a currency of its own, quoted on the first of every month.
insert into valores_monedas values ('CAC', 'Índice del costo de la construcción', 'CAC', 0);

set term ^ ;

execute block as
  declare mes int16 = -15;
  declare valor dec_13_4 = 11840.25;
  declare id int32;
  declare factura int32;
  declare primero int32 = 0;
  declare cuota int16 = 1;
  declare vence date;
  declare inicio date;
  declare lote text_25;
  declare share dec_7_4;
  declare cliente int32 = 12;
begin
  inicio = dateadd(-extract(day from current_date) + 1 day to current_date);
  while (mes <= 0) do
  begin
    insert into valores_monedas_coti (id_moneda, fecha, cotizacion_cpra)
      values ('CAC', dateadd(:mes month to :inicio), :valor);
    valor = valor * 1.027;
    mes = mes + 1;
  end

  -- The first instalment was due a year ago, on the tenth; it carries 12 % and each other one 8 %.
  vence = dateadd(-12 month to :inicio) + 9;
  while (cuota <= 12) do
  begin
    share = iif(cuota = 1, 0.12, 0.08);
    id = demo_voucher('REM', cliente, vence);
    if (primero = 0) then
    begin
      primero = id;
      lote = lpad(id, 8, '0') || '-' || replace(cast(vence as varchar(10)), '-', '');
      insert into cbtes_lotes (lote, id_lote_tipo, id_tipo_con, fecha, fecha_desde, fecha_hasta, descripcion, cantidad,
                               importe, flag_enproceso)
        select :lote, 0, 1, :vence, :vence, :vence,
               left('PLANIF.REMITOS: ' || :lote || ' ' || trim(razon_social), 50), 12, 0, 0
        from clientes where id_cliente = :cliente;
    end
    execute procedure demo_line(id, 'CAB-25', 25 * share);
    execute procedure demo_line(id, 'CAN-20', 50 * share);
    execute procedure demo_line(id, 'COD-20', 200 * share);
    execute procedure demo_totals(id);
    update cbtes set lote = :lote, cantidad = :share, remito_nro = comprobante_nro, periodo = :inicio,
                     observacion = 'Plan de entregas de la obra de calle Sarmiento 455.'
      where id_trans = :id;
    update cbtes_items set fecha_venc = :vence where id_trans = :id;
    if (cuota <= 9) then
    begin
      factura = demo_voucher('FRA', cliente, vence);
      update cbtes set remito_nro = (select comprobante_nro from cbtes where id_trans = :id), lote = :lote
        where id_trans = :factura;
      execute procedure demo_take_lines(factura, id, 100);
      execute procedure demo_bill(factura);
    end
    cuota = cuota + 1;
    vence = dateadd(1 month to vence);
  end
  update cbtes_lotes set importe = (select sum(imp_total) from cbtes where lote = :lote) where lote = :lote;

  insert into contratos (id_contrato, id_cliente, id_tipo_con, fecha_alta, fecha_desde, activo, id_motivo_est,
                         id_tipo_cbte)
    values (1, :cliente, 1, dateadd(-12 month to :inicio) + 9, dateadd(-13 month to :inicio), 1, 0, 'LIQ');
  insert into contratos_prod (id_contrato, item, id_producto, precio)
    select 1, item, id_producto, precio from cbtes_items where id_trans = :primero;
end^

set term ; ^
