-- Five years of a wholesaler's trade, added to the base company. Every column follows from the voucher's id, so each
-- table is loaded by itself from the procedure of its name: bench_cbtes(n) fills cbtes for a company of n vouchers.

insert into clientes_suc (id_cliente, nro, descripcion) values (2, 1, 'Casa Quilmes');
insert into clientes_suc (id_cliente, nro, descripcion) values (2, 2, 'Depósito Bernal');

set term ^ ;

create procedure bench_numbers(total int32) returns (n int32) as
begin
  n = 0;
  while (n < total) do
  begin
    n = n + 1;
    suspend;
  end
end^

create function bench_product(n int32) returns text_14 as
begin
  return 'P' || lpad(n, 6, '0');
end^

-- Products first to last, all in list 1.
create procedure bench_add_products(first_one int32, last_one int32) as
begin
  insert into productos (id_producto, descripcion_detallada, descripcion_resumida, id_iva, precio_gravado, costo, activo,
                         vendible, tipo, id_familia, id_unidad_medida, id_moneda, id_moneda_costo, flag_calc_importe,
                         flag_stock, id_alias_cta_cont)
    select bench_product(n), 'Artículo de ferretería ' || n, 'Artículo ' || n, '21', 100 + mod(n, 900), 60, 1,
           1, 'T', 1, 'UN', 'PES', 'PES', 'C', 1, 4101
    from bench_numbers(:last_one) where n >= :first_one;
  insert into prod_listas_precios_items (id_lista_precio, id_producto, precio, id_moneda)
    select 1, bench_product(n), 100 + mod(n, 900), 'PES' from bench_numbers(:last_one) where n >= :first_one;
end^

-- Of every twenty vouchers: two orders, four delivery notes, eight invoices on account, a credit note, two cash sales
-- and three receipts, which collect the first three invoices. Customer 2 has one sale in twenty and customer 3 one in
-- a hundred. What is older than two months is nearly all settled.
create procedure bench_vouchers(total int32)
  returns (id int32, tipo text_4, nro int32, fecha date, cliente int32, estado int16, signo int16, lineas int16,
           unidades int16, neto amount, iva amount, importe amount, saldo amount, cobra int32) as
  declare place int16;
  declare batch int32;
  declare sale int32;
  declare luck int32;
begin
  id = 0;
  while (id < total) do
  begin
    place = mod(id, 20);
    batch = id / 20;
    id = id + 1;
    tipo = case when place < 2 then 'PED' when place < 6 then 'REM' when place < 14 then 'FAA'
                when place < 15 then 'NCA' when place < 17 then 'FAB' else 'REC' end;
    nro = decode(tipo, 'PED', batch * 2 + place, 'REM', batch * 4 + place - 2, 'FAA', batch * 8 + place - 6,
                 'NCA', batch, 'FAB', batch * 2 + place - 15, batch * 3 + place - 17) + 1;
    fecha = current_date - (total - id) * 1826 / total;
    signo = decode(tipo, 'FAA', 1, 'FAB', 1, 'NCA', -1, 0);

    cobra = iif(tipo = 'REC', id - 11, 0);
    sale = iif(tipo = 'REC', cobra, id);
    luck = mod(sale * 37, 101);
    cliente = case when luck < 5 then 2 when luck = 5 then 3 else 6 + mod(sale * 7919, 1999) end;
    lineas = 1 + mod(sale, 3);
    unidades = 1 + mod(sale, 7);
    neto = lineas * unidades * (100 + mod(sale * 31, 997));
    iva = neto * 0.21;
    importe = neto + iva;

    estado = case when tipo in ('REC', 'FAB') or place between 6 and 8 then 2
                  when mod(id, 97) = 0 then 3
                  when fecha > current_date - 60 or mod(id, 89) = 0 then 1
                  else 2 end;
    saldo = iif(estado = 1, importe, 0);
    suspend;
  end
end^

create procedure bench_transacciones(total int32) as
begin
  insert into transacciones (id_trans, fecha, id_usuario) select id, fecha, 1 from bench_vouchers(:total);
end^

-- The texts of a voucher, which browses are ordered by: its cost centre, external number, customer's order and notes.
create procedure bench_cbte_texts(id int32)
  returns (centro text_10, externo text_25, pedido text_25, nota1 text_250, nota2 text_250) as
