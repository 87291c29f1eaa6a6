-- Runs a list's update job: its new prices take the place of the current ones, which are first kept when a backup is
-- asked for. The job is then executed: its planned date is cleared, and it keeps the prices it put in force, until a
-- new date plans it again. Answers 0; 1 for a list that has no job, 2 for a job executed already (no planned date),
-- 3 for a job without new prices; then nothing is changed. It replaces what an earlier schema had
-- (suite::upgrade_company).
set term ^ ;

create or alter procedure qp_listas_precio_nuevo_act (id_lista smallint, hacer_backup smallint)
returns (resultado integer)
as
begin
  resultado = 1;
  if (not exists (select 1 from prod_listas_precios where id_lista_precio = :id_lista and job_nombre <> '')) then exit;
  -- A second run must not replace the backup with the prices of the first.
  resultado = 2;
  if (not exists (select 1 from prod_listas_precios
                  where id_lista_precio = :id_lista and fecha_desde_nueva is not null)) then exit;
  resultado = 3;
  if (not exists (select 1 from prod_listas_precios_nuevos where id_lista_precio = :id_lista)) then exit;
  resultado = 0;

  if (hacer_backup <> 0) then begin
    delete from prod_listas_precios_backup where id_lista_precio = :id_lista;
    insert into prod_listas_precios_backup (id_lista_precio, id_producto, precio, id_moneda, fecha_proceso)
      select id_lista_precio, id_producto, coalesce(precio, 0), id_moneda, current_timestamp
      from prod_listas_precios_items where id_lista_precio = :id_lista;
  end

  merge into prod_listas_precios_items i
    using (select * from prod_listas_precios_nuevos where id_lista_precio = :id_lista) n
    on i.id_lista_precio = n.id_lista_precio and i.id_producto = n.id_producto
    when matched then update set precio = n.precio, fecha_desde = current_date;
  update prod_listas_precios set fecha_desde_nueva = null where id_lista_precio = :id_lista;
end^

set term ; ^
