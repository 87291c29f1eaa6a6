-- What the rows and links bring to the sums of 92_account_sums.sql, what keeps the sums as the rows are written, the
-- fold and the build. Each statement replaces what an earlier schema had, so that a company of it takes these as they
-- are now (suite::upgrade_company).

set term ^ ;

-- An amount times a voucher's rate (0 counts as 1), rounded to cents as the account lists round it. With the rate's
-- four places, the engine's own product holds an amount below 90 million at any rate.
create or alter function ctacte_nacional (importe numeric(18, 2), cotizacion numeric(9, 4)) returns numeric(18, 2)
as
  declare tasa numeric(9, 4);
begin
  tasa = iif(cotizacion = 0, 1, cotizacion);
  if (abs(importe) < 90000000) then return cast(importe * tasa as numeric(18, 2));
  return importe_por_factor(importe, tasa);
end^

create or alter trigger ctacte_saldos_number for ctacte_saldos before insert as
begin
  if (coalesce(new.id, 0) = 0) then new.id = next value for ctacte_sumas_ids;
end^

create or alter trigger ctacte_sumas_mes_number for ctacte_sumas_mes before insert as
begin
  if (coalesce(new.id, 0) = 0) then new.id = next value for ctacte_sumas_ids;
end^

create or alter trigger ctacte_sumas_aplica_mes_number for ctacte_sumas_aplica_mes before insert as
begin
  if (coalesce(new.id, 0) = 0) then new.id = next value for ctacte_sumas_ids;
end^

create or alter trigger ctacte_resumen_mes_number for ctacte_resumen_mes before insert as
begin
  if (coalesce(new.id, 0) = 0) then new.id = next value for ctacte_sumas_ids;
end^

-- The first day of the date's month, by which the sums by month are kept.
create or alter function ctacte_mes (fecha date) returns date
as
begin
  return dateadd(1 - extract(day from fecha) day to fecha);
end^

set term ; ^

-- What each account row and each link bring, as the database holds them now: those of vouchers not voided. The state
-- is read from the vocabulary by its key, once for each statement.
create or alter view ctacte_sumas_de_filas (id_trans, nro_cuota, id_cliente, fecha, fecha_vence, id_tipo_cbte,
                                            id_estado_cbte, id_moneda, debito, aplicada, importe, saldo, nacional,
                                            nacional_contra, saldo_nacional, credito_abierto) as
  select a.id_trans, a.nro_cuota, a.id_cliente, cast(a.fecha as date), cast(a.fecha_vence as date), c.id_tipo_cbte,
         a.id_estado_cbte, coalesce(trim(a.id_moneda), ''), iif(a.importe > 0, 1, 0),
         iif(exists (select 1 from cbtes_aplica l where l.id_trans = a.id_trans and l.item = a.nro_cuota
                     and l.importe <> 0), 1, 0),
         a.importe, a.saldo,
         ctacte_nacional(a.importe, c.cotizacion),
         ctacte_nacional(-a.importe, c.cotizacion),
         ctacte_nacional(a.saldo, c.cotizacion),
         ctacte_nacional(-(case when a.saldo = 0 then a.importe else a.saldo end), c.cotizacion)
    from clientes_ctacte a
      join cbtes c on c.id_trans = a.id_trans
      join vocabulario anulado on anulado.palabra = 'Est_Cbte_Anulado'
    where c.id_estado_cbte <> anulado.numero;

create or alter view ctacte_sumas_de_enlaces (id_trans, item, id_trans_d, item_d, id_cliente, fecha,
                                              id_estado_cbte, debito, id_tipo_cbte, id_tipo_cbte_d, id_moneda_d,
                                              importe, nacional_debe, nacional_haber) as
  select l.id_trans, l.item, l.id_trans_d, l.item_d, o.id_cliente, cast(o.fecha as date), o.id_estado_cbte,
         iif(o.importe > 0, 1, 0), oc.id_tipo_cbte, dc.id_tipo_cbte, coalesce(trim(d.id_moneda), ''), l.importe,
         iif(l.importe > 0, ctacte_nacional(l.importe, dc.cotizacion), 0),
         iif(l.importe < 0, ctacte_nacional(-l.importe, dc.cotizacion), 0)
    from cbtes_aplica l
      join clientes_ctacte o on o.id_trans = l.id_trans and o.nro_cuota = l.item
      join cbtes oc on oc.id_trans = o.id_trans
      join clientes_ctacte d on d.id_trans = l.id_trans_d and d.nro_cuota = l.item_d
      join cbtes dc on dc.id_trans = d.id_trans
      join vocabulario anulado on anulado.palabra = 'Est_Cbte_Anulado'
    where oc.id_estado_cbte <> anulado.numero and dc.id_estado_cbte <> anulado.numero;

