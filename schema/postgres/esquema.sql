-- The suite's database on PostgreSQL: the tables and views that the fixed-asset register and its
-- companions read and write. Load it into an empty UTF-8 database as its owner, in one
-- transaction (BaseSuite::CargarPostgreSQL).
--
-- Text comparison as on the suite's SQL Server (letter case and trailing blanks ignored in "="):
--   - Text columns are citext (contrib), through the domains textoN = citext limited to N
--     characters: case is ignored by keys, ORDER BY and LIKE.
--   - Schema "suite", placed first in the database's search_path, holds "=" and "<>" for citext
--     that also ignore trailing blanks (lower(rtrim(x)) on both sides), LIKE / NOT LIKE for
--     citext, and LTRIM/RTRIM for citext (the result stays citext, so LTRIM(RTRIM(col)) = 'x'
--     still ignores case) and for numbers (the number passes unchanged, so LTRIM(RTRIM(CODIGO))
--     = 5 holds on a numeric column as on SQL Server).
--   - Stored text is never changed: a business unit "   1" or a value padded with blanks keeps
--     its blanks; only comparisons ignore them. Keys on text also get a unique index on
--     lower(rtrim(col)), so that 'ABC' and 'abc  ' cannot both be stored, and "=" lookups use it.
--   - Case folding follows the database's LC_CTYPE, which must know Unicode letters (C.UTF-8 or
--     any xx_XX.UTF-8); postgres/ajustes.sql, run first, refuses a database where lower('ÑÁ') is
--     not 'ñá' and sets the database's search_path and DateStyle.
-- Other decisions:
--   - Identifiers are created unquoted, so they are lower case in the catalog; names with a blank
--     or a dash are created quoted in lower case: "fecha desde", "fecha hasta", "numero asiento",
--     "debe-haber". A statement must quote them in lower case.
--   - Dates are date; DateStyle is 'ISO, DMY' for the database, so a date written as text
--     '31/12/2025' reads day first, as on the suite's Spanish SQL Server. Amounts are
--     numeric(19,4), percentages and coefficients numeric, whole numbers integer, flags
--     integer 0/1 (1 = set).
--   - Tables that only take new rows (Control_Acceso, MV_ASIENTOS, AUX_SUBDIARIOS,
--     V_MV_FALTANTES) have an identity ID; the others a primary key.
--   - The SS_ objects are the confidential synonyms; here they are views that show their base
--     table whole.
-- Statements end with ";" at the end of a line; function bodies are dollar-quoted.

CREATE EXTENSION IF NOT EXISTS citext SCHEMA public;

CREATE SCHEMA suite;

CREATE FUNCTION suite.texto_igual(citext, citext) RETURNS boolean
    LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
    AS $$ SELECT lower(rtrim($1::text)) = lower(rtrim($2::text)) $$;

CREATE FUNCTION suite.texto_distinto(citext, citext) RETURNS boolean
    LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
    AS $$ SELECT lower(rtrim($1::text)) <> lower(rtrim($2::text)) $$;

CREATE OPERATOR suite.= (
    LEFTARG = citext, RIGHTARG = citext, FUNCTION = suite.texto_igual,
    COMMUTATOR = OPERATOR(suite.=), NEGATOR = OPERATOR(suite.<>),
    RESTRICT = eqsel, JOIN = eqjoinsel
);

CREATE OPERATOR suite.<> (
    LEFTARG = citext, RIGHTARG = citext, FUNCTION = suite.texto_distinto,
    COMMUTATOR = OPERATOR(suite.<>), NEGATOR = OPERATOR(suite.=),
    RESTRICT = neqsel, JOIN = neqjoinsel
);

CREATE FUNCTION suite.texto_like(citext, citext) RETURNS boolean
    LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
    AS $$ SELECT lower($1::text) LIKE lower($2::text) ESCAPE '' $$;

CREATE FUNCTION suite.texto_not_like(citext, citext) RETURNS boolean
    LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
    AS $$ SELECT lower($1::text) NOT LIKE lower($2::text) ESCAPE '' $$;

CREATE OPERATOR suite.~~ (
    LEFTARG = citext, RIGHTARG = citext, FUNCTION = suite.texto_like,
    NEGATOR = OPERATOR(suite.!~~), RESTRICT = likesel, JOIN = likejoinsel
);