begin
  centro = iif(mod(id, 7) = 0, 'ADM', 'COM');
  externo = iif(mod(id, 3) = 0, 'E' || id, '');
  pedido = iif(mod(id, 7) = 1, 'OC-' || id, '');
  nota1 = iif(mod(id, 11) < 3, 'Obra ' || mod(id, 499), '');
  nota2 = iif(mod(id, 13) < 2, 'Reparto ' || mod(id, 47), '');
  suspend;
end^

-- Gives the vouchers after a transaction the texts and addressee that those of the history have.
create procedure bench_give_texts(after int32) as
  declare id int32;
  declare centro text_10;
  declare externo text_25;
  declare pedido text_25;
  declare nota1 text_250;
  declare nota2 text_250;
  declare destinatario name_100;
  declare cuit text_20;
begin
  for select c.id_trans, x.centro, x.externo, x.pedido, x.nota1, x.nota2, k.razon_social, k.cuit
      from cbtes c left join clientes k on k.id_cliente = c.id_cliente left join bench_cbte_texts(c.id_trans) x on true
      where c.id_trans > :after
      into id, centro, externo, pedido, nota1, nota2, destinatario, cuit do
    update cbtes set id_centro_costo = :centro, cbte_nro_externo = :externo, pedido_nro = :pedido, nota_part1 = :nota1,
                     nota_part2 = :nota2, destinatario = :destinatario, cuit = :cuit
      where id_trans = :id;
end^

create procedure bench_cbtes(total int32) as
begin
  insert into cbtes (id_trans, id_tipo_cbte, id_sucursal, comprobante_nro, id_estado_cbte, flag_anulado, fecha,
                     fecha_venc, periodo, periodo_iva, id_cliente, suc_destina, id_cliente_ref, destinatario, cuit,
                     id_iva, id_vendedor, id_usuario, id_cond_pago, cant_cuotas, id_lista, id_moneda, cotizacion,
                     id_dep_fisico, id_dep_logico, id_centro_costo, cbte_nro_externo, pedido_nro, nota_part1, nota_part2,
                     cantidad, porc_iva, imp_subtotal, imp_gravado, imp_iva, imp_total, saldo)
    select v.id, v.tipo, 1, v.nro, v.estado, iif(v.estado = 3, 1, 0), v.fecha,
           v.fecha + 30, v.fecha, v.fecha, v.cliente, iif(v.cliente = 2, 1 + sign(mod(v.id, 7) / 6), 0),
           k.id_cliente_ref, k.razon_social, k.cuit,
           k.id_iva, k.id_vendedor, 1, iif(v.tipo = 'FAB', 1, 2), 1, 1, 'PES', 1,
           'CEN', 'CEN', x.centro, x.externo, x.pedido, x.nota1, x.nota2,
           v.lineas * v.unidades, 21, v.neto, v.neto, v.iva, v.importe, v.saldo
    from bench_vouchers(:total) v left join clientes k on k.id_cliente = v.cliente
      left join bench_cbte_texts(v.id) x on true;
  merge into cbtes_tipos t
    using (select tipo, max(nro) as nro from bench_vouchers(:total) group by tipo) v on t.id_tipo_cbte = v.tipo
    when matched then update set proximo_nro = v.nro + 1;
end^

create procedure bench_cbtes_items(total int32) as
begin
  insert into cbtes_items (id_trans, item, orden, id_producto, descripcion_producto, id_unidad_medida, id_estado_cbte,
                           cantidad, cantidad_saldo, precio, precio_grav, porc_iva, imp_gravado, imp_iva, imp_final,
                           flag_qa, id_cliente)
    select v.id, l.n, l.n * 10, bench_product(1 + mod(v.id * 13 + l.n * 101, 997)), 'Artículo de ferretería', 'UN',
           v.estado, v.unidades, iif(v.estado = 1, v.unidades, 0), v.neto / v.lineas / v.unidades,
           v.neto / v.lineas / v.unidades, 21, v.neto / v.lineas, v.iva / v.lineas, v.importe / v.lineas, 'A', v.cliente
    from bench_vouchers(:total) v left join bench_numbers(v.lineas) l on true where v.cobra = 0;
end^

