-- The chart of accounts, the vouchers' entries and closed periods.

-- Other tables name an account by its alias.
create table plan_ctas_cuentas_contables (
  id_cta_contable int32,
  alias dec_13_0,
  nro_cta_contable text_20,
  descripcion name_80,
  tipo text_1,  -- '+' income, '-' expense
  flag_req_centro_costo flag,
  constraint ctacont_porid primary key (id_cta_contable)
);
create index ctacont_poralias on plan_ctas_cuentas_contables (alias, id_cta_contable);
create unique index ctacont_pordescrip on plan_ctas_cuentas_contables (descripcion, id_cta_contable);

-- A line of a voucher's entry, in national currency.
create table cbtes_ctas_contables (
  id_trans int32,
  item int16,
  fecha timestamp,
  id_cta_contable int32,
  alias text_20,
  id_centro_costo text_10,
  debe amount,
  haber amount,
  observacion text_100,
  constraint cbtcta_porclave primary key (id_trans, item)
);

create table centro_costos (
  id_centro_costo text_10,
  descripcion name_200,
  constraint cen_porid primary key (id_centro_costo)
);
create unique index cen_pordescrip on centro_costos (descripcion, id_centro_costo);

-- A key for spreading an entry's line over cost centres.
create table centro_costos_prorrateos (
  id_prorrateo int16,
  descripcion name_100,
  constraint ccpt_porid primary key (id_prorrateo)
);
create unique index ccpt_pordescrip on centro_costos_prorrateos (descripcion, id_prorrateo);

-- One share of such a key.
create table centro_costos_prorrateos_items (
  id_prorrateo int16,
  item int16,
  id_centro_costo text_10,
  porcentaje dec_7_4,
  id_alias_cta_cont int16,  -- 0 keeps the line's account
  constraint ccpti_porid primary key (id_prorrateo, item)
);

-- A closed period, both days included.
create table periodos_cerrados (
  tipo text_1,  -- 'I' VAT, 'C' accounting
  fecha_desde date not null,
  fecha_hasta date not null,
  constraint pcer_porid primary key (tipo, fecha_desde)
);