CREATE OPERATOR suite.!~~ (
    LEFTARG = citext, RIGHTARG = citext, FUNCTION = suite.texto_not_like,
    NEGATOR = OPERATOR(suite.~~), RESTRICT = nlikesel, JOIN = nlikejoinsel
);

CREATE FUNCTION suite.ltrim(citext) RETURNS citext
    LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
    AS $$ SELECT pg_catalog.ltrim($1::text)::citext $$;

CREATE FUNCTION suite.rtrim(citext) RETURNS citext
    LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
    AS $$ SELECT pg_catalog.rtrim($1::text)::citext $$;

CREATE FUNCTION suite.ltrim(numeric) RETURNS numeric
    LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
    AS $$ SELECT $1 $$;

CREATE FUNCTION suite.rtrim(numeric) RETURNS numeric
    LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
    AS $$ SELECT $1 $$;

CREATE DOMAIN public.texto1 AS citext CHECK (char_length(VALUE) <= 1);
CREATE DOMAIN public.texto4 AS citext CHECK (char_length(VALUE) <= 4);
CREATE DOMAIN public.texto5 AS citext CHECK (char_length(VALUE) <= 5);
CREATE DOMAIN public.texto10 AS citext CHECK (char_length(VALUE) <= 10);
CREATE DOMAIN public.texto12 AS citext CHECK (char_length(VALUE) <= 12);
CREATE DOMAIN public.texto13 AS citext CHECK (char_length(VALUE) <= 13);
CREATE DOMAIN public.texto20 AS citext CHECK (char_length(VALUE) <= 20);
CREATE DOMAIN public.texto25 AS citext CHECK (char_length(VALUE) <= 25);
CREATE DOMAIN public.texto30 AS citext CHECK (char_length(VALUE) <= 30);
CREATE DOMAIN public.texto50 AS citext CHECK (char_length(VALUE) <= 50);
CREATE DOMAIN public.texto60 AS citext CHECK (char_length(VALUE) <= 60);
CREATE DOMAIN public.texto100 AS citext CHECK (char_length(VALUE) <= 100);
CREATE DOMAIN public.texto250 AS citext CHECK (char_length(VALUE) <= 250);
CREATE DOMAIN public.texto255 AS citext CHECK (char_length(VALUE) <= 255);

SET search_path = public, suite;

-- Fixed assets ------------------------------------------------------------------------------

CREATE TABLE MA_BIENES (
    CODIGO              integer NOT NULL PRIMARY KEY,
    SERIE               texto20,
    CUENTA_CONTABLE     texto20,
    CUENTA_EJERCICIO    texto20,
    CUENTA_ACUMULADA    texto20,
    FECHA_COMPRA        date,
    COSTO               numeric(19,4),
    VIDA_UTIL           numeric,
    -- the yearly percentage as the register writes it: text formatted "00.00" (20.00, 05.00)
    PORCENTAJE          texto10,
    UBICACION           texto250,
    AFECTA              texto250,
    DESCRIPCION         texto250,
    PERIODO             integer,
    VALOR_RECUPERO      numeric(19,4),
    PERIODO_TIEMPO      integer DEFAULT 0,
    -- business unit, 4 characters right-aligned with blanks ("   1")
    UNEGOCIO            texto4,
    FECHA_BAJA          date,
    MOTIVO              texto250,
    VALOR_RESIDUAL      numeric(19,4),
    FECHA_REVALUACION   date,
    IMPORTE             numeric(19,4),
    PERIODO_REVALUACION integer
);
CREATE INDEX IX_MA_BIENES_SERIE ON MA_BIENES (SERIE);
CREATE INDEX IX_MA_BIENES_CUENTA ON MA_BIENES (CUENTA_CONTABLE, FECHA_BAJA);

CREATE TABLE MA_BIENES_NOVEDADES (
    CODIGO          integer NOT NULL,
    ID              integer NOT NULL,
    FECHA           date,
    COSTO           numeric(19,4),
    VALOR_RECUPERO  numeric(19,4) DEFAULT 0,
    DESCRIPCION     texto250,
    VIDA_UTIL       numeric,
    PORCENTAJE      numeric,
    PERIODO         integer,
    MES_OPERATIVO   integer DEFAULT 0,
    TIPO_REG        texto10,
    NRO_ASIENTO     integer DEFAULT 0,
    PRIMARY KEY (CODIGO, ID)
);

