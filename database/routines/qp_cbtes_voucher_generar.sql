-- Gives a sale its discount coupon, and answers the coupon's transaction; 0 when the sale earns none. The coupon is
-- worth "Cupon_Desc_Porc" per cent of the sale, in national currency, and holds for "Cupon_Desc_Dias" days. Its
-- number is the sale's transaction id, and its code is random so that it cannot be guessed. A sale gets only one.
set term ^ ;

create or alter procedure qp_cbtes_voucher_generar (factura integer) returns (id_trans integer)
as
  declare total numeric(18, 2);
  declare importe numeric(18, 2);
  declare dias integer;
  declare anulado smallint;
  declare sin_impresion smallint;
begin
  anulado = word_number('Est_Cbte_Anulado');
  sin_impresion = word_number('print_flag_unset');
  select max(id_trans) from cbtes
    where id_tipo_cbte = 'CUPO' and comprobante_nro = :factura and id_estado_cbte <> :anulado
    into :id_trans;
  select c.imp_total * coalesce(nullif(c.cotizacion, 0), 1)
    from cbtes c join cbtes_tipos t on t.id_tipo_cbte = c.id_tipo_cbte
    where c.id_trans = :factura and t.compromete_factura = 1
      and (c.id_estado_cbte <> :anulado or (c.comprobante_nro = 0 and t.flag_imprime <> :sin_impresion))
    into :total;
  importe = total * 0.01 * (select max(valor_integer) from xparametros where upper(idparametro) = 'CUPON_DESC_PORC');
  dias = (select nullif(max(valor_integer), 0) from xparametros where upper(idparametro) = 'CUPON_DESC_DIAS');

  if (id_trans is null and importe > 0) then
  begin
    id_trans = new_transaction_id(factura, 'Cupón de ' || voucher_description(factura));
    execute procedure insert_associated_voucher(id_trans, factura, 'CUPO', factura);
    update cbtes set imp_subtotal = :importe, imp_nogravado = :importe, imp_total = :importe, cotizacion = 1,
                     id_moneda = (select max(valor_string) from xparametros where upper(idparametro) = 'MONEDA_NACIONAL'),
                     fecha_venc = current_date + :dias,
                     cbte_nro_externo = left(replace(uuid_to_char(gen_uuid()), '-', ''), 12)
      where id_trans = :id_trans;
  end
  id_trans = coalesce(id_trans, 0);
  suspend;
end^

set term ; ^
