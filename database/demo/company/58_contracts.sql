-- A house built under contract for customer 36 and paid in twelve monthly instalments, adjusted by the
-- construction-cost index (CAC). The contract's price is the house's, and each delivery note of its plan delivers the
-- instalment's share of it, as the plan's save writes them: every line carries the plan's batch as its lot, written
-- delivered and open for the note's share; each declares the VAT of the first due date and keeps the index period
-- the contract starts from, and the first note's header counts the contract's unit. Nine notes are
-- invoiced, seven of those invoices are paid and the eighth in half; the last three notes wait to be invoiced. An
-- invoice takes its note's batch, as invoicing a note does, so the batch of twelve notes is carried by 21 vouchers.

insert into contratos_tipos (id_tipo_con, descripcion, categoria, activo, id_tipo_cbte_ri, id_tipo_cbte, cant_cuotas)
  values (1, 'Plan de entregas en cuotas', '', 1, 'FAA', 'FAB', 12);
insert into contratos_tipos (id_tipo_con, descripcion, categoria, activo, id_tipo_cbte_ri, id_tipo_cbte, cant_cuotas)
  values (2, 'Plan de pagos de deuda', 'P', 1, 'FAA', 'FAB', 6);
update xparametros set valor_integer = 1 where idparametro in ('Tipo_Cont_Fac_Rem', 'Plan_Rem_Tipo_Cont');

-- The house is sold as a unit of its own, at the reduced rate, and not stocked.
insert into productos (id_producto, descripcion_detallada, descripcion_resumida, id_familia, precio_gravado, costo,
                       id_iva, activo, vendible, tipo, id_unidad_medida, id_moneda, id_moneda_costo,
                       flag_calc_importe, flag_stock, id_proveedor, id_alias_cta_cont, id_alias_cta_cont_exp)
  values ('VIV-SAR', 'Vivienda de dos dormitorios, calle Sarmiento 455', 'Vivienda Sarmiento 455', 8, 36000000,
          28800000, '105', 1, 1, 'S', 'UN', 'PES', 'PES', 'C', 0, 0, 4101, 4102);
update productos set precio_final = precio_gravado * 1.105 where id_producto = 'VIV-SAR';
insert into prod_listas_precios_items (id_lista_precio, id_producto, precio, id_moneda)
  values (1, 'VIV-SAR', 36000000, 'PES');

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
  declare cliente int32 = 36;
  declare pago amount;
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
    execute procedure demo_line(id, 'VIV-SAR', share);
    execute procedure demo_totals(id);
    update cbtes set lote = :lote, cantidad = iif(:cuota = 1, 1, :share), remito_nro = comprobante_nro,
                     periodo = dateadd(-13 month to :inicio), periodo_iva = dateadd(-12 month to :inicio) + 9,
                     observacion = 'Plan de pagos de la vivienda de calle Sarmiento 455.'
      where id_trans = :id;
    update cbtes_items set lote = :lote, fecha_venc = :vence, id_estado_cbte = 2 where id_trans = :id;
    if (cuota <= 9) then
    begin
      factura = demo_voucher('FRA', cliente, vence);
      update cbtes set remito_nro = (select comprobante_nro from cbtes where id_trans = :id), lote = :lote
        where id_trans = :factura;
      execute procedure demo_line(factura, 'VIV-SAR', share);
      update cbtes_items set lote = :lote where id_trans = :factura;
      insert into cbtes_aplica (id_trans, item, id_trans_d, item_d, cantidad, importe)
        select :id, 1, :factura, 1, :share, imp_gravado from cbtes_items where id_trans = :factura and item = 1;
      update cbtes_items set cantidad_saldo = 0, id_estado_cbte = 2 where id_trans = :id;
      update cbtes set id_estado_cbte = 2 where id_trans = :id;
      execute procedure demo_bill(factura);
      -- Paid within the month, until the eighth, of which only half.
      if (cuota <= 8) then
      begin
        select saldo * iif(:cuota = 8, 0.5, 1) from cbtes where id_trans = :factura into pago;
        execute procedure demo_collect(factura, 1, pago, vence + 20);
      end
    end
    cuota = cuota + 1;
    vence = dateadd(1 month to vence);
  end
  update cbtes_lotes set importe = (select sum(imp_total) from cbtes where lote = :lote and id_tipo_cbte = 'REM')
    where lote = :lote;

  insert into contratos (id_contrato, id_cliente, id_tipo_con, fecha_alta, fecha_desde, activo, id_motivo_est,
                         id_tipo_cbte)
    values (1, :cliente, 1, dateadd(-12 month to :inicio) + 9, dateadd(-13 month to :inicio), 1, 0, 'LIQ');
  insert into contratos_prod (id_contrato, item, id_producto, precio) values (1, 1, 'VIV-SAR', 36000000);
end^

set term ; ^
