-- Arithmetic of amounts that the engine cannot do as written. Each statement replaces what an earlier schema had
-- (suite::upgrade_company).

set term ^ ;

-- An amount times a factor, rounded to cents. The engine works the product out in 64 bits with the places of both,
-- eight here, which hold it only below some 92 billion. So beyond small amounts and factors the product is taken by
-- parts: the amount's units times the factor's, the amount's millions of units times the factor's millionths, and
-- its cents times the factor's units are whole cents; only what is left (the other units times the millionths and
-- the cents times the millionths) is below 1,000,000 and has further places. Every part has the sign of the product,
-- so rounding the rest rounds the whole.
create or alter function importe_por_factor (importe numeric(18, 2), factor numeric(18, 6)) returns numeric(18, 2)
as
  declare unidades bigint;
  declare millones bigint;
  declare centavos numeric(18, 2);
  declare factor_unidades bigint;
  declare factor_fraccion numeric(18, 6);
  declare factor_millonesimos bigint;
begin
  if (abs(importe) < 90000000 and abs(factor) < 1000) then return cast(importe * factor as numeric(18, 2));
  unidades = trunc(importe);
  millones = unidades / 1000000;
  centavos = importe - unidades;
  factor_unidades = trunc(factor);
  factor_fraccion = factor - factor_unidades;
  factor_millonesimos = factor_fraccion * 1000000;
  return unidades * factor_unidades + millones * factor_millonesimos + centavos * factor_unidades
    + cast((unidades - millones * 1000000) * factor_fraccion + centavos * factor_fraccion as numeric(18, 2));
end^

set term ; ^
