-- Firebird reads an index in one direction only. Paging backwards, going to the end of a list and MAX all need a
-- descending index, so every index NAME gets a twin NAME_D.

commit;

set term ^ ;

execute block as
  declare index_name varchar(31);
  declare kind varchar(20);
  declare table_name varchar(31);
  declare column_name varchar(31);
  declare column_list varchar(500);
begin
  for select trim(rdb$index_name), trim(rdb$relation_name),
             iif(rdb$unique_flag = 1, 'unique descending', 'descending')
      from rdb$indices
      where coalesce(rdb$system_flag, 0) = 0 and coalesce(rdb$index_type, 0) = 0
      into index_name, table_name, kind do
  begin
    column_list = null;
    for select trim(rdb$field_name) from rdb$index_segments where rdb$index_name = :index_name
        order by rdb$field_position
        into column_name do
      column_list = coalesce(column_list || ', ', '') || column_name;
    execute statement 'create ' || kind || ' index ' || index_name || '_D on ' || table_name
      || ' (' || column_list || ')';
  end
end^

set term ; ^

commit;

-- Nothing reads these backwards, and in a large company each costs a save one more page for every line.
drop index cbti_porprod_id_d;
drop index cbti_poranalisis_d;

-- The kept sums of the accounts are only summed, and written at every change of an account row or a link.
drop index ctsum_porclienteid_d;
drop index ctsapl_porclienteid_d;
drop index ctsal_porclienteid_d;
drop index ctsum_porclifecha_d;
drop index ctsapl_porclifecha_d;
drop index ctsapl_porcliestado_d;
drop index ctsmes_porclienteid_d;
drop index ctsames_porclienteid_d;
drop index ctsmes_porclimes_d;
drop index ctsames_porclimes_d;
drop index ctsum_porcliplegado_d;
drop index ctsapl_porcliplegado_d;
drop index ctsmes_porcliestmes_d;
drop index ctsum_porcliestfecha_d;
drop index ctsres_porclienteid_d;
drop index ctsres_porclimes_d;

-- Nor the kept sums of the points, written at every change of a voucher line.
drop index ptsum_porclienteid_d;
drop index ptsum_porcliprod_d;
drop index ptsum_porcliplegado_d;

-- Nor the values' by their customer's state or credit date, read forwards only, and written at every value saved.
drop index val_porcliestado_d;
drop index vmov_porclifecha_d;
