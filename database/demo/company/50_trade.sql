-- Four months of trade, day by day, so that ids, numbers and dates rise together.

set term ^ ;

-- The opening stock of each branch: two lots of what is kept in lots.
execute block as
  declare id int32;
begin
  for select id_deposito_fisico as deposito from empresas_suc order by id_sucursal as cursor s do
  begin
    id = demo_voucher('ING', 0, current_date - 121);
    update cbtes set destinatario = 'Existencia inicial', id_estado_cbte = 2, id_dep_fisico = :s.deposito,
                     id_dep_logico = :s.deposito
      where id_trans = :id;
    for select id_producto, flag_requiere_lote, iif(precio_gravado < 1000, 3000, 300) as cantidad from productos
        where flag_stock = 1 order by id_producto
        as cursor p do
    begin
      execute procedure demo_line(id, p.id_producto, p.cantidad);
      if (p.flag_requiere_lote = 1) then execute procedure demo_line(id, p.id_producto, 100, 2);
    end
    execute procedure demo_totals(id);
  end
end^

execute block as
  declare ago int16 = 120;
  declare fecha date;
  declare id int32;
  declare cliente int32;

  declare function customer(ago int16, last_id int32) returns int32 as
    declare id int32;
  begin
    -- Customers 2 and 3 take the turns of 4 and 5, which get no letter A.
    id = 4 + mod(ago * 7, last_id - 3);
    return iif(id < 6, id - 2, id);
  end
begin
  while (ago >= 0) do
  begin
    fecha = current_date - ago;

    -- A sale at the counter, and one on account.
    id = demo_voucher('FAB', 1, fecha);
    execute procedure demo_assortment(id, 2);
    execute procedure demo_bill(id);

    cliente = customer(ago, 34);
    id = demo_voucher((select trim(case when id_iva <> '1' then 'FAB' when id_provincia = 'S' then 'FA2' else 'FAA' end)
                       from clientes where id_cliente = :cliente), cliente, fecha);
    execute procedure demo_assortment(id, 12);
    execute procedure demo_bill(id);

    if (mod(ago, 40) = 5) then
    begin
      id = demo_voucher('FAE', 5, fecha);
      execute procedure demo_assortment(id, 20);
      execute procedure demo_bill(id);
    end

    -- Now and then a unit of last week's invoice comes back.
    if (mod(ago, 15) = 3) then
      for select first 1 c.id_trans, c.id_cliente, i.id_producto from cbtes c
          join cbtes_items i on i.id_trans = c.id_trans and i.item = 1
          where c.id_tipo_cbte = 'FAA' and c.fecha <= :fecha - 7 order by c.id_trans desc
          as cursor sold do
      begin
        id = demo_voucher('NCA', sold.id_cliente, fecha);
        update cbtes set id_trans_origen = :sold.id_trans, flag_tipo_asoc = 'C', cant_cuotas = 1,
                         observacion = 'Devolución por falla de fábrica.'
          where id_trans = :id;
        execute procedure demo_line(id, sold.id_producto, 1);
        execute procedure demo_bill(id);
      end

    if (mod(ago, 9) = 2) then
    begin
      id = demo_voucher('PRE', customer(ago + 2, 29), fecha);
      execute procedure demo_assortment(id, 15);
      execute procedure demo_totals(id);
    end

    -- An order is delivered after six days, and its delivery note invoiced after eight more. So the latest of each
    -- are pending, and so is the rest of those that went out in part.
    if (mod(ago, 2) = 0) then
    begin
      id = demo_voucher('PED', customer(ago / 2, 29), fecha);
      update cbtes set fecha_estimada = :fecha + 6, cbte_nro_externo = 'OC-' || (7000 - :ago) where id_trans = :id;
      execute procedure demo_assortment(id, 12);
      execute procedure demo_totals(id);
    end
    for select id_trans, id_cliente, comprobante_nro from cbtes where id_tipo_cbte = 'PED' and fecha = :fecha - 6
        as cursor pedido do
    begin
      id = demo_voucher('REM', pedido.id_cliente, fecha);
      execute procedure demo_take_lines(id, pedido.id_trans, iif(ago < 20 and mod(ago, 6) = 0, 50, 100));
      execute procedure demo_totals(id);
      update cbtes set remito_nro = comprobante_nro, pedido_nro = :pedido.comprobante_nro where id_trans = :id;
    end
    for select id_trans, id_cliente, comprobante_nro from cbtes where id_tipo_cbte = 'REM' and fecha = :fecha - 8
        as cursor remito do
    begin
      id = demo_voucher('FRA', remito.id_cliente, fecha);
      update cbtes set remito_nro = :remito.comprobante_nro where id_trans = :id;
      execute procedure demo_take_lines(id, remito.id_trans, 100);
      execute procedure demo_bill(id);
    end

    -- Most customers pay two days late. Some pay only half, and a few not at all.
    for select id_trans, nro_cuota, id_cliente, saldo from clientes_ctacte
        where fecha_vence = :fecha - 2 and saldo > 0 and id_moneda = 'PES' and mod(id_cliente, 11) <> 0
        order by id_trans
        as cursor deuda do
      execute procedure demo_collect(deuda.id_trans, deuda.nro_cuota,
                                     deuda.saldo * iif(mod(deuda.id_cliente, 7) = 0, 0.5, 1), fecha);

    ago = ago - 1;
  end
end^

-- What is on the desks today.
execute block as
  declare id int32;
