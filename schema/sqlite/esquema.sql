-- The suite's database on SQLite: the tables and views that the fixed-asset register and its
-- companions read and write.
--
-- Storage on SQLite:
--   - Text columns are declared COLLATE SUITE: "=" , ORDER BY and keys ignore letter case (every
--     letter: Ñ = ñ, Á = á) and trailing blanks, as on the suite's SQL Server. The collation, and
--     a LIKE that folds case for every letter, are registered by RegistrarColacionSuite() on each
--     connection; a connection without them cannot use these tables ("no such collation
--     sequence: SUITE"). Stored text is kept exactly as written (a business unit "   1" keeps its
--     blanks).
--   - Dates (DATE) are stored as text 'yyyy-MM-dd'; the date and time of Control_Acceso.Ingreso,
--     V_MV_FALTANTES.FechaHora and AUX_SUBDIARIOS.Fecha are texts as the program writes them.
--   - Amounts are NUMERIC(19,4), percentages and coefficients NUMERIC; SQLite keeps them as
--     integer or double.
--   - Whole numbers are INTEGER; flags are INTEGER 0/1 (1 = set).
--   - Names are compared ignoring case by SQLite; names with a blank or a dash are written in
--     double quotes ("FECHA DESDE", "NUMERO ASIENTO", "DEBE-HABER").
--   - Every table that the program updates row by row has a primary key; tables that only take
--     new rows (Control_Acceso, MV_ASIENTOS, AUX_SUBDIARIOS, V_MV_FALTANTES) have an automatic ID.
--   - The SS_ objects are the confidential synonyms that statements of users who are not
--     administrators are redirected to; here they are views that show their base table whole.
-- Statements end with ";" at the end of a line.

-- Fixed assets ------------------------------------------------------------------------------

CREATE TABLE MA_BIENES (
    CODIGO              INTEGER NOT NULL PRIMARY KEY,
    SERIE               VARCHAR(20) COLLATE SUITE,
    CUENTA_CONTABLE     VARCHAR(20) COLLATE SUITE,
    CUENTA_EJERCICIO    VARCHAR(20) COLLATE SUITE,
    CUENTA_ACUMULADA    VARCHAR(20) COLLATE SUITE,
    FECHA_COMPRA        DATE,
    COSTO               NUMERIC(19,4),
    VIDA_UTIL           NUMERIC,
    -- the yearly percentage as the register writes it: text formatted "00.00" (20.00, 05.00)
    PORCENTAJE          VARCHAR(10) COLLATE SUITE,
    UBICACION           VARCHAR(250) COLLATE SUITE,
    AFECTA              VARCHAR(250) COLLATE SUITE,
    DESCRIPCION         VARCHAR(250) COLLATE SUITE,
    PERIODO             INTEGER,
    VALOR_RECUPERO      NUMERIC(19,4),
    PERIODO_TIEMPO      INTEGER DEFAULT 0,
    -- business unit, 4 characters right-aligned with blanks ("   1")
    UNEGOCIO            VARCHAR(4) COLLATE SUITE,
    FECHA_BAJA          DATE,
    MOTIVO              VARCHAR(250) COLLATE SUITE,
    VALOR_RESIDUAL      NUMERIC(19,4),
    FECHA_REVALUACION   DATE,
    IMPORTE             NUMERIC(19,4),
    PERIODO_REVALUACION INTEGER
);
CREATE INDEX IX_MA_BIENES_SERIE ON MA_BIENES (SERIE);
CREATE INDEX IX_MA_BIENES_CUENTA ON MA_BIENES (CUENTA_CONTABLE, FECHA_BAJA);

CREATE TABLE MA_BIENES_NOVEDADES (
    CODIGO          INTEGER NOT NULL,
    ID              INTEGER NOT NULL,
    FECHA           DATE,
    COSTO           NUMERIC(19,4),
    VALOR_RECUPERO  NUMERIC(19,4) DEFAULT 0,
    DESCRIPCION     VARCHAR(250) COLLATE SUITE,
    VIDA_UTIL       NUMERIC,
    PORCENTAJE      NUMERIC,
    PERIODO         INTEGER,
    MES_OPERATIVO   INTEGER DEFAULT 0,
    TIPO_REG        VARCHAR(10) COLLATE SUITE,
    NRO_ASIENTO     INTEGER DEFAULT 0,
    PRIMARY KEY (CODIGO, ID)
);

