-- Sums of the points that the customers' voucher lines earn and spend, kept as the lines are written, so that a
-- customer's points read a few rows whatever their history (docs/figures.md, "The points kept as sums").
--
-- As with the account's sums (92_account_sums.sql), every write adds signed deltas only, so that two saves for the
-- same customer never write the same row; a fold (ptos_sumas_plegar) replaces a customer's deltas by one row per key.
-- The voucher type's flag that says whether its lines earn or take back points is joined when the sums are read, and
-- so are the products that spend points, which are parameters: a row of an empty product holds the miles of all of
-- the lines of its customer and type, and one of a product what that product's lines bring. `abierto` is the part of
-- that national amount which the lines still have open: what a voucher on its way to an invoice (an order, a delivery
-- note, a billing order) has promised, and its invoice will spend. `plegado` is empty on a delta, 0 on a row that a
-- fold wrote, and the transaction of the fold that is taking it otherwise. What each line brings, the triggers, the
-- fold and the build are in 95_points_sums_upkeep.sql.
--
-- A company of an earlier schema takes each of these statements whose object it does not have yet
-- (suite::upgrade_company).

create sequence ptos_sumas_ids;

create table ptos_sumas (
  id_cliente int32,
  id int32,
  id_tipo_cbte text_4,  -- of the lines' voucher
  id_producto text_14,  -- empty: the miles of every line
  millas dec_18_0,
  nacional numeric(18, 6) default 0 not null,  -- the lines' final amounts times their voucher's rate
  abierto numeric(18, 6) default 0 not null,  -- what of `nacional` the lines have open
  plegado numeric(18, 0),
  constraint ptsum_porclienteid primary key (id_cliente, id)
);
create index ptsum_porcliprod on ptos_sumas (id_cliente, id_producto, id_tipo_cbte, id);
create index ptsum_porcliplegado on ptos_sumas (id_cliente, plegado, id);