CREATE TABLE MV_CALCULO_BIENES (
    CODIGO              integer NOT NULL,
    ID                  integer NOT NULL,
    PERIODO             integer NOT NULL,
    CUENTA              texto20,
    PERIODO_DE_CALCULO  integer,
    CA_VC               numeric(19,4),
    COSTO               numeric(19,4),
    COEFICIENTE         numeric,
    PORCENTAJE_DEP      numeric,
    DEP_EJERCICIO       numeric(19,4),
    DEP_ACUMULADA       numeric(19,4),
    FECHA_CIERRE        date,
    VALOR_RECUPERO      numeric(19,4),
    PRIMARY KEY (CODIGO, ID, PERIODO)
);

-- Chart of accounts ----------------------------------------------------------------------------

CREATE TABLE MA_CUENTAS (
    CODIGO                   texto20 NOT NULL PRIMARY KEY,
    DESCRIPCION              texto100,
    -- 1 = heading account (not postable)
    TITULO                   integer DEFAULT 0,
    -- 1 = fixed-asset account
    BIENES                   integer DEFAULT 0,
    CODIGO_DEPREC_EJERCICIO  texto20,
    CODIGO_DEPREC_ACUMULADA  texto20,
    -- 1 = retired, 1 = blocked, 1 = adjustable
    DADA_DE_BAJA             integer DEFAULT 0,
    BLOQUEO                  integer DEFAULT 0,
    AJUSTE                   integer DEFAULT 0
);
CREATE INDEX IX_MA_CUENTAS_BIENES ON MA_CUENTAS (BIENES);

CREATE TABLE MA_CUENTASADIC (
    CODIGO         texto20 NOT NULL PRIMARY KEY,
    CUIT           texto13,
    OBSERVACIONES  texto250
);

CREATE TABLE TA_CCOSTO (
    CODIGO       texto20 NOT NULL PRIMARY KEY,
    DESCRIPCION  texto100
);

-- Fiscal years and journal -----------------------------------------------------------------------

CREATE TABLE MV_EJERCICIOS (
    PERIODO        integer NOT NULL PRIMARY KEY,
    "fecha desde"  date NOT NULL,
    "fecha hasta"  date NOT NULL,
    -- 1 = books closed, 1 = result accounts cancelled, 1 = closing entry made
    CERRADO        integer DEFAULT 0,
    CANCELACION    integer DEFAULT 0,
    CIERRE         integer DEFAULT 0
);

CREATE TABLE MV_ASIENTOS (
    ID                integer GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY,
    PERIODO           integer NOT NULL,
    MES_OPERATIVO     integer NOT NULL,
    "numero asiento"  integer NOT NULL,
    FECHA             date,
    TIPO_REG          texto10,
    -- 'D' debit line, 'H' credit line
    "debe-haber"      texto1,
    CUENTA            texto20,
    IMPORTE           numeric(19,4),
    DETALLE           texto250,
    TC                texto5,
    SUCURSAL          integer,
    NUMERO            integer,
    LETRA             texto1,
    CABIMPORTE        numeric(19,4),
    ESAJUSTE          integer DEFAULT 0,
    AJUSTE_HASTA      integer
);
CREATE INDEX IX_MV_ASIENTOS_ASIENTO ON MV_ASIENTOS (PERIODO, MES_OPERATIVO, "numero asiento");
CREATE INDEX IX_MV_ASIENTOS_SUBDIARIO ON MV_ASIENTOS (TIPO_REG, FECHA);

-- Work table of the subdiary report: each user's rows are replaced by each run.
CREATE TABLE AUX_SUBDIARIOS (
    ID                integer GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY,
    Usuario           texto30,
    Periodo           integer,
    Mes_Operativo     integer,
    "numero asiento"  integer,
    Fecha             texto20,
    TC                texto5,
    Sucursal          texto10,
    Numero            texto12,
    letra             texto1,
    Cabimporte        numeric(19,4),
    cuenta_D          texto20,
    descripcion_D     texto100,
    importe_D         numeric(19,4),
    cuenta_H          texto20,
    descripcion_H     texto100,
    importe_H         numeric(19,4),
    Concepto          texto250
);
CREATE INDEX IX_AUX_SUBDIARIOS_USUARIO ON AUX_SUBDIARIOS (Usuario);

