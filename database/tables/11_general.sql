-- Lists of codes that the whole suite shares.

create table tab_paises (
  id_pais text_3,
  descripcion name_100,
  constraint pai_porid primary key (id_pais)
);
create unique index pai_pordescrip on tab_paises (descripcion, id_pais);

create table tab_provincias (
  id_provincia text_3,
  descripcion name_100,
  constraint prov_porid primary key (id_provincia)
);
create unique index prov_pordescrip on tab_provincias (descripcion, id_provincia);

create table tab_puertos (
  id_puerto text_3,
  descripcion name_100,
  constraint ttp_porid primary key (id_puerto)
);
create unique index ttp_pordescrip on tab_puertos (descripcion, id_puerto);

-- A sales zone.
create table tab_zonas (
  id_zona int32,
  descripcion name_100,
  constraint tzon_porzona primary key (id_zona)
);
create unique index tzon_pordescrip on tab_zonas (descripcion, id_zona);

-- A product colour. The row with a blank id stands for products without one.
create table tab_colores (
  id_color text_5,
  descripcion name_50,
  constraint tcol_porid primary key (id_color)
);
create unique index tcol_pordescrip on tab_colores (descripcion, id_color);

-- A printed form; the description is its title.
create table tab_formularios_tipos (
  id_formulario text_50,
  descripcion name_100,
  constraint fort_porid primary key (id_formulario)
);
create unique index fort_pordescrip on tab_formularios_tipos (descripcion, id_formulario);

-- A group of club events.
create table eventos_grupos (
  id_evento_grupo int32,
  descripcion name_255,
  constraint eveg_porid primary key (id_evento_grupo)
);
create unique index eveg_pordescrip on eventos_grupos (descripcion, id_evento_grupo);

-- The translation of one text of the windows.
create table tab_idiomas_trad (
  id_idioma int16,
  texto_origen text_300,
  texto_traducido text_300,
  constraint tidit_porid primary key (id_idioma, texto_origen)
);
