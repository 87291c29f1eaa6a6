-- Procedures that store vouchers as the program's forms do. 90_cleanup.sql drops them.

set term ^ ;

-- As "FAC A 0001-00000123".
create function demo_name(id int32) returns text_100 as
begin
  return (select t.descrip_corta || ' ' || t.letra || ' ' || lpad(c.id_sucursal, 4, '0') || '-'
                 || lpad(c.comprobante_nro, 8, '0')
          from cbtes c join cbtes_tipos t on t.id_tipo_cbte = c.id_tipo_cbte where c.id_trans = :id);
end^

-- A numbered header on the customer's usual terms. Customer 0 makes an internal voucher.
create function demo_voucher(tipo text_4, cliente int32, fecha date) returns int32 as
  declare id int32;
begin
  select coalesce(max(id_trans), 0) + 1 from transacciones into id;
  insert into transacciones (id_trans, fecha, id_usuario) values (:id, :fecha, 1);
  insert into cbtes (id_trans, id_tipo_cbte, id_sucursal, comprobante_nro, id_estado_cbte, fecha, fecha_venc, periodo,
                     periodo_iva, id_usuario, id_moneda, cotizacion, id_dep_fisico, id_dep_logico, porc_iva, porc_iva2,
                     porc_iva3)
    select :id, :tipo, t.id_sucursal, t.proximo_nro, t.id_estado_cbte, :fecha, :fecha, :fecha, :fecha, 1,
           coalesce(q.id_moneda, 'PES'), coalesce(q.cotizacion_cpra, 1), s.id_deposito_fisico, s.id_deposito_log,
           21, 10.5, 27
    from cbtes_tipos t join empresas_suc s on s.id_sucursal = t.id_sucursal
    left join valores_monedas_coti q on q.id_moneda = t.id_moneda and q.fecha = :fecha
    where t.id_tipo_cbte = :tipo;
  update cbtes_tipos set proximo_nro = proximo_nro + 1 where id_tipo_cbte = :tipo;

  merge into cbtes c
    using (select k.*, p.dias from clientes k join cbtes_cond_pago p on p.id_cond_pago = k.id_cond_pago
           where k.id_cliente = :cliente) k on c.id_trans = :id
    when matched then update set
      id_cliente = k.id_cliente, id_cliente_ref = k.id_cliente_ref, cuit = k.cuit, id_iva = k.id_iva, email = k.email,
      destinatario = iif(k.id_cliente = 1, 'Consumidor final', k.razon_social), id_vendedor = k.id_vendedor,
      id_cobrador = k.id_cobrador, id_lista = k.id_lista_precio, porc_bonificacion = k.bonif,
      id_cond_pago = k.id_cond_pago, cant_cuotas = iif(k.id_cond_pago = 3, 3, 1), fecha_venc = :fecha + k.dias,
      id_transportista = k.id_transporte, id_puerto = k.id_puerto, id_provincia = k.id_provincia,
      dir_entrega = trim(k.direccion || ' ' || k.localidad_descrip);
  return id;
end^

-- A line at the price of the voucher's list, or without a price when it has none. Lot n expires in n half-years.
create procedure demo_line(id int32, producto text_14, cantidad quantity, lote int16 = 1) as
  declare item int16;
  declare precio price;
  declare tasa percent;
  declare neto amount;
  declare final amount;