CREATE TABLE AC_CUENTASDIARIO (
    CUENTA  texto20 NOT NULL,
    FECHA   date NOT NULL,
    DEBE    numeric(19,4) DEFAULT 0,
    HABER   numeric(19,4) DEFAULT 0,
    PRIMARY KEY (CUENTA, FECHA)
);

CREATE TABLE AC_CUENTASDIARIO_CCOSTO (
    CUENTA  texto20 NOT NULL,
    CCOSTO  texto20 NOT NULL,
    FECHA   date NOT NULL,
    DEBE    numeric(19,4) DEFAULT 0,
    HABER   numeric(19,4) DEFAULT 0,
    PRIMARY KEY (CUENTA, CCOSTO, FECHA)
);

-- Business units, deposits, cash boxes, families, positions ----------------------------------------

CREATE TABLE TA_UNIDADNEGOCIO (
    CODIGO       texto4 NOT NULL PRIMARY KEY,
    DESCRIPCION  texto60
);
CREATE VIEW V_TA_UNIDADNEGOCIO AS SELECT CODIGO, DESCRIPCION FROM TA_UNIDADNEGOCIO;

CREATE TABLE TA_DEPOSITO (
    IDDEPOSITO     texto10 NOT NULL PRIMARY KEY,
    DESCRIPCION    texto60,
    UNIDADNEGOCIO  texto4
);
CREATE VIEW V_TA_DEPOSITO AS SELECT Descripcion, IdDeposito, UnidadNegocio FROM TA_DEPOSITO;

CREATE TABLE TA_CAJAS (
    CODIGO       texto10 NOT NULL PRIMARY KEY,
    DESCRIPCION  texto60,
    UNEGOCIO     texto4
);
CREATE VIEW V_TA_CAJAS AS SELECT CODIGO, DESCRIPCION, UNEGOCIO FROM TA_CAJAS;

CREATE TABLE TA_FAMILIAS (
    IDFAMILIA    texto20 NOT NULL PRIMARY KEY,
    DESCRIPCION  texto100
);
CREATE VIEW V_TA_FAMILIAS AS SELECT IdFamilia, Descripcion FROM TA_FAMILIAS;

CREATE TABLE MA_POSICIONES (
    IDPOSICION   texto20 NOT NULL PRIMARY KEY,
    DESCRIPCION  texto100
);

-- Lookup tables of other programs of the suite ---------------------------------------------------

CREATE TABLE V_TA_RUBROS (
    ID           integer NOT NULL PRIMARY KEY,
    CODIGO       texto10,
    DESCRIPCION  texto60,
    ACTIVO       integer DEFAULT 1
);

CREATE TABLE VT_MA_ARTICULOS (
    IDARTICULO   texto25 NOT NULL PRIMARY KEY,
    DESCRIPCION  texto100,
    PUNTOPEDIDO  numeric(19,4) DEFAULT 0,
    STOCK        numeric(19,4) DEFAULT 0,
    PRECIO1      numeric(19,4),
    PRECIO2      numeric(19,4),
    SUSPENDIDO   integer DEFAULT 0
);
CREATE VIEW V_MA_ARTICULOS AS
    SELECT IDARTICULO, DESCRIPCION, PUNTOPEDIDO, STOCK, PRECIO1, PRECIO2, SUSPENDIDO FROM VT_MA_ARTICULOS;

-- Shortage report of the article lookups.
CREATE TABLE V_MV_FALTANTES (
    ID           integer GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY,
    FechaHora    texto30,
    IdArticulo   texto25,
    Descripcion  texto250,
    Usuario      texto30
);

-- Settings, users, menu and access audit -----------------------------------------------------------

CREATE TABLE TA_CONFIGURACION (
    CLAVE     texto50 NOT NULL PRIMARY KEY,
    VALOR     texto255,
    VALORAUX  texto255
);

-- Users of the suite; their passwords are those of their database logins and are not kept here.
CREATE TABLE TA_USUARIOS (
    NOMBRE          texto30 NOT NULL PRIMARY KEY,
    NOMBRECOMPLETO  texto60,
    UNEGOCIO        texto4,
    -- 1 = administrator: sees the real tables, never the SS_ synonyms
    Administrador   integer DEFAULT 0
);

CREATE TABLE TA_MENU (
    Clave    texto20 NOT NULL PRIMARY KEY,
    Proceso  texto60,
    Nombre   texto60
);