set term ^ ;

-- The statement's sums by month (ctacte_resumen_mes): what an account row brings to them, their fold and their build.
-- A row in the voided state brings nothing; a change of its state otherwise moves nothing between their keys, but
-- comes as the two deltas of every change of a row, which the fold takes away.

-- Adds to them what ctacte_sumas_fila adds to the others for a row, times `filas` (1 or -1).
create or alter procedure ctacte_resumen_fila (id_cliente integer, fecha date, id_tipo_cbte varchar(4),
                                               id_estado_cbte smallint, id_moneda varchar(3), debito smallint,
                                               filas smallint, importe numeric(18, 2), nacional numeric(18, 2),
                                               nacional_contra numeric(18, 2))
as
begin
  if (id_estado_cbte = word_number('Est_Cbte_Anulado')) then exit;
  insert into ctacte_resumen_mes (id_cliente, mes, id_tipo_cbte, id_moneda, debito, filas, importe, nacional,
                                  nacional_contra)
    values (:id_cliente, ctacte_mes(:fecha), :id_tipo_cbte, :id_moneda, :debito, :filas, :importe, :nacional,
            :nacional_contra);
end^

-- Replaces a customer's rows by one for each key, as ctacte_sumas_plegar does the others by month, in its
-- transaction.
create or alter procedure ctacte_resumen_plegar (id_cliente integer)
as
begin
  update ctacte_resumen_mes set plegado = current_transaction where id_cliente = :id_cliente;
  insert into ctacte_resumen_mes (id_cliente, mes, id_tipo_cbte, id_moneda, debito, filas, importe, nacional,
                                  nacional_contra, plegado)
    select :id_cliente, mes, id_tipo_cbte, id_moneda, debito, sum(filas), sum(importe), sum(nacional),
           sum(nacional_contra), 0
      from ctacte_resumen_mes where id_cliente = :id_cliente and plegado = current_transaction
      group by mes, id_tipo_cbte, id_moneda, debito
      having sum(filas) <> 0 or sum(importe) <> 0 or sum(nacional) <> 0 or sum(nacional_contra) <> 0;
  delete from ctacte_resumen_mes where id_cliente = :id_cliente and plegado = current_transaction;
end^

-- Builds them from the sums by day, folded. It numbers the rows itself: the upgrade that brings them builds them in
-- the transaction that brings the trigger that numbers them, which the engine fires only once that is committed.
create or alter procedure ctacte_resumen_construir
as
  declare anulado smallint;
begin
  anulado = word_number('Est_Cbte_Anulado');
  delete from ctacte_resumen_mes;
  insert into ctacte_resumen_mes (id_cliente, id, mes, id_tipo_cbte, id_moneda, debito, filas, importe, nacional,
                                  nacional_contra, plegado)
    select id_cliente, next value for ctacte_sumas_ids, mes, id_tipo_cbte, id_moneda, debito, filas, importe,
           nacional, nacional_contra, 0
      from (select id_cliente, ctacte_mes(fecha) mes, id_tipo_cbte, id_moneda, debito, sum(filas) filas,
                   sum(importe) importe, sum(nacional) nacional, sum(nacional_contra) nacional_contra
              from ctacte_sumas where id_estado_cbte <> :anulado
              group by id_cliente, ctacte_mes(fecha), id_tipo_cbte, id_moneda, debito
              having sum(filas) <> 0 or sum(importe) <> 0 or sum(nacional) <> 0 or sum(nacional_contra) <> 0) month_sums;
end^

-- Adds what an account row brings as the database holds it now, times `signo` (1 or -1), to the sums by day, by month
-- and without the day, and to the statement's by month.
create or alter procedure ctacte_sumas_fila (id_trans integer, nro_cuota smallint, signo smallint)
as
  declare id_cliente integer;
  declare fecha date;
  declare fecha_vence date;
  declare id_tipo_cbte varchar(4);
  declare id_estado_cbte smallint;
  declare id_moneda varchar(3);
  declare debito smallint;
  declare aplicada smallint;
  declare importe numeric(18, 2);
  declare saldo numeric(18, 2);
  declare nacional numeric(18, 2);
  declare nacional_contra numeric(18, 2);
  declare saldo_nacional numeric(18, 2);
  declare credito_abierto numeric(18, 2);
