-- The club's moratorium: what a member owes of the membership fee, and the enrolment of that debt in a moratorium or
-- payment-plan contract. The argument of each is {"Id_Cliente":"1520","Id_Tipo_Con":"7"}; the generation adds the
-- card, the annulment takes {"Id_Contrato":"..."}.
--
-- A fee owed is an open instalment of the member's account whose voucher has a line of the product in parameter
-- "Prod_Cuota_Social". Names are cut to what the engine holds: qfuj_mora_* stands for QFUJ_Moratoria_*.
set term ^ ;

create or alter function mora_fee_product returns varchar(14)
as
begin
  return (select trim(max(valor_string)) from xparametros where upper(idparametro) = 'PROD_CUOTA_SOCIAL');
end^

create or alter function mora_customer (json varchar(8000)) returns integer
as
begin
  return cast(coalesce(nullif(trim(json_member(json, 'Id_Cliente')), ''), '0') as integer);
end^

create or alter function mora_type (json varchar(8000)) returns integer
as
begin
  return cast(coalesce(nullif(trim(json_member(json, 'Id_Tipo_Con')), ''), '0') as integer);
end^

-- The moment of the enrolment: "Fecha" when the caller gives it, so that its vouchers bear the program's date.
create or alter function mora_moment (json varchar(8000)) returns timestamp
as
begin
  return coalesce(cast(nullif(trim(json_member(json, 'Fecha')), '') as timestamp), current_timestamp(0));
end^

-- Owed fee instalments.
create or alter function qfuj_mora_cuotas_adeudadas (json varchar(8000)) returns integer
as
  declare fee varchar(14);
  declare pendiente smallint;
  declare parcial smallint;
  declare anulado smallint;
begin
  fee = mora_fee_product();
  pendiente = word_number('Est_Cbte_Pendiente');
  parcial = word_number('Est_Cbte_Parcial');
  anulado = word_number('Est_Cbte_Anulado');
  return (select count(*) from clientes_ctacte a join cbtes c on c.id_trans = a.id_trans
          where a.id_cliente = mora_customer(:json) and a.saldo > 0 and a.id_estado_cbte in (:pendiente, :parcial)
            and c.id_estado_cbte <> :anulado
            and exists (select 1 from cbtes_items i where i.id_trans = a.id_trans and i.id_producto = :fee));
end^

-- The owed instalments that the moratorium takes: at most the type's maximum, when it has one.
create or alter function qfuj_mora_cuotas_a_abonar (json varchar(8000)) returns integer
as
  declare owed integer;
  declare most smallint;
begin
  owed = qfuj_mora_cuotas_adeudadas(json);
  most = coalesce((select cant_max_meses from contratos_tipos where id_tipo_con = mora_type(:json)), 0);
  return iif(most > 0 and owed > most, most, owed);
end^

-- The instalments of the moratorium; 0 counts as 1.
create or alter function qfuj_mora_cuotas_generar (json varchar(8000)) returns integer
as
begin
  return coalesce((select maxvalue(cant_cuotas, 1) from contratos_tipos where id_tipo_con = mora_type(:json)), 0);
end^

create or alter function qfuj_mora_porc_bonif (json varchar(8000)) returns integer
as
begin
  return coalesce((select porc_bonif from contratos_tipos where id_tipo_con = mora_type(:json)), 0);
end^

-- What is open of the fee instalments that the moratorium takes, the oldest first.
create or alter function qfuj_mora_deuda (json varchar(8000)) returns numeric(18, 4)
as
  declare fee varchar(14);
  declare pendiente smallint;
  declare parcial smallint;
  declare anulado smallint;
begin
  fee = mora_fee_product();
  pendiente = word_number('Est_Cbte_Pendiente');
  parcial = word_number('Est_Cbte_Parcial');
  anulado = word_number('Est_Cbte_Anulado');
  return (select coalesce(sum(saldo), 0) from
            (select first (qfuj_mora_cuotas_a_abonar(:json)) a.saldo * coalesce(nullif(c.cotizacion, 0), 1) as saldo
             from clientes_ctacte a join cbtes c on c.id_trans = a.id_trans
             where a.id_cliente = mora_customer(:json) and a.saldo > 0
               and a.id_estado_cbte in (:pendiente, :parcial) and c.id_estado_cbte <> :anulado
               and exists (select 1 from cbtes_items i where i.id_trans = a.id_trans and i.id_producto = :fee)
             order by a.fecha_vence, a.id_trans, a.nro_cuota));