CREATE TABLE TA_TAREAS (
    USUARIO  texto30 NOT NULL,
    TAREA    texto20 NOT NULL,
    PRIMARY KEY (USUARIO, TAREA)
);

CREATE TABLE Control_Acceso (
    ID             integer GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY,
    Maquina        texto50,
    Usuario        texto50,
    Formulario     texto50,
    Tarea          texto60,
    -- date and time of the start as the program writes it: "dd/mm/yy hh:mm"
    Ingreso        texto20,
    NombreUsuario  texto30
);

-- Confidential synonyms ----------------------------------------------------------------------------

CREATE VIEW SS_MA_CUENTAS AS SELECT * FROM MA_CUENTAS;
CREATE VIEW SS_V_TA_DEPOSITO AS SELECT * FROM V_TA_DEPOSITO;
CREATE VIEW SS_MV_ASIENTOS AS SELECT * FROM MV_ASIENTOS;
CREATE VIEW SS_V_TA_FAMILIAS AS SELECT * FROM V_TA_FAMILIAS;
CREATE VIEW SS_V_TA_CAJAS AS SELECT * FROM V_TA_CAJAS;
CREATE VIEW SS_AC_CUENTASDIARIO AS SELECT * FROM AC_CUENTASDIARIO;
CREATE VIEW SS_AC_CUENTAS_DIARIO_CCOSTO AS SELECT * FROM AC_CUENTASDIARIO_CCOSTO;

-- Text keys ignore trailing blanks as well as case; "=" on these columns uses these indexes.
CREATE UNIQUE INDEX UX_MA_CUENTAS_CODIGO ON MA_CUENTAS (lower(rtrim(CODIGO::text)));
CREATE UNIQUE INDEX UX_MA_CUENTASADIC_CODIGO ON MA_CUENTASADIC (lower(rtrim(CODIGO::text)));
CREATE UNIQUE INDEX UX_TA_CCOSTO_CODIGO ON TA_CCOSTO (lower(rtrim(CODIGO::text)));
CREATE UNIQUE INDEX UX_AC_CUENTASDIARIO ON AC_CUENTASDIARIO (lower(rtrim(CUENTA::text)), FECHA);
CREATE UNIQUE INDEX UX_AC_CUENTASDIARIO_CCOSTO ON AC_CUENTASDIARIO_CCOSTO (lower(rtrim(CUENTA::text)), lower(rtrim(CCOSTO::text)), FECHA);
CREATE UNIQUE INDEX UX_TA_UNIDADNEGOCIO_CODIGO ON TA_UNIDADNEGOCIO (lower(rtrim(CODIGO::text)));
CREATE UNIQUE INDEX UX_TA_DEPOSITO_IDDEPOSITO ON TA_DEPOSITO (lower(rtrim(IDDEPOSITO::text)));
CREATE UNIQUE INDEX UX_TA_CAJAS_CODIGO ON TA_CAJAS (lower(rtrim(CODIGO::text)));
CREATE UNIQUE INDEX UX_TA_FAMILIAS_IDFAMILIA ON TA_FAMILIAS (lower(rtrim(IDFAMILIA::text)));
CREATE UNIQUE INDEX UX_MA_POSICIONES_IDPOSICION ON MA_POSICIONES (lower(rtrim(IDPOSICION::text)));
CREATE UNIQUE INDEX UX_VT_MA_ARTICULOS_IDARTICULO ON VT_MA_ARTICULOS (lower(rtrim(IDARTICULO::text)));
CREATE UNIQUE INDEX UX_TA_CONFIGURACION_CLAVE ON TA_CONFIGURACION (lower(rtrim(CLAVE::text)));
CREATE UNIQUE INDEX UX_TA_USUARIOS_NOMBRE ON TA_USUARIOS (lower(rtrim(NOMBRE::text)));
CREATE UNIQUE INDEX UX_TA_MENU_CLAVE ON TA_MENU (lower(rtrim(Clave::text)));
CREATE UNIQUE INDEX UX_TA_TAREAS ON TA_TAREAS (lower(rtrim(USUARIO::text)), lower(rtrim(TAREA::text)));
CREATE INDEX IX_MA_BIENES_SERIE_TEXTO ON MA_BIENES (lower(rtrim(SERIE::text)));

SET search_path = suite, public;
