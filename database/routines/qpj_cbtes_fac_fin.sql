-- Finishes a voucher whose type and date have just been changed: its branch, number, periods, instalments, cash
-- movement and entry are made to agree with them. It keeps its number unless "Flag_Renumerar" is 1 or another voucher
-- of the new type has it. It works in the caller's transaction, whatever "FlagUsarTrans" says.
--
-- Answers code 0, or another with the reason; it has then changed nothing, and the caller undoes its own change.
set term ^ ;

create or alter procedure qpj_cbtes_fac_fin (json varchar(8000)) returns (codigo integer, motivo varchar(100))
as
  declare id integer;
  declare tipo varchar(4);
  declare sucursal smallint;
  declare numero integer;
  declare grupo integer;
  declare fecha timestamp;
  declare signo smallint;
  declare estado_inicial smallint;
  declare changes_side boolean;
  declare pendiente smallint;
  declare cumplido smallint;
  declare pend_autoriz smallint;
  declare contado smallint;
begin
  pendiente = word_number('Est_Cbte_Pendiente');
  cumplido = word_number('Est_Cbte_Cumplido');
  pend_autoriz = word_number('Est_Cbte_Pend_Autoriz');
  contado = word_number('Cond_Pago_Contado');
  id = json_member(json, 'Id_Trans');
  select c.id_tipo_cbte, coalesce(nullif(t.id_sucursal, 0), c.id_sucursal), c.comprobante_nro, c.cbte_grupo, c.fecha,
         t.compromete_factura, t.id_estado_cbte
    from cbtes c join cbtes_tipos t on t.id_tipo_cbte = c.id_tipo_cbte
    where c.id_trans = :id and t.compromete_factura <> 0
    into :tipo, :sucursal, :numero, :grupo, :fecha, :signo, :estado_inicial;
  -- An invoice that became a credit note, or the other way round.
  changes_side = signo * coalesce((select sum(importe) from clientes_ctacte where id_trans = :id),
                                  (select importe from cajas_mov where id_trans = :id), 0) < 0;

  if (tipo is null) then
    motivo = 'No existe el comprobante, o no es de facturación.';
  else if (changes_side and (exists (select 1 from clientes_ctacte where id_trans = :id and saldo <> importe)
                             or exists (select 1 from cajas_mov where id_trans = :id))) then
    motivo = 'Un comprobante cobrado o aplicado no puede cambiar de signo.';
  else
  begin
    lock_counter(tipo);
    if (json_member(json, 'Flag_Renumerar') = '1'
        or (numero <> 0 and exists (select 1 from cbtes where id_tipo_cbte = :tipo and id_sucursal = :sucursal
                                      and comprobante_nro = :numero and cbte_grupo = :grupo and id_trans <> :id))) then
      numero = take_free_number(tipo, sucursal, grupo);

    -- Only a voucher of an electronic type waits for authorisation.
    update cbtes set id_sucursal = :sucursal, comprobante_nro = :numero, periodo = fecha, periodo_iva = fecha,
                     id_estado_cbte = case
                       when id_estado_cbte = :pend_autoriz and :estado_inicial <> :pend_autoriz
                         then iif(id_cond_pago = :contado, :cumplido, :pendiente)
                       when :estado_inicial = :pend_autoriz
                            and id_estado_cbte = iif(id_cond_pago = :contado, :cumplido, :pendiente)
                         then :pend_autoriz
                       else id_estado_cbte end
      where id_trans = :id;
    update clientes_ctacte set descripcion = voucher_description(:id), fecha = :fecha,
                               importe = iif(:changes_side, -importe, importe), saldo = iif(:changes_side, -saldo, saldo)
      where id_trans = :id;
    update cajas_mov set descripcion = voucher_description(:id) where id_trans = :id;
    update cbtes_ctas_contables set fecha = :fecha, debe = iif(:changes_side, haber, debe),
                                    haber = iif(:changes_side, debe, haber)
      where id_trans = :id;
  end
  codigo = iif(motivo is null, 0, 1);
  suspend;
end^

set term ; ^