begin
  for select id_cliente, fecha, fecha_vence, id_tipo_cbte, id_estado_cbte, id_moneda, debito, aplicada,
             :signo * importe, :signo * saldo, :signo * nacional, :signo * nacional_contra, :signo * saldo_nacional,
             :signo * credito_abierto
        from ctacte_sumas_de_filas where id_trans = :id_trans and nro_cuota = :nro_cuota
        into :id_cliente, :fecha, :fecha_vence, :id_tipo_cbte, :id_estado_cbte, :id_moneda, :debito, :aplicada,
             :importe, :saldo, :nacional, :nacional_contra, :saldo_nacional, :credito_abierto do
  begin
    insert into ctacte_sumas (id_cliente, fecha, fecha_vence, id_tipo_cbte, id_estado_cbte, id_moneda, debito,
                              aplicada, filas, importe, saldo, nacional, nacional_contra, saldo_nacional,
                              credito_abierto)
      values (:id_cliente, :fecha, :fecha_vence, :id_tipo_cbte, :id_estado_cbte, :id_moneda, :debito, :aplicada,
              :signo, :importe, :saldo, :nacional, :nacional_contra, :saldo_nacional, :credito_abierto);
    insert into ctacte_sumas_mes (id_cliente, mes, mes_vence, id_tipo_cbte, id_estado_cbte, id_moneda, debito,
                                  aplicada, filas, importe, nacional, nacional_contra)
      values (:id_cliente, ctacte_mes(:fecha), ctacte_mes(:fecha_vence), :id_tipo_cbte, :id_estado_cbte, :id_moneda,
              :debito, :aplicada, :signo, :importe, :nacional, :nacional_contra);
    insert into ctacte_saldos (id_cliente, id_tipo_cbte, id_estado_cbte, id_moneda, debito, con_fecha, filas, importe,
                               saldo, nacional, nacional_contra, saldo_nacional, credito_abierto)
      values (:id_cliente, :id_tipo_cbte, :id_estado_cbte, :id_moneda, :debito, iif(:fecha is null, 0, 1), :signo,
              :importe, :saldo, :nacional, :nacional_contra, :saldo_nacional, :credito_abierto);
    execute procedure ctacte_resumen_fila(:id_cliente, :fecha, :id_tipo_cbte, :id_estado_cbte, :id_moneda, :debito,
                                          :signo, :importe, :nacional, :nacional_contra);
  end
end^

-- Moves what an account row brings from the other value of `aplicada` to the one that the database holds now: the
-- first link of an amount that starts at it was written, or the last one taken away.
create or alter procedure ctacte_sumas_fila_aplicada (id_trans integer, nro_cuota smallint)
as
  declare id_cliente integer;
  declare fecha date;
  declare fecha_vence date;
  declare id_tipo_cbte varchar(4);
  declare id_estado_cbte smallint;
  declare id_moneda varchar(3);
  declare debito smallint;
  declare aplicada smallint;
  declare importe numeric(18, 2);
  declare saldo numeric(18, 2);
  declare nacional numeric(18, 2);
  declare nacional_contra numeric(18, 2);
  declare saldo_nacional numeric(18, 2);
  declare credito_abierto numeric(18, 2);
begin
  for select id_cliente, fecha, fecha_vence, id_tipo_cbte, id_estado_cbte, id_moneda, debito, aplicada, importe, saldo,
             nacional, nacional_contra, saldo_nacional, credito_abierto
        from ctacte_sumas_de_filas where id_trans = :id_trans and nro_cuota = :nro_cuota
        into :id_cliente, :fecha, :fecha_vence, :id_tipo_cbte, :id_estado_cbte, :id_moneda, :debito, :aplicada,
             :importe, :saldo, :nacional, :nacional_contra, :saldo_nacional, :credito_abierto do
  begin
    insert into ctacte_sumas (id_cliente, fecha, fecha_vence, id_tipo_cbte, id_estado_cbte, id_moneda, debito,
                              aplicada, filas, importe, saldo, nacional, nacional_contra, saldo_nacional,
                              credito_abierto)
      values (:id_cliente, :fecha, :fecha_vence, :id_tipo_cbte, :id_estado_cbte, :id_moneda, :debito, :aplicada, 1,
              :importe, :saldo, :nacional, :nacional_contra, :saldo_nacional, :credito_abierto);
    insert into ctacte_sumas (id_cliente, fecha, fecha_vence, id_tipo_cbte, id_estado_cbte, id_moneda, debito,
                              aplicada, filas, importe, saldo, nacional, nacional_contra, saldo_nacional,
                              credito_abierto)
      values (:id_cliente, :fecha, :fecha_vence, :id_tipo_cbte, :id_estado_cbte, :id_moneda, :debito, 1 - :aplicada,
              -1, -:importe, -:saldo, -:nacional, -:nacional_contra, -:saldo_nacional, -:credito_abierto);
    insert into ctacte_sumas_mes (id_cliente, mes, mes_vence, id_tipo_cbte, id_estado_cbte, id_moneda, debito,
                                  aplicada, filas, importe, nacional, nacional_contra)
      values (:id_cliente, ctacte_mes(:fecha), ctacte_mes(:fecha_vence), :id_tipo_cbte, :id_estado_cbte, :id_moneda,
              :debito, :aplicada, 1, :importe, :nacional, :nacional_contra);
    insert into ctacte_sumas_mes (id_cliente, mes, mes_vence, id_tipo_cbte, id_estado_cbte, id_moneda, debito,
                                  aplicada, filas, importe, nacional, nacional_contra)
      values (:id_cliente, ctacte_mes(:fecha), ctacte_mes(:fecha_vence), :id_tipo_cbte, :id_estado_cbte, :id_moneda,
              :debito, 1 - :aplicada, -1, -:importe, -:nacional, -:nacional_contra);
  end
