-- A billing order that prepares half of one of this week's pending orders for its delivery, as the generation from
-- pending orders stores it: its lines delivered and wholly open, the order's lines lowered and linked to them.

set term ^ ;

execute block as
  declare id int32;
  declare pedido int32;
  declare cliente int32;
begin
  select first 1 id_trans, id_cliente from cbtes
    where id_tipo_cbte = 'PED' and id_estado_cbte = 1 and id_cliente not in (2, 8) and fecha_estimada is not null
    order by id_trans desc
    into pedido, cliente;
  id = demo_voucher('OFA', cliente, current_date);
  execute procedure demo_take_lines(id, pedido, 50);
  execute procedure demo_totals(id);
  update cbtes_items set id_estado_cbte = 2 where id_trans = :id;
  update cbtes set pedido_nro = (select comprobante_nro from cbtes where id_trans = :pedido),
                   fecha_estimada = (select fecha_estimada from cbtes where id_trans = :pedido),
                   nota_part1 = 'Preparar en depósito central'
    where id_trans = :id;
end^

set term ; ^