begin
  select coalesce(max(item), 0) + 1 from cbtes_items where id_trans = :id into item;
  select coalesce(l.precio, 0), t.porc1 * coalesce(v.iva_suma, 0)
    from cbtes c join productos p on p.id_producto = :producto join productos_tasaiva t on t.id_iva = p.id_iva
    left join prod_listas_precios_items l on l.id_lista_precio = c.id_lista and l.id_producto = p.id_producto
    left join iva v on v.id_iva = c.id_iva
    where c.id_trans = :id into precio, tasa;
  neto = precio * cantidad;
  final = neto * (1 + tasa * 0.01);

  insert into cbtes_items (id_trans, item, orden, id_producto, descripcion_producto, id_unidad_medida, id_estado_cbte,
                           cantidad, cantidad_saldo, precio, precio_grav, precio_lista, porc_iva, imp_gravado, imp_iva,
                           imp_final, costo, flag_qa, fecha_qa, id_cliente, id_cond_pago, lote, fecha_venc)
    select :id, :item, :item * 10, :producto, p.descripcion_resumida, p.id_unidad_medida, 1,
           :cantidad, :cantidad, :precio, :precio, :precio, :tasa, :neto, :final - :neto,
           :final, p.costo, 'A', c.fecha, c.id_cliente, c.id_cond_pago,
           iif(p.flag_requiere_lote = 1, 'L-100' || :lote, ''),
           iif(p.flag_requiere_lote = 1, current_date + 180 * :lote, null)
    from cbtes c, productos p where c.id_trans = :id and p.id_producto = :producto;
end^

-- Two to four plain products, which vary with the voucher's id, in quantities that suit their price.
create procedure demo_assortment(id int32, volume int16) as
begin
  for select first (2 + mod(:id, 3)) id_producto, precio_gravado from productos
      where flag_stock = 1 and flag_compuesto = 0 and flag_trazable = 0 and flag_calc_importe = 'C'
      order by mod(mod(hash(id_producto), 9973) * (:id + 11), 101), id_producto
      as cursor p do
    execute procedure demo_line(id, p.id_producto,
                                (1 + mod(id, volume)) * iif(p.precio_gravado < 1000, 10, 1));
end^

-- Takes that share of every line of the origin, and links the two.
create procedure demo_take_lines(id int32, origen int32, share percent) as
begin
  for select item, id_producto, ceiling(cantidad * :share * 0.01) as cantidad from cbtes_items
      where id_trans = :origen order by item
      as cursor o do
  begin
    execute procedure demo_line(id, o.id_producto, o.cantidad);
    insert into cbtes_aplica (id_trans, item, id_trans_d, item_d, cantidad, importe)
      select :origen, item, :id, item, cantidad, imp_gravado from cbtes_items where id_trans = :id and item = :o.item;
    update cbtes_items set cantidad_saldo = cantidad_saldo - :o.cantidad,
                           id_estado_cbte = iif(cantidad_saldo = :o.cantidad, 2, id_estado_cbte)
      where id_trans = :origen and item = :o.item;
  end
  update cbtes
    set id_estado_cbte = iif(exists(select 1 from cbtes_items where id_trans = :origen and cantidad_saldo > 0), 4, 2)
    where id_trans = :origen;
end^

create procedure demo_totals(id int32) as
begin
  merge into cbtes c
    using (select sum(cantidad) as cantidad, sum(imp_gravado) as subtotal,
                  sum(iif(porc_iva = 21, imp_gravado, 0)) as base1, sum(iif(porc_iva = 10.5, imp_gravado, 0)) as base2,
                  sum(iif(porc_iva = 0, imp_gravado, 0)) as exento
           from cbtes_items where id_trans = :id) i on c.id_trans = :id
    when matched then update set
      cantidad = i.cantidad, imp_subtotal = i.subtotal, imp_gravado = i.base1 * (1 - c.porc_bonificacion * 0.01),
      imp_gravado2 = i.base2 * (1 - c.porc_bonificacion * 0.01),
      imp_exento = i.exento * (1 - c.porc_bonificacion * 0.01);

  insert into cbtes_reten (id_trans, id_tipo_reten, fecha, imp_base_imponible, porc)
    select :id, r.id_tipo_reten, c.fecha, c.imp_gravado + c.imp_gravado2, iif(r.porc = 0, p.porc, r.porc)
    from cbtes c join cbtes_tipos t on t.id_tipo_cbte = c.id_tipo_cbte
    join clientes_reten r on r.id_cliente = c.id_cliente join cbtes_reten_tipos p on p.id_tipo_reten = r.id_tipo_reten
    where c.id_trans = :id and t.compromete_impuestos <> 0;
  update cbtes_reten set importe = imp_base_imponible * porc * 0.01 where id_trans = :id;

  update cbtes set imp_bonificacion = imp_subtotal - imp_gravado - imp_gravado2 - imp_exento,
                   imp_iva = imp_gravado * porc_iva * 0.01, imp_iva2 = imp_gravado2 * porc_iva2 * 0.01,
                   imp_percep = (select coalesce(sum(importe), 0) from cbtes_reten where id_trans = :id)
    where id_trans = :id;
  update cbtes set imp_total = imp_subtotal - imp_bonificacion + imp_iva + imp_iva2 + imp_percep where id_trans = :id;
  update cbtes set saldo = imp_total where id_trans = :id;