end^

-- Adds what a link brings as the database holds it and both its ends now, times `signo`, to the sums by day and by
-- month.
create or alter procedure ctacte_sumas_enlace (id_trans integer, item smallint, id_trans_d integer, item_d smallint,
                                               signo smallint)
as
  declare id_cliente integer;
  declare fecha date;
  declare id_estado_cbte smallint;
  declare debito smallint;
  declare id_tipo_cbte varchar(4);
  declare id_tipo_cbte_d varchar(4);
  declare id_moneda_d varchar(3);
  declare importe numeric(18, 2);
  declare nacional_debe numeric(18, 2);
  declare nacional_haber numeric(18, 2);
begin
  for select id_cliente, fecha, id_estado_cbte, debito, id_tipo_cbte, id_tipo_cbte_d, id_moneda_d, :signo * importe,
             :signo * nacional_debe, :signo * nacional_haber
        from ctacte_sumas_de_enlaces
        where id_trans = :id_trans and item = :item and id_trans_d = :id_trans_d and item_d = :item_d
        into :id_cliente, :fecha, :id_estado_cbte, :debito, :id_tipo_cbte, :id_tipo_cbte_d, :id_moneda_d, :importe,
             :nacional_debe, :nacional_haber do
  begin
    insert into ctacte_sumas_aplica (id_cliente, fecha, id_estado_cbte, debito, id_tipo_cbte, id_tipo_cbte_d,
                                     id_moneda_d, enlaces, importe, nacional_debe, nacional_haber)
      values (:id_cliente, :fecha, :id_estado_cbte, :debito, :id_tipo_cbte, :id_tipo_cbte_d, :id_moneda_d, :signo,
              :importe, :nacional_debe, :nacional_haber);
    insert into ctacte_sumas_aplica_mes (id_cliente, mes, id_estado_cbte, debito, id_tipo_cbte, id_tipo_cbte_d,
                                         id_moneda_d, enlaces, importe, nacional_debe, nacional_haber)
      values (:id_cliente, ctacte_mes(:fecha), :id_estado_cbte, :debito, :id_tipo_cbte, :id_tipo_cbte_d, :id_moneda_d,
              :signo, :importe, :nacional_debe, :nacional_haber);
  end
end^

-- Adds what an account row brings and, with `enlaces`, the links that start or end at it. With `cbte_entero`, the
-- links from the other rows of its voucher are left to those rows.
create or alter procedure ctacte_sumas_alrededor (id_trans integer, nro_cuota smallint, signo smallint,
                                                  enlaces smallint, cbte_entero smallint)
as
  declare o integer;
  declare oi smallint;
  declare d integer;
  declare di smallint;
begin
  execute procedure ctacte_sumas_fila(:id_trans, :nro_cuota, :signo);
  if (enlaces = 0) then exit;
  for select id_trans_d, item_d from cbtes_aplica where id_trans = :id_trans and item = :nro_cuota into :d, :di do
    execute procedure ctacte_sumas_enlace(:id_trans, :nro_cuota, :d, :di, :signo);
  for select id_trans, item from cbtes_aplica where id_trans_d = :id_trans and item_d = :nro_cuota into :o, :oi do
    if (o <> id_trans or (oi <> nro_cuota and cbte_entero = 0)) then
      execute procedure ctacte_sumas_enlace(:o, :oi, :id_trans, :nro_cuota, :signo);
end^

-- Adds what the rows of a voucher bring, with the links that start or end at them.
create or alter procedure ctacte_sumas_cbte (id_trans integer, signo smallint)
as
  declare cuota smallint;
begin
  for select nro_cuota from clientes_ctacte where id_trans = :id_trans into :cuota do
    execute procedure ctacte_sumas_alrededor(:id_trans, :cuota, :signo, 1, 1);
end^

