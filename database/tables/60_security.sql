-- Users, their rights and the audit trail. Users and groups take their numbers from one series.

create table seg_usuarios (
  id_usuario int16,
  firstname text_15,
  lastname name_25,
  flag_supervisor flag,  -- has every right
  constraint suser_nokey primary key (id_usuario)
);
create unique index suser_pordescrip on seg_usuarios (lastname, id_usuario);

create table seg_grupos (
  id_grupo int16,
  descripcion name_50,
  constraint sgrp_porid primary key (id_grupo)
);

create table seg_useringroup (
  userno int16,
  ugrpno int16,
  constraint suig_porid primary key (userno, ugrpno)
);

-- A right granted to a user or a group. What is not granted is denied.
create table seg_permisos (
  nro_usuario int16,
  id_permiso int32,
  constraint sper_porid primary key (nro_usuario, id_permiso)
);

-- A customer type that has rows here is reserved for these users and groups.
create table clientes_tipos_usuarios (
  id_tipo_cli int16,
  nro_usuario int16,
  flag_facturar flag,
  flag_cobrar flag,
  constraint clitu_porid primary key (id_tipo_cli, nro_usuario)
);

-- One use of a window or of a sensitive action.
create table seg_auditoria (
  clave text_20,
  id_usuario int16,
  equipo text_255,
  procedimiento text_100,
  titulo text_200,
  solicitud int16,  -- the request that it was opened with
  respuesta int16,  -- how it ended; 0 while it is open
  inicio timestamp,
  fin timestamp,
  constraint saud_porid primary key (clave)
);
