-- Makes the delivery order of a sale: a voucher of type OENT that lists its goods as they are now. It moves no stock
-- and owes nothing. Any earlier order of the sale is voided. Answers a text for the user.
set term ^ ;

create or alter procedure sp_generar_orden_entrega_qk (factura integer) returns (texto varchar(200))
as
  declare orden integer;
  declare pendiente smallint;
  declare anulado smallint;
begin
  pendiente = word_number('Est_Cbte_Pendiente');
  anulado = word_number('Est_Cbte_Anulado');
  if (not exists (select 1 from cbtes_tipos where id_tipo_cbte = 'OENT')) then
    texto = 'Falta el tipo de comprobante OENT, de las órdenes de entrega.';
  else if (not exists (select 1 from cbtes c join cbtes_tipos t on t.id_tipo_cbte = c.id_tipo_cbte
                       where c.id_trans = :factura and c.id_estado_cbte <> :anulado and t.compromete_factura = 1)) then
    texto = 'Sólo una factura que no esté anulada tiene orden de entrega.';
  else if (not exists (select 1 from cbtes_items where id_trans = :factura and id_producto <> '' and cantidad > 0)) then
    texto = 'El comprobante no tiene productos para entregar.';
  else
  begin
    orden = new_transaction_id(factura, 'Entrega de ' || voucher_description(factura));
    execute procedure insert_associated_voucher(orden, factura, 'OENT', null);
    update cbtes set id_estado_cbte = :anulado, flag_anulado = 1
      where id_trans_origen = :factura and id_tipo_cbte = 'OENT' and id_trans <> :orden;
    insert into cbtes_items (id_trans, item, orden, id_producto, descripcion_producto, id_unidad_medida, id_estado_cbte,
                             cantidad, bultos, lote, serie, despacho, fecha_venc, id_cliente, observacion)
      select :orden, item, orden, id_producto, descripcion_producto, id_unidad_medida, :pendiente,
             cantidad, bultos, lote, serie, despacho, fecha_venc, id_cliente, observacion
      from cbtes_items where id_trans = :factura and id_producto <> '' and cantidad > 0;
    texto = 'Se generó la orden de entrega ' || voucher_description(orden) || '.';
  end
  suspend;
end^

set term ; ^