end^

-- What is still open of the member's earlier moratoria and payment plans.
create or alter function qfuj_mora_deuda_generada (json varchar(8000)) returns numeric(18, 2)
as
  declare pendiente smallint;
  declare parcial smallint;
  declare anulado smallint;
begin
  pendiente = word_number('Est_Cbte_Pendiente');
  parcial = word_number('Est_Cbte_Parcial');
  anulado = word_number('Est_Cbte_Anulado');
  return (select coalesce(sum(a.saldo * coalesce(nullif(c.cotizacion, 0), 1)), 0)
          from clientes_ctacte a join cbtes c on c.id_trans = a.id_trans
          join contratos k on k.id_contrato = c.id_contrato join contratos_tipos t on t.id_tipo_con = k.id_tipo_con
          where a.id_cliente = mora_customer(:json) and a.id_estado_cbte in (:pendiente, :parcial)
            and c.id_estado_cbte <> :anulado
            and t.categoria in ('M', 'P'));
end^

-- The member's category at a moment: the customer type.
create or alter function sf_categ (id_cliente integer, momento timestamp) returns smallint
as
begin
  return (select coalesce(id_tipo_cli, 0) from clientes where id_cliente = :id_cliente);
end^

-- A product's price as the program finds it: the member's list, else the list asked for when its price is not 0,
-- else the product's own.
create or alter function mora_price (id_producto varchar(14), lista_cliente smallint, lista smallint)
  returns numeric(18, 4)
as
begin
  return coalesce((select precio from prod_listas_precios_items
                   where id_lista_precio = :lista_cliente and id_producto = :id_producto),
                  (select nullif(precio, 0) from prod_listas_precios_items
                   where id_lista_precio = :lista and id_producto = :id_producto),
                  (select precio_gravado from productos where id_producto = :id_producto), 0);
end^

-- A voucher of the moratorium, of one non-taxed line, on account of the member; it is posted to the account and to
-- the entry by the caller.
create or alter function mora_voucher (tipo varchar(4), cliente integer, contrato integer, descripcion varchar(100),
                              fecha timestamp)
  returns integer
as
  declare id integer;
  declare sucursal smallint;
  declare pendiente smallint;
begin
  pendiente = word_number('Est_Cbte_Pendiente');
  id = maxvalue(coalesce((select max(id_trans) from transacciones), 0), 0) + 1;
  while (true) do
  begin
    begin
      insert into transacciones (id_trans, fecha, descripcion) values (:id, :fecha, :descripcion);
      leave;
      when gdscode unique_key_violation do id = id + 1;
    end
  end
  sucursal = coalesce((select id_sucursal from cbtes_tipos where id_tipo_cbte = :tipo), 0);
  insert into cbtes (id_trans, id_tipo_cbte, id_sucursal, comprobante_nro, id_estado_cbte, fecha, fecha_venc, periodo,
                     periodo_iva, id_cliente, destinatario, cuit, id_iva, email, id_vendedor, id_cobrador, id_moneda,
                     cotizacion, id_contrato, id_cond_pago, cant_cuotas, porc_bonificacion)
    select :id, :tipo, :sucursal, take_free_number(:tipo, :sucursal, 0), :pendiente, :fecha, cast(:fecha as date),
           cast(:fecha as date), cast(:fecha as date), k.id_cliente, k.razon_social, k.cuit, k.id_iva, k.email, k.id_vendedor,
           k.id_cobrador, (select trim(max(valor_string)) from xparametros where upper(idparametro) = 'MONEDA_NACIONAL'),
           1, :contrato, 0, 1, 0
    from clientes k where k.id_cliente = :cliente;
  return id;
end^

create or alter procedure mora_line (id integer, producto varchar(14), neto numeric(18, 2))
as
  declare item smallint;
  declare pendiente smallint;
begin
  if (neto = 0) then exit;
  pendiente = word_number('Est_Cbte_Pendiente');
  item = coalesce((select max(item) from cbtes_items where id_trans = :id), 0) + 1;
  insert into cbtes_items (id_trans, item, orden, id_producto, descripcion_producto, id_estado_cbte, cantidad,
                           cantidad_saldo, precio, precio_grav, precio_lista, porc_iva, imp_gravado, imp_iva, imp_final,
                           flag_qa, id_cliente)
    select :id, :item, :item * 10, :producto, p.descripcion_resumida, :pendiente, 1, 0, :neto, :neto, :neto, 0, :neto, 0,
           :neto, 'A', c.id_cliente
    from cbtes c left join productos p on p.id_producto = :producto where c.id_trans = :id;
