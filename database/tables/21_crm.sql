-- Campaigns, and contacts with customers.

create table crm_campanias (
  id_camp int16,
  descripcion name_100,
  id_alias_cta_cont int16,  -- replaces the product's sales account
  id_alias_cta_cont_ext int16,  -- the same in a foreign currency
  constraint crmca_porid primary key (id_camp)
);
create unique index crmca_pordescrip on crm_campanias (descripcion, id_camp);

create table crm_cont_tipos (
  id_tipo int16,
  descripcion name_100,
  constraint crctt_porid primary key (id_tipo)
);
create unique index crctt_pordescrip on crm_cont_tipos (descripcion, id_tipo);

create table crm_cont_motivos (
  id_motivo int16,
  descripcion name_100,
  constraint crctm_porid primary key (id_motivo)
);
create unique index crctm_pordescrip on crm_cont_motivos (descripcion, id_motivo);

-- A contact with a customer, such as a collection claim.
create table crm_contactos (
  id_contacto int32,
  id_cliente int32,
  fecha timestamp,
  id_tipo int16,
  id_motivo int16,
  id_submotivo int16,
  id_objeto int16,
  marca text_1,
  descripcion memo,
  constraint crct_porid primary key (id_contacto)
);
create index crct_porclifec on crm_contactos (id_cliente, fecha, id_contacto);

-- A voucher that a contact is about: once for each instalment claimed.
create table crm_contactos_cbtes (
  id_contacto int32,
  renglon int32,  -- assigned when 0
  id_trans int32,
  observacion memo_5000,
  constraint crctc_porid primary key (id_contacto, renglon)
);
create index crctc_portrans on crm_contactos_cbtes (id_trans, id_contacto, renglon);

-- An outgoing e-mail.
create table crm_mails (
  id_mail int32,  -- assigned when 0
  id_cuenta_envio int32,
  id_cliente int32,
  destinatarios memo_5000,
  constraint crmm_porid primary key (id_mail)
);
