-- Sums of the customer accounts, kept as the rows are written, so that the account window's totals read a few rows
-- per customer rather than every account row joined to its voucher (docs/accounts.md, "Kept sums").
--
-- Every write adds signed deltas only: a change subtracts what the rows it touches brought, as the database holds them
-- before it, and adds what they bring after it. Two saves for the same customer never write the same row, so they
-- neither wait on each other nor fail. A fold (ctacte_sumas_plegar) replaces a customer's deltas by one row per key, in
-- a transaction of its own.
--
-- Only the rows of vouchers that are not voided count. The voucher types' flags and business unit are joined when the
-- sums are read, so a change of a type needs nothing here. Dates are days. `plegado` is empty on a delta, 0 on a row
-- that a fold wrote, and the transaction of the fold that is taking it otherwise. What each row and link brings, the
-- triggers, the fold and the build are in 93_account_sums_upkeep.sql.

create sequence ctacte_sumas_ids;

-- What the account rows bring, by what the lists ask of them.
create table ctacte_sumas (
  id_cliente int32,
  id int32,
  fecha date,
  fecha_vence date,
  id_tipo_cbte text_4,  -- of the row's voucher
  id_estado_cbte int16,  -- of the row
  id_moneda text_3,  -- trimmed; empty for none
  debito flag,  -- 1 when the amount is positive
  aplicada flag,  -- 1 when a link of an amount starts at the row
  filas int32,
  importe amount,
  saldo amount,
  nacional amount,  -- each row's amount times its voucher's rate, rounded as the lists round it
  nacional_contra amount,  -- the same of the amount with its sign turned
  saldo_nacional amount,
  credito_abierto amount,  -- what a credit has open (its amount when nothing is), sign turned, in national currency
  plegado numeric(18, 0),
  constraint ctsum_porclienteid primary key (id_cliente, id)
);

-- What the links (cbtes_aplica) bring, by what the lists ask of the instalment that a link starts at and of the
-- voucher and row that apply to it.
create table ctacte_sumas_aplica (
  id_cliente int32,  -- of the instalment
  id int32,
  fecha date,  -- of the instalment
  id_estado_cbte int16,  -- of the instalment
  debito flag,  -- 1 when the instalment's amount is positive
  id_tipo_cbte text_4,  -- of the instalment's voucher
  id_tipo_cbte_d text_4,  -- of the applying voucher
  id_moneda_d text_3,  -- of the applying row, trimmed
  enlaces int32,
  importe amount,
  nacional_debe amount,  -- the positive links times the applying voucher's rate, rounded
  nacional_haber amount,  -- the negative ones, sign turned
  plegado numeric(18, 0),
  constraint ctsapl_porclienteid primary key (id_cliente, id)
);

set term ^ ;

create trigger ctacte_sumas_number for ctacte_sumas before insert as
begin
  if (new.id = 0) then new.id = next value for ctacte_sumas_ids;
end^

create trigger ctacte_sumas_aplica_number for ctacte_sumas_aplica before insert as
begin
  if (new.id = 0) then new.id = next value for ctacte_sumas_ids;
end^

set term ; ^
