// The statements the system writes, in the suite's SQL Server dialect, rewritten for SQLite and
// PostgreSQL and run on real databases (PostgreSQL when BDU_PG_PORT is set): each must run, and
// the rows it gives must be those SQL Server would give.
#include "BaseDePrueba.h"
#include "CatalogoFechas.h"
#include "ColacionSuite.h"
#include "DB_Dll.h"
#include "dialect/TraductorSQL.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The suite's tables, as far as the statements below use them. Names with blanks or hyphens are
// created quoted in lower case; every other name unquoted.
const QStringList Esquema = {
    "CREATE TABLE MA_BIENES (CODIGO integer, SERIE varchar(20), CUENTA_CONTABLE varchar(20), "
    "CUENTA_EJERCICIO varchar(20), CUENTA_ACUMULADA varchar(20), FECHA_COMPRA date, COSTO numeric(18,2), "
    "VIDA_UTIL integer, PORCENTAJE varchar(10), DESCRIPCION varchar(250), PERIODO integer, "
    "VALOR_RECUPERO numeric(18,2), UNEGOCIO varchar(4), FECHA_BAJA date, MOTIVO varchar(250))",
    "CREATE TABLE MA_BIENES_NOVEDADES (CODIGO integer, ID integer, FECHA date, COSTO numeric(18,2), "
    "DESCRIPCION varchar(250))",
    "CREATE TABLE MV_EJERCICIOS (PERIODO integer, \"fecha desde\" date, \"fecha hasta\" date, CERRADO "
    "integer, "
    "CANCELACION integer)",
    "CREATE TABLE MA_CUENTAS (CODIGO varchar(20), DESCRIPCION varchar(60), BIENES integer, DADA_DE_BAJA "
    "integer, "
    "BLOQUEO integer, TITULO integer, AJUSTE integer, CODIGO_DEPREC_EJERCICIO varchar(20), "
    "CODIGO_DEPREC_ACUMULADA varchar(20))",
    "CREATE TABLE MA_CUENTASADIC (CODIGO varchar(20))",
    "CREATE TABLE V_TA_UNIDADNEGOCIO (CODIGO varchar(4), DESCRIPCION varchar(60))",
    "CREATE TABLE TA_CONFIGURACION (CLAVE varchar(40), VALOR varchar(100), VALORAUX varchar(100))",
    "CREATE TABLE ta_usuarios (nombre varchar(20), UNegocio varchar(4), Administrador integer)",
    "CREATE TABLE TA_TAREAS (USUARIO varchar(20), TAREA integer)",
    "CREATE TABLE TA_MENU (Clave integer, Proceso varchar(60), Nombre varchar(60))",
    "CREATE TABLE Control_Acceso (ID integer, Maquina varchar(40), Usuario varchar(40), Formulario "
    "varchar(40), "
    "Tarea varchar(60), Ingreso varchar(20), NombreUsuario varchar(20))",
    "CREATE TABLE MV_ASIENTOS (PERIODO integer, MES_OPERATIVO integer, \"numero asiento\" integer, "
    "TIPO_REG varchar(2), FECHA date, CUENTA varchar(20), \"debe-haber\" char(1), EsAjuste integer, "
    "Ajuste_Hasta integer)",
    "CREATE TABLE AUX_SUBDIARIOS (USUARIO varchar(20), CUENTA varchar(20))",
    "CREATE TABLE V_TA_FAMILIAS (IdFamilia varchar(10), Descripcion varchar(60))",
    "CREATE TABLE V_MV_FALTANTES (FechaHora varchar(30), IdArticulo varchar(25), Descripcion varchar(60), "
    "Usuario varchar(20))",
    "CREATE TABLE V_TA_RUBROS (ID integer, CODIGO varchar(4), DESCRIPCION varchar(60), ACTIVO integer)",
    "CREATE TABLE VT_CLIENTES (CODIGO varchar(6), NOMBRE varchar(60), CUIT varchar(13), Dada_De_Baja "
    "integer)",
    "CREATE TABLE V_MA_ARTICULOS (idarticulo varchar(10))",
    "CREATE TABLE MA_X (A integer)",
};

