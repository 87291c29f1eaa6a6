-- Checks one customer's current account against the rules of the audit of the books and, with "Reparar":"S", mends
-- what can be mended without guessing. The argument is {"Id_Cliente":"1234"} or {"Id_Cliente":"1234","Reparar":"S"}.
--
-- Answers one row for each fault found: the fault, the voucher and what was done (or is to be done) about it. No row
-- means that the account is sound. A repair works in the caller's transaction.
--
-- What it mends:
--  - an instalment whose state does not follow its balance (open, partly paid, settled) takes the state of it;
--  - a voucher on account whose balance is not what its instalments leave open takes the balance of them;
--  - an instalment whose voucher is gone is deleted.
-- Instalments that do not add up to the voucher's total it only reports: the total un-application rebuilds them.
set term ^ ;

create or alter procedure qpj_cli_catcte_control (json varchar(8000))
  returns (error varchar(100), mensaje varchar(200), accion varchar(200))
as
  declare cliente integer;
  declare reparar boolean;
  declare id integer;
  declare cuota smallint;
  declare descripcion varchar(100);
  declare saldo numeric(18, 2);
  declare total numeric(18, 2);
  declare estado smallint;
  declare debido smallint;
  declare pendiente smallint;
  declare cumplido smallint;
  declare anulado smallint;
  declare parcial smallint;
  declare contado smallint;
begin
  pendiente = word_number('Est_Cbte_Pendiente');
  cumplido = word_number('Est_Cbte_Cumplido');
  anulado = word_number('Est_Cbte_Anulado');
  parcial = word_number('Est_Cbte_Parcial');
  contado = word_number('Cond_Pago_Contado');
  cliente = cast(coalesce(nullif(trim(json_member(json, 'Id_Cliente')), ''), '0') as integer);
  reparar = coalesce(json_member(json, 'Reparar'), '') = 'S';

  -- Instalments that do not add up to their voucher's total, or a receipt's total that is not what it credits.
  for select c.id_trans, voucher_description(c.id_trans), c.imp_total * iif(t.compromete_factura <> 0,
               t.compromete_factura, -t.compromete_recibos),
             (select coalesce(sum(importe), 0) from clientes_ctacte where id_trans = c.id_trans)
        from cbtes c join cbtes_tipos t on t.id_tipo_cbte = c.id_tipo_cbte
        where c.id_cliente = :cliente and c.id_estado_cbte <> :anulado
          and ((t.compromete_factura <> 0 and coalesce(c.id_cond_pago, 0) <> :contado) or t.compromete_recibos = 1)
        into :id, :descripcion, :total, :saldo do
  begin
    if (total <> saldo) then
    begin
      error = 'Cuotas que no suman el total';
      mensaje = descripcion || ' (Trans. ' || id || '): total ' || total || ', cuotas ' || saldo;
      accion = 'Desaplicar la cuenta corriente, que rehace las cuotas';
      suspend;
    end
  end

  -- A voucher on account whose balance is not what its instalments leave open.
  for select c.id_trans, voucher_description(c.id_trans), c.saldo,
             (select coalesce(sum(saldo), 0) from clientes_ctacte where id_trans = c.id_trans)
               * iif(t.compromete_factura <> 0, t.compromete_factura, 1)
        from cbtes c join cbtes_tipos t on t.id_tipo_cbte = c.id_tipo_cbte
        where c.id_cliente = :cliente and c.id_estado_cbte <> :anulado and t.compromete_factura <> 0
          and coalesce(c.id_cond_pago, 0) <> :contado
          and exists (select 1 from clientes_ctacte where id_trans = c.id_trans)
        into :id, :descripcion, :saldo, :total do
  begin
    if (abs(saldo) <> total) then
    begin
      error = 'Saldo del comprobante distinto del de sus cuotas';
      mensaje = descripcion || ' (Trans. ' || id || '): saldo ' || saldo || ', cuotas ' || total;
      if (reparar and total >= 0) then
      begin
        update cbtes set saldo = iif(:saldo < 0, -:total, :total),
                         id_estado_cbte = iif(id_estado_cbte in (:pendiente, :cumplido, :parcial),
                                              iif(:total = 0, :cumplido, iif(:total >= abs(imp_total), :pendiente,
                                                                             :parcial)),
                                              id_estado_cbte)
          where id_trans = :id;
        accion = 'Saldo corregido a ' || total;
      end
      else
        accion = iif(reparar, 'No se puede corregir: las cuotas dejan un saldo negativo',
                     'Reparación automática: tomar el saldo de las cuotas');
      suspend;
    end
  end

  -- An instalment whose state does not follow its balance. Voided and unapproved ones keep theirs.
  for select a.id_trans, a.nro_cuota, a.descripcion, a.saldo, a.importe, a.id_estado_cbte
        from clientes_ctacte a
        where a.id_cliente = :cliente and a.id_estado_cbte in (:pendiente, :cumplido, :parcial)
        into :id, :cuota, :descripcion, :saldo, :total, :estado do
  begin
    debido = iif(saldo = 0, cumplido, iif(abs(saldo) >= abs(total), pendiente, parcial));
    if (estado <> debido) then
    begin
      error = 'Estado de la cuota distinto del de su saldo';
      mensaje = trim(descripcion) || ' cuota ' || cuota || ': estado ' || estado || ', saldo ' || saldo;
      accion = iif(reparar, 'Estado corregido a ' || debido, 'Reparación automática: poner el estado ' || debido);
      if (reparar) then
        update clientes_ctacte set id_estado_cbte = :debido where id_trans = :id and nro_cuota = :cuota;
      suspend;
    end
  end

  -- An instalment without its voucher.
  for select a.id_trans, a.nro_cuota, a.descripcion
        from clientes_ctacte a
        where a.id_cliente = :cliente and not exists (select 1 from cbtes where id_trans = a.id_trans)
        into :id, :cuota, :descripcion do
  begin
    error = 'Cuota sin comprobante';
    mensaje = trim(descripcion) || ' (Trans. ' || id || ') cuota ' || cuota;
    accion = iif(reparar, 'Cuota borrada', 'Reparación automática: borrar la cuota');
    if (reparar) then
      delete from clientes_ctacte where id_trans = :id and nro_cuota = :cuota;
    suspend;
  end
end^

set term ; ^
