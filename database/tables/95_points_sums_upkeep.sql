-- What the voucher lines bring to the points' sums of 94_points_sums.sql, what keeps the sums as the lines and their
-- vouchers are written, the fold and the build. Each statement replaces what an earlier schema had
-- (suite::upgrade_company).

set term ^ ;

create or alter trigger ptos_sumas_number for ptos_sumas before insert as
begin
  if (coalesce(new.id, 0) = 0) then new.id = next value for ptos_sumas_ids;
end^

set term ; ^

-- What each line brings, as the database holds it now: those of vouchers neither new nor voided. `abierto` is what of
-- its national amount the line still has open: all of it while its open quantity is its quantity, nothing once that
-- is 0, and in between its share, to the cent. The states are read from the vocabulary by its key, once for each
-- statement.
create or alter view ptos_de_lineas (id_trans, item, id_cliente, id_tipo_cbte, id_producto, millas, nacional,
                                     abierto) as
  select i.id_trans, i.item, c.id_cliente, c.id_tipo_cbte, i.id_producto, i.millas, i.imp_final * c.cotizacion,
         iif(i.cantidad_saldo <= 0, 0, iif(i.cantidad_saldo >= i.cantidad, i.imp_final * c.cotizacion,
             importe_por_factor(i.imp_final * c.cotizacion, cast(i.cantidad_saldo / i.cantidad as numeric(18, 6)))))
    from cbtes_items i
      join cbtes c on c.id_trans = i.id_trans
      join vocabulario nuevo on nuevo.palabra = 'Est_Cbte_Nuevo'
      join vocabulario anulado on anulado.palabra = 'Est_Cbte_Anulado'
    where c.id_estado_cbte <> nuevo.numero and c.id_estado_cbte <> anulado.numero;

set term ^ ;

-- Adds a change to one key of a customer's sums. A transaction keeps one delta for each key that it changes: the
-- lines of a voucher, and the before and after of a line, add to the delta that the first of them wrote. That delta is
-- sought among the key's rows written since the transaction's first delta, which it keeps in a context variable, so
-- that no older row of the key is read, and only among the transaction's own, so that no other's row is locked.
create or alter procedure ptos_sumas_sumar (id_cliente integer, id_tipo_cbte varchar(4), id_producto varchar(14),
                                           millas numeric(18, 0), nacional numeric(18, 6), abierto numeric(18, 6))
as
  declare desde integer;
  declare fila integer;
begin
  -- A change of nothing adds nothing: a line that earns no miles leaves its customer's miles as they are.
  if (millas = 0 and nacional = 0 and abierto = 0) then exit;
  desde = rdb$get_context('USER_TRANSACTION', 'PTOS_SUMAS_DESDE');
  if (desde is not null) then
    select first 1 id from ptos_sumas
      where id_cliente = :id_cliente and id_producto = :id_producto and id_tipo_cbte = :id_tipo_cbte and id >= :desde
        and plegado is null and rdb$record_version = current_transaction
      plan (ptos_sumas index (ptsum_porcliprod))
      into :fila;
  if (fila is null) then
  begin
    insert into ptos_sumas (id_cliente, id_tipo_cbte, id_producto, millas, nacional, abierto)
      values (:id_cliente, :id_tipo_cbte, :id_producto, :millas, :nacional, :abierto)
      returning id into :fila;
    if (desde is null) then rdb$set_context('USER_TRANSACTION', 'PTOS_SUMAS_DESDE', fila);
  end
  else
    update ptos_sumas set millas = millas + :millas, nacional = nacional + :nacional, abierto = abierto + :abierto
      where id_cliente = :id_cliente and id = :fila;
end^

-- Adds what a voucher's lines bring as the database holds them now, times `signo` (1 or -1): that line alone, or all of
-- them when `item` is null. A line alone is read by its key: a condition that also takes every line when `item` is
-- null reads all of the voucher's lines for each of them, and a voucher of a thousand lines would read a million.
create or alter procedure ptos_sumas_lineas (id_trans integer, item smallint, signo smallint)
as
  declare id_cliente integer;
  declare id_tipo_cbte varchar(4);
  declare id_producto varchar(14);
  declare millas numeric(18, 0);
  declare nacional numeric(18, 6);
  declare abierto numeric(18, 6);
