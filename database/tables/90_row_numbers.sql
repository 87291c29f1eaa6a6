-- Rows that have no key of their own are written with 0 and numbered here, in the order of their insertion.

create sequence row_numbers;

set term ^ ;

create trigger cbtes_reten_number for cbtes_reten before insert as
begin
  if (new.renglon = 0) then new.renglon = next value for row_numbers;
end^

create trigger cbtes_procesos_number for cbtes_procesos before insert as
begin
  if (new.id_proceso = 0) then new.id_proceso = next value for row_numbers;
end^

create trigger crm_contactos_cbtes_number for crm_contactos_cbtes before insert as
begin
  if (new.renglon = 0) then new.renglon = next value for row_numbers;
end^

create trigger crm_mails_number for crm_mails before insert as
begin
  if (new.id_mail = 0) then new.id_mail = next value for row_numbers;
end^

set term ; ^
