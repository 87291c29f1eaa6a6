-- The program's words that the database's routines use: the states of vouchers, lines, instalments and values, the
-- numbering kinds, the print flag and the cash condition. The program writes every row from its own constants when it
-- creates or upgrades a company, so a routine names a word and never writes the number or the kind itself.

create table vocabulario (
  palabra text_40,
  numero int32,
  texto text_4,
  constraint voc_porpalabra primary key (palabra)
);

create or alter exception vocabulario_sin_palabra 'El vocabulario de la base de datos no tiene la palabra @1.';

set term ^ ;

-- A word that the table lacks fails, rather than answer NULL, which no filter would notice.
create or alter function word_number (nombre varchar(40)) returns integer
as
  declare numero integer;
begin
  select numero from vocabulario where palabra = :nombre into :numero;
  if (row_count = 0) then exception vocabulario_sin_palabra using (nombre);
  return numero;
end^

create or alter function word_text (nombre varchar(40)) returns varchar(4)
as
  declare texto varchar(4);
begin
  select texto from vocabulario where palabra = :nombre into :texto;
  if (row_count = 0) then exception vocabulario_sin_palabra using (nombre);
  return texto;
end^

set term ; ^