begin
  if (item is null) then
  begin
    for select id_cliente, id_tipo_cbte, sum(millas)
          from ptos_de_lineas where id_trans = :id_trans
          group by id_cliente, id_tipo_cbte
          into :id_cliente, :id_tipo_cbte, :millas do
      execute procedure ptos_sumas_sumar(id_cliente, id_tipo_cbte, '', signo * millas, 0, 0);
    for select id_cliente, id_tipo_cbte, id_producto, sum(millas), sum(nacional), sum(abierto)
          from ptos_de_lineas where id_trans = :id_trans and id_producto <> ''
          group by id_cliente, id_tipo_cbte, id_producto
          into :id_cliente, :id_tipo_cbte, :id_producto, :millas, :nacional, :abierto do
      execute procedure ptos_sumas_sumar(id_cliente, id_tipo_cbte, id_producto, signo * millas, signo * nacional,
                                         signo * abierto);
  end
  else
    for select id_cliente, id_tipo_cbte, id_producto, millas, nacional, abierto
          from ptos_de_lineas where id_trans = :id_trans and item = :item
          into :id_cliente, :id_tipo_cbte, :id_producto, :millas, :nacional, :abierto do
    begin
      execute procedure ptos_sumas_sumar(id_cliente, id_tipo_cbte, '', signo * millas, 0, 0);
      if (id_producto <> '') then
        execute procedure ptos_sumas_sumar(id_cliente, id_tipo_cbte, id_producto, signo * millas, signo * nacional,
                                           signo * abierto);
    end
end^

-- Replaces a customer's deltas, and the folded rows of the keys that they touch, by one row per key, in the caller's
-- transaction, which is to be one of its own. Deltas committed meanwhile are left for the next fold; a fold that meets
-- another of the same customer fails.
create or alter procedure ptos_sumas_plegar (id_cliente integer)
as
  declare id_tipo_cbte varchar(4);
  declare id_producto varchar(14);
begin
  update ptos_sumas set plegado = current_transaction where id_cliente = :id_cliente and plegado is null
    plan (ptos_sumas index (ptsum_porcliplegado));
  for select distinct id_tipo_cbte, id_producto from ptos_sumas
      where id_cliente = :id_cliente and plegado = current_transaction
      plan sort ((ptos_sumas index (ptsum_porcliplegado)))
      into :id_tipo_cbte, :id_producto do
    update ptos_sumas set plegado = current_transaction
      where id_cliente = :id_cliente and id_producto = :id_producto and id_tipo_cbte = :id_tipo_cbte and plegado = 0;
  insert into ptos_sumas (id_cliente, id_tipo_cbte, id_producto, millas, nacional, abierto, plegado)
    select :id_cliente, id_tipo_cbte, id_producto, sum(millas), sum(nacional), sum(abierto), 0
      from ptos_sumas where id_cliente = :id_cliente and plegado = current_transaction
      group by id_tipo_cbte, id_producto
      having sum(millas) <> 0 or sum(nacional) <> 0 or sum(abierto) <> 0;
  delete from ptos_sumas where id_cliente = :id_cliente and plegado = current_transaction
    plan (ptos_sumas index (ptsum_porcliplegado));
end^

-- Builds the sums of the lines written so far, folded, as for a company whose schema had none or whose lines were
-- loaded with the triggers below inactive.
create or alter procedure ptos_sumas_construir
as
begin
  delete from ptos_sumas;
  insert into ptos_sumas (id_cliente, id_tipo_cbte, id_producto, millas, nacional, plegado)
    select id_cliente, id_tipo_cbte, '', sum(millas), 0, 0
      from ptos_de_lineas group by id_cliente, id_tipo_cbte;
  insert into ptos_sumas (id_cliente, id_tipo_cbte, id_producto, millas, nacional, abierto, plegado)
    select id_cliente, id_tipo_cbte, id_producto, sum(millas), sum(nacional), sum(abierto), 0
      from ptos_de_lineas where id_producto <> '' group by id_cliente, id_tipo_cbte, id_producto;
end^

-- Whether a change of a voucher changes what its lines bring: its customer, type and rate, and whether it counts
-- (neither new nor voided).
create or alter function ptos_sumas_cambio_cbte (
  id_trans_antes integer, id_trans integer, id_cliente_antes integer, id_cliente integer, id_tipo_antes varchar(4),
  id_tipo varchar(4), cotizacion_antes numeric(9, 4), cotizacion numeric(9, 4), id_estado_antes smallint,
  id_estado smallint)