-- Replaces a customer's rows, by day, by month (the statement's too) and without the day, by one for each key. It
-- marks the rows it takes, so that the deltas that other transactions commit meanwhile stay; one that meets another
-- fold of the same customer waits for it and fails. By day it takes the deltas and the folded rows of the days that
-- they touch alone, so that it costs what the deltas do, not what the account's history does.
create or alter procedure ctacte_sumas_plegar (id_cliente integer)
as
  declare dia date;
begin
  update ctacte_sumas set plegado = current_transaction where id_cliente = :id_cliente and plegado is null
    plan (ctacte_sumas index (ctsum_porcliplegado));
  for select distinct fecha from ctacte_sumas where id_cliente = :id_cliente and plegado = current_transaction
      plan sort ((ctacte_sumas index (ctsum_porcliplegado))) into :dia do
    if (dia is null) then
      update ctacte_sumas set plegado = current_transaction where id_cliente = :id_cliente and fecha is null and plegado = 0;
    else
      update ctacte_sumas set plegado = current_transaction where id_cliente = :id_cliente and fecha = :dia and plegado = 0;
  insert into ctacte_sumas (id_cliente, fecha, fecha_vence, id_tipo_cbte, id_estado_cbte, id_moneda, debito, aplicada,
                            filas, importe, saldo, nacional, nacional_contra, saldo_nacional, credito_abierto, plegado)
    select :id_cliente, fecha, fecha_vence, id_tipo_cbte, id_estado_cbte, id_moneda, debito, aplicada, sum(filas),
           sum(importe), sum(saldo), sum(nacional), sum(nacional_contra), sum(saldo_nacional), sum(credito_abierto), 0
      from ctacte_sumas where id_cliente = :id_cliente and plegado = current_transaction
      group by fecha, fecha_vence, id_tipo_cbte, id_estado_cbte, id_moneda, debito, aplicada
      having sum(filas) <> 0 or sum(importe) <> 0 or sum(saldo) <> 0 or sum(nacional) <> 0
        or sum(nacional_contra) <> 0 or sum(saldo_nacional) <> 0 or sum(credito_abierto) <> 0;
  delete from ctacte_sumas where id_cliente = :id_cliente and plegado = current_transaction
    plan (ctacte_sumas index (ctsum_porcliplegado));

  update ctacte_sumas_aplica set plegado = current_transaction where id_cliente = :id_cliente and plegado is null
    plan (ctacte_sumas_aplica index (ctsapl_porcliplegado));
  for select distinct fecha from ctacte_sumas_aplica where id_cliente = :id_cliente and plegado = current_transaction
      plan sort ((ctacte_sumas_aplica index (ctsapl_porcliplegado))) into :dia do
    if (dia is null) then
      update ctacte_sumas_aplica set plegado = current_transaction where id_cliente = :id_cliente and fecha is null and plegado = 0;
    else
      update ctacte_sumas_aplica set plegado = current_transaction where id_cliente = :id_cliente and fecha = :dia and plegado = 0;
  insert into ctacte_sumas_aplica (id_cliente, fecha, id_estado_cbte, debito, id_tipo_cbte, id_tipo_cbte_d,
                                   id_moneda_d, enlaces, importe, nacional_debe, nacional_haber, plegado)
    select :id_cliente, fecha, id_estado_cbte, debito, id_tipo_cbte, id_tipo_cbte_d, id_moneda_d, sum(enlaces),
           sum(importe), sum(nacional_debe), sum(nacional_haber), 0
      from ctacte_sumas_aplica where id_cliente = :id_cliente and plegado = current_transaction
      group by fecha, id_estado_cbte, debito, id_tipo_cbte, id_tipo_cbte_d, id_moneda_d
      having sum(enlaces) <> 0 or sum(importe) <> 0 or sum(nacional_debe) <> 0 or sum(nacional_haber) <> 0;
  delete from ctacte_sumas_aplica where id_cliente = :id_cliente and plegado = current_transaction
    plan (ctacte_sumas_aplica index (ctsapl_porcliplegado));

  update ctacte_saldos set plegado = current_transaction where id_cliente = :id_cliente;
  insert into ctacte_saldos (id_cliente, id_tipo_cbte, id_estado_cbte, id_moneda, debito, con_fecha, filas, importe,
                             saldo, nacional, nacional_contra, saldo_nacional, credito_abierto, plegado)
    select :id_cliente, id_tipo_cbte, id_estado_cbte, id_moneda, debito, con_fecha, sum(filas), sum(importe),
           sum(saldo), sum(nacional), sum(nacional_contra), sum(saldo_nacional), sum(credito_abierto), 0
      from ctacte_saldos where id_cliente = :id_cliente and plegado = current_transaction
      group by id_tipo_cbte, id_estado_cbte, id_moneda, debito, con_fecha
      having sum(filas) <> 0 or sum(importe) <> 0 or sum(saldo) <> 0 or sum(nacional) <> 0
        or sum(nacional_contra) <> 0 or sum(saldo_nacional) <> 0 or sum(credito_abierto) <> 0;
  delete from ctacte_saldos where id_cliente = :id_cliente and plegado = current_transaction;

  update ctacte_sumas_mes set plegado = current_transaction where id_cliente = :id_cliente;
  insert into ctacte_sumas_mes (id_cliente, mes, mes_vence, id_tipo_cbte, id_estado_cbte, id_moneda, debito, aplicada,
                                filas, importe, nacional, nacional_contra, plegado)
    select :id_cliente, mes, mes_vence, id_tipo_cbte, id_estado_cbte, id_moneda, debito, aplicada, sum(filas),
           sum(importe), sum(nacional), sum(nacional_contra), 0
      from ctacte_sumas_mes where id_cliente = :id_cliente and plegado = current_transaction
      group by mes, mes_vence, id_tipo_cbte, id_estado_cbte, id_moneda, debito, aplicada
      having sum(filas) <> 0 or sum(importe) <> 0 or sum(nacional) <> 0 or sum(nacional_contra) <> 0;
  delete from ctacte_sumas_mes where id_cliente = :id_cliente and plegado = current_transaction;

  update ctacte_sumas_aplica_mes set plegado = current_transaction where id_cliente = :id_cliente;
  insert into ctacte_sumas_aplica_mes (id_cliente, mes, id_estado_cbte, debito, id_tipo_cbte, id_tipo_cbte_d,
                                       id_moneda_d, enlaces, importe, nacional_debe, nacional_haber, plegado)
    select :id_cliente, mes, id_estado_cbte, debito, id_tipo_cbte, id_tipo_cbte_d, id_moneda_d, sum(enlaces),
           sum(importe), sum(nacional_debe), sum(nacional_haber), 0
      from ctacte_sumas_aplica_mes where id_cliente = :id_cliente and plegado = current_transaction
      group by mes, id_estado_cbte, debito, id_tipo_cbte, id_tipo_cbte_d, id_moneda_d
      having sum(enlaces) <> 0 or sum(importe) <> 0 or sum(nacional_debe) <> 0 or sum(nacional_haber) <> 0;
  delete from ctacte_sumas_aplica_mes where id_cliente = :id_cliente and plegado = current_transaction;

  execute procedure ctacte_resumen_plegar(:id_cliente);
