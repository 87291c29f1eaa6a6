-- Cancels a wholly pending voucher with its mirror image: a voucher of the opposite sign, with the same lines and
-- amounts, applied to it so that both are settled. Both stay in the books, so what the first took from its origins
-- stays taken. Answers code 0 with the new voucher's transaction, or another code with the reason.
set term ^ ;

-- An active type of the opposite sign with the same letter, branch and business unit, that is electronic if the
-- voucher's is and undoes its stock movement.
create or alter function reversal_type (id integer) returns varchar(4)
as
  declare by_hand varchar(4);
begin
  by_hand = word_text('numbering_by_hand');
  return (select first 1 r.id_tipo_cbte
          from cbtes c
          join cbtes_tipos t on t.id_tipo_cbte = c.id_tipo_cbte
          join cbtes_tipos r on r.compromete_factura = -t.compromete_factura and r.letra = t.letra
                            and r.id_sucursal = t.id_sucursal and r.id_unid_negocio = t.id_unid_negocio
                            and r.flag_electronico = t.flag_electronico
          where c.id_trans = :id and t.compromete_factura <> 0 and r.activo = 1 and r.compromete_recibos = 0
            and r.tipo_num <> :by_hand and t.compromete_stock in (0, -r.compromete_stock)
          order by abs(r.compromete_stock + t.compromete_stock), r.id_tipo_cbte);
end^

create or alter procedure write_reversal (id integer, original integer, tipo varchar(4))
as
  declare moved_stock boolean;
  declare cumplido smallint;
  declare pend_autoriz smallint;
begin
  cumplido = word_number('Est_Cbte_Cumplido');
  pend_autoriz = word_number('Est_Cbte_Pend_Autoriz');
  execute procedure insert_associated_voucher(id, original, tipo, null);
  merge into cbtes r using (select * from cbtes where id_trans = :original) o on r.id_trans = :id
    when matched then update set
      id_estado_cbte = iif((select id_estado_cbte from cbtes_tipos where id_tipo_cbte = :tipo) = :pend_autoriz,
                           :pend_autoriz, :cumplido),
      flag_tipo_asoc = 'C', observacion = 'Reversión de ' || voucher_description(:original), fecha_venc = current_date,
      id_cond_pago = o.id_cond_pago, id_cond_zlv = o.id_cond_zlv, cant_cuotas = o.cant_cuotas, id_lista = o.id_lista,
      cantidad = o.cantidad, porc_bonificacion = o.porc_bonificacion, porc_descespecial = o.porc_descespecial,
      porc_iva = o.porc_iva, porc_iva2 = o.porc_iva2, porc_iva3 = o.porc_iva3, imp_subtotal = o.imp_subtotal,
      imp_bonificacion = o.imp_bonificacion, imp_descespecial = o.imp_descespecial, imp_nogravado = o.imp_nogravado,
      imp_gravado = o.imp_gravado, imp_gravado2 = o.imp_gravado2, imp_gravado3 = o.imp_gravado3,
      imp_exento = o.imp_exento, imp_iva = o.imp_iva, imp_iva2 = o.imp_iva2, imp_iva3 = o.imp_iva3,
      imp_adicional1 = o.imp_adicional1, imp_adicional2 = o.imp_adicional2, imp_percep = o.imp_percep,
      imp_total = o.imp_total;

  -- Only approved lines count as stock, so those of a voucher that moved none are left unapproved.
  moved_stock = exists (select 1 from cbtes c join cbtes_tipos t on t.id_tipo_cbte = c.id_tipo_cbte
                        where c.id_trans = :original and t.compromete_stock <> 0);
  insert into cbtes_items (id_trans, item, orden, id_producto, descripcion_producto, id_unidad_medida, id_estado_cbte,
                           cantidad, bultos, precio, precio_grav, precio_exen, precio_lista, bonif, porc_iva,
                           porc_imp_int, imp_gravado, imp_exento, imp_iva, imp_final, costo, costo_mo, millas, lote,
                           analisis, serie, despacho, flag_qa, fecha_qa, fecha_venc, id_cliente, id_cond_pago)
    select :id, item, orden, id_producto, descripcion_producto, id_unidad_medida, :cumplido,
           cantidad, bultos, precio, precio_grav, precio_exen, precio_lista, bonif, porc_iva,
           porc_imp_int, imp_gravado, imp_exento, imp_iva, imp_final, costo, costo_mo, millas, lote,
           analisis, serie, despacho, iif(:moved_stock, flag_qa, ''), fecha_qa, fecha_venc, id_cliente, id_cond_pago
    from cbtes_items where id_trans = :original;
  insert into cbtes_reten (id_trans, renglon, id_tipo_reten, fecha, imp_base_imponible, porc, importe)
    select :id, renglon, id_tipo_reten, current_date, imp_base_imponible, porc, importe
    from cbtes_reten where id_trans = :original;
  insert into cbtes_vend (id_trans, id_vendedor) select :id, id_vendedor from cbtes_vend where id_trans = :original;
  insert into cbtes_ctas_contables (id_trans, item, fecha, id_cta_contable, alias, id_centro_costo, debe, haber)
    select :id, item, current_date, id_cta_contable, alias, id_centro_costo, haber, debe
    from cbtes_ctas_contables where id_trans = :original;

  insert into clientes_ctacte (id_trans, nro_cuota, id_cliente, fecha, fecha_vence, descripcion, importe, id_moneda,
                               id_estado_cbte)
    select :id, nro_cuota, id_cliente, current_date, current_date, voucher_description(:id), -importe, id_moneda,
           :cumplido
    from clientes_ctacte where id_trans = :original;
  -- An application runs from the debit to the credit.
  insert into cbtes_aplica (id_trans, item, id_trans_d, item_d, importe, fecha)
    select iif(importe > 0, :original, :id), nro_cuota, iif(importe > 0, :id, :original), nro_cuota, abs(importe),
           current_date
    from clientes_ctacte where id_trans = :original;
  update clientes_ctacte set saldo = 0, id_estado_cbte = :cumplido where id_trans = :original;
  update cbtes set saldo = 0, id_estado_cbte = :cumplido where id_trans = :original;
end^

create or alter procedure qp_cbte_anular_reversion (original integer)
  returns (codigo integer, motivo varchar(100), id_trans integer)
as
  declare id integer;
  declare tipo varchar(4);
  declare is_pending boolean = false;
  declare pendiente smallint;
  declare contado smallint;
begin
  pendiente = word_number('Est_Cbte_Pendiente');
  contado = word_number('Cond_Pago_Contado');
  tipo = reversal_type(original);
  if (tipo is null) then
    motivo = 'No hay un tipo de comprobante activo con el que revertirlo.';
  else
  begin
    id = new_transaction_id(original, 'Reversión de ' || voucher_description(original));
    lock_counter(tipo);
    select id_estado_cbte = :pendiente and id_cond_pago is distinct from :contado and abs(saldo) = imp_total
      from cbtes where id_trans = :original with lock into :is_pending;
    if (is_pending) then
    begin
      execute procedure write_reversal(id, original, tipo);
      id_trans = id;
    end
    else
    begin
      motivo = 'El comprobante ya no está pendiente en su totalidad.';
      delete from transacciones where id_trans = :id;
    end
  end
  codigo = iif(motivo is null, 0, 1);
  suspend;
end^

set term ; ^