returns boolean
as
begin
  return id_trans_antes is distinct from id_trans or id_cliente_antes is distinct from id_cliente
    or id_tipo_antes is distinct from id_tipo or cotizacion_antes is distinct from cotizacion
    or (id_estado_antes is distinct from id_estado
        and iif(id_estado_antes in (word_number('Est_Cbte_Nuevo'), word_number('Est_Cbte_Anulado')), 0, 1)
            <> iif(id_estado in (word_number('Est_Cbte_Nuevo'), word_number('Est_Cbte_Anulado')), 0, 1));
end^

-- Whether a change of a line changes what it brings.
create or alter function ptos_sumas_cambio_linea (
  id_trans_antes integer, id_trans integer, item_antes smallint, item smallint, id_producto_antes varchar(14),
  id_producto varchar(14), imp_final_antes numeric(18, 2), imp_final numeric(18, 2), millas_antes integer,
  millas integer)
returns boolean
as
begin
  return id_trans_antes is distinct from id_trans or item_antes is distinct from item
    or id_producto_antes is distinct from id_producto or imp_final_antes is distinct from imp_final
    or millas_antes is distinct from millas;
end^

-- A line handed over to a later voucher changes only its open quantity, and so only what it has open: that part is
-- taken away before, and added again after.
create or alter trigger cbtes_items_ptos_sumas_antes for cbtes_items before update or delete as
  declare id_cliente integer;
  declare id_tipo_cbte varchar(4);
  declare abierto numeric(18, 6);
begin
  if (deleting or ptos_sumas_cambio_linea(old.id_trans, new.id_trans, old.item, new.item, old.id_producto,
                                          new.id_producto, old.imp_final, new.imp_final, old.millas, new.millas)) then
    execute procedure ptos_sumas_lineas(old.id_trans, old.item, -1);
  else if (old.id_producto <> '' and (old.cantidad is distinct from new.cantidad
                                      or old.cantidad_saldo is distinct from new.cantidad_saldo)) then
    for select id_cliente, id_tipo_cbte, abierto
          from ptos_de_lineas where id_trans = old.id_trans and item = old.item and abierto <> 0
          into :id_cliente, :id_tipo_cbte, :abierto do
      execute procedure ptos_sumas_sumar(id_cliente, id_tipo_cbte, old.id_producto, 0, 0, -abierto);
end^

create or alter trigger cbtes_items_ptos_sumas_despues for cbtes_items after insert or update as
  declare id_cliente integer;
  declare id_tipo_cbte varchar(4);
  declare abierto numeric(18, 6);
begin
  if (inserting or ptos_sumas_cambio_linea(old.id_trans, new.id_trans, old.item, new.item, old.id_producto,
                                           new.id_producto, old.imp_final, new.imp_final, old.millas, new.millas)) then
    execute procedure ptos_sumas_lineas(new.id_trans, new.item, 1);
  else if (new.id_producto <> '' and (old.cantidad is distinct from new.cantidad
                                      or old.cantidad_saldo is distinct from new.cantidad_saldo)) then
    for select id_cliente, id_tipo_cbte, abierto
          from ptos_de_lineas where id_trans = new.id_trans and item = new.item and abierto <> 0
          into :id_cliente, :id_tipo_cbte, :abierto do
      execute procedure ptos_sumas_sumar(id_cliente, id_tipo_cbte, new.id_producto, 0, 0, abierto);
end^

create or alter trigger cbtes_ptos_sumas_antes for cbtes before update or delete as
begin
  if (deleting or ptos_sumas_cambio_cbte(old.id_trans, new.id_trans, old.id_cliente, new.id_cliente,
                                         old.id_tipo_cbte, new.id_tipo_cbte, old.cotizacion, new.cotizacion,
                                         old.id_estado_cbte, new.id_estado_cbte)) then
    execute procedure ptos_sumas_lineas(old.id_trans, null, -1);
end^

create or alter trigger cbtes_ptos_sumas_despues for cbtes after insert or update as
begin
  if (inserting or ptos_sumas_cambio_cbte(old.id_trans, new.id_trans, old.id_cliente, new.id_cliente,
                                          old.id_tipo_cbte, new.id_tipo_cbte, old.cotizacion, new.cotizacion,
                                          old.id_estado_cbte, new.id_estado_cbte)) then
    execute procedure ptos_sumas_lineas(new.id_trans, null, 1);
end^

set term ; ^