// Every expected row count and first column among the cases is worked out from these rows. For
// example, assets 5 and 7 both have PERIODO 2004, but only 7 has FECHA_BAJA. The family with code
// '' is there so that the tree query must skip it and still see it as a parent.
const QStringList Datos = {
    "INSERT INTO MA_BIENES (CODIGO, SERIE, CUENTA_CONTABLE, FECHA_COMPRA, COSTO, PERIODO, UNEGOCIO) "
    "VALUES (5, 'S-1', '1.1.01', '2004-03-01', 100, 2004, '   1')",
    "INSERT INTO MA_BIENES (CODIGO, SERIE, CUENTA_CONTABLE, FECHA_COMPRA, COSTO, PERIODO, FECHA_BAJA) "
    "VALUES (7, 'S-2', '1.1.02', '2004-05-01', 50, 2004, '2005-01-10')",
    "INSERT INTO MA_BIENES_NOVEDADES (CODIGO, ID, FECHA) VALUES (5, 1, '2005-02-01')",
    "INSERT INTO MA_BIENES_NOVEDADES (CODIGO, ID, FECHA) VALUES (5, 2, '2005-03-01')",
    "INSERT INTO MV_EJERCICIOS VALUES (2003, '2003-01-01', '2003-12-31', 1, 1)",
    "INSERT INTO MV_EJERCICIOS VALUES (2004, '2004-01-01', '2004-12-31', 1, 0)",
    "INSERT INTO MV_EJERCICIOS VALUES (2005, '2005-01-01', '2005-12-31', 0, 0)",
    "INSERT INTO MA_CUENTAS VALUES ('1.1.01', 'Rodados', 1, 0, 0, 0, 0, '5.1.01', '1.9.01')",
    "INSERT INTO MA_CUENTAS VALUES ('1.1.02', 'Muebles', 1, 1, 0, 0, 0, '5.1.02', '1.9.02')",
    "INSERT INTO MA_CUENTASADIC VALUES ('1.1.01')",
    "INSERT INTO V_TA_UNIDADNEGOCIO VALUES ('0001', 'Venta Casa Central')",
    "INSERT INTO V_TA_UNIDADNEGOCIO VALUES ('0002', 'Sucursal Norte')",
    "INSERT INTO TA_CONFIGURACION VALUES ('PERIODO', '2005', NULL)",
    "INSERT INTO TA_CONFIGURACION VALUES ('[FECHA DESDE]', '01/01/2005', 'x')",
    "INSERT INTO ta_usuarios VALUES ('ana', '0001', 1)",
    "INSERT INTO TA_TAREAS VALUES ('ANA', 7)",
    "INSERT INTO TA_MENU VALUES (7, 'C:\\Conta\\bienesdeuso.exe', 'Bienes de Uso')",
    "INSERT INTO MV_ASIENTOS VALUES (2004, 1, 1, 'V', '2004-01-15', '1.1.01', 'D', 0, 0)",
    "INSERT INTO MV_ASIENTOS VALUES (2004, 1, 1, 'V', '2004-01-15', '2.1.01', 'H', 0, 0)",
    "INSERT INTO MV_ASIENTOS VALUES (2004, 12, 9, 'A', '2004-12-31', '1.1.01', 'D', 1, 12)",
    "INSERT INTO MV_ASIENTOS VALUES (2004, 12, 10, 'V', '2003-12-31', '1.1.01', 'D', 0, 0)",
    "INSERT INTO AUX_SUBDIARIOS VALUES ('ANA', '1.1.01')",
    "INSERT INTO V_TA_FAMILIAS VALUES ('1', 'Herramientas')",
    "INSERT INTO V_TA_FAMILIAS VALUES ('11', 'Manuales')",
    "INSERT INTO V_TA_FAMILIAS VALUES ('12', 'Electricas')",
    "INSERT INTO V_TA_FAMILIAS VALUES ('2', 'Pinturas')",
    "INSERT INTO V_TA_FAMILIAS VALUES ('', 'Sin familia')",
    "INSERT INTO V_TA_RUBROS VALUES (1, 'R1', 'Varios', 1)",
    "INSERT INTO V_TA_RUBROS VALUES (2, 'R2', 'Bazar', 0)",
    "INSERT INTO VT_CLIENTES VALUES ('C1', 'Perez', '20-1', 0)",
    "INSERT INTO VT_CLIENTES VALUES ('C2', 'Gomez', '20-2', 1)",
    "INSERT INTO V_MA_ARTICULOS VALUES ('09')",
    "INSERT INTO V_MA_ARTICULOS VALUES ('A1')",
    "INSERT INTO V_MA_ARTICULOS VALUES ('B7')",
};

