-- Shares an accounting line out under a prorating key, in proportion to the key's percentages. Each share is what
-- the running total gains by it, so the rows add up to the line to the cent. A key is the same on every date.
-- It replaces what an earlier schema had (suite::upgrade_company).
set term ^ ;

create or alter procedure qp_cc_prorrateo_cta (id_prorrateo smallint, total_debe numeric(18, 2),
                                               total_haber numeric(18, 2), fecha date)
returns (id_centro_costo varchar(10), descripcion_centro varchar(200), debe numeric(18, 2), haber numeric(18, 2),
         alias numeric(13, 0), id_cta_contable integer, nro_cta_contable varchar(20), descripcion_cuenta varchar(80))
as
  declare whole numeric(18, 4);
  declare covered numeric(18, 4) = 0;
  declare fraction numeric(9, 6);
  declare porcentaje numeric(7, 4);
  declare given_debe numeric(18, 2) = 0;
  declare given_haber numeric(18, 2) = 0;
begin
  select sum(porcentaje) from centro_costos_prorrateos_items where id_prorrateo = :id_prorrateo into :whole;
  if (coalesce(whole, 0) = 0) then exit;

  for select s.id_centro_costo, c.descripcion, s.porcentaje, a.alias, a.id_cta_contable, a.nro_cta_contable,
             a.descripcion
      from centro_costos_prorrateos_items s
      left join centro_costos c on c.id_centro_costo = s.id_centro_costo
      left join plan_ctas_cuentas_contables a on a.id_cta_contable =
        (select min(id_cta_contable) from plan_ctas_cuentas_contables where alias = nullif(s.id_alias_cta_cont, 0))
      where s.id_prorrateo = :id_prorrateo
      order by s.item
      into :id_centro_costo, :descripcion_centro, :porcentaje, :alias, :id_cta_contable, :nro_cta_contable,
           :descripcion_cuenta
  do begin
    covered = covered + porcentaje;
    -- Six places hold any percentage.
    fraction = covered / whole;
    debe = importe_por_factor(total_debe, fraction) - given_debe;
    haber = importe_por_factor(total_haber, fraction) - given_haber;
    given_debe = given_debe + debe;
    given_haber = given_haber + haber;
    alias = coalesce(alias, 0);
    suspend;
  end
end^

set term ; ^