end^

-- A line of the entry, from an amount in the voucher's currency: a debit when positive.
create procedure demo_post(id int32, cuenta int32, importe amount) as
begin
  insert into cbtes_ctas_contables (id_trans, item, fecha, id_cta_contable, alias, debe, haber)
    select :id, (select count(*) + 1 from cbtes_ctas_contables where id_trans = :id), c.fecha, a.id_cta_contable,
           a.alias, maxvalue(:importe, 0) * c.cotizacion, maxvalue(-:importe, 0) * c.cotizacion
    from cbtes c, plan_ctas_cuentas_contables a where c.id_trans = :id and a.alias = :cuenta and :importe <> 0;
end^

-- The whole voucher comes in as one value, with its cash movement (7 a receipt, 11 a sale) and its debit.
create procedure demo_payment(id int32, tipo text_3, movimiento int16, importe amount) as
  declare valor int32;
begin
  select coalesce(max(id_valor), 0) + 1 from valores into valor;
  insert into valores (id_valor, id_trans, id_cliente, id_tipo_val, id_estado_valor, descripcion, importe, id_moneda,
                       cotizacion, importe_mn, id_alias_cta_cont, fecha_emision, fecha_acreditacion)
    select :valor, :id, c.id_cliente, :tipo, iif(:tipo in ('CH3', 'TAR'), 3, 1), t.descripcion, :importe, 'PES',
           1, :importe, t.id_alias_cta_cont, c.fecha, c.fecha + iif(:tipo = 'CH3', 30, 0)
    from cbtes c, valores_tipos t where c.id_trans = :id and t.id_tipo_val = :tipo;
  if (tipo = 'TAR') then update valores set id_tarjeta = 'TCRED' where id_valor = :valor;
  if (tipo = 'CH3') then
    update valores set propio = 1, valor_nro = 40000000 + :id, id_banco = 1 + mod(:id, 2),
                       cuit = (select cuit from cbtes where id_trans = :id)
      where id_valor = :valor;
  insert into valores_mov (id_valor, renglon_nro, id_trans, fecha_acreditacion, id_estado_valor, id_periodo_caja)
    select id_valor, 1, id_trans, fecha_acreditacion, id_estado_valor, 1 from valores where id_valor = :valor;

  insert into cajas_mov (id_trans, id_estado_mov_caja, importe, descripcion, id_periodo_caja, id_tipo_mov_caja, fecha)
    select :id, 2, :importe, demo_name(:id), 1, :movimiento, fecha from cbtes where id_trans = :id;
  insert into cajas_mov_conceptos (id_trans, item, id_concepto, importe, id_estado_concepto, id_periodo_caja)
    values (:id, 1, 1, iif(:movimiento = 7, -:importe, :importe), iif(:movimiento = 7, 0, 2), 1);
  execute procedure demo_post(id, (select id_alias_cta_cont from valores_tipos where id_tipo_val = :tipo), importe);
end^

