-- What the account lists read of a customer's whole account, whatever its history: the kept sums of the account rows
-- without their dates (the open instalments, and the balance before a statement's range, which is the whole account
-- less what lies from the range on), the same by month, the statement's own by month, and the indexes by which the lists read only the kept sums of
-- the months and days that they show: a range reads its whole months from the sums by month, and only the days of
-- the months it cuts from those by day. The routines of 93_account_sums_upkeep.sql keep, fold and build them with
-- those of 92_account_sums.sql.
--
-- A company of an earlier schema takes each of these statements whose object it does not have yet
-- (suite::upgrade_company).

create table ctacte_saldos (
  id_cliente int32,
  id int32,
  id_tipo_cbte text_4,
  id_estado_cbte int16,
  id_moneda text_3,
  debito flag,
  con_fecha flag,  -- 0 for the rows without a date, which no range takes
  filas int32,
  importe amount,
  saldo amount,
  nacional amount,
  nacional_contra amount,
  saldo_nacional amount,
  credito_abierto amount,
  plegado numeric(18, 0),
  constraint ctsal_porclienteid primary key (id_cliente, id)
);

-- What the account rows bring by month: the columns of ctacte_sumas that the ranges of the cancelled list and of the
-- statement ask, with the first day of the row's month and of its due date's month.
create table ctacte_sumas_mes (
  id_cliente int32,
  id int32,
  mes date,
  mes_vence date,
  id_tipo_cbte text_4,
  id_estado_cbte int16,
  id_moneda text_3,
  debito flag,
  aplicada flag,
  filas int32,
  importe amount,
  nacional amount,
  nacional_contra amount,
  plegado numeric(18, 0),
  constraint ctsmes_porclienteid primary key (id_cliente, id)
);

-- What the account rows that are not voided bring by month to the statement, which asks no due month, state or mark
-- of being applied of them: a row per type, currency and sign for each month, however many keys the month holds in
-- ctacte_sumas_mes.
create table ctacte_resumen_mes (
  id_cliente int32,
  id int32,
  mes date,
  id_tipo_cbte text_4,
  id_moneda text_3,
  debito flag,
  filas int32,
  importe amount,
  nacional amount,
  nacional_contra amount,
  plegado numeric(18, 0),
  constraint ctsres_porclienteid primary key (id_cliente, id)
);

-- What the links bring by the month of their instalment's date.
create table ctacte_sumas_aplica_mes (
  id_cliente int32,
  id int32,
  mes date,
  id_estado_cbte int16,
  debito flag,
  id_tipo_cbte text_4,
  id_tipo_cbte_d text_4,
  id_moneda_d text_3,
  enlaces int32,
  importe amount,
  nacional_debe amount,
  nacional_haber amount,
  plegado numeric(18, 0),
  constraint ctsames_porclienteid primary key (id_cliente, id)
);

-- The months and the days of a range.
create index ctsmes_porclimes on ctacte_sumas_mes (id_cliente, mes, id);
create index ctsames_porclimes on ctacte_sumas_aplica_mes (id_cliente, mes, id);
create index ctsres_porclimes on ctacte_resumen_mes (id_cliente, mes, id);
create index ctsum_porclifecha on ctacte_sumas (id_cliente, fecha, id);
create index ctsapl_porclifecha on ctacte_sumas_aplica (id_cliente, fecha, id);
-- The cancelled list's rows of a range, which are those of one state, sign and mark of being applied: by month, by day,
-- and by due date, along which it finds the first and last due date of the months that its range's rows fall due in.
-- The customer comes after those columns, so that what asks no one state (the statement) keeps to the indexes above.
create index ctsmes_porcliestmes on ctacte_sumas_mes (id_estado_cbte, debito, aplicada, id_cliente, mes, id);
create index ctsum_porcliestfecha on ctacte_sumas (id_estado_cbte, debito, aplicada, id_cliente, fecha, id);
create index ctsum_porcliestvence on ctacte_sumas (id_estado_cbte, debito, aplicada, id_cliente, fecha_vence, id);
-- The deltas that a fold takes, and the rows it has folded.
create index ctsum_porcliplegado on ctacte_sumas (id_cliente, plegado, id);
create index ctsapl_porcliplegado on ctacte_sumas_aplica (id_cliente, plegado, id);
-- The links of the open instalments.
create index ctsapl_porcliestado on ctacte_sumas_aplica (id_cliente, id_estado_cbte, id);
-- The open instalments by due date, as clicta_porcliestfec has them by date: the first and last of those that the
-- pending list shows, and its walk when only one of the open states has rows.
create index clicta_porcliestvence on clientes_ctacte (id_cliente, id_estado_cbte, fecha_vence, id_trans, nro_cuota);