// As in the suite's PostgreSQL schema: LTRIM and RTRIM also take numbers and give them back, so
// LTRIM(RTRIM(CODIGO)) works on a numeric code as it does on SQL Server.
const QStringList RecortesPostgreSQL = {
    "CREATE FUNCTION ltrim(numeric) RETURNS numeric LANGUAGE sql IMMUTABLE STRICT AS $$ SELECT $1 $$",
    "CREATE FUNCTION rtrim(numeric) RETURNS numeric LANGUAGE sql IMMUTABLE STRICT AS $$ SELECT $1 $$",
};

// One open database that every case runs on. The test slots look the connection up again by name
// each time rather than holding it.
struct Base {
    // Qt connection name, passed to QSqlDatabase::database.
    QString conexion;
    Plataforma plataforma;
    // Label that goes in front of failure messages, so a failing row shows which engine broke.
    QString nombre;
    // The database's date columns, as the session hands them to the translator.
    std::shared_ptr<const ColumnasFecha> fechas;
};

// Date columns are read only after the schema and data exist. The result is wrapped in a shared
// const pointer so copies of Base share it. Nothing read gives nullptr, and callers pass .get(),
// so the translator can receive a null pointer.
std::shared_ptr<const ColumnasFecha> fechasDe(const QSqlDatabase& db, Plataforma plataforma) {
    auto leidas = LeerColumnasFecha(db, plataforma);
    return leidas ? std::make_shared<const ColumnasFecha>(std::move(*leidas)) : nullptr;
}

} // namespace

