-- Sums of the customer accounts, kept as the rows are written, so that the account window's totals read a few rows
-- per customer rather than every account row joined to its voucher (docs/accounts.md, "Kept sums").
--
-- Every write adds signed deltas only: a change subtracts what the rows it touches brought, as the database holds them
-- before it, and adds what they bring after it. Two saves for the same customer never write the same row, so they
-- neither wait on each other nor fail. A fold (ctacte_sumas_plegar) replaces a customer's deltas by one row per key, in
-- a transaction of its own.
--
-- Only the rows of vouchers that are not voided count. The voucher types' flags and business unit are joined when the
-- sums are read, so a change of a type needs nothing here. Dates are days. `plegado` is empty on a delta, 0 on a row
-- that a fold wrote, and the transaction of the fold that is taking it otherwise.

create sequence ctacte_sumas_ids;

-- What the account rows bring, by what the lists ask of them.
create table ctacte_sumas (
  id_cliente int32,
  id int32,
  fecha date,
  fecha_vence date,
  id_tipo_cbte text_4,  -- of the row's voucher
  id_estado_cbte int16,  -- of the row
  id_moneda text_3,  -- trimmed; empty for none
  debito flag,  -- 1 when the amount is positive
  aplicada flag,  -- 1 when a link of an amount starts at the row
  filas int32,
  importe amount,
  saldo amount,
  nacional amount,  -- each row's amount times its voucher's rate, rounded as the lists round it
  nacional_contra amount,  -- the same of the amount with its sign turned
  saldo_nacional amount,
  credito_abierto amount,  -- what a credit has open (its amount when nothing is), sign turned, in national currency
  plegado numeric(18, 0),
  constraint ctsum_porclienteid primary key (id_cliente, id)
);

-- What the links (cbtes_aplica) bring, by what the lists ask of the instalment that a link starts at and of the
-- voucher and row that apply to it.
create table ctacte_sumas_aplica (
  id_cliente int32,  -- of the instalment
  id int32,
  fecha date,  -- of the instalment
  id_estado_cbte int16,  -- of the instalment
  debito flag,  -- 1 when the instalment's amount is positive
  id_tipo_cbte text_4,  -- of the instalment's voucher
  id_tipo_cbte_d text_4,  -- of the applying voucher
  id_moneda_d text_3,  -- of the applying row, trimmed
  enlaces int32,
  importe amount,
  nacional_debe amount,  -- the positive links times the applying voucher's rate, rounded
  nacional_haber amount,  -- the negative ones, sign turned
  plegado numeric(18, 0),
  constraint ctsapl_porclienteid primary key (id_cliente, id)
);

-- What each account row and each link bring, as the database holds them now.
create view ctacte_sumas_de_filas (id_trans, nro_cuota, id_cliente, fecha, fecha_vence, id_tipo_cbte, id_estado_cbte,
                                   id_moneda, debito, aplicada, importe, saldo, nacional, nacional_contra,
                                   saldo_nacional, credito_abierto) as
  select a.id_trans, a.nro_cuota, a.id_cliente, cast(a.fecha as date), cast(a.fecha_vence as date), c.id_tipo_cbte,
         a.id_estado_cbte, coalesce(trim(a.id_moneda), ''), iif(a.importe > 0, 1, 0),
         iif(exists (select 1 from cbtes_aplica l where l.id_trans = a.id_trans and l.item = a.nro_cuota
                     and l.importe <> 0), 1, 0),
         a.importe, a.saldo,
         cast(a.importe * (case when c.cotizacion = 0 then 1 else c.cotizacion end) as numeric(18, 2)),
         cast(-a.importe * (case when c.cotizacion = 0 then 1 else c.cotizacion end) as numeric(18, 2)),
         cast(a.saldo * (case when c.cotizacion = 0 then 1 else c.cotizacion end) as numeric(18, 2)),
         cast(-(case when a.saldo = 0 then a.importe else a.saldo end)
              * (case when c.cotizacion = 0 then 1 else c.cotizacion end) as numeric(18, 2))
    from clientes_ctacte a join cbtes c on c.id_trans = a.id_trans
    where c.id_estado_cbte <> 3;