create procedure bench_clientes_ctacte(total int32) as
begin
  insert into clientes_ctacte (id_trans, nro_cuota, id_cliente, fecha, fecha_vence, descripcion, importe, saldo,
                               id_moneda, id_estado_cbte, id_trans_o, nro_cuota_o)
    select id, 1, cliente, fecha, iif(cobra = 0, fecha + 30, null), tipo || ' 0001-' || lpad(nro, 8, '0'),
           importe * iif(cobra = 0, signo, -1), saldo * signo, 'PES', estado, cobra, sign(cobra)
    from bench_vouchers(:total) where tipo in ('FAA', 'NCA', 'REC');
end^

create procedure bench_cbtes_aplica(total int32) as
begin
  insert into cbtes_aplica (id_trans, item, id_trans_d, item_d, importe, fecha)
    select cobra, 1, id, 1, importe, fecha from bench_vouchers(:total) where cobra <> 0;
end^

create procedure bench_cajas_mov(total int32) as
begin
  insert into cajas_mov (id_trans, id_estado_mov_caja, importe, id_periodo_caja, id_tipo_mov_caja, fecha)
    select id, 2, importe, 1, iif(cobra = 0, 11, 7), fecha from bench_vouchers(:total) where tipo in ('FAB', 'REC');
end^

-- Debtors against sales and VAT.
create procedure bench_cbtes_ctas_contables(total int32) as
begin
  insert into cbtes_ctas_contables (id_trans, item, fecha, alias, debe, haber)
    select id, n, fecha, decode(n, 1, '1201', 2, '4101', '2101'), maxvalue(amount, 0), maxvalue(-amount, 0)
    from (select v.id, l.n, v.fecha, v.signo * decode(l.n, 1, v.importe, 2, -v.neto, -v.iva) as amount
          from bench_vouchers(:total) v left join bench_numbers(3) l on true where v.signo <> 0);
end^

create procedure bench_cbtes_vend(total int32) as
begin
  insert into cbtes_vend (id_trans, id_vendedor)
    select id, iif(cliente < 6 or mod(cliente, 2) = 0, 'V1', 'V2') from bench_vouchers(:total) where signo <> 0;
end^

create procedure bench_cbtes_reten(total int32) as
begin
  insert into cbtes_reten (id_trans, id_tipo_reten, fecha, imp_base_imponible)
    select id, 'IIBB', fecha, neto from bench_vouchers(:total) where signo <> 0 and mod(cliente, 10) = 3;
end^

-- Each receipt is paid with one value: two in three with a third party's cheque dated up to 44 days after it, the
-- others with a card slip. A cheque whose date has come was deposited that day and is credited two days later; a slip
-- was presented five days after the receipt, to be credited five days after that. What is left in portfolio are the
-- cheques not yet due and the slips of the last five days, as a company that banks its values has them.
create procedure bench_valores_de(total int32)
  returns (id int32, cliente int32, tipo text_3, importe amount, recibido date, fecha date, sale date, acredita date) as
  declare cheque smallint;
begin
  for select id, cliente, importe, fecha from bench_vouchers(:total) where tipo = 'REC'
      into id, cliente, importe, recibido do
  begin
    cheque = iif(mod(id, 3) < 2, 1, 0);
    tipo = iif(cheque = 1, 'CH3', 'TAR');
    fecha = recibido + iif(cheque = 1, mod(id * 7, 45), 0);
    sale = iif(cheque = 1, fecha, recibido + 5);
    acredita = sale + iif(cheque = 1, 2, 5);
    if (sale > current_date) then
    begin
      sale = null;
      acredita = null;
    end
    suspend;
  end
end^

create procedure bench_valores(total int32) as
begin
  insert into valores (id_valor, id_trans, id_cliente, id_tipo_val, id_estado_valor, descripcion, importe, id_moneda,
                       cotizacion, importe_mn, id_alias_cta_cont, fecha_emision, fecha_acreditacion, propio, valor_nro,
                       id_banco, id_tarjeta, tarjeta_nro, cant_cuotas)
    select id, id, cliente, tipo, iif(sale is null, 3, 5), iif(tipo = 'CH3', 'Cheque ', 'Tarjeta ') || id, importe,
           'PES', 1, importe, iif(tipo = 'CH3', 1102, 1103), recibido, fecha, 0, iif(tipo = 'CH3', id, 0),
           iif(tipo = 'CH3', 1, 0), iif(tipo = 'TAR', 'TCRED', ''), iif(tipo = 'TAR', lpad(id, 16, '0'), ''),
           iif(tipo = 'TAR', 1, 0)
    from bench_valores_de(:total);
  insert into valores_mov (id_valor, renglon_nro, id_trans, fecha_acreditacion, id_estado_valor, id_periodo_caja)
    select id, 1, id, fecha, 3, 1 from bench_valores_de(:total);
  insert into valores_mov (id_valor, renglon_nro, id_trans, fecha_acreditacion, id_estado_valor, id_periodo_caja)
    select id, 2, 0, acredita, 5, 1 from bench_valores_de(:total) where sale is not null;
