-- Today's quotes that wait for approval: one of bolts alone, one that also quotes a machine at the reduced rate, and
-- one approved in part. From now on a new quote waits for approval too. Quotes have no discounts.

update cbtes_tipos set id_estado_cbte = 0 where id_tipo_cbte = 'PRE';

set term ^ ;

execute block as
  declare id int32;
  declare paso int16 = 0;
  declare cliente int32;
begin
  while (paso < 3) do
  begin
    select first 1 skip (:paso) id_cliente from clientes where id_cliente > 5 and activo = 1 order by id_cliente
      into cliente;
    id = demo_voucher('PRE', cliente, current_date);
    execute procedure demo_line(id, 'TOR-08', 200);
    execute procedure demo_line(id, 'TUE-10', 150 + 50 * :paso);
    if (paso > 0) then execute procedure demo_line(id, 'AMO-115', 1);
    execute procedure demo_totals(id);
    update cbtes set id_estado_cbte = iif(:paso = 2, 4, 5), fecha_venc = current_date + 15,
                     nota_part1 = 'Cotización pedida por teléfono'
      where id_trans = :id;
    update cbtes_items set flag_qa = iif(:paso = 2 and item = 1, 'A', 'P') where id_trans = :id;
    paso = paso + 1;
  end
  -- A quote has no discounts: the order takes them.
  update cbtes set porc_bonificacion = 0 where id_tipo_cbte = 'PRE';
  for select id_trans from cbtes where id_tipo_cbte = 'PRE' into id do execute procedure demo_totals(id);
end^

set term ; ^