CREATE TABLE MV_CALCULO_BIENES (
    CODIGO              INTEGER NOT NULL,
    ID                  INTEGER NOT NULL,
    PERIODO             INTEGER NOT NULL,
    CUENTA              VARCHAR(20) COLLATE SUITE,
    PERIODO_DE_CALCULO  INTEGER,
    CA_VC               NUMERIC(19,4),
    COSTO               NUMERIC(19,4),
    COEFICIENTE         NUMERIC,
    PORCENTAJE_DEP      NUMERIC,
    DEP_EJERCICIO       NUMERIC(19,4),
    DEP_ACUMULADA       NUMERIC(19,4),
    FECHA_CIERRE        DATE,
    VALOR_RECUPERO      NUMERIC(19,4),
    PRIMARY KEY (CODIGO, ID, PERIODO)
);

-- Chart of accounts ----------------------------------------------------------------------------

CREATE TABLE MA_CUENTAS (
    CODIGO                   VARCHAR(20) COLLATE SUITE NOT NULL PRIMARY KEY,
    DESCRIPCION              VARCHAR(100) COLLATE SUITE,
    -- 1 = heading account (not postable)
    TITULO                   INTEGER DEFAULT 0,
    -- 1 = fixed-asset account
    BIENES                   INTEGER DEFAULT 0,
    CODIGO_DEPREC_EJERCICIO  VARCHAR(20) COLLATE SUITE,
    CODIGO_DEPREC_ACUMULADA  VARCHAR(20) COLLATE SUITE,
    -- 1 = retired, 1 = blocked, 1 = adjustable
    DADA_DE_BAJA             INTEGER DEFAULT 0,
    BLOQUEO                  INTEGER DEFAULT 0,
    AJUSTE                   INTEGER DEFAULT 0
);
CREATE INDEX IX_MA_CUENTAS_BIENES ON MA_CUENTAS (BIENES);

CREATE TABLE MA_CUENTASADIC (
    CODIGO         VARCHAR(20) COLLATE SUITE NOT NULL PRIMARY KEY,
    CUIT           VARCHAR(13) COLLATE SUITE,
    OBSERVACIONES  VARCHAR(250) COLLATE SUITE
);

CREATE TABLE TA_CCOSTO (
    CODIGO       VARCHAR(20) COLLATE SUITE NOT NULL PRIMARY KEY,
    DESCRIPCION  VARCHAR(100) COLLATE SUITE
);

-- Fiscal years and journal -----------------------------------------------------------------------

CREATE TABLE MV_EJERCICIOS (
    PERIODO        INTEGER NOT NULL PRIMARY KEY,
    "FECHA DESDE"  DATE NOT NULL,
    "FECHA HASTA"  DATE NOT NULL,
    -- 1 = books closed, 1 = result accounts cancelled, 1 = closing entry made
    CERRADO        INTEGER DEFAULT 0,
    CANCELACION    INTEGER DEFAULT 0,
    CIERRE         INTEGER DEFAULT 0
);

CREATE TABLE MV_ASIENTOS (
    ID                INTEGER PRIMARY KEY AUTOINCREMENT,
    PERIODO           INTEGER NOT NULL,
    MES_OPERATIVO     INTEGER NOT NULL,
    "NUMERO ASIENTO"  INTEGER NOT NULL,
    FECHA             DATE,
    TIPO_REG          VARCHAR(10) COLLATE SUITE,
    -- 'D' debit line, 'H' credit line
    "DEBE-HABER"      VARCHAR(1) COLLATE SUITE,
    CUENTA            VARCHAR(20) COLLATE SUITE,
    IMPORTE           NUMERIC(19,4),
    DETALLE           VARCHAR(250) COLLATE SUITE,
    TC                VARCHAR(5) COLLATE SUITE,
    SUCURSAL          INTEGER,
    NUMERO            INTEGER,
    LETRA             VARCHAR(1) COLLATE SUITE,
    CABIMPORTE        NUMERIC(19,4),
    ESAJUSTE          INTEGER DEFAULT 0,
    AJUSTE_HASTA      INTEGER
);
CREATE INDEX IX_MV_ASIENTOS_ASIENTO ON MV_ASIENTOS (PERIODO, MES_OPERATIVO, "NUMERO ASIENTO");
CREATE INDEX IX_MV_ASIENTOS_SUBDIARIO ON MV_ASIENTOS (TIPO_REG, FECHA);

