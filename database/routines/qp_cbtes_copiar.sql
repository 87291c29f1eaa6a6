-- Copies an order into a new one that the order form then completes: its header, lines, sellers and perceptions,
-- under a transaction of its own, for the user given. The copy is new (state 0) and unnumbered (number 0), dated
-- today, with every line wholly open under its own line number; it is linked to nothing, so neither a cancelled copy
-- nor a replacement leaves the source less open than it is. The last argument is kept for callers that pass it.
-- Answers code 0 with the copy's transaction in the eighth column, or another code with the reason in the sixth.
set term ^ ;

-- Copies the rows of a voucher's table to another voucher, every column as it is but the transaction. The column
-- names come from the database's own catalogue, so columns added later are copied too.
create or alter procedure copy_voucher_rows (tabla varchar(31), origen integer, destino integer)
as
  declare columna varchar(31);
  declare columnas varchar(8000) = '';
begin
  for select trim(r.rdb$field_name) from rdb$relation_fields r
      join rdb$fields f on f.rdb$field_name = r.rdb$field_source
      where r.rdb$relation_name = upper(:tabla) and r.rdb$field_name <> 'ID_TRANS' and f.rdb$computed_blr is null
      order by r.rdb$field_position
      into :columna do
    columnas = columnas || ', ' || columna;
  execute statement ('insert into ' || tabla || ' (id_trans' || columnas || ') select ?' || columnas || ' from '
                     || tabla || ' where id_trans = ?') (destino, origen);
end^

create or alter procedure qp_cbtes_copiar (origen integer, usuario integer, reservado integer)
  returns (codigo integer, id_tipo_cbte varchar(4), id_sucursal smallint, comprobante_nro integer,
           id_estado_cbte smallint, mensaje varchar(200), descripcion varchar(100), id_trans integer)
as
  declare es_pedido boolean;
  declare nuevo smallint;
  declare pendiente smallint;
begin
  nuevo = word_number('Est_Cbte_Nuevo');
  pendiente = word_number('Est_Cbte_Pendiente');
  select t.compromete_pedido <> 0, c.id_tipo_cbte, c.id_sucursal from cbtes c
    join cbtes_tipos t on t.id_tipo_cbte = c.id_tipo_cbte
    where c.id_trans = :origen
    into :es_pedido, :id_tipo_cbte, :id_sucursal;
  if (es_pedido is null) then
    mensaje = 'No existe el pedido ' || coalesce(origen, 0) || ' que se quiere copiar.';
  else if (not es_pedido) then
    mensaje = 'El comprobante ' || voucher_description(origen) || ' no es un pedido.';
  else
  begin
    descripcion = 'Copia de ' || voucher_description(origen);
    id_trans = new_transaction_id(origen, descripcion);
    update transacciones set id_usuario = :usuario where id_trans = :id_trans;
    execute procedure copy_voucher_rows('cbtes', origen, id_trans);
    update cbtes set comprobante_nro = 0, id_estado_cbte = :nuevo, flag_anulado = 0, id_usuario = :usuario,
                     fecha = current_timestamp(0), periodo = current_date, periodo_iva = current_date,
                     -- its due and expected delivery dates keep their distance from the order's date
                     fecha_venc = dateadd(datediff(day from cast(fecha as date) to current_date) day to fecha_venc),
                     fecha_estimada = dateadd(datediff(day from cast(fecha as date) to current_date) day
                                              to fecha_estimada),
                     id_trans_origen = 0
      where id_trans = :id_trans;
    execute procedure copy_voucher_rows('cbtes_items', origen, id_trans);
    update cbtes_items set cantidad_saldo = cantidad, id_estado_cbte = :pendiente where id_trans = :id_trans;
    execute procedure copy_voucher_rows('cbtes_vend', origen, id_trans);
    execute procedure copy_voucher_rows('cbtes_reten', origen, id_trans);
    comprobante_nro = 0;
    id_estado_cbte = nuevo;
  end
  codigo = iif(mensaje is null, 0, 1);
  id_trans = coalesce(id_trans, 0);
  suspend;
end^

set term ; ^
