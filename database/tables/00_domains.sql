-- The column types of the schema.
--
-- Records are written whole, so "none" arrives as 0 or blank and is stored as such. That is why no table has foreign
-- keys, and why these domains refuse NULL. A column that may hold NULL is declared with a plain type; an empty date
-- is always NULL.
--
-- An index is named PREFIX_KEY, and KEY is its name in the program. One that is not unique ends with the rest of the
-- primary key, so that every order is total and can be read a page at a time. Each gets a descending twin in
-- 99_descending.sql.

create domain flag as smallint default 0 not null;
create domain int16 as smallint default 0 not null;
create domain int32 as integer default 0 not null;

create domain amount as numeric(18, 2) default 0 not null;
create domain price as numeric(18, 5) default 0 not null;
create domain quantity as numeric(13, 4) default 0 not null;
create domain percent as numeric(5, 2) default 0 not null;
create domain rate as numeric(9, 4) default 0 not null;
create domain dec_7_2 as numeric(7, 2) default 0 not null;
create domain dec_7_4 as numeric(7, 4) default 0 not null;
create domain dec_9_2 as numeric(9, 2) default 0 not null;
create domain dec_9_5 as numeric(9, 5) default 0 not null;
create domain dec_13_0 as numeric(13, 0) default 0 not null;
create domain dec_13_2 as numeric(13, 2) default 0 not null;
create domain dec_13_4 as numeric(13, 4) default 0 not null;
create domain dec_13_8 as numeric(13, 8) default 0 not null;
create domain dec_15_2 as numeric(15, 2) default 0 not null;
create domain dec_17_0 as numeric(17, 0) default 0 not null;
create domain dec_17_2 as numeric(17, 2) default 0 not null;
create domain dec_17_4 as numeric(17, 4) default 0 not null;
create domain dec_17_6 as numeric(17, 6) default 0 not null;
create domain dec_18_0 as numeric(18, 0) default 0 not null;
create domain dec_18_4 as numeric(18, 4) default 0 not null;

create domain text_1 as varchar(1) default '' not null;
create domain text_3 as varchar(3) default '' not null;
create domain text_4 as varchar(4) default '' not null;
create domain text_5 as varchar(5) default '' not null;
create domain text_7 as varchar(7) default '' not null;
create domain text_8 as varchar(8) default '' not null;
create domain text_10 as varchar(10) default '' not null;
create domain text_13 as varchar(13) default '' not null;
create domain text_14 as varchar(14) default '' not null;
create domain text_15 as varchar(15) default '' not null;
create domain text_20 as varchar(20) default '' not null;
create domain text_25 as varchar(25) default '' not null;
create domain text_30 as varchar(30) default '' not null;
create domain text_31 as varchar(31) default '' not null;
create domain text_40 as varchar(40) default '' not null;
create domain text_50 as varchar(50) default '' not null;
create domain text_80 as varchar(80) default '' not null;
create domain text_100 as varchar(100) default '' not null;
create domain text_200 as varchar(200) default '' not null;
create domain text_250 as varchar(250) default '' not null;
create domain text_254 as varchar(254) default '' not null;
create domain text_255 as varchar(255) default '' not null;
create domain text_300 as varchar(300) default '' not null;
create domain text_500 as varchar(500) default '' not null;
create domain text_1000 as varchar(1000) default '' not null;

-- Names that people look for: they sort as in a dictionary and compare without regard to case. An index that
-- has one is declared unique: any other would order the spellings of a name apart, and be of no use past that column.
create domain name_25 as varchar(25) default '' not null collate unicode_ci;
create domain name_30 as varchar(30) default '' not null collate unicode_ci;
create domain name_35 as varchar(35) default '' not null collate unicode_ci;
create domain name_45 as varchar(45) default '' not null collate unicode_ci;
create domain name_50 as varchar(50) default '' not null collate unicode_ci;
create domain name_80 as varchar(80) default '' not null collate unicode_ci;
create domain name_100 as varchar(100) default '' not null collate unicode_ci;
create domain name_150 as varchar(150) default '' not null collate unicode_ci;
create domain name_200 as varchar(200) default '' not null collate unicode_ci;
create domain name_255 as varchar(255) default '' not null collate unicode_ci;

-- A row holds 64 KB, so long texts are blobs. The number is the most characters that the program keeps.
create domain memo_2000 as blob sub_type text default '';
create domain memo_5000 as blob sub_type text default '';
create domain memo_10000 as blob sub_type text default '';
create domain memo as blob sub_type text default '';