-- Work table of the subdiary report: each user's rows are replaced by each run.
CREATE TABLE AUX_SUBDIARIOS (
    ID                INTEGER PRIMARY KEY AUTOINCREMENT,
    Usuario           VARCHAR(30) COLLATE SUITE,
    Periodo           INTEGER,
    Mes_Operativo     INTEGER,
    "numero asiento"  INTEGER,
    Fecha             VARCHAR(20) COLLATE SUITE,
    TC                VARCHAR(5) COLLATE SUITE,
    Sucursal          VARCHAR(10) COLLATE SUITE,
    Numero            VARCHAR(12) COLLATE SUITE,
    letra             VARCHAR(1) COLLATE SUITE,
    Cabimporte        NUMERIC(19,4),
    cuenta_D          VARCHAR(20) COLLATE SUITE,
    descripcion_D     VARCHAR(100) COLLATE SUITE,
    importe_D         NUMERIC(19,4),
    cuenta_H          VARCHAR(20) COLLATE SUITE,
    descripcion_H     VARCHAR(100) COLLATE SUITE,
    importe_H         NUMERIC(19,4),
    Concepto          VARCHAR(250) COLLATE SUITE
);
CREATE INDEX IX_AUX_SUBDIARIOS_USUARIO ON AUX_SUBDIARIOS (Usuario);

CREATE TABLE AC_CUENTASDIARIO (
    CUENTA  VARCHAR(20) COLLATE SUITE NOT NULL,
    FECHA   DATE NOT NULL,
    DEBE    NUMERIC(19,4) DEFAULT 0,
    HABER   NUMERIC(19,4) DEFAULT 0,
    PRIMARY KEY (CUENTA, FECHA)
);

CREATE TABLE AC_CUENTASDIARIO_CCOSTO (
    CUENTA  VARCHAR(20) COLLATE SUITE NOT NULL,
    CCOSTO  VARCHAR(20) COLLATE SUITE NOT NULL,
    FECHA   DATE NOT NULL,
    DEBE    NUMERIC(19,4) DEFAULT 0,
    HABER   NUMERIC(19,4) DEFAULT 0,
    PRIMARY KEY (CUENTA, CCOSTO, FECHA)
);

-- Business units, deposits, cash boxes, families, positions ----------------------------------------

CREATE TABLE TA_UNIDADNEGOCIO (
    CODIGO       VARCHAR(4) COLLATE SUITE NOT NULL PRIMARY KEY,
    DESCRIPCION  VARCHAR(60) COLLATE SUITE
);
CREATE VIEW V_TA_UNIDADNEGOCIO AS SELECT CODIGO, DESCRIPCION FROM TA_UNIDADNEGOCIO;

CREATE TABLE TA_DEPOSITO (
    IDDEPOSITO     VARCHAR(10) COLLATE SUITE NOT NULL PRIMARY KEY,
    DESCRIPCION    VARCHAR(60) COLLATE SUITE,
    UNIDADNEGOCIO  VARCHAR(4) COLLATE SUITE
);
CREATE VIEW V_TA_DEPOSITO AS SELECT Descripcion, IdDeposito, UnidadNegocio FROM TA_DEPOSITO;

CREATE TABLE TA_CAJAS (
    CODIGO       VARCHAR(10) COLLATE SUITE NOT NULL PRIMARY KEY,
    DESCRIPCION  VARCHAR(60) COLLATE SUITE,
    UNEGOCIO     VARCHAR(4) COLLATE SUITE
);
CREATE VIEW V_TA_CAJAS AS SELECT CODIGO, DESCRIPCION, UNEGOCIO FROM TA_CAJAS;

CREATE TABLE TA_FAMILIAS (
    IDFAMILIA    VARCHAR(20) COLLATE SUITE NOT NULL PRIMARY KEY,
    DESCRIPCION  VARCHAR(100) COLLATE SUITE
);
CREATE VIEW V_TA_FAMILIAS AS SELECT IdFamilia, Descripcion FROM TA_FAMILIAS;

CREATE TABLE MA_POSICIONES (
    IDPOSICION   VARCHAR(20) COLLATE SUITE NOT NULL PRIMARY KEY,
    DESCRIPCION  VARCHAR(100) COLLATE SUITE
);

-- Lookup tables of other programs of the suite ---------------------------------------------------

