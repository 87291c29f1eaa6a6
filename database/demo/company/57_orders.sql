-- Today's orders in every state that the orders' windows tell apart: some wait for approval, one of them beyond its
-- customer's credit and one of a customer with overdue debt, so that the approval refuses them; one is suspended,
-- one voided, and the builder's go to its sites with its references.

set term ^ ;

execute block as
  declare id int32;
  declare paso int16 = 0;
  declare cliente int32;
  declare moroso int32;
begin
  -- One who owes since long ago; the others owe nothing past its due date.
  select first 1 id_cliente from clientes_ctacte
    where id_cliente > 5 and saldo > 0 and fecha_vence < current_date - 20 and id_estado_cbte <> 3
    group by id_cliente order by sum(saldo) desc
    into moroso;

  -- Waiting for approval: the first two may be approved, the third goes beyond the credit of its customer and the
  -- fourth is of one who owes.
  while (paso < 4) do
  begin
    cliente = moroso;
    if (paso < 3) then
      select first 1 skip (:paso) id_cliente from clientes k
        where id_cliente > 5 and activo = 1
          and (select coalesce(sum(iif(saldo > 0 and fecha_vence < current_date, saldo, 0)), 0) -
                      coalesce(sum(iif(saldo < 0, -saldo, 0)), 0)
               from clientes_ctacte c where c.id_cliente = k.id_cliente and saldo <> 0 and id_estado_cbte <> 3) <= 0
        order by id_cliente
        into cliente;
    id = demo_voucher('PED', cliente, current_date);
    execute procedure demo_assortment(id, 12);
    execute procedure demo_totals(id);
    update cbtes set id_estado_cbte = 5, fecha_estimada = current_date + 3 + :paso, id_centro_costo = 'COM',
                     nota_part1 = 'Entrega en obra', nota_part2 = 'Llamar antes de ir',
                     cbte_nro_externo = 'OC-P' || :id
      where id_trans = :id;
    if (paso = 2) then
      update clientes set cred_ctacte =
          (select coalesce(sum(saldo), 0) from clientes_ctacte
           where id_cliente = :cliente and saldo <> 0 and id_estado_cbte <> 3) +
          (select imp_total from cbtes where id_trans = :id) / 2
        where id_cliente = :cliente;
    paso = paso + 1;
  end

  id = demo_voucher('PED', 14, current_date);
  execute procedure demo_assortment(id, 12);
  execute procedure demo_totals(id);
  update cbtes set id_estado_cbte = 15, observacion = 'El cliente pidió esperar a fin de mes.' where id_trans = :id;

  id = demo_voucher('PED', 9, current_date);
  execute procedure demo_line(id, 'TOR-10', 50);
  execute procedure demo_totals(id);
  update cbtes set id_estado_cbte = 3, flag_anulado = 1, observacion = 'Cargado dos veces.' where id_trans = :id;
  update cbtes_items set id_estado_cbte = 3 where id_trans = :id;

  id = demo_voucher('PED', 8, current_date);
  execute procedure demo_assortment(id, 12);
  execute procedure demo_totals(id);
  update cbtes set suc_destina = 2, id_centro_costo = 'COM', cbte_nro_externo = 'OC-' || :id,
                   nota_part1 = 'Obra Costanera', nota_part2 = 'Entregar al capataz', fecha_estimada = current_date + 2
    where id_trans = :id;
end^

set term ; ^
