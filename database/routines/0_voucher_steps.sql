-- Steps that the routines share; the file's name makes it run before them. They follow the same rules as the program's
-- own numbering and descriptions (src/suite/data), and read its words from VOCABULARIO (tables/12_vocabulary.sql).
-- Each is created or replaced, so that an upgrade takes them as they are now.
set term ^ ;

-- A string member of a flat JSON object, which holds no escapes; NULL when it lacks one of that name.
create or alter function json_member (json varchar(8000), name varchar(50)) returns varchar(8000)
as
  declare place integer;
begin
  place = position('"' || name || '"', json);
  if (place = 0) then return null;
  place = position('"', json, place + char_length(name) + 2) + 1;
  return substring(json from place for position('"', json, place) - place);
end^

create or alter function voucher_description (id integer) returns varchar(100)
as
begin
  return (select coalesce(nullif(t.descrip_corta, ''), c.id_tipo_cbte) || trim(trailing from ' ' || t.letra) || ' '
                 || lpad(c.id_sucursal, maxvalue(4, char_length(c.id_sucursal)), '0') || '-'
                 || lpad(c.comprobante_nro, maxvalue(8, char_length(c.comprobante_nro)), '0')
          from cbtes c join cbtes_tipos t on t.id_tipo_cbte = c.id_tipo_cbte where c.id_trans = :id);
end^

-- Claims the next transaction id, in the name of another voucher's user. It comes before any lock, as in a save.
create or alter function new_transaction_id (made_for integer, descripcion varchar(100)) returns integer
as
  declare id integer = 0;
begin
  while (true) do
  begin
    id = maxvalue(id, coalesce((select max(id_trans) from transacciones), 0)) + 1;
    begin
      insert into transacciones (id_trans, fecha, id_usuario, descripcion)
        values (:id, current_timestamp, (select id_usuario from cbtes where id_trans = :made_for), :descripcion);
      return id;
      when gdscode unique_key_violation do begin end
    end
  end
end^

-- Locks the counter that a type uses, and answers the type that keeps it.
create or alter function lock_counter (tipo varchar(4)) returns varchar(4)
as
  declare keeper varchar(4);
  declare compartido varchar(4);
begin
  compartido = word_text('numbering_shared');
  select iif(tipo_num = :compartido and id_tipo_cbte_numerador <> '', id_tipo_cbte_numerador, id_tipo_cbte)
    from cbtes_tipos where id_tipo_cbte = :tipo into :keeper;
  update cbtes_tipos set proximo_nro = proximo_nro where id_tipo_cbte = :keeper;
  return keeper;
end^

-- The counter's next number that no voucher of the series has.
create or alter function take_free_number (tipo varchar(4), sucursal smallint, grupo integer) returns integer
as
  declare keeper varchar(4);
  declare numero integer;
begin
  keeper = lock_counter(tipo);
  select maxvalue(proximo_nro, 1) from cbtes_tipos where id_tipo_cbte = :keeper into :numero;
  while (exists (select 1 from cbtes where id_tipo_cbte = :tipo and id_sucursal = :sucursal
                                       and comprobante_nro = :numero and cbte_grupo = :grupo)) do
    numero = numero + 1;
  update cbtes_tipos set proximo_nro = :numero + 1 where id_tipo_cbte in (:keeper, :tipo);
  return numero;
end^

-- A pending voucher of today, without amounts, for the same customer as another and associated with it.
create or alter procedure insert_associated_voucher (id integer, origen integer, tipo varchar(4), numero integer)
as
  declare sucursal smallint;
  declare pendiente smallint;
begin
  pendiente = word_number('Est_Cbte_Pendiente');
  sucursal = coalesce((select nullif(id_sucursal, 0) from cbtes_tipos where id_tipo_cbte = :tipo),
                      (select id_sucursal from cbtes where id_trans = :origen));
  if (numero is null) then numero = take_free_number(tipo, sucursal, 0);
  insert into cbtes (id_trans, id_tipo_cbte, id_sucursal, comprobante_nro, id_estado_cbte, fecha, periodo, periodo_iva,
                     id_trans_origen, id_cliente, suc_destina, id_cliente_ref, destinatario, cuit, id_iva, email,
                     id_vendedor, id_cobrador, id_usuario, id_moneda, cotizacion, id_dep_fisico, id_dep_logico,
                     id_centro_costo, dir_entrega, id_provincia, persona_recibe, id_transportista)
    select :id, :tipo, :sucursal, :numero, :pendiente, current_timestamp(0), current_date, current_date,
           id_trans, id_cliente, suc_destina, id_cliente_ref, destinatario, cuit, id_iva, email,
           id_vendedor, id_cobrador, id_usuario, id_moneda, cotizacion, id_dep_fisico, id_dep_logico,
           id_centro_costo, dir_entrega, id_provincia, persona_recibe, id_transportista
    from cbtes where id_trans = :origen;
end^

set term ; ^