create view ctacte_sumas_de_enlaces (id_trans, item, id_trans_d, item_d, id_cliente, fecha, id_estado_cbte, debito,
                                     id_tipo_cbte, id_tipo_cbte_d, id_moneda_d, importe, nacional_debe,
                                     nacional_haber) as
  select l.id_trans, l.item, l.id_trans_d, l.item_d, o.id_cliente, cast(o.fecha as date), o.id_estado_cbte,
         iif(o.importe > 0, 1, 0), oc.id_tipo_cbte, dc.id_tipo_cbte, coalesce(trim(d.id_moneda), ''), l.importe,
         iif(l.importe > 0,
             cast(l.importe * (case when dc.cotizacion = 0 then 1 else dc.cotizacion end) as numeric(18, 2)), 0),
         iif(l.importe < 0,
             cast(-l.importe * (case when dc.cotizacion = 0 then 1 else dc.cotizacion end) as numeric(18, 2)), 0)
    from cbtes_aplica l
      join clientes_ctacte o on o.id_trans = l.id_trans and o.nro_cuota = l.item
      join cbtes oc on oc.id_trans = o.id_trans
      join clientes_ctacte d on d.id_trans = l.id_trans_d and d.nro_cuota = l.item_d
      join cbtes dc on dc.id_trans = d.id_trans
    where oc.id_estado_cbte <> 3 and dc.id_estado_cbte <> 3;

set term ^ ;

create trigger ctacte_sumas_number for ctacte_sumas before insert as
begin
  if (new.id = 0) then new.id = next value for ctacte_sumas_ids;
end^

create trigger ctacte_sumas_aplica_number for ctacte_sumas_aplica before insert as
begin
  if (new.id = 0) then new.id = next value for ctacte_sumas_ids;
end^

-- Adds what an account row brings as the database holds it now, times `signo` (1 or -1).
create procedure ctacte_sumas_fila (id_trans integer, nro_cuota smallint, signo smallint)
as
begin
  insert into ctacte_sumas (id_cliente, fecha, fecha_vence, id_tipo_cbte, id_estado_cbte, id_moneda, debito, aplicada,
                            filas, importe, saldo, nacional, nacional_contra, saldo_nacional, credito_abierto)
    select id_cliente, fecha, fecha_vence, id_tipo_cbte, id_estado_cbte, id_moneda, debito, aplicada, :signo,
           :signo * importe, :signo * saldo, :signo * nacional, :signo * nacional_contra, :signo * saldo_nacional,
           :signo * credito_abierto
      from ctacte_sumas_de_filas where id_trans = :id_trans and nro_cuota = :nro_cuota;
end^

-- Adds what a link brings as the database holds it and both its ends now, times `signo`.
create procedure ctacte_sumas_enlace (id_trans integer, item smallint, id_trans_d integer, item_d smallint,
                                      signo smallint)
as
begin
  insert into ctacte_sumas_aplica (id_cliente, fecha, id_estado_cbte, debito, id_tipo_cbte, id_tipo_cbte_d,
                                   id_moneda_d, enlaces, importe, nacional_debe, nacional_haber)
    select id_cliente, fecha, id_estado_cbte, debito, id_tipo_cbte, id_tipo_cbte_d, id_moneda_d, :signo,
           :signo * importe, :signo * nacional_debe, :signo * nacional_haber
      from ctacte_sumas_de_enlaces
      where id_trans = :id_trans and item = :item and id_trans_d = :id_trans_d and item_d = :item_d;
end^

-- Adds what an account row brings and, with `enlaces`, the links that start or end at it. With `cbte_entero`, the
-- links from the other rows of its voucher are left to those rows.
create procedure ctacte_sumas_alrededor (id_trans integer, nro_cuota smallint, signo smallint, enlaces smallint,
                                         cbte_entero smallint)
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
create procedure ctacte_sumas_cbte (id_trans integer, signo smallint)
as
  declare cuota smallint;
begin
  for select nro_cuota from clientes_ctacte where id_trans = :id_trans into :cuota do
    execute procedure ctacte_sumas_alrededor(:id_trans, :cuota, :signo, 1, 1);
end^