end^

-- Totals from the lines, all non-taxed, less the header's discount; the entry against the account.
create or alter procedure mora_totals (id integer)
as
  declare signo smallint;
  declare total numeric(18, 2);
begin
  update cbtes c set imp_subtotal = (select coalesce(sum(imp_gravado), 0) from cbtes_items where id_trans = :id)
    where id_trans = :id;
  update cbtes set imp_bonificacion = imp_subtotal * porc_bonificacion * 0.01 where id_trans = :id;
  update cbtes set imp_nogravado = imp_subtotal - imp_bonificacion where id_trans = :id;
  update cbtes set imp_total = imp_nogravado, saldo = imp_nogravado where id_trans = :id;
  select t.compromete_factura, c.imp_total from cbtes c join cbtes_tipos t on t.id_tipo_cbte = c.id_tipo_cbte
    where c.id_trans = :id into :signo, :total;
  insert into cbtes_ctas_contables (id_trans, item, fecha, id_cta_contable, alias, debe, haber)
    select :id, 1, c.fecha, a.id_cta_contable, a.alias, maxvalue(:signo * :total, 0),
           maxvalue(-:signo * :total, 0)
    from plan_ctas_cuentas_contables a, cbtes c where c.id_trans = :id and a.alias = 1201 and :total <> 0;
  insert into cbtes_ctas_contables (id_trans, item, fecha, id_cta_contable, alias, debe, haber)
    select :id, 2, c.fecha, a.id_cta_contable, a.alias, maxvalue(-:signo * :total, 0),
           maxvalue(:signo * :total, 0)
    from plan_ctas_cuentas_contables a, cbtes c where c.id_trans = :id and a.alias = 4101 and :total <> 0;
end^

-- Enrols the member: a contract of the type; a credit note that cancels the fee instalments taken; an invoice of the
-- moratorium product (and of the administrative expenses) for the debt less the type's discount, in the type's
-- instalments a month apart. Answers 0 and the contract, or another code and why; then it has stored nothing.
create or alter procedure qpj_moratoria_generar (json varchar(8000))
  returns (resultado integer, id_trans integer, id_trans_nc integer, reservado varchar(1), id_contrato integer,
           mensaje varchar(400))
as
  declare cliente integer;
  declare tipo_con integer;
  declare categoria varchar(1);
  declare tipo varchar(4);
  declare tipo_nc varchar(4);
  declare producto varchar(14);
  declare gastos_producto varchar(14);
  declare valor_actual smallint;
  declare cuotas smallint;
  declare bonif smallint;
  declare registrado boolean;
  declare lista smallint;
  declare deuda numeric(18, 2);
  declare gastos numeric(18, 2);
  declare cuota numeric(18, 2);
  declare total numeric(18, 2);
  declare n smallint;
  declare fee varchar(14);
  declare tomadas integer;
  declare fecha timestamp;
  declare pendiente smallint;
  declare cumplido smallint;
  declare anulado smallint;
  declare parcial smallint;