end^

-- Builds the sums without the day from those by day, folded.
create or alter procedure ctacte_saldos_construir
as
begin
  delete from ctacte_saldos;
  insert into ctacte_saldos (id_cliente, id_tipo_cbte, id_estado_cbte, id_moneda, debito, con_fecha, filas, importe,
                             saldo, nacional, nacional_contra, saldo_nacional, credito_abierto, plegado)
    select id_cliente, id_tipo_cbte, id_estado_cbte, id_moneda, debito, iif(fecha is null, 0, 1), sum(filas),
           sum(importe), sum(saldo), sum(nacional), sum(nacional_contra), sum(saldo_nacional), sum(credito_abierto), 0
      from ctacte_sumas
      group by id_cliente, id_tipo_cbte, id_estado_cbte, id_moneda, debito, iif(fecha is null, 0, 1)
      having sum(filas) <> 0 or sum(importe) <> 0 or sum(saldo) <> 0 or sum(nacional) <> 0
        or sum(nacional_contra) <> 0 or sum(saldo_nacional) <> 0 or sum(credito_abierto) <> 0;
end^

-- Builds the sums by month, the statement's too, from those by day, folded.
create or alter procedure ctacte_meses_construir
as
begin
  delete from ctacte_sumas_mes;
  delete from ctacte_sumas_aplica_mes;
  insert into ctacte_sumas_mes (id_cliente, mes, mes_vence, id_tipo_cbte, id_estado_cbte, id_moneda, debito, aplicada,
                                filas, importe, nacional, nacional_contra, plegado)
    select id_cliente, ctacte_mes(fecha), ctacte_mes(fecha_vence), id_tipo_cbte, id_estado_cbte, id_moneda, debito,
           aplicada, sum(filas), sum(importe), sum(nacional), sum(nacional_contra), 0
      from ctacte_sumas
      group by id_cliente, ctacte_mes(fecha), ctacte_mes(fecha_vence), id_tipo_cbte, id_estado_cbte, id_moneda, debito,
               aplicada
      having sum(filas) <> 0 or sum(importe) <> 0 or sum(nacional) <> 0 or sum(nacional_contra) <> 0;
  insert into ctacte_sumas_aplica_mes (id_cliente, mes, id_estado_cbte, debito, id_tipo_cbte, id_tipo_cbte_d,
                                       id_moneda_d, enlaces, importe, nacional_debe, nacional_haber, plegado)
    select id_cliente, ctacte_mes(fecha), id_estado_cbte, debito, id_tipo_cbte, id_tipo_cbte_d, id_moneda_d,
           sum(enlaces), sum(importe), sum(nacional_debe), sum(nacional_haber), 0
      from ctacte_sumas_aplica
      group by id_cliente, ctacte_mes(fecha), id_estado_cbte, debito, id_tipo_cbte, id_tipo_cbte_d, id_moneda_d
      having sum(enlaces) <> 0 or sum(importe) <> 0 or sum(nacional_debe) <> 0 or sum(nacional_haber) <> 0;
  execute procedure ctacte_resumen_construir;
