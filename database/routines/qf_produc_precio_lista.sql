-- A product's price in a list, in the list item's own currency; 0 when the list lacks it. A list holds one price for
-- each product, so the date changes nothing.
set term ^ ;

create function qf_produc_precio_lista (id_lista smallint, id_producto varchar(14), fecha date)
returns numeric(18, 4)
as
begin
  return coalesce((select precio from prod_listas_precios_items
                   where id_lista_precio = :id_lista and id_producto = :id_producto), 0);
end^

set term ; ^