begin
  pendiente = word_number('Est_Cbte_Pendiente');
  cumplido = word_number('Est_Cbte_Cumplido');
  anulado = word_number('Est_Cbte_Anulado');
  parcial = word_number('Est_Cbte_Parcial');
  resultado = 1;
  fecha = mora_moment(json);
  id_trans = 0;
  id_trans_nc = 0;
  id_contrato = 0;
  cliente = mora_customer(json);
  tipo_con = mora_type(json);
  select categoria, trim(id_producto_item), trim(id_producto_gast_adm), flag_valor_cuota_actual,
         maxvalue(cant_cuotas, 1), coalesce(porc_bonif, 0)
    from contratos_tipos where id_tipo_con = :tipo_con
    into :categoria, :producto, :gastos_producto, :valor_actual, :cuotas, :bonif;
  if (categoria is null or categoria not in ('M', 'P')) then
    mensaje = 'El tipo de contrato no es de Moratoria/Plan de Pagos.';
  else if (not exists (select 1 from clientes where id_cliente = :cliente)) then
    mensaje = 'No existe el cliente.';
  if (mensaje is not null) then
  begin
    suspend;
    exit;
  end
  -- One enrolment of a member at a time: another waits here for the first, and then reads the debt that it left.
  update clientes set id_cliente = id_cliente where id_cliente = :cliente;

  select coalesce(iif(trim(id_iva) similar to '[0-9]+', cast(trim(id_iva) as integer), -1) =
                  (select max(valor_integer) from xparametros where upper(idparametro) = 'IVA_RI'), false),
         coalesce(id_lista_precio, 0)
    from clientes where id_cliente = :cliente into :registrado, :lista;
  select trim(iif(:registrado, id_tipo_cbte_ri, id_tipo_cbte)), trim(iif(:registrado, id_tipo_cbte_nc_ri, id_tipo_cbte_nc))
    from contratos_tipos where id_tipo_con = :tipo_con into :tipo, :tipo_nc;

  tomadas = qfuj_mora_cuotas_a_abonar(json);
  deuda = qfuj_mora_deuda(json);
  if (tomadas = 0 or deuda <= 0) then
    mensaje = 'El cliente no tiene cuotas sociales adeudadas.';
  else if (coalesce(tipo, '') = '' or coalesce(tipo_nc, '') = '' or coalesce(producto, '') = '') then
    mensaje = 'El tipo de contrato no tiene sus tipos de comprobante o su producto.';
  if (mensaje is not null) then
  begin
    suspend;
    exit;
  end

  -- The fee at today's price, or the debt as it stands.
  fee = mora_fee_product();
  total = iif(valor_actual = 1, qfuj_mora_cuotas_a_abonar(json) * mora_price(fee, lista, 0), deuda);
  gastos = iif(coalesce(gastos_producto, '') = '', 0, mora_price(gastos_producto, lista, 1));

  -- Another workstation may take the same id first; the key refuses the second, which takes the next.
  id_contrato = coalesce((select max(id_contrato) from contratos), 0) + 1;
  while (true) do
  begin
    begin
      insert into contratos (id_contrato, id_cliente, id_tipo_con, fecha_alta, fecha_desde, activo, id_motivo_est,
                             id_tipo_cbte, id_tarjeta)
        values (:id_contrato, :cliente, :tipo_con, cast(:fecha as date), cast(:fecha as date), 1, 0, :tipo,
                left(coalesce(json_member(:json, 'Id_Tarjeta'), ''), 20));
      leave;
      when gdscode unique_key_violation do id_contrato = id_contrato + 1;
    end
  end

  -- The credit note cancels the instalments taken, the oldest first.
  id_trans_nc = mora_voucher(tipo_nc, cliente, id_contrato, 'Moratoria: cancelación de cuotas sociales', fecha);
  execute procedure mora_line(id_trans_nc, fee, deuda);
  execute procedure mora_totals(id_trans_nc);
  insert into clientes_ctacte (id_trans, nro_cuota, id_cliente, fecha, fecha_vence, descripcion, importe, saldo,
                               id_moneda, id_estado_cbte)
    select id_trans, 1, id_cliente, fecha, fecha, voucher_description(:id_trans_nc), -imp_total, 0, id_moneda, :cumplido
    from cbtes where id_trans = :id_trans_nc;
  for select first (:tomadas) a.id_trans, a.nro_cuota, a.saldo
      from clientes_ctacte a join cbtes c on c.id_trans = a.id_trans
      where a.id_cliente = :cliente and a.saldo > 0 and a.id_estado_cbte in (:pendiente, :parcial)
        and c.id_estado_cbte <> :anulado
        and exists (select 1 from cbtes_items i where i.id_trans = a.id_trans and i.id_producto = :fee)
      order by a.fecha_vence, a.id_trans, a.nro_cuota
      as cursor o do
  begin
    insert into cbtes_aplica (id_trans, item, id_trans_d, item_d, importe)
      values (:o.id_trans, :o.nro_cuota, :id_trans_nc, 1, :o.saldo);
    update clientes_ctacte set saldo = 0, id_estado_cbte = :cumplido
      where id_trans = :o.id_trans and nro_cuota = :o.nro_cuota;
    update cbtes set saldo = saldo - :o.saldo where id_trans = :o.id_trans;
    update cbtes set id_estado_cbte = iif(saldo = 0, :cumplido, :parcial) where id_trans = :o.id_trans;
  end
  update cbtes set saldo = 0, id_estado_cbte = :cumplido where id_trans = :id_trans_nc;

  id_trans = mora_voucher(tipo, cliente, id_contrato, 'Moratoria de cuotas sociales', fecha);
  update cbtes set porc_bonificacion = :bonif, cant_cuotas = :cuotas, id_cond_pago = 0,
                   tarjeta_nro = left(coalesce(json_member(:json, 'Tar_Nro'), ''), 25)
    where id_trans = :id_trans;
  execute procedure mora_line(id_trans, producto, total);
  execute procedure mora_line(id_trans, gastos_producto, gastos);
  execute procedure mora_totals(id_trans);
  select imp_total from cbtes where id_trans = :id_trans into :total;
  cuota = total / cuotas;
  n = 1;
  while (n <= cuotas) do
  begin
    insert into clientes_ctacte (id_trans, nro_cuota, id_cliente, fecha, fecha_vence, descripcion, importe, saldo,
                                 id_moneda, id_estado_cbte)
      select id_trans, :n, id_cliente, fecha, dateadd(:n - 1 month to cast(:fecha as date)), voucher_description(:id_trans),
             iif(:n = 1, :total - :cuota * (:cuotas - 1), :cuota), iif(:n = 1, :total - :cuota * (:cuotas - 1), :cuota),
             id_moneda, :pendiente
      from cbtes where id_trans = :id_trans;
    n = n + 1;
  end
  insert into contratos_prod (id_contrato, item, id_producto, precio) values (:id_contrato, 1, :producto, :total);
  resultado = 0;
  mensaje = '';
  suspend;