-- Replaces a customer's rows by one for each key. It marks the rows it takes, so that the deltas that other
-- transactions commit meanwhile stay; one that meets another fold of the same customer waits for it and fails.
create procedure ctacte_sumas_plegar (id_cliente integer)
as
begin
  update ctacte_sumas set plegado = current_transaction where id_cliente = :id_cliente;
  insert into ctacte_sumas (id_cliente, fecha, fecha_vence, id_tipo_cbte, id_estado_cbte, id_moneda, debito, aplicada,
                            filas, importe, saldo, nacional, nacional_contra, saldo_nacional, credito_abierto, plegado)
    select :id_cliente, fecha, fecha_vence, id_tipo_cbte, id_estado_cbte, id_moneda, debito, aplicada, sum(filas),
           sum(importe), sum(saldo), sum(nacional), sum(nacional_contra), sum(saldo_nacional), sum(credito_abierto), 0
      from ctacte_sumas where id_cliente = :id_cliente and plegado = current_transaction
      group by fecha, fecha_vence, id_tipo_cbte, id_estado_cbte, id_moneda, debito, aplicada
      having sum(filas) <> 0 or sum(importe) <> 0 or sum(saldo) <> 0 or sum(nacional) <> 0
        or sum(nacional_contra) <> 0 or sum(saldo_nacional) <> 0 or sum(credito_abierto) <> 0;
  delete from ctacte_sumas where id_cliente = :id_cliente and plegado = current_transaction;

  update ctacte_sumas_aplica set plegado = current_transaction where id_cliente = :id_cliente;
  insert into ctacte_sumas_aplica (id_cliente, fecha, id_estado_cbte, debito, id_tipo_cbte, id_tipo_cbte_d,
                                   id_moneda_d, enlaces, importe, nacional_debe, nacional_haber, plegado)
    select :id_cliente, fecha, id_estado_cbte, debito, id_tipo_cbte, id_tipo_cbte_d, id_moneda_d, sum(enlaces),
           sum(importe), sum(nacional_debe), sum(nacional_haber), 0
      from ctacte_sumas_aplica where id_cliente = :id_cliente and plegado = current_transaction
      group by fecha, id_estado_cbte, debito, id_tipo_cbte, id_tipo_cbte_d, id_moneda_d
      having sum(enlaces) <> 0 or sum(importe) <> 0 or sum(nacional_debe) <> 0 or sum(nacional_haber) <> 0;
  delete from ctacte_sumas_aplica where id_cliente = :id_cliente and plegado = current_transaction;
end^

-- Builds the sums of the rows written so far, folded, as for a company whose schema had none or whose rows were
-- loaded with the triggers below inactive.
create procedure ctacte_sumas_construir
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
end^

create trigger clientes_ctacte_sumas_antes for clientes_ctacte before update or delete as
begin
  if (updating and old.id_trans = new.id_trans and old.nro_cuota = new.nro_cuota and old.id_cliente = new.id_cliente
      and old.fecha is not distinct from new.fecha and old.fecha_vence is not distinct from new.fecha_vence
      and old.importe = new.importe and old.saldo = new.saldo and old.id_moneda = new.id_moneda
      and old.id_estado_cbte = new.id_estado_cbte) then exit;
  execute procedure ctacte_sumas_alrededor(old.id_trans, old.nro_cuota, -1,
    iif(updating and old.id_trans = new.id_trans and old.nro_cuota = new.nro_cuota
        and old.id_cliente = new.id_cliente and old.fecha is not distinct from new.fecha
        and old.id_moneda = new.id_moneda and old.id_estado_cbte = new.id_estado_cbte
        and iif(old.importe > 0, 1, 0) = iif(new.importe > 0, 1, 0), 0, 1), 0);
end^

create trigger clientes_ctacte_sumas_despues for clientes_ctacte after insert or update as
begin
  if (updating and old.id_trans = new.id_trans and old.nro_cuota = new.nro_cuota and old.id_cliente = new.id_cliente
      and old.fecha is not distinct from new.fecha and old.fecha_vence is not distinct from new.fecha_vence
      and old.importe = new.importe and old.saldo = new.saldo and old.id_moneda = new.id_moneda
      and old.id_estado_cbte = new.id_estado_cbte) then exit;
  execute procedure ctacte_sumas_alrededor(new.id_trans, new.nro_cuota, 1,
    iif(updating and old.id_trans = new.id_trans and old.nro_cuota = new.nro_cuota
        and old.id_cliente = new.id_cliente and old.fecha is not distinct from new.fecha
        and old.id_moneda = new.id_moneda and old.id_estado_cbte = new.id_estado_cbte
        and iif(old.importe > 0, 1, 0) = iif(new.importe > 0, 1, 0), 0, 1), 0);
end^