-- Equal instalments thirty days apart; the first takes the odd cents.
create procedure demo_instalments(id int32, total amount, cuotas int16) as
  declare cuota amount;
  declare n int16 = 1;
begin
  cuota = total * 1.000 / cuotas;
  while (n <= cuotas) do
  begin
    insert into clientes_ctacte (id_trans, nro_cuota, id_cliente, fecha, fecha_vence, descripcion, importe, id_moneda,
                                 id_estado_cbte)
      select :id, :n, id_cliente, fecha, fecha_venc + 30 * (:n - 1), demo_name(:id),
             iif(:n = 1, :total - :cuota * (:cuotas - 1), :cuota), id_moneda, 1
      from cbtes where id_trans = :id;
    n = n + 1;
  end
  update clientes_ctacte set saldo = importe where id_trans = :id;
end^

-- Completes an invoice or a note whose lines are stored: totals, payment or account, and entry.
create procedure demo_bill(id int32) as
begin
  execute procedure demo_totals(id);
  for select c.*, t.compromete_factura as signo, t.letra
      from cbtes c join cbtes_tipos t on t.id_tipo_cbte = c.id_tipo_cbte where c.id_trans = :id
      as cursor c do
  begin
    if (c.id_cond_pago = 1) then
    begin
      execute procedure demo_payment(id, iif(mod(id, 3) = 0, 'TAR', 'EFE'), 11, c.imp_total);
      update cbtes set saldo = 0, id_estado_cbte = 2 where id_trans = :id;
    end
    else
    begin
      execute procedure demo_instalments(id, c.signo * c.imp_total, c.cant_cuotas);
      execute procedure demo_post(id, iif(c.id_moneda = 'PES', 1201, 1202), c.signo * c.imp_total);
    end
    execute procedure demo_post(id, 2101, -c.signo * (c.imp_iva + c.imp_iva2));
    execute procedure demo_post(id, iif(c.letra = 'E', 4102, 4101), -c.signo * (c.imp_subtotal - c.imp_bonificacion));
    execute procedure demo_post(id, 2102, -c.signo * c.imp_percep);
  end
end^

-- A receipt for some or all of one instalment in pesos.
create procedure demo_collect(factura int32, cuota int16, importe amount, fecha date) as
  declare id int32;
begin
  id = demo_voucher('REC', (select id_cliente from cbtes where id_trans = :factura), fecha);
  update cbtes set imp_gravado = :importe, imp_total = :importe, id_estado_cbte = 2, id_cond_pago = null,
                   cant_cuotas = 0, porc_bonificacion = 0, fecha_venc = null
    where id_trans = :id;

  update clientes_ctacte set saldo = saldo - :importe, id_estado_cbte = iif(saldo = :importe, 2, 4)
    where id_trans = :factura and nro_cuota = :cuota;
  update cbtes set saldo = saldo - :importe, id_estado_cbte = iif(saldo = :importe, 2, 4) where id_trans = :factura;

  insert into cbtes_items (id_trans, item, observacion, imp_gravado, id_estado_cbte)
    select :id, 1, descripcion, :importe, id_estado_cbte from clientes_ctacte
    where id_trans = :factura and nro_cuota = :cuota;
  insert into clientes_ctacte (id_trans, nro_cuota, id_cliente, fecha, descripcion, importe, id_moneda, id_estado_cbte,
                               id_trans_o, nro_cuota_o)
    select :id, 1, id_cliente, fecha, demo_name(:id), -:importe, 'PES', 2, :factura, :cuota
    from cbtes where id_trans = :id;
  insert into cbtes_aplica (id_trans, item, id_trans_d, item_d, importe) values (:factura, :cuota, :id, 1, :importe);

  -- Only recent cheques, so that none stays in the portfolio past its date.
  execute procedure demo_payment(id, iif(fecha > current_date - 30 and mod(id, 2) = 0, 'CH3', 'TRF'), 7, importe);
  execute procedure demo_post(id, 1201, -importe);
end^

set term ; ^