// initTestCase builds the databases and cleanupTestCase closes them. sentencias, enLaBaseDeLaSuite
// and arbolDeFamilias each loop over them. dir_ holds the SQLite file, so that file goes away with
// the test object.
class TstSentencias : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    // Always has SQLite first; PostgreSQL follows only when BDU_PG_PORT is set.
    QList<Base> bases_;
    // Stays empty unless a PostgreSQL database was created; cleanupTestCase drops a database only
    // when it is non-empty.
    QString basePg_;

    // Runs previas, then Esquema, then Datos, on one reused query. It stops at the first statement
    // that fails, prints that statement with the driver error, and leaves whatever already ran in
    // the database.
    bool preparar(const QSqlDatabase& db, const QStringList& previas = {}) {
        QSqlQuery q(db);
        // Pointers let the three lists be walked in one loop without copying them.
        for (const QStringList* lista : {&previas, &Esquema, &Datos})
            for (const QString& s : *lista)
                if (!q.exec(s)) {
                    qWarning() << s << q.lastError().text();
                    return false;
                }
        return true;
    }

  private slots:
    // A failed QVERIFY here aborts the whole test case.
    void initTestCase() {
        QVERIFY(dir_.isValid());
        {
            // The fixed connection name is what Base::conexion later stores.
            auto db = QSqlDatabase::addDatabase("QSQLITE", "sentencias_sqlite");
            db.setDatabaseName(dir_.filePath("sentencias.db"));
            QVERIFY2(db.open(), qPrintable(db.lastError().text()));
            RegistrarColacionSuite(db); // as every connection to the suite's SQLite database
            QVERIFY(preparar(db));
            // Date columns are read after preparar, so the tables they come from already exist.
            bases_.append({db.connectionName(), Plataforma::SQLite, "SQLite", fechasDe(db, Plataforma::SQLite)});
        }
        // Without a port only SQLite is tested; the early return leaves basePg_ empty, so cleanup
        // drops nothing.
        const QByteArray puerto = qgetenv("BDU_PG_PORT");
        if (puerto.isEmpty()) return;
        // The process id in the name keeps concurrent runs against one server from colliding.
        basePg_ = QStringLiteral("tst_sentencias_%1").arg(QCoreApplication::applicationPid());
        // Kept open until cleanup, because a database cannot be dropped through a connection to
        // itself.
        auto admin = QSqlDatabase::addDatabase("QPSQL", "sentencias_pg_admin");
        admin.setHostName(qEnvironmentVariable("BDU_PG_HOST", "127.0.0.1"));
        admin.setPort(puerto.toInt());
        admin.setUserName(qEnvironmentVariable("BDU_PG_USER", "postgres"));
        admin.setDatabaseName("postgres");
        QVERIFY2(admin.open(), qPrintable(admin.lastError().text()));
        QSqlQuery q(admin);
        // The name is built only from a fixed prefix and a number, so it needs no quoting.
        QVERIFY2(q.exec("CREATE DATABASE " + basePg_), qPrintable(q.lastError().text()));
        // The clone takes the admin connection's host, port and user; only the database name is
        // changed afterwards.
        auto db = QSqlDatabase::cloneDatabase(admin, "sentencias_pg");
        db.setDatabaseName(basePg_);
        QVERIFY2(db.open(), qPrintable(db.lastError().text()));
        // The numeric LTRIM/RTRIM overloads are created before the tables, for the cases that trim
        // an integer column.
        QVERIFY(preparar(db, RecortesPostgreSQL));
        bases_.append({db.connectionName(), Plataforma::PostgreSQL, "PostgreSQL", fechasDe(db, Plataforma::PostgreSQL)});
    }

    // Connections to the test database are closed first; PostgreSQL refuses to drop a database
    // that still has sessions. The DROP result is ignored.
    void cleanupTestCase() {
        for (const auto& b : bases_)
            QSqlDatabase::database(b.conexion, false).close();
        if (!basePg_.isEmpty()) {
            QSqlQuery q(QSqlDatabase::database("sentencias_pg_admin"));
            q.exec("DROP DATABASE IF EXISTS " + basePg_);
        }
    }

  private:
    // The statements as the system builds them, with values of the test data. filas -1: a
    // statement without rows; primeraColumna: the first column of every row, when given.
    struct Caso {
        // Becomes the data-row tag in sentencias_data.
        const char* nombre;
        QString sql;
        int filas;
        // Empty means only the row count is checked.
        QStringList primeraColumna;
    };
    // Order matters, since sentencias runs the rows one after another on the same databases.
    // "faltante" inserts what "faltante guardado" reads, "borrar tabla de trabajo" empties what
    // "tabla de trabajo vacia" counts, and "AddField" alters MA_X once.
    static QList<Caso> Casos() {
        QList<Caso> casos;
        // The default empty column makes a case check the count alone.
        auto fila = [&](const char* n, const QString& sql, int filas, const QStringList& col = {}) {
            casos.append({n, sql, filas, col});
        };
        // Loading, validating and saving an asset
        fila("bien por codigo", "SELECT * FROM MA_BIENES WHERE LTRIM(RTRIM(CODIGO)) = 5", 1, {"5"});
        // A text literal compared with an integer column.
        fila("bien por codigo texto", "SELECT * FROM MA_BIENES WHERE CODIGO='5'", 1, {"5"});
        fila("ejercicios", "SELECT * FROM MV_EJERCICIOS ORDER BY PERIODO", 3, {"2003", "2004", "2005"});
        // TOP and with(nolock) are SQL Server syntax that the translation must turn into something
        // SQLite and PostgreSQL accept.
        fila("ExisteEnTabla numerico", "SELECT TOP 1 * FROM MA_BIENES with(nolock)  WHERE CODIGO = 5", 1,
             {"5"});
        fila("ExisteEnTabla texto",
             "SELECT TOP 1  * FROM MA_BIENES with(nolock)  WHERE LTRIM(RTRIM(SERIE)) ='S-2'", 1, {"7"});
        // Trims an integer column and compares it with text. PostgreSQL runs this only because of
        // RecortesPostgreSQL.
        fila("ExisteEnTabla texto sobre numero",
             "SELECT TOP 1  * FROM MA_BIENES with(nolock)  WHERE LTRIM(RTRIM(CODIGO)) ='7'", 1, {"7"});
        // Periods 2004 and 2005 both qualify, and TOP 1 keeps one. Which one comes back is not
        // ordered, so no column is checked.
        fila("ExisteEnTabla condicion",
             "SELECT TOP 1 * FROM MV_EJERCICIOS with(nolock)   WHERE PERIODO > 2003", 1);
        fila("ExisteEnTablaST", "SELECT * FROM MA_BIENES with(nolock)   WHERE SERIE ='S-1'", 1, {"5"});
        // The trailing blanks after the literal are part of the statement as the system builds it.
        fila("DatosTabla texto",
             "SELECT TOP 1 * FROM ta_usuarios with(nolock)  WHERE LTRIM(RTRIM(nombre)) ='ana'    ", 1,
             {"ana"});
        fila("DatosTabla texto sin trim",
             "SELECT TOP 1 * FROM MA_CUENTAS with(nolock)  WHERE CODIGO ='1.1.01'  AND BIENES = 1", 1,
             {"1.1.01"});
        // The bracketed upper-case name refers to a column created quoted in lower case, and the
        // literal is a #…# date.
        fila("DatosTabla fecha",
             "SELECT TOP 1 * FROM MV_EJERCICIOS with(nolock)  WHERE [FECHA DESDE] = #01/01/2004# ", 1,
             {"2004"});
        fila("DatosTabla numero", "SELECT TOP 1 * FROM MV_EJERCICIOS with(nolock)  WHERE PERIODO = 2005", 1,
             {"2005"});
        fila("BuscaMaximo", "SELECT MAX(PERIODO) AS MAYOR FROM MV_EJERCICIOS", 1, {"2005"});
        // The substring test drops '09', so the maximum is taken over 'A1' and 'B7', giving B7.
        fila(
            "BuscaMaximo articulos",
            "SELECT MAX(idarticulo) AS MAYOR FROM V_MA_ARTICULOS WHERE substring(ltrim(idarticulo),1,1)<>'0'",
            1, {"B7"});
        // Of 2004 and 2005 the minimum is 2004.
        fila("BuscaMinimo",
             "SELECT MIN(PERIODO) AS MENOR FROM MV_EJERCICIOS  with(nolock)  WHERE PERIODO > 2003", 1,
             {"2004"});
        fila("BuscaUltimoCodigo", "SELECT MAX(CODIGO) AS MAYOR FROM MA_BIENES WHERE PERIODO = 2004", 1,
             {"7"});
        // Both accounts have BIENES = 1, so two rows.
        fila("lookup de cuentas", "SELECT DESCRIPCION,CODIGO,BIENES FROM MA_CUENTAS WHERE BIENES = 1", 2);
        fila("lookup de bienes de una cuenta",
             "SELECT CODIGO,DESCRIPCION,SERIE AS IDENTIFICACION FROM MA_BIENES  WHERE "
             "LTRIM(RTRIM(CUENTA_CONTABLE))="
             "'1.1.01' AND FECHA_BAJA IS NULL  ORDER BY CODIGO",
             1, {"5"});
        // Asset 7 has FECHA_BAJA set, so only asset 5 remains.
        fila("lookup de bienes",
             "SELECT CODIGO,DESCRIPCION,SERIE AS IDENTIFICACION FROM MA_BIENES  WHERE FECHA_BAJA IS NULL  "
             "ORDER BY CODIGO",
             1, {"5"});
        fila("baja", "SELECT * FROM MA_BIENES WHERE CODIGO='7'", 1, {"7"});
        // Session: access, settings, schema
        fila(
            "tareas del usuario",
            "SELECT TA_TAREAS.USUARIO, TA_MENU.Proceso, TA_MENU.Clave , TA_MENU.Nombre  FROM TA_TAREAS INNER "
            "JOIN TA_MENU "
            "ON TA_TAREAS.TAREA = TA_MENU.Clave  WHERE (TA_TAREAS.USUARIO = 'ANA') AND (TA_MENU.Proceso LIKE "
            "'%BienesDeUso%')",
            1, {"ANA"});
        // Control_Acceso has no rows, so TOP 1 still gives 0.
        fila("acceso", "Select top 1 * from Control_Acceso", 0);
        fila("Cfg", "SELECT VALOR, valoraux FROM TA_CONFIGURACION WHERE CLAVE = 'PERIODO'", 1, {"2005"});
        // The brackets are inside a string literal here, so they are data and must survive
        // translation unchanged.
        fila("Cfg en mayusculas",
             "SELECT VALOR, VALORAUX FROM TA_CONFIGURACION WHERE CLAVE = '[FECHA DESDE]'", 1, {"01/01/2005"});
        // The dbo prefix and the named default constraint are SQL Server forms; -1 means the test
        // only checks that it runs and is not a SELECT.
        fila("AddField", "ALTER TABLE dbo.MA_X ADD OBS varchar(50) Null  CONSTRAINT DF_MA_X_OBS DEFAULT ('')",
             -1);
        fila("administrador",
             "SELECT TOP 1 * FROM ta_usuarios with(nolock)  WHERE LTRIM(RTRIM(nombre)) ='ana' ", 1);
        // Lookups
        fila("primera fila de una tabla", "select top 1 * from V_TA_RUBROS", 1);
        // Sorted by description, 'Bazar' (ACTIVO 0) comes before 'Varios' (ACTIVO 1), giving {"0",
        // "1"}.
        fila("tabla sin condicion",
             "SELECT TOP 1000 ACTIVO,DESCRIPCION,CODIGO FROM V_TA_RUBROS  ORDER BY DESCRIPCION", 2,
             {"0", "1"});
        fila("tabla con condicion",
             "SELECT TOP 1000 ACTIVO,DESCRIPCION,CODIGO FROM V_TA_RUBROS WHERE   (ACTIVO = 1)  ORDER BY "
             "DESCRIPCION",
             1);
        // Only C1 has Dada_De_Baja = 0.
        fila("mascara",
             "SELECT TOP 1000 CODIGO,NOMBRE,CUIT FROM VT_CLIENTES  with(nolock)  WHERE Dada_De_Baja = 0 "
             "ORDER BY CODIGO",
             1, {"C1"});
        // The descending order puts C2 first.
        fila("tope de filas", "SELECT TOP 1 CODIGO FROM VT_CLIENTES ORDER BY CODIGO DESC", 1, {"C2"});
        // The row's text is 'Venta Casa Central', so the pattern matches only if LIKE ignores
        // letter case.
        fila("busqueda por contenido",
             "SELECT CODIGO,DESCRIPCION FROM V_TA_UNIDADNEGOCIO where DESCRIPCION like '%ven%casa%'", 1,
             {"0001"});
        // Four rows because the Where drops the family with code ''; the parents are checked in
        // arbolDeFamilias.
        fila("arbol de familias",
             QString("SELECT     TOP 100 PERCENT IdFamilia, Descripcion, ") +
                 "(SELECT     TOP 1 idfamilia FROM v_ta_familias a  " +
                 " Where a.IdFamilia < b.IdFamilia And (Len(LTrim(RTrim(a.IdFamilia))) < "
                 "Len(LTrim(RTrim(b.IdFamilia)))) " +
                 " ORDER BY idfamilia DESC) AS [relative] FROM dbo.V_TA_FAMILIAS b Where IdFamilia<>'' ORDER "
                 "BY IdFamilia",
             4, {"1", "11", "12", "2"});
        // Matches 'Manuales' only when letter case is ignored.
        fila("arbol F5", "SELECT IdFamilia, Descripcion FROM V_TA_FAMILIAS where Descripcion like '%man%' ",
             1, {"11"});
        // The leading blanks in IdArticulo are stored as given; the next case looks them up with
        // the same blanks.
        fila("faltante",
             "INSERT INTO V_MV_FALTANTES (FechaHora,IdArticulo,Descripcion,Usuario) values('31/12/2004 "
             "10:20:30','"
             "                       A1','Tornillo','ana')",
             -1);
        fila("faltante guardado",
             "SELECT FechaHora FROM V_MV_FALTANTES WHERE IdArticulo = '                       A1'", 1,
             {"31/12/2004 10:20:30"});
        // Accounting services
        fila("ejercicio", "SELECT * FROM MV_EJERCICIOS WHERE PERIODO = 2004", 1, {"2004"});
        // Only the row with numero asiento 9 has EsAjuste = 1.
        fila("ultimo ajuste", "SELECT top 1  * FROM MV_ASIENTOS WHERE PERIODO = 2004 AND EsAjuste = 1", 1,
             {"2004"});
        fila("ejercicios anteriores", "SELECT * FROM MV_EJERCICIOS WHERE PERIODO < 2005 ORDER BY PERIODO", 2,
             {"2003", "2004"});
        // The dates are dd/mm/yyyy strings compared with a date column. Of the four entries,
        // 2004-12-31 and 2003-12-31 fall on the bounds and the two from 2004-01-15 fall inside, so
        // the count is 2.
        fila("movimientos fuera del ejercicio",
             "SELECT * FROM MV_ASIENTOS WHERE VAL(PERIODO) = 2004 AND (FECHA <= '31/12/2003' OR FECHA >= "
             "'31/12/2004' )",
             2);
        fila("ultimo bien", "SELECT MAX(CODIGO) AS [ELCODIGO] FROM MA_BIENES", 1, {"7"});
        // Asset 5 has novedades 1 and 2, so the maximum is 2. The table name's case differs from
        // how it was created.
        fila("ultima mejora", "SELECT MAX(ID) AS [ELID] FROM MA_BIENES_novedades WHERE CODIGO = 5", 1, {"2"});
        fila("cuenta", "SELECT * FROM MA_CUENTAS WHERE Codigo = '1.1.01'", 1);
        // Account 1.1.02 has DADA_DE_BAJA = 1, so no row.
        fila("cuenta imputable",
             "SELECT * FROM MA_CUENTAS WHERE CODIGO ='1.1.02' AND DADA_DE_BAJA=0 AND BLOQUEO = 0", 0);
        fila("datos adicionales", "SELECT * FROM MA_CUENTASADIC WHERE Codigo = '1.1.01'", 1);
        // The two 'V' entries of 2004-01-15 share period, month and number, so DISTINCT folds them
        // to one. The 'V' entry dated 2003-12-31 falls outside the range, and the 'A' entry is
        // filtered out.
        fila("asientos del subdiario",
             "SELECT DISTINCT Periodo,[MES_OPERATIVO],[NUMERO ASIENTO] FROM MV_ASIENTOS WHERE "
             "RTRIM(LTRIM(TIPO_REG)) = 'V'"
             " AND FECHA >= '01/01/2004' AND FECHA <= '31/12/2004' ORDER BY [MES_OPERATIVO],[NUMERO ASIENTO]",
             1, {"2004"});
        // Only the first entry is type V, number 1, month 1 and 'D'. [DEBE-HABER] names the column
        // created quoted as "debe-haber".
        fila("debe de un asiento",
             "SELECT * FROM MV_ASIENTOS WHERE RTRIM(LTRIM(TIPO_REG)) = 'V' AND [NUMERO ASIENTO] = 1 AND "
             "MES_OPERATIVO = 1"
             " AND RTRIM(LTRIM(PERIODO)) = 2004 AND [DEBE-HABER] = 'D' ORDER BY CUENTA",
             1);
        fila("tabla de trabajo", "SELECT * FROM AUX_SUBDIARIOS", 1);
        // DELETE without FROM is SQL Server syntax; it removes the single AUX_SUBDIARIOS row,
        // which the next case then counts as 0.
        fila("borrar tabla de trabajo", "DELETE AUX_SUBDIARIOS WHERE RTRIM(LTRIM(USUARIO)) = 'ANA'", -1);
        fila("tabla de trabajo vacia", "SELECT * FROM AUX_SUBDIARIOS", 0);
        return casos;
    }

  private slots:
    void sentencias_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<int>("filas");
        QTest::addColumn<QStringList>("primeraColumna");
        for (const auto& c : Casos())
            QTest::newRow(c.nombre) << c.sql << c.filas << c.primeraColumna;
    }

    // Rows run in order on each database: later rows see what earlier ones wrote.
    void sentencias() {
        // Each data row is run on every database in bases_, each translated for its own platform
        // and date columns.
        QFETCH(QString, sql);
        QFETCH(int, filas);
        QFETCH(QStringList, primeraColumna);
        for (const auto& b : bases_) {
            const QString traducida = TraducirSentencia(sql, b.plataforma, b.fechas.get());
            QSqlQuery q(QSqlDatabase::database(b.conexion));
            // Forward-only is enough because rows are read once, in order.
            q.setForwardOnly(true);
            QVERIFY2(q.exec(traducida),
                     qPrintable(b.nombre + ": " + q.lastError().text() + "\n" + traducida));
            // Cases marked -1 must not produce a result set; nothing more is read from them.
            if (filas < 0) {
                QVERIFY2(!q.isSelect(), qPrintable(traducida));
                continue;
            }
            QStringList columna;
            // Only column 0 is collected, as text, in the order the engine returns it.
            while (q.next())
                columna << q.value(0).toString();
            QVERIFY2(columna.size() == filas, qPrintable(QString("%1: %2 filas (%3)\n%4")
                                                             .arg(b.nombre)
                                                             .arg(columna.size())
                                                             .arg(columna.join(u'|'), traducida)));
            // Compared as an ordered list, so the expected column also fixes the row order.
            if (!primeraColumna.isEmpty()) QCOMPARE(columna, primeraColumna);
        }
    }

    // Every statement also runs on the suite's own schema with its demo data, as written and as
    // redirected to the confidential synonyms; a few results there follow from the suite's
    // text comparison (letter case and trailing blanks ignored).
    void enLaBaseDeLaSuite_data() {
        QTest::addColumn<BaseDePrueba::Motor>("motor");
        for (auto m : BaseDePrueba::Disponibles())
            QTest::newRow(BaseDePrueba::NombreMotor(m)) << m;
    }
    void enLaBaseDeLaSuite() {
        QFETCH(BaseDePrueba::Motor, motor);
        // A failed Lista() stops the row before any statement runs.
        BaseDePrueba base(motor);
        QVERIFY2(base.Lista(), qPrintable(base.Error()));
        const Plataforma pl =
            motor == BaseDePrueba::Motor::SQLite ? Plataforma::SQLite : Plataforma::PostgreSQL;
        DB_Dll sesion;
        // Set before SS_TSinonimos is called below, which builds the second form of each
        // statement.
        sesion.Confidencialidad = true;
        const auto fechas = fechasDe(base.db(), pl);
        QVERIFY(fechas);
        // These tables exist only in this test's own schema, so statements that name them are
        // skipped.
        static const QStringList soloDePrueba = {"VT_CLIENTES", "MA_X"};
        for (const auto& c : Casos()) {
            if (std::any_of(soloDePrueba.begin(), soloDePrueba.end(),
                            [&](const QString& t) { return c.sql.contains(t); }))
                continue;
            // Each statement is tried twice, as written and as returned by SS_TSinonimos.
            for (const QString& sql : {c.sql, sesion.SS_TSinonimos(c.sql)}) {
                QString error;
                const QString traducida = TraducirSentencia(sql, pl, fechas.get());
                // Only that the statement runs is checked here; row counts against the suite's
                // data follow below.
                QVERIFY2(base.Ejecutar(traducida, &error),
                         qPrintable(QString(c.nombre) + ": " + error + "\n" + traducida));
            }
        }
        auto filas = [&](const QString& sql) { return base.Filas(TraducirSentencia(sql, pl, fechas.get())).size(); };
        // 'demo ' has a trailing blank, so one row means the comparison ignores trailing blanks.
        QCOMPARE(
            filas("SELECT TA_TAREAS.USUARIO, TA_MENU.Proceso, TA_MENU.Clave , TA_MENU.Nombre  FROM TA_TAREAS "
                  "INNER "
                  "JOIN TA_MENU ON TA_TAREAS.TAREA = TA_MENU.Clave  WHERE (TA_TAREAS.USUARIO = 'demo ') AND "
                  "(TA_MENU.Proceso LIKE '%BienesDeUso%')"),
            1);
        QCOMPARE(
            filas("SELECT TOP 1 * FROM ta_usuarios with(nolock)  WHERE LTRIM(RTRIM(nombre)) ='operador' "),
            1);
        // a numeric code looked up as text, and as a number
        QCOMPARE(filas("SELECT TOP 1  * FROM MA_BIENES with(nolock)  WHERE LTRIM(RTRIM(CODIGO)) ='2'"), 1);
        // The same code looked up as a number instead of as text.
        QCOMPARE(filas("SELECT * FROM MA_BIENES WHERE LTRIM(RTRIM(CODIGO)) = 2"), 1);
        // Both the trailing blanks and the letter case of the literal differ from how the test
        // expects the data to be stored, and one row must still come back.
        QCOMPARE(
            filas("SELECT TOP 1  * FROM MA_BIENES with(nolock)  WHERE LTRIM(RTRIM(SERIE)) ='esc-0001  '"), 1);
    }

    // The family tree reads each family's nearest shorter code that sorts before it.
    void arbolDeFamilias() {
        // The same text as the "arbol de familias" case, here checked on its third column.
        const QString sql = QString("SELECT     TOP 100 PERCENT IdFamilia, Descripcion, ") +
                            "(SELECT     TOP 1 idfamilia FROM v_ta_familias a  " +
                            " Where a.IdFamilia < b.IdFamilia And (Len(LTrim(RTrim(a.IdFamilia))) < "
                            "Len(LTrim(RTrim(b.IdFamilia)))) " +
                            " ORDER BY idfamilia DESC) AS [relative] FROM dbo.V_TA_FAMILIAS b Where "
                            "IdFamilia<>'' ORDER BY IdFamilia";
        for (const auto& b : bases_) {
            QSqlQuery q(QSqlDatabase::database(b.conexion));
            QVERIFY2(q.exec(TraducirSentencia(sql, b.plataforma, b.fechas.get())), qPrintable(q.lastError().text()));
            QStringList padres;
            while (q.next())
                padres << (q.value(2).isNull() ? QString("-") : q.value(2).toString());
            // For '1' the only shorter code that sorts before it is ''. For '11' and '12', both
            // '1' and '' qualify, and the descending order picks '1'. For '2', '1' is not shorter,
            // so '' again.
            QCOMPARE(padres,
                     (QStringList{"", "1", "1", ""})); // "" is the family without code, as on SQL Server
        }
    }
};

// Runs with a QCoreApplication, since nothing here needs a GUI.
QTEST_GUILESS_MAIN(TstSentencias)
#include "tst_sentencias.moc"