end^

-- Pending vouchers of that type (orders, delivery notes) of today for customer 2, each line of a product of its own.
create procedure bench_add_pending(tipo varchar(3), vouchers int32, lines int16) returns (id int32) as
  declare nro int32;
begin
  select max(id_trans) from transacciones into id;
  while (vouchers > 0) do
  begin
    vouchers = vouchers - 1;
    id = id + 1;
    update cbtes_tipos set proximo_nro = proximo_nro + 1 where id_tipo_cbte = :tipo returning old.proximo_nro into nro;
    insert into transacciones (id_trans, fecha, id_usuario) values (:id, current_date, 1);
    insert into cbtes (id_trans, id_tipo_cbte, id_sucursal, comprobante_nro, id_estado_cbte, id_cliente, id_iva,
                       id_vendedor, id_cond_pago, id_lista, id_moneda, cotizacion, id_dep_fisico, id_dep_logico)
      values (:id, :tipo, 1, :nro, 1, 2, '1', 'V1', 2, 1, 'PES', 1, 'CEN', 'CEN');
    insert into cbtes_items (id_trans, item, id_producto, id_estado_cbte, cantidad, cantidad_saldo, precio, precio_grav,
                             porc_iva, flag_qa)
      select :id, n, bench_product(1 + mod(:id * :lines + n, 1000)), 1, 5, 5, 100, 100, 21, 'A'
      from bench_numbers(:lines);
    suspend;
  end
end^

-- The last two months of trade of three customers, in turns, as bench_vouchers has them: of every twenty vouchers two
-- orders, four delivery notes, eight invoices on account, a credit note, two cash sales and three receipts, all
-- pending but the receipts, the cash sales and the first three invoices, which the receipts collect.
create procedure bench_add_trade(vouchers int32, first_customer int32, second_customer int32, third_customer int32)
  returns (id int32) as
  declare n int32 = 0;
  declare place int16;
  declare tipo varchar(3);
begin
  while (n < vouchers) do
  begin
    place = mod(n, 20);
    tipo = case when place < 2 then 'PED' when place < 6 then 'REM' when place < 14 then 'FAA'
                when place < 15 then 'NCA' when place < 17 then 'FAB' else 'REC' end;
    select id from bench_add_pending(:tipo, 1, iif(:tipo = 'REC', 0, 1 + mod(:n, 3))) into id;
    update cbtes set id_cliente = decode(mod(:n, 3), 0, :first_customer, 1, :second_customer, :third_customer),
                     id_estado_cbte = iif(:tipo in ('REC', 'FAB') or :place between 6 and 8, 2, 1),
                     fecha = current_date - (:vouchers - 1 - :n) * 59 / :vouchers
      where id_trans = :id;
    n = n + 1;
    suspend;
  end
end^

set term ; ^

insert into valores_estados values (5, 'Depositado');

execute procedure bench_add_products(1, 1000);

-- One in twenty belongs to customer 2's group.
insert into clientes (id_cliente, id_cliente_ref, razon_social, cuit, id_iva, id_cond_pago, activo, id_motivo_est,
                      id_tipo_cli, id_lista_precio, id_vendedor, id_provincia, id_alias_cta_cont_venta)
  select n + 5, iif(mod(n, 20) = 0, 2, 0), 'Revendedor ' || lpad(n, 4, '0'), 30700000000 + n * 10, '1', 2, 1, 1,
         1, 1, iif(mod(n, 2) = 1, 'V1', 'V2'), decode(mod(n, 7), 0, 'S', 1, 'C', 2, 'C', 'B'), 1201
  from bench_numbers(1999);

-- Clerks of their own, for the workstations that work at once.
insert into seg_usuarios (id_usuario, firstname, lastname, flag_supervisor)
  select n + 10, 'Cajero', lpad(n, 2, '0'), 1 from bench_numbers(8);
