-- Whoever writes a price, its item records the day, for the reports of updated prices.
set term ^ ;

create trigger prolpi_fecha_actualizacion for prod_listas_precios_items before insert or update as
begin
  if (inserting or new.precio is distinct from old.precio or new.id_moneda <> old.id_moneda) then
    new.fecha_actualizacion = current_date;
end^

set term ; ^
