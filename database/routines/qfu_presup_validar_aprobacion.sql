-- Whether a quote may be approved. Answers the reason why not, or an empty text:
-- - a voided quote stays void;
-- - a quote without a line to quote has nothing to approve;
-- - a quote whose validity ran out (a due date after its date, and before today) is to be quoted again.
-- An installation with rules of its own replaces this function.
set term ^ ;

create or alter function qfu_presup_validar_aprobacion (id integer) returns varchar(1000)
as
  declare estado smallint;
  declare fecha date;
  declare vence date;
begin
  select id_estado_cbte, cast(fecha as date), cast(fecha_venc as date) from cbtes where id_trans = :id
    into estado, fecha, vence;
  if (estado is null) then return 'No se encontró el presupuesto ' || :id || '.';
  if (estado = word_number('Est_Cbte_Anulado')) then return 'El presupuesto está anulado: no puede aprobarse.';
  if (not exists (select 1 from cbtes_items where id_trans = :id and cantidad <> 0)) then
    return 'El presupuesto no tiene items que aprobar.';
  if (vence > fecha and vence < current_date) then
    return 'El presupuesto venció el ' || lpad(extract(day from vence), 2, '0') || '/' ||
           lpad(extract(month from vence), 2, '0') || '/' || extract(year from vence) || ': debe cotizarse de nuevo.';
  return '';
end^

set term ; ^
