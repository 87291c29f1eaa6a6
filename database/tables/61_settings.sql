-- Parameters, and what users and administrators change in the windows.

-- Only the value column of the row's type is filled; the others are NULL.
create table xparametros (
  setdatos int16,
  idparametro text_20,  -- matched without regard to case
  texto2 text_20,
  descripcion text_80,
  numero int16,
  texto_largo memo_5000,
  tipo text_10,  -- STRING, INTEGER, DATE, TIME, DECIMAL, MEMO or FOLDER
  valor_string varchar(40),
  valor_integer integer,
  valor_date date,
  valor_time time,
  valor_decimal numeric(15, 4),
  valor_memo memo_5000 default null,
  constraint xpar_porid primary key (setdatos, idparametro)
);

-- A value that a window remembers for a user.
create table seg_usuarios_var (
  id_usuario int16,
  procedimiento text_100,
  id_preset int16,
  nombre_variable text_100,
  valor memo_5000,
  constraint suv_porusuprocvar primary key (id_usuario, procedimiento, nombre_variable)
);

-- A named preset. The default one, 0, has no row.
create table seg_usuarios_var_preset (
  id_usuario int16,
  procedimiento text_100,
  id_preset int16,
  descripcion text_200,
  constraint suvp_porid primary key (id_usuario, procedimiento, id_preset)
);

-- A stored layout of a list's columns.
create table xlistas_formatos (
  id_usuario int16,
  aplicacion text_20,
  procedimiento text_100,
  lista text_100,
  nombre text_50,
  formato memo,
  constraint xlf_porid primary key (id_usuario, aplicacion, procedimiento, lista, nombre)
);

-- A customisable window, by the name of its procedure.
create table xventanas (
  id_ventana text_100,
  titulo text_200,
  fuente text_31,
  fuente_tamano int32,
  fuente_color int32,
  fuente_estilo int32,
  juego_caracteres int32,
  constraint xvn_porid primary key (id_ventana)
);

-- A control of such a window, with its change for all users.
create table xventanas_items (
  id_ventana text_100,
  nombre text_200,
  -- As the control was when it was captured.
  nro_control int32,
  tipo_control int16,
  fuente text_31,
  fuente_tamano int32,
  fuente_color text_50,
  fuente_estilo int32,
  juego_caracteres int32,
  fuente_color2 text_50,
  color_fondo int32,
  -- The change of position, active under flag_modif_pos.
  flag_modif_pos flag,
  pos_x int32,
  pos_y int32,
  ancho int32,
  alto int32,
  -- The change of content, active under flag_modif for the requests marked last.
  flag_modif flag,
  texto memo_5000,
  justificacion text_1,  -- L, R, C or D (decimal)
  valor_alta memo_5000,  -- the control's value on a new record
  oculto flag,
  requerido flag,
  deshabilitado flag,
  en_alta flag,
  en_cambio flag,
  en_baja flag,
  en_vista flag,
  siempre flag,
  constraint xvni_porid primary key (id_ventana, nombre)
);

-- The same change for one group or user.
create table xventanas_items_users (
  id_ventana text_100,
  nro_usuario int16,
  nombre text_200,
  flag_modif_pos flag,
  pos_x int32,
  pos_y int32,
  ancho int32,
  alto int32,
  flag_modif flag,
  texto memo_5000,
  justificacion text_1,
  valor_alta memo_5000,
  oculto flag,
  requerido flag,
  deshabilitado flag,
  en_alta flag,
  en_cambio flag,
  en_baja flag,
  en_vista flag,
  siempre flag,
  constraint xvniu_porid primary key (id_ventana, nro_usuario, nombre)
);