end^

-- Builds the sums of the rows written so far, folded, as for a company whose schema had none or whose rows were
-- loaded with the triggers below inactive.
create or alter procedure ctacte_sumas_construir
as
begin
  delete from ctacte_sumas;
  delete from ctacte_sumas_aplica;
  insert into ctacte_sumas (id_cliente, fecha, fecha_vence, id_tipo_cbte, id_estado_cbte, id_moneda, debito, aplicada,
                            filas, importe, saldo, nacional, nacional_contra, saldo_nacional, credito_abierto, plegado)
    select id_cliente, fecha, fecha_vence, id_tipo_cbte, id_estado_cbte, id_moneda, debito, aplicada, count(*),
           sum(importe), sum(saldo), sum(nacional), sum(nacional_contra), sum(saldo_nacional), sum(credito_abierto), 0
      from ctacte_sumas_de_filas
      group by id_cliente, fecha, fecha_vence, id_tipo_cbte, id_estado_cbte, id_moneda, debito, aplicada;
  insert into ctacte_sumas_aplica (id_cliente, fecha, id_estado_cbte, debito, id_tipo_cbte, id_tipo_cbte_d,
                                   id_moneda_d, enlaces, importe, nacional_debe, nacional_haber, plegado)
    select id_cliente, fecha, id_estado_cbte, debito, id_tipo_cbte, id_tipo_cbte_d, id_moneda_d, count(*),
           sum(importe), sum(nacional_debe), sum(nacional_haber), 0
      from ctacte_sumas_de_enlaces
      group by id_cliente, fecha, id_estado_cbte, debito, id_tipo_cbte, id_tipo_cbte_d, id_moneda_d;
  execute procedure ctacte_saldos_construir;
  execute procedure ctacte_meses_construir;
end^

-- What a change of an account row changes in the sums: 0 nothing, 1 what the row brings, 2 that and what the links
-- that start or end at it bring. The triggers before and after the change both ask it, so that what one takes away
-- the other adds back.
create or alter function ctacte_sumas_cambio_fila (
  id_trans_antes integer, id_trans integer, nro_cuota_antes smallint, nro_cuota smallint, id_cliente_antes integer,
  id_cliente integer, fecha_antes timestamp, fecha timestamp, id_moneda_antes varchar(3), id_moneda varchar(3),
  id_estado_antes smallint, id_estado smallint, importe_antes numeric(18, 2), importe numeric(18, 2),
  fecha_vence_antes timestamp, fecha_vence timestamp, saldo_antes numeric(18, 2), saldo numeric(18, 2))
returns smallint
as
begin
  if (id_trans_antes is distinct from id_trans or nro_cuota_antes is distinct from nro_cuota
      or id_cliente_antes is distinct from id_cliente or fecha_antes is distinct from fecha
      or id_moneda_antes is distinct from id_moneda or id_estado_antes is distinct from id_estado
      or iif(importe_antes > 0, 1, 0) <> iif(importe > 0, 1, 0)) then return 2;
  if (fecha_vence_antes is distinct from fecha_vence or importe_antes is distinct from importe
      or saldo_antes is distinct from saldo) then return 1;
  return 0;
end^

-- Whether a change of a voucher changes what its rows and links bring: its rate, whether it is voided, its type and
-- its customer.
create or alter function ctacte_sumas_cambio_cbte (
  id_trans_antes integer, id_trans integer, cotizacion_antes numeric(9, 4), cotizacion numeric(9, 4),
  id_estado_antes smallint, id_estado smallint, id_tipo_antes varchar(4), id_tipo varchar(4),
  id_cliente_antes integer, id_cliente integer)
