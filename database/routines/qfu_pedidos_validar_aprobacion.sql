-- Whether an order may be approved, by the customer's account as the customer statistics count it. Answers the
-- reason why not, or an empty text:
-- - debt past its due date, less credit not yet applied, refuses the order;
-- - with a credit limit (on account, own and third-party cheques together), so does an order that would take the
--   balance, with third-party cheques still to be credited, beyond it. A customer without a limit has no such check.
-- Amounts are in the national currency; an order in another currency counts at its own rate.
set term ^ ;

-- "$ 1.234,50", as the clerks write amounts.
create or alter function qfu_texto_importe (importe numeric(18, 2)) returns varchar(40)
as
  declare entero varchar(20);
  declare miles varchar(40) = '';
begin
  entero = cast(trunc(abs(importe)) as bigint);
  while (char_length(entero) > 3) do
  begin
    miles = '.' || right(entero, 3) || miles;
    entero = left(entero, char_length(entero) - 3);
  end
  return '$ ' || trim(iif(importe < 0, '-', '')) || entero || miles || ',' ||
         lpad(mod(cast(abs(importe) * 100 as bigint), 100), 2, '0');
end^

create or alter function qfu_pedidos_validar_aprobacion (id integer) returns varchar(1000)
as
  declare cliente integer;
  declare pedido numeric(18, 2);
  declare limite numeric(18, 2);
  declare vencido numeric(18, 2);
  declare a_favor numeric(18, 2);
  declare saldo numeric(18, 2);
  declare cheques numeric(18, 2);
  declare nacional varchar(3);
  declare anulado smallint;
  declare retirado smallint;
  declare en_cartera smallint;
begin
  anulado = word_number('Est_Cbte_Anulado');
  retirado = word_number('value_withdrawn');
  en_cartera = word_number('value_in_portfolio');
  nacional = coalesce((select trim(valor_string) from xparametros where upper(idparametro) = 'MONEDA_NACIONAL'), 'PES');
  select c.id_cliente,
         iif(c.id_moneda = :nacional or coalesce(c.cotizacion, 0) = 0, c.imp_total, c.imp_total * c.cotizacion),
         coalesce(k.cred_ctacte, 0) + coalesce(k.cred_chepro, 0) + coalesce(k.cred_cheter, 0)
    from cbtes c left join clientes k on k.id_cliente = c.id_cliente
    where c.id_trans = :id
    into cliente, pedido, limite;
  if (cliente is null) then return 'No se encontró el pedido ' || :id || '.';

  select coalesce(sum(iif(saldo > 0 and fecha_vence < current_date, saldo, 0)), 0),
         coalesce(sum(iif(saldo < 0, -saldo, 0)), 0),
         coalesce(sum(saldo), 0)
    from clientes_ctacte
    where id_cliente = :cliente and saldo <> 0 and id_estado_cbte <> :anulado
    into vencido, a_favor, saldo;
  if (vencido - a_favor > 0) then
    return 'El cliente tiene deuda vencida por ' || qfu_texto_importe(vencido - a_favor) ||
           '. El pedido no puede aprobarse.';

  if (limite <= 0) then return '';
  -- Third-party cheques that the customer gave and are still to be credited, at their last movement.
  select coalesce(sum(v.importe_mn), 0)
    from cbtes c
    join valores v on v.id_trans = c.id_trans
    join valores_mov m on m.id_valor = v.id_valor
    where c.id_cliente = :cliente and v.id_tipo_val = 'CH3' and v.id_estado_valor not in (:retirado, :en_cartera)
      and m.fecha_acreditacion > current_date
      and m.renglon_nro = (select max(later.renglon_nro) from valores_mov later where later.id_valor = v.id_valor)
    into cheques;
  if (saldo + cheques + pedido > limite) then
    return 'El pedido supera el límite de crédito del cliente: saldo ' || qfu_texto_importe(saldo + cheques) ||
           ', pedido ' || qfu_texto_importe(pedido) || ', límite ' || qfu_texto_importe(limite) || '.';
  return '';
end^

set term ; ^