CREATE TABLE V_TA_RUBROS (
    ID           INTEGER NOT NULL PRIMARY KEY,
    CODIGO       VARCHAR(10) COLLATE SUITE,
    DESCRIPCION  VARCHAR(60) COLLATE SUITE,
    ACTIVO       INTEGER DEFAULT 1
);

CREATE TABLE VT_MA_ARTICULOS (
    IDARTICULO   VARCHAR(25) COLLATE SUITE NOT NULL PRIMARY KEY,
    DESCRIPCION  VARCHAR(100) COLLATE SUITE,
    PUNTOPEDIDO  NUMERIC(19,4) DEFAULT 0,
    STOCK        NUMERIC(19,4) DEFAULT 0,
    PRECIO1      NUMERIC(19,4),
    PRECIO2      NUMERIC(19,4),
    SUSPENDIDO   INTEGER DEFAULT 0
);
CREATE VIEW V_MA_ARTICULOS AS
    SELECT IDARTICULO, DESCRIPCION, PUNTOPEDIDO, STOCK, PRECIO1, PRECIO2, SUSPENDIDO FROM VT_MA_ARTICULOS;

-- Shortage report of the article lookups.
CREATE TABLE V_MV_FALTANTES (
    ID           INTEGER PRIMARY KEY AUTOINCREMENT,
    FechaHora    VARCHAR(30) COLLATE SUITE,
    IdArticulo   VARCHAR(25) COLLATE SUITE,
    Descripcion  VARCHAR(250) COLLATE SUITE,
    Usuario      VARCHAR(30) COLLATE SUITE
);

-- Settings, users, menu and access audit -----------------------------------------------------------

CREATE TABLE TA_CONFIGURACION (
    CLAVE     VARCHAR(50) COLLATE SUITE NOT NULL PRIMARY KEY,
    VALOR     VARCHAR(255) COLLATE SUITE,
    VALORAUX  VARCHAR(255) COLLATE SUITE
);

-- Users of the suite; their passwords are those of their database logins and are not kept here.
CREATE TABLE TA_USUARIOS (
    NOMBRE          VARCHAR(30) COLLATE SUITE NOT NULL PRIMARY KEY,
    NOMBRECOMPLETO  VARCHAR(60) COLLATE SUITE,
    UNEGOCIO        VARCHAR(4) COLLATE SUITE,
    -- 1 = administrator: sees the real tables, never the SS_ synonyms
    Administrador   INTEGER DEFAULT 0
);

CREATE TABLE TA_MENU (
    Clave    VARCHAR(20) COLLATE SUITE NOT NULL PRIMARY KEY,
    Proceso  VARCHAR(60) COLLATE SUITE,
    Nombre   VARCHAR(60) COLLATE SUITE
);

CREATE TABLE TA_TAREAS (
    USUARIO  VARCHAR(30) COLLATE SUITE NOT NULL,
    TAREA    VARCHAR(20) COLLATE SUITE NOT NULL,
    PRIMARY KEY (USUARIO, TAREA)
);

CREATE TABLE Control_Acceso (
    ID             INTEGER PRIMARY KEY AUTOINCREMENT,
    Maquina        VARCHAR(50) COLLATE SUITE,
    Usuario        VARCHAR(50) COLLATE SUITE,
    Formulario     VARCHAR(50) COLLATE SUITE,
    Tarea          VARCHAR(60) COLLATE SUITE,
    -- date and time of the start as the program writes it: "dd/mm/yy hh:mm"
    Ingreso        VARCHAR(20) COLLATE SUITE,
    NombreUsuario  VARCHAR(30) COLLATE SUITE
);

-- Confidential synonyms ----------------------------------------------------------------------------

CREATE VIEW SS_MA_CUENTAS AS SELECT * FROM MA_CUENTAS;
CREATE VIEW SS_V_TA_DEPOSITO AS SELECT * FROM V_TA_DEPOSITO;
CREATE VIEW SS_MV_ASIENTOS AS SELECT * FROM MV_ASIENTOS;
CREATE VIEW SS_V_TA_FAMILIAS AS SELECT * FROM V_TA_FAMILIAS;
CREATE VIEW SS_V_TA_CAJAS AS SELECT * FROM V_TA_CAJAS;
CREATE VIEW SS_AC_CUENTASDIARIO AS SELECT * FROM AC_CUENTASDIARIO;
CREATE VIEW SS_AC_CUENTAS_DIARIO_CCOSTO AS SELECT * FROM AC_CUENTASDIARIO_CCOSTO;