returns boolean
as
begin
  return id_trans_antes is distinct from id_trans or cotizacion_antes is distinct from cotizacion
    or (id_estado_antes is distinct from id_estado
        and iif(id_estado_antes = word_number('Est_Cbte_Anulado'), 1, 0)
            <> iif(id_estado = word_number('Est_Cbte_Anulado'), 1, 0))
    or id_tipo_antes is distinct from id_tipo
    or id_cliente_antes is distinct from id_cliente;
end^

create or alter trigger clientes_ctacte_sumas_antes for clientes_ctacte before update or delete as
  declare cambio smallint = 2;
begin
  if (updating) then
    cambio = ctacte_sumas_cambio_fila(old.id_trans, new.id_trans, old.nro_cuota, new.nro_cuota, old.id_cliente,
      new.id_cliente, old.fecha, new.fecha, old.id_moneda, new.id_moneda, old.id_estado_cbte, new.id_estado_cbte,
      old.importe, new.importe, old.fecha_vence, new.fecha_vence, old.saldo, new.saldo);
  if (cambio > 0) then execute procedure ctacte_sumas_alrededor(old.id_trans, old.nro_cuota, -1, cambio - 1, 0);
end^

create or alter trigger clientes_ctacte_sumas_despues for clientes_ctacte after insert or update as
  declare cambio smallint = 2;
begin
  if (updating) then
    cambio = ctacte_sumas_cambio_fila(old.id_trans, new.id_trans, old.nro_cuota, new.nro_cuota, old.id_cliente,
      new.id_cliente, old.fecha, new.fecha, old.id_moneda, new.id_moneda, old.id_estado_cbte, new.id_estado_cbte,
      old.importe, new.importe, old.fecha_vence, new.fecha_vence, old.saldo, new.saldo);
  if (cambio > 0) then execute procedure ctacte_sumas_alrededor(new.id_trans, new.nro_cuota, 1, cambio - 1, 0);
end^

create or alter trigger cbtes_sumas_antes for cbtes before update or delete as
begin
  if (deleting or ctacte_sumas_cambio_cbte(old.id_trans, new.id_trans, old.cotizacion, new.cotizacion,
                                           old.id_estado_cbte, new.id_estado_cbte, old.id_tipo_cbte,
                                           new.id_tipo_cbte, old.id_cliente, new.id_cliente)) then
    execute procedure ctacte_sumas_cbte(old.id_trans, -1);
end^

create or alter trigger cbtes_sumas_despues for cbtes after insert or update as
begin
  if (inserting or ctacte_sumas_cambio_cbte(old.id_trans, new.id_trans, old.cotizacion, new.cotizacion,
                                            old.id_estado_cbte, new.id_estado_cbte, old.id_tipo_cbte,
                                            new.id_tipo_cbte, old.id_cliente, new.id_cliente)) then
    execute procedure ctacte_sumas_cbte(new.id_trans, 1);
end^

-- A link brings its amount. What it brought is taken away before it changes, and what it brings added after.
create or alter trigger cbtes_aplica_sumas_antes for cbtes_aplica before update or delete as
begin
  if (deleting or old.id_trans <> new.id_trans or old.item <> new.item or old.id_trans_d <> new.id_trans_d
      or old.item_d <> new.item_d or old.importe <> new.importe) then
    execute procedure ctacte_sumas_enlace(old.id_trans, old.item, old.id_trans_d, old.item_d, -1);
end^

-- After it, whether a link of an amount starts at the instalment it starts at, and at the one it started at, may
-- have changed: those that the other links leave as they were.
create or alter trigger cbtes_aplica_sumas_despues for cbtes_aplica after insert or update or delete as
  declare otros boolean;
begin
  if (updating and old.id_trans = new.id_trans and old.item = new.item and old.id_trans_d = new.id_trans_d
      and old.item_d = new.item_d and old.importe = new.importe) then exit;
  if (not deleting) then
  begin
    execute procedure ctacte_sumas_enlace(new.id_trans, new.item, new.id_trans_d, new.item_d, 1);
    otros = exists (select 1 from cbtes_aplica x where x.id_trans = new.id_trans and x.item = new.item
                    and x.importe <> 0 and not (x.id_trans_d = new.id_trans_d and x.item_d = new.item_d));
    if (not otros and (new.importe <> 0) is distinct from
        (updating and old.id_trans = new.id_trans and old.item = new.item and old.importe <> 0)) then
      execute procedure ctacte_sumas_fila_aplicada(new.id_trans, new.item);
  end
  if (deleting or old.id_trans <> new.id_trans or old.item <> new.item) then
    if (old.importe <> 0 and not exists (select 1 from cbtes_aplica x where x.id_trans = old.id_trans
                                         and x.item = old.item and x.importe <> 0)) then
      execute procedure ctacte_sumas_fila_aplicada(old.id_trans, old.item);
end^

set term ; ^