end^

-- Undoes an enrolment whose first payment was not taken: the fee instalments are open again, the contract's vouchers
-- void and the contract closed. Answers 0, or 1 when the contract is not an open moratorium or one of its vouchers
-- has been collected.
create or alter procedure qpj_moratoria_anular (json varchar(8000)) returns (resultado integer)
as
  declare contrato integer;
  declare pendiente smallint;
  declare anulado smallint;
  declare parcial smallint;
begin
  pendiente = word_number('Est_Cbte_Pendiente');
  anulado = word_number('Est_Cbte_Anulado');
  parcial = word_number('Est_Cbte_Parcial');
  contrato = cast(coalesce(nullif(trim(json_member(json, 'Id_Contrato')), ''), '0') as integer);
  if (not exists (select 1 from contratos where id_contrato = :contrato and activo = 1)
      or exists (select 1 from cbtes c join clientes_ctacte a on a.id_trans = c.id_trans
                 where c.id_contrato = :contrato and c.id_estado_cbte <> :anulado and a.saldo <> a.importe
                   and a.importe > 0)) then
  begin
    resultado = 1;
    suspend;
    exit;
  end
  for select l.id_trans, l.item, l.importe, l.id_trans_d from cbtes_aplica l join cbtes c on c.id_trans = l.id_trans_d
      where c.id_contrato = :contrato
      as cursor l do
  begin
    update clientes_ctacte set saldo = saldo + :l.importe where id_trans = :l.id_trans and nro_cuota = :l.item;
    update clientes_ctacte set id_estado_cbte = iif(saldo = importe, :pendiente, :parcial)
      where id_trans = :l.id_trans and nro_cuota = :l.item;
    update cbtes set saldo = saldo + :l.importe where id_trans = :l.id_trans;
    update cbtes c set id_estado_cbte = iif(saldo = imp_total, :pendiente, :parcial) where id_trans = :l.id_trans;
    delete from cbtes_aplica where id_trans = :l.id_trans and item = :l.item and id_trans_d = :l.id_trans_d;
  end
  -- Void, each voucher keeps its amounts open as they were made, and its entry goes.
  update clientes_ctacte a set saldo = importe, id_estado_cbte = :anulado
    where id_trans in (select id_trans from cbtes where id_contrato = :contrato);
  update cbtes set saldo = imp_total, id_estado_cbte = :anulado, flag_anulado = 1 where id_contrato = :contrato;
  delete from cbtes_ctas_contables where id_trans in (select id_trans from cbtes where id_contrato = :contrato);
  update contratos set activo = 0, fecha_baja = cast(mora_moment(:json) as date), id_motivo_est = 2
    where id_contrato = :contrato;
  resultado = 0;
  suspend;
end^

set term ; ^