-- A voucher's rate, whether it is voided, its type and customer change what its rows and links bring.
create trigger cbtes_sumas_antes for cbtes before update or delete as
begin
  if (updating and old.id_trans = new.id_trans and old.cotizacion = new.cotizacion
      and iif(old.id_estado_cbte = 3, 1, 0) = iif(new.id_estado_cbte = 3, 1, 0)
      and old.id_tipo_cbte = new.id_tipo_cbte and old.id_cliente = new.id_cliente) then exit;
  execute procedure ctacte_sumas_cbte(old.id_trans, -1);
end^

create trigger cbtes_sumas_despues for cbtes after insert or update as
begin
  if (updating and old.id_trans = new.id_trans and old.cotizacion = new.cotizacion
      and iif(old.id_estado_cbte = 3, 1, 0) = iif(new.id_estado_cbte = 3, 1, 0)
      and old.id_tipo_cbte = new.id_tipo_cbte and old.id_cliente = new.id_cliente) then exit;
  execute procedure ctacte_sumas_cbte(new.id_trans, 1);
end^

-- A link brings its amount, and may change whether a link of an amount starts at its instalment.
create trigger cbtes_aplica_sumas_antes for cbtes_aplica before insert or update or delete as
begin
  if (updating and old.id_trans = new.id_trans and old.item = new.item and old.id_trans_d = new.id_trans_d
      and old.item_d = new.item_d and old.importe = new.importe) then exit;
  if (not inserting) then
    execute procedure ctacte_sumas_enlace(old.id_trans, old.item, old.id_trans_d, old.item_d, -1);
  if (updating and (old.id_trans <> new.id_trans or old.item <> new.item or old.id_trans_d <> new.id_trans_d
                    or old.item_d <> new.item_d)) then
  begin
    execute procedure ctacte_sumas_fila(old.id_trans, old.item, -1);
    if (old.id_trans <> new.id_trans or old.item <> new.item) then
      execute procedure ctacte_sumas_fila(new.id_trans, new.item, -1);
    exit;
  end
  if (inserting) then
  begin
    if (new.importe <> 0 and not exists (select 1 from cbtes_aplica x where x.id_trans = new.id_trans
                                         and x.item = new.item and x.importe <> 0)) then
      execute procedure ctacte_sumas_fila(new.id_trans, new.item, -1);
  end
  else if (iif(old.importe <> 0, 1, 0) <> iif(deleting, 0, iif(new.importe <> 0, 1, 0))
           and not exists (select 1 from cbtes_aplica x where x.id_trans = old.id_trans and x.item = old.item
                           and x.importe <> 0 and not (x.id_trans_d = old.id_trans_d and x.item_d = old.item_d))) then
    execute procedure ctacte_sumas_fila(old.id_trans, old.item, -1);
end^

create trigger cbtes_aplica_sumas_despues for cbtes_aplica after insert or update or delete as
begin
  if (updating and old.id_trans = new.id_trans and old.item = new.item and old.id_trans_d = new.id_trans_d
      and old.item_d = new.item_d and old.importe = new.importe) then exit;
  if (not deleting) then
    execute procedure ctacte_sumas_enlace(new.id_trans, new.item, new.id_trans_d, new.item_d, 1);
  if (updating and (old.id_trans <> new.id_trans or old.item <> new.item or old.id_trans_d <> new.id_trans_d
                    or old.item_d <> new.item_d)) then
  begin
    execute procedure ctacte_sumas_fila(old.id_trans, old.item, 1);
    if (old.id_trans <> new.id_trans or old.item <> new.item) then
      execute procedure ctacte_sumas_fila(new.id_trans, new.item, 1);
    exit;
  end
  if (inserting) then
  begin
    if (new.importe <> 0 and not exists (select 1 from cbtes_aplica x where x.id_trans = new.id_trans
                                         and x.item = new.item and x.importe <> 0
                                         and not (x.id_trans_d = new.id_trans_d and x.item_d = new.item_d))) then
      execute procedure ctacte_sumas_fila(new.id_trans, new.item, 1);
  end
  else if (iif(old.importe <> 0, 1, 0) <> iif(deleting, 0, iif(new.importe <> 0, 1, 0))
           and not exists (select 1 from cbtes_aplica x where x.id_trans = old.id_trans and x.item = old.item
                           and x.importe <> 0 and not (x.id_trans_d = old.id_trans_d and x.item_d = old.item_d))) then
    execute procedure ctacte_sumas_fila(old.id_trans, old.item, 1);
end^

set term ; ^
