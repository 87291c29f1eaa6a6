-- Prices each product that has a parent from that parent, in every list that holds both: a presentation costs the
-- units that it holds, any other product one unit. List 1 also sets the default price.
create exception precio_demasiado_grande 'El precio no cabe en el precio default del producto.';

set term ^ ;

create procedure qp_precios_refe_calcular
as
  declare id_producto varchar(14);
  declare id_padre varchar(14);
  declare unidades numeric(17, 6);
  declare id_lista smallint;
  declare precio numeric(18, 4);
  declare id_moneda varchar(3);
begin
  for select p.id_producto, p.id_producto_padre,
             coalesce((select max(c.cant) from productos_comp c
                       where c.id_producto = p.id_producto and c.id_producto_padre = p.id_producto_padre
                         and c.cant > 0), 1)
      from productos p
      where p.id_producto_padre > '' and p.id_producto_padre <> p.id_producto
      order by p.id_producto
      into :id_producto, :id_padre, :unidades
  do
    for select id_lista_precio, coalesce(precio, 0), id_moneda from prod_listas_precios_items
        where id_producto = :id_padre and id_lista_precio <> 0
        into :id_lista, :precio, :id_moneda
    do begin
      -- Whole units apart, since the scales of a product add up and would leave eight digits for the pesos.
      precio = precio * cast(trunc(unidades) as bigint)
               + cast(precio * (unidades - trunc(unidades)) as numeric(18, 4));
      update prod_listas_precios_items set precio = :precio, id_moneda = :id_moneda
        where id_lista_precio = :id_lista and id_producto = :id_producto;
      if (row_count > 0 and id_lista = 1) then begin
        if (abs(precio) >= 1000000000) then exception precio_demasiado_grande;
        update productos set precio_gravado = :precio, id_moneda = :id_moneda where id_producto = :id_producto;
      end
    end
end^

-- Answers 0, or 1 with nothing changed when a price does not fit.
create procedure qp_act_precios_refe_present
returns (resultado integer)
as
begin
  resultado = 0;
  execute procedure qp_precios_refe_calcular;
  when exception precio_demasiado_grande, sqlcode -802, gdscode exception_integer_overflow do resultado = 1;
end^

set term ; ^
