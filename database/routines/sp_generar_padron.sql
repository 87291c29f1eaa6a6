-- Builds a voter roll anew as of a day, written yyyymmdd: the active members who have paid that month's fee.
set term ^ ;

create procedure sp_generar_padron (id_lista smallint, fecha varchar(8))
as
  declare mes date;
begin
  mes = substring(fecha from 1 for 4) || '-' || substring(fecha from 5 for 2) || '-01';
  delete from clientes_listas_precios where id_lista_precio = :id_lista;
  insert into clientes_listas_precios (id_lista_precio, id_cliente, fecha_proceso)
    select :id_lista, id_cliente, current_timestamp from clientes where activo = 1 and ult_cuota_paga >= :mes;
end^

set term ; ^