begin
  for select id_cliente from clientes where id_cliente in (3, 11, 16) as cursor k do
  begin
    id = demo_voucher('FPA', k.id_cliente, current_date);
    execute procedure demo_assortment(id, 25);
    execute procedure demo_bill(id);
    update cbtes set id_estado_cbte = 5 where id_trans = :id;
  end

  id = demo_voucher('FAA', 10, current_date);
  execute procedure demo_line(id, 'TAL-650', 2);
  execute procedure demo_bill(id);
  update cbtes set id_estado_cbte = 3, flag_anulado = 1, observacion = 'Emitida por error.' where id_trans = :id;
  update clientes_ctacte set id_estado_cbte = 3 where id_trans = :id;

  id = demo_voucher('NDA', 22, current_date);
  execute procedure demo_line(id, 'FLETE', 1);
  execute procedure demo_bill(id);

  id = demo_voucher('PED', 2, current_date);
  execute procedure demo_line(id, 'TAC-08', 1200);
  execute procedure demo_line(id, 'TOR-10', 200);
  execute procedure demo_line(id, 'ADH-25', 24);
  -- Two tool boxes, which are put together by their formula.
  execute procedure demo_line(id, 'KIT-HOGAR', 2);
  execute procedure demo_totals(id);
end^

-- Delivery notes in the other states: one invoiced in part, one closed without what was not invoiced, one that waits
-- for its documents, one voided with its order given back, and a spoilt form.
execute block as
  declare id int32;
  declare pedido int32;
  declare factura int32;
  declare cliente int32;
  declare paso int16 = 1;
begin
  while (paso <= 4) do
  begin
    cliente = 3 + paso * 4;
    pedido = demo_voucher('PED', cliente, current_date - 30 + paso);
    update cbtes set fecha_estimada = current_date - 26 + :paso where id_trans = :pedido;
    execute procedure demo_assortment(pedido, 12);
    execute procedure demo_totals(pedido);
    id = demo_voucher('REM', cliente, current_date - 26 + paso);
    execute procedure demo_take_lines(id, pedido, 100);
    execute procedure demo_totals(id);
    update cbtes c set pedido_nro = (select comprobante_nro from cbtes where id_trans = :pedido),
                       remito_nro = c.comprobante_nro, persona_recibe = 'Recibió en depósito'
      where id_trans = :id;
    if (paso <= 2) then
    begin
      factura = demo_voucher('FRA', cliente, current_date - 20 + paso);
      update cbtes c set remito_nro = (select comprobante_nro from cbtes where id_trans = :id) where id_trans = :factura;
      execute procedure demo_take_lines(factura, id, 50);
      execute procedure demo_bill(factura);
    end
    if (paso = 2) then
    begin
      update cbtes_items set cantidad = cantidad - cantidad_saldo, cantidad_saldo = 0 where id_trans = :id;
      update cbtes set id_estado_cbte = 2, observacion = 'Se completó sin el resto, que no se entregará.'
        where id_trans = :id;
    end
    if (paso = 3) then
      update cbtes set id_estado_cbte = 5, observacion = 'Falta el remito firmado.' where id_trans = :id;
    if (paso = 4) then
    begin
      update cbtes set id_estado_cbte = 3, flag_anulado = 1, observacion = 'El cliente no recibió la mercadería.'
        where id_trans = :id;
      update cbtes_items set cantidad_saldo = cantidad, id_estado_cbte = 1 where id_trans = :pedido;
      update cbtes set id_estado_cbte = 1 where id_trans = :pedido;
    end
    paso = paso + 1;
  end

  id = demo_voucher('REM', 0, current_date - 3);
  update cbtes set id_estado_cbte = 3, flag_anulado = 1, destinatario = 'Formulario dañado en la impresora'
    where id_trans = :id;

  update cbtes c set fecha_estimada = coalesce(fecha_estimada, c.fecha + 1)
    where id_tipo_cbte = 'REM' and id_estado_cbte <> 3;
end^

set term ; ^

-- The builder has its purchases sent to its sites, and wants its own references on the invoices.
update cbtes set suc_destina = iif(fecha < current_date - 60, 1, 2), id_centro_costo = 'COM',
                 cbte_nro_externo = 'OC-' || id_trans, nota_part2 = 'Entregar al capataz',
                 nota_part1 = trim(iif(fecha < current_date - 60, 'Obra Parque Industrial', 'Obra Costanera'))
  where id_cliente = 8 and id_tipo_cbte in ('FA2', 'FRA');

-- Those who do not pay have been called about their oldest debt.
insert into crm_contactos (id_contacto, id_cliente, fecha, id_tipo, id_motivo, descripcion)
  select row_number() over (order by id_cliente), id_cliente, current_date - 4 + time '10:30', 1, 1,
         'Se reclamó la deuda vencida. Promete pagar la semana próxima.'
  from clientes_ctacte where saldo > 0 and fecha_vence < current_date - 20 and id_moneda = 'PES' group by id_cliente;
insert into crm_contactos_cbtes (id_contacto, id_trans)
  select k.id_contacto, min(c.id_trans) from crm_contactos k
  join clientes_ctacte c on c.id_cliente = k.id_cliente and c.saldo > 0 group by k.id_contacto;
insert into crm_contactos (id_contacto, id_cliente, fecha, id_tipo, id_motivo, descripcion)
  select max(id_contacto) + 1, 2, current_date - 12 + time '15:00', 2, 2, 'Le interesan las máquinas eléctricas.'
  from crm_contactos;
