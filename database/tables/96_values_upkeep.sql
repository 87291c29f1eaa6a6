-- Each movement of a value carries the value's customer, so that a customer's values to be credited are found by
-- their dates among its own movements alone. Movements are written by other modules of the suite too, so the
-- database keeps it.

set term ^ ;

create or alter trigger valores_mov_cliente for valores_mov before insert or update as
begin
  new.id_cliente = coalesce((select id_cliente from valores where id_valor = new.id_valor), 0);
end^

create or alter trigger valores_cliente for valores after update as
begin
  if (new.id_cliente is distinct from old.id_cliente) then
    update valores_mov set id_cliente = new.id_cliente where id_valor = new.id_valor;
end^

set term ; ^
