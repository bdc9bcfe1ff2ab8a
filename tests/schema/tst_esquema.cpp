// The suite's schema and demo data on every available database: the schema loads, keys refuse
// duplicates, text compares as on the suite's SQL Server, the demo data holds together, and the
// embedded default database is created once.
#include "BaseDePrueba.h"
#include "BaseSuite.h"
#include "ColacionSuite.h"
#include "ErrorEsquema.h"
#include "GuionSql.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QtTest>

using Motor = BaseDePrueba::Motor;

namespace {

// The tables, views and synonyms that esquemaSinDatos counts rows in. Each name is put unquoted
// into a SELECT COUNT(*), so a name the schema does not provide on some engine makes the query
// fail, and the test fails with that name as its message.
const QStringList objetosDeLaSuite{
    "MA_BIENES", "MA_BIENES_NOVEDADES", "MV_CALCULO_BIENES", "MA_CUENTAS", "MA_CUENTASADIC", "MV_EJERCICIOS",
    "V_TA_UNIDADNEGOCIO", "TA_CONFIGURACION", "ta_usuarios", "TA_TAREAS", "TA_MENU", "Control_Acceso",
    "MV_ASIENTOS", "AUX_SUBDIARIOS", "V_MV_FALTANTES", "TA_CCOSTO", "MA_POSICIONES", "V_TA_FAMILIAS",
    "V_TA_DEPOSITO", "V_TA_CAJAS", "AC_CUENTASDIARIO", "AC_CUENTASDIARIO_CCOSTO", "SS_MA_CUENTAS",
    "SS_V_TA_DEPOSITO", "SS_MV_ASIENTOS", "SS_V_TA_FAMILIAS", "SS_V_TA_CAJAS", "SS_AC_CUENTASDIARIO",
    "SS_AC_CUENTAS_DIARIO_CCOSTO", "V_TA_RUBROS", "V_MA_ARTICULOS"};

// Adds one data row per engine that BaseDePrueba::Disponibles reports, labelled by NombreMotor.
// Every slot whose _data function is this one therefore runs once on each available database, and
// an engine not reported is simply not tested.
void filasPorMotor()
{
    QTest::addColumn<Motor>("motor");
    for (Motor m : BaseDePrueba::Disponibles())
        QTest::newRow(BaseDePrueba::NombreMotor(m)) << m;
}

}  // namespace

// Slots whose _data function is filasPorMotor run once per engine. The other data functions build
// their own rows, and the three slots without one run once; two of those only use SQLite.
class TstEsquema : public QObject {
    Q_OBJECT

private slots:
    void esquemaSinDatos_data() { filasPorMotor(); }
    void esquemaSinDatos();
    void clavesRechazanDuplicados_data();
    void clavesRechazanDuplicados();
    void comparacionDeTexto_data();
    void comparacionDeTexto();
    void textoGuardadoSinCambios_data() { filasPorMotor(); }
    void textoGuardadoSinCambios();
    void datosDemo_data() { filasPorMotor(); }
    void datosDemo();
    void conexionNuevaConLosParametros_data() { filasPorMotor(); }
    void conexionNuevaConLosParametros();
    void idDeControlAcceso_data() { filasPorMotor(); }
    void idDeControlAcceso();
    void divisionDeGuiones_data();
    void divisionDeGuiones();
    void likeDeLaSuite_data();
    void likeDeLaSuite();
    void textosNoUtf8Distintos();
    void likeAcotado();
    void baseIncorporadaSeCreaUnaVez();
};

// Builds the schema with the false argument and expects every listed object to answer with zero
// rows. An invalid value from Valor is taken as the object being absent.
void TstEsquema::esquemaSinDatos()
{
    QFETCH(Motor, motor);
    BaseDePrueba base(motor, false);
    QVERIFY2(base.Lista(), qPrintable(base.Error()));
    for (const QString& objeto : objetosDeLaSuite) {
        const QVariant filas = base.Valor(QStringLiteral("SELECT COUNT(*) FROM %1").arg(objeto));
        QVERIFY2(filas.isValid(), qPrintable(objeto));
        QCOMPARE(filas.toInt(), 0);
    }
}

// Rows are every available engine crossed with every case, named "<engine> <case>". Each case has
// three inserts: one that must pass, one whose key equals it under the suite's comparison and must
// be refused, and one with a different key that must pass.
void TstEsquema::clavesRechazanDuplicados_data()
{
    QTest::addColumn<Motor>("motor");
    QTest::addColumn<QString>("primera");
    QTest::addColumn<QString>("duplicada");
    QTest::addColumn<QString>("distinta");
    struct Caso {
        const char* nombre;
        const char* primera;
        const char* duplicada;
        const char* distinta;
    };
    // The duplicate differs from the first only where the suite's comparison ignores it: other
    // columns, letter case or trailing blanks. For example, 'abc' is stored, 'ABC  ' collides and
    // 'abd' passes. Accents count, so 'Nandu' is a new key while 'ñANDÚ ' collides with 'Ñandú'.
    // Added letters also count, so 'PERIODOS' passes after 'Periodo'.
    const Caso casos[] = {
        {"MA_BIENES.CODIGO", "INSERT INTO MA_BIENES (CODIGO, SERIE) VALUES (7, 'X1')",
         "INSERT INTO MA_BIENES (CODIGO, SERIE) VALUES (7, 'X2')", "INSERT INTO MA_BIENES (CODIGO, SERIE) VALUES (8, 'X2')"},
        {"MA_BIENES_NOVEDADES", "INSERT INTO MA_BIENES_NOVEDADES (CODIGO, ID) VALUES (7, 1)",
         "INSERT INTO MA_BIENES_NOVEDADES (CODIGO, ID) VALUES (7, 1)",
         "INSERT INTO MA_BIENES_NOVEDADES (CODIGO, ID) VALUES (7, 2)"},
        {"MV_CALCULO_BIENES", "INSERT INTO MV_CALCULO_BIENES (CODIGO, ID, PERIODO) VALUES (7, 0, 2024)",
         "INSERT INTO MV_CALCULO_BIENES (CODIGO, ID, PERIODO) VALUES (7, 0, 2024)",
         "INSERT INTO MV_CALCULO_BIENES (CODIGO, ID, PERIODO) VALUES (7, 0, 2025)"},
        {"MA_CUENTAS case and blanks", "INSERT INTO MA_CUENTAS (CODIGO) VALUES ('abc')",
         "INSERT INTO MA_CUENTAS (CODIGO) VALUES ('ABC  ')", "INSERT INTO MA_CUENTAS (CODIGO) VALUES ('abd')"},
        {"TA_USUARIOS accents", "INSERT INTO TA_USUARIOS (NOMBRE) VALUES ('Ñandú')",
         "INSERT INTO TA_USUARIOS (NOMBRE) VALUES ('ñANDÚ ')", "INSERT INTO TA_USUARIOS (NOMBRE) VALUES ('Nandu')"},
        {"TA_CONFIGURACION", "INSERT INTO TA_CONFIGURACION (CLAVE, VALOR) VALUES ('Periodo', '1')",
         "INSERT INTO TA_CONFIGURACION (CLAVE, VALOR) VALUES ('PERIODO', '2')",
         "INSERT INTO TA_CONFIGURACION (CLAVE, VALOR) VALUES ('PERIODOS', '2')"},
        {"TA_TAREAS", "INSERT INTO TA_TAREAS (USUARIO, TAREA) VALUES ('ana', 'BU01')",
         "INSERT INTO TA_TAREAS (USUARIO, TAREA) VALUES ('ANA', 'bu01')",
         "INSERT INTO TA_TAREAS (USUARIO, TAREA) VALUES ('ana', 'BU02')"},
    };
    for (Motor m : BaseDePrueba::Disponibles()) {
        for (const Caso& c : casos) {
            QTest::addRow("%s %s", BaseDePrueba::NombreMotor(m), c.nombre)
                << m << QString::fromUtf8(c.primera) << QString::fromUtf8(c.duplicada) << QString::fromUtf8(c.distinta);
        }
    }
}

// The duplicate runs through a plain QSqlQuery so that its refusal is seen as a false exec. The
// third insert runs after that refusal and must still succeed. This shows that the key is not
// refusing everything and that the connection still accepts statements.
void TstEsquema::clavesRechazanDuplicados()
{
    QFETCH(Motor, motor);
    QFETCH(QString, primera);
    QFETCH(QString, duplicada);
    QFETCH(QString, distinta);
    BaseDePrueba base(motor, false);
    QVERIFY2(base.Lista(), qPrintable(base.Error()));
    QVERIFY(base.Ejecutar(primera));
    QSqlQuery consulta(base.db());
    QVERIFY2(!consulta.exec(duplicada), "a duplicate key was stored");
    QVERIFY(base.Ejecutar(distinta));
}

void TstEsquema::comparacionDeTexto_data()
{
    // %C is where a statement on SQLite needs COLLATE SUITE because a function result carries
    // no column collation there.
    QTest::addColumn<Motor>("motor");
    QTest::addColumn<QString>("consulta");
    QTest::addColumn<int>("filas");
    struct Caso {
        const char* nombre;
        const char* consulta;
        int filas;
    };
    // Expected counts follow only from the rows comparacionDeTexto inserts, whose users are
    // 'Ñandú', 'abc' and 'pad   '. For example, "not equal" against 'abc ' equals 'abc' once
    // blanks are ignored, which leaves the other two. In "like backslash is literal" the C string
    // gives the SQL pattern a\bc, and no row holds it. In the join, 'ABC' with task 'BU01  ' meets
    // menu key 'bu01' whose Proceso 'bienesdeuso' matches '%BIENES%'.
    const Caso casos[] = {
        {"trailing blanks ignored", "SELECT COUNT(*) FROM TA_USUARIOS WHERE NOMBRE = 'Ñandú  '", 1},
        {"case ignored", "SELECT COUNT(*) FROM TA_USUARIOS WHERE NOMBRE = 'ÑANDÚ'", 1},
        {"ascii case ignored", "SELECT COUNT(*) FROM TA_USUARIOS WHERE NOMBRE = 'ABC'", 1},
        {"stored blanks ignored", "SELECT COUNT(*) FROM TA_USUARIOS WHERE NOMBRE = 'pad'", 1},
        {"accents count", "SELECT COUNT(*) FROM TA_USUARIOS WHERE NOMBRE = 'Nandu'", 0},
        {"leading blanks count", "SELECT COUNT(*) FROM TA_USUARIOS WHERE NOMBRE = ' abc'", 0},
        {"not equal", "SELECT COUNT(*) FROM TA_USUARIOS WHERE NOMBRE <> 'abc '", 2},
        {"in list", "SELECT COUNT(*) FROM TA_USUARIOS WHERE NOMBRE IN ('ABC', 'ñandú ')", 2},
        {"like folds case", "SELECT COUNT(*) FROM TA_USUARIOS WHERE NOMBRE LIKE 'ñAN%'", 1},
        {"like underscore", "SELECT COUNT(*) FROM TA_USUARIOS WHERE NOMBRE LIKE '_B_'", 1},
        {"not like", "SELECT COUNT(*) FROM TA_USUARIOS WHERE NOMBRE NOT LIKE '%Ú%'", 2},
        {"like backslash is literal", "SELECT COUNT(*) FROM TA_USUARIOS WHERE NOMBRE LIKE 'a\\bc'", 0},
        {"trimmed column", "SELECT COUNT(*) FROM TA_USUARIOS WHERE LTRIM(RTRIM(NOMBRE))%C = 'ÑANDÚ'", 1},
        {"trimmed number", "SELECT COUNT(*) FROM MA_BIENES WHERE LTRIM(RTRIM(CODIGO)) = 5", 1},
        {"number against quoted text", "SELECT COUNT(*) FROM MA_BIENES WHERE CODIGO = '5'", 1},
        {"join ignores case and blanks",
         "SELECT COUNT(*) FROM TA_TAREAS INNER JOIN TA_MENU ON TA_TAREAS.TAREA = TA_MENU.Clave "
         "WHERE (TA_TAREAS.USUARIO = 'abc ') AND (TA_MENU.Proceso LIKE '%BIENES%')",
         1},
        {"view keeps the comparison", "SELECT COUNT(*) FROM V_TA_UNIDADNEGOCIO WHERE DESCRIPCION = 'CASA ñandú '", 1},
        {"synonym keeps the comparison", "SELECT COUNT(*) FROM SS_MA_CUENTAS WHERE CODIGO = 'x.1  '", 1},
    };
    for (Motor m : BaseDePrueba::Disponibles()) {
        for (const Caso& c : casos) {
            QString sql = QString::fromUtf8(c.consulta);
            // On SQLite, "LTRIM(RTRIM(NOMBRE))%C" becomes "LTRIM(RTRIM(NOMBRE)) COLLATE SUITE"; on
            // other engines the marker is simply removed.
            sql.replace(QLatin1String("%C"), m == Motor::SQLite ? QLatin1String(" COLLATE SUITE") : QLatin1String(""));
            QTest::addRow("%s %s", BaseDePrueba::NombreMotor(m), c.nombre) << m << sql << c.filas;
        }
    }
}

// Each run starts from an empty schema, adds a fixed set of rows and checks one count. Changing
// the inserts below changes the right answer for every row in comparacionDeTexto_data.
void TstEsquema::comparacionDeTexto()
{
    QFETCH(Motor, motor);
    QFETCH(QString, consulta);
    QFETCH(int, filas);
    BaseDePrueba base(motor, false);
    QVERIFY2(base.Lista(), qPrintable(base.Error()));
    // The stored values vary in case, blanks and accents. The business unit code '   1' has
    // leading blanks, which the suite's comparison keeps significant. The view and synonym cases
    // read these rows through V_TA_UNIDADNEGOCIO and SS_MA_CUENTAS.
    for (const char* sql : {
             "INSERT INTO TA_USUARIOS (NOMBRE) VALUES ('Ñandú')",
             "INSERT INTO TA_USUARIOS (NOMBRE) VALUES ('abc')",
             "INSERT INTO TA_USUARIOS (NOMBRE) VALUES ('pad   ')",
             "INSERT INTO TA_MENU (Clave, Proceso, Nombre) VALUES ('bu01', 'bienesdeuso', 'Carga')",
             "INSERT INTO TA_TAREAS (USUARIO, TAREA) VALUES ('ABC', 'BU01  ')",
             "INSERT INTO TA_UNIDADNEGOCIO (CODIGO, DESCRIPCION) VALUES ('   1', 'Casa Ñandú')",
             "INSERT INTO MA_CUENTAS (CODIGO) VALUES ('X.1')",
             "INSERT INTO MA_BIENES (CODIGO) VALUES (5)",
         })
        QVERIFY(base.Ejecutar(QString::fromUtf8(sql)));
    QCOMPARE(base.Valor(consulta).toInt(), filas);
}

// Comparison ignores case and trailing blanks, but storage must not alter the text. '   1' comes
// back with its leading blanks. 'ab  ' is found by 'AB' yet is returned exactly as written,
// trailing blanks included.
void TstEsquema::textoGuardadoSinCambios()
{
    QFETCH(Motor, motor);
    BaseDePrueba base(motor, false);
    QVERIFY2(base.Lista(), qPrintable(base.Error()));
    QVERIFY(base.Ejecutar("INSERT INTO MA_BIENES (CODIGO, UNEGOCIO, SERIE) VALUES (1, '   1', 'ab  ')"));
    QCOMPARE(base.Valor("SELECT UNEGOCIO FROM MA_BIENES WHERE CODIGO = 1").toString(), QStringLiteral("   1"));
    QCOMPARE(base.Valor("SELECT SERIE FROM MA_BIENES WHERE SERIE = 'AB'").toString(), QStringLiteral("ab  "));
}

void TstEsquema::datosDemo()
{
    QFETCH(Motor, motor);
    // Built with the default second argument, unlike the empty-schema tests. The checks below
    // expect the demo rows to be present.
    BaseDePrueba base(motor);
    QVERIFY2(base.Lista(), qPrintable(base.Error()));

    QCOMPARE(base.Valor("SELECT VALOR FROM TA_CONFIGURACION WHERE CLAVE = 'PERIODO'").toString(), QStringLiteral("2026"));
    // Each key must appear exactly once; a missing key or a repeated one both fail, with the key
    // as the message.
    for (const char* clave : {"ESCRIBE_SOLO_MAYUSCULAS", "SS_CONFIDENCIALIDAD", "UsaConsultaLike", "TopConsArt"})
        QVERIFY2(base.Valor(QStringLiteral("SELECT COUNT(*) FROM TA_CONFIGURACION WHERE CLAVE = '%1'").arg(clave)).toInt() == 1,
                 clave);

    // The active year is the last one, open, with every earlier year closed.
    QCOMPARE(base.Valor("SELECT MAX(PERIODO) FROM MV_EJERCICIOS").toInt(), 2026);
    QCOMPARE(base.Valor("SELECT CERRADO FROM MV_EJERCICIOS WHERE PERIODO = 2026").toInt(), 0);
    QCOMPARE(base.Valor("SELECT COUNT(*) FROM MV_EJERCICIOS WHERE PERIODO < 2026 AND CERRADO <> 1").toInt(), 0);
    // These column names contain a blank, so they must stay double-quoted identifiers on every
    // engine.
    QCOMPARE(base.Valor("SELECT \"fecha desde\" FROM MV_EJERCICIOS WHERE PERIODO = 2026").toDate(), QDate(2026, 1, 1));
    QCOMPARE(base.Valor("SELECT \"fecha hasta\" FROM MV_EJERCICIOS WHERE PERIODO = 2026").toDate(), QDate(2026, 12, 31));

    // Usable asset accounts name two existing, usable depreciation accounts; the chart also has
    // retired and blocked asset accounts and asset accounts without depreciation accounts.
    const QString usables = "FROM MA_CUENTAS b WHERE b.BIENES = 1 AND b.DADA_DE_BAJA = 0 AND b.BLOQUEO = 0 ";
    // usables holds the FROM and WHERE shared by the checks below, with alias b for the asset
    // account. At least four asset accounts must be neither retired nor blocked.
    QVERIFY(base.Valor("SELECT COUNT(*) " + usables).toInt() >= 4);
    for (const char* columna : {"CODIGO_DEPREC_EJERCICIO", "CODIGO_DEPREC_ACUMULADA"}) {
        // For each depreciation column, this counts usable asset accounts that name an account
        // which is missing, is itself an asset account or a title, or is retired or blocked. The
        // count must be zero. The inner alias d keeps the two uses of MA_CUENTAS apart.
        QCOMPARE(base.Valor(QStringLiteral("SELECT COUNT(*) %1 AND b.%2 IS NOT NULL AND NOT EXISTS (SELECT 1 FROM MA_CUENTAS d "
                                           "WHERE d.CODIGO = b.%2 AND d.BIENES = 0 AND d.TITULO = 0 AND d.DADA_DE_BAJA = 0 "
                                           "AND d.BLOQUEO = 0)")
                                .arg(usables, columna))
                     .toInt(),
                 0);
    }
    // The chart must also hold counter-examples: retired and blocked asset accounts, and one
    // without an accumulated depreciation account. Code that filters accounts thus has something
    // to exclude.
    QVERIFY(base.Valor("SELECT COUNT(*) FROM MA_CUENTAS WHERE BIENES = 1 AND DADA_DE_BAJA = 1").toInt() >= 1);
    QVERIFY(base.Valor("SELECT COUNT(*) FROM MA_CUENTAS WHERE BIENES = 1 AND BLOQUEO = 1").toInt() >= 1);
    QVERIFY(base.Valor("SELECT COUNT(*) FROM MA_CUENTAS WHERE BIENES = 1 AND CODIGO_DEPREC_ACUMULADA IS NULL").toInt() >= 1);
    QVERIFY(base.Valor("SELECT COUNT(*) FROM MA_CUENTASADIC").toInt() >= 1);

    // Users: the administrator's business unit exists; the user has a task for this program.
    QCOMPARE(base.Valor("SELECT Administrador FROM ta_usuarios WHERE nombre = 'demo'").toInt(), 1);
    // 'DEMO' finds the user stored as 'demo' because case is ignored. The unit must come back as '
    // 1', leading blanks kept, so that it still joins to the unit code.
    QCOMPARE(base.Valor("SELECT UNegocio FROM ta_usuarios WHERE nombre = 'DEMO'").toString(), QStringLiteral("   1"));
    // Every user must join to an existing business unit, so the join count equals the user count.
    QCOMPARE(base.Valor("SELECT COUNT(*) FROM ta_usuarios u INNER JOIN V_TA_UNIDADNEGOCIO n ON n.CODIGO = u.UNegocio").toInt(),
             base.Valor("SELECT COUNT(*) FROM ta_usuarios").toInt());
    // The same join and LIKE shape as in comparacionDeTexto, here with the padded name 'DEMO ' on
    // the demo data.
    QCOMPARE(base.Valor("SELECT COUNT(*) FROM TA_TAREAS INNER JOIN TA_MENU ON TA_TAREAS.TAREA = TA_MENU.Clave "
                        "WHERE (TA_TAREAS.USUARIO = 'DEMO ') AND (TA_MENU.Proceso LIKE '%bienesdeuso%')")
                 .toInt(),
             1);

    // Assets: on usable asset accounts of registered years, depreciation rows of known assets only.
    QVERIFY(base.Valor("SELECT COUNT(*) FROM MA_BIENES").toInt() >= 3);
    // Counts assets lacking an asset account, a registered year or an existing business unit. Any
    // such asset makes the count non-zero.
    QCOMPARE(base.Valor("SELECT COUNT(*) FROM MA_BIENES a WHERE NOT EXISTS (SELECT 1 FROM MA_CUENTAS c WHERE c.CODIGO = "
                        "a.CUENTA_CONTABLE AND c.BIENES = 1) OR NOT EXISTS (SELECT 1 FROM MV_EJERCICIOS e WHERE e.PERIODO = "
                        "a.PERIODO) OR NOT EXISTS (SELECT 1 FROM V_TA_UNIDADNEGOCIO n WHERE n.CODIGO = a.UNEGOCIO)")
                 .toInt(),
             0);
    // Depreciation rows must belong to existing assets; an orphan row makes this non-zero.
    QCOMPARE(base.Valor("SELECT COUNT(*) FROM MV_CALCULO_BIENES m WHERE NOT EXISTS (SELECT 1 FROM MA_BIENES a WHERE "
                        "a.CODIGO = m.CODIGO)")
                 .toInt(),
             0);
    QVERIFY(base.Valor("SELECT COUNT(*) FROM MA_BIENES WHERE FECHA_BAJA IS NULL").toInt() >= 3);
    QCOMPARE(base.Valor("SELECT FECHA_COMPRA FROM MA_BIENES WHERE CODIGO = 1").toDate(), QDate(2023, 3, 15));
    // Read as text, the value must be "20.00", so two decimal places survive on every engine
    // rather than reading back as 20.
    QCOMPARE(base.Valor("SELECT PORCENTAJE FROM MA_BIENES WHERE CODIGO = 1").toString(), QStringLiteral("20.00"));
    // A large amount must keep its half unit exactly: 42000000.5, not a rounded value.
    QCOMPARE(base.Valor("SELECT IMPORTE FROM MA_BIENES WHERE CODIGO = 4").toDouble(), 42000000.5);
    QCOMPARE(base.Valor("SELECT MAX(ID) FROM MA_BIENES_NOVEDADES WHERE CODIGO = 2").toInt(), 1);
    QCOMPARE(base.Valor("SELECT DEP_ACUMULADA FROM MV_CALCULO_BIENES WHERE CODIGO = 1 AND ID = 0 AND PERIODO = 2025").toDouble(),
             13600000.0);
}

// A connection opened as the session opens it, from the fixture's parameters, gets the suite's
// comparison and day-first dates from the database itself (SQLite: after registering the collation).
void TstEsquema::conexionNuevaConLosParametros()
{
    QFETCH(Motor, motor);
    BaseDePrueba base(motor);
    QVERIFY2(base.Lista(), qPrintable(base.Error()));
    {
        // A separate connection named "sesion" is opened from the fixture's parameters, apart from
        // the fixture's own connection.
        QSqlDatabase db = QSqlDatabase::addDatabase(base.Driver(), "sesion");
        db.setDatabaseName(base.NombreBase());
        db.setHostName(base.Servidor());
        // A port of 0 is passed as -1, which QSqlDatabase treats as "use the driver's default
        // port".
        db.setPort(base.Puerto() ? base.Puerto() : -1);
        db.setUserName(base.Usuario());
        QVERIFY2(db.open(), qPrintable(db.lastError().text()));
        QSqlQuery consulta(db);
        // The trailing blanks in 'demo  ' mean the user is found only if the suite's comparison is
        // in force on this connection.
        const QString porUsuario = "SELECT COUNT(*) FROM ta_usuarios WHERE nombre = 'demo  '";
        if (motor == Motor::SQLite) {
            // On SQLite the query must fail before RegistrarColacionSuite is called. This shows
            // that the schema names the collation rather than falling back to default comparison.
            QVERIFY2(!consulta.exec(porUsuario), "the collation must be registered on each connection");
            RegistrarColacionSuite(db);
        }
        QVERIFY2(consulta.exec(porUsuario) && consulta.next(), qPrintable(consulta.lastError().text()));
        QCOMPARE(consulta.value(0).toInt(), 1);
        if (motor == Motor::PostgreSQL) {
            // A day-first literal must be read as 31 December 2025, which the PostgreSQL
            // database's own settings have to provide.
            QVERIFY(consulta.exec("SELECT CAST('31/12/2025' AS date)") && consulta.next());
            QCOMPARE(consulta.value(0).toDate(), QDate(2025, 12, 31));
        }
        // The QSqlDatabase copy lives in the inner block so that it is destroyed before
        // removeDatabase; otherwise Qt warns that the connection is still in use.
        db.close();
    }
    QSqlDatabase::removeDatabase("sesion");
}

// Identical rows are inserted twice without an ID, so the database must generate the key.
// lastInsertId must report it, and the second key must be larger. Ingreso is given as text in a
// day-first form.
void TstEsquema::idDeControlAcceso()
{
    QFETCH(Motor, motor);
    BaseDePrueba base(motor, false);
    QVERIFY2(base.Lista(), qPrintable(base.Error()));
    QList<qlonglong> ids;
    for (int i = 0; i < 2; ++i) {
        QSqlQuery consulta(base.db());
        QVERIFY2(consulta.exec("INSERT INTO Control_Acceso (Maquina, Usuario, Formulario, Tarea, Ingreso, NombreUsuario) "
                               "VALUES ('PC1', 'ANA', '', 'CARGA', '12/12/26 10:30', 'ana')"),
                 qPrintable(consulta.lastError().text()));
        const QVariant id = consulta.lastInsertId();
        QVERIFY(id.isValid());
        ids << id.toLongLong();
    }
    // Only order is required, not consecutive values. The second ID must then find its own row.
    QVERIFY(ids[1] > ids[0]);
    QCOMPARE(base.Valor(QStringLiteral("SELECT Maquina FROM Control_Acceso WHERE ID = %1").arg(ids[1])).toString(),
             QStringLiteral("PC1"));
}

void TstEsquema::divisionDeGuiones_data()
{
    QTest::addColumn<QString>("guion");
    QTest::addColumn<QStringList>("sentencias");
    // Expected behaviour: a comment line is dropped even though it ends in a semicolon, blank
    // lines are dropped, and a statement may span lines. Text after the closing semicolon is
    // trimmed, and the semicolon itself is removed.
    QTest::newRow("lines and comments") << "-- comment;\nCREATE TABLE A (X INTEGER);\n\nINSERT INTO A\n  VALUES (1);  \n"
                                        << QStringList{"CREATE TABLE A (X INTEGER)", "INSERT INTO A\n  VALUES (1)"};
    // A semicolon that does not end the statement must not split it.
    QTest::newRow("semicolon inside a line") << "INSERT INTO A VALUES ('a;b');\n"
                                             << QStringList{"INSERT INTO A VALUES ('a;b')"};
    // A $$ body stays whole despite the semicolons inside it. A final statement without a
    // semicolon, here SELECT 1, is still returned.
    QTest::newRow("dollar body") << "CREATE FUNCTION f() RETURNS int AS $$\nBEGIN;\n  RETURN 1;\nEND;\n$$ LANGUAGE plpgsql;\nSELECT 1;"
                                 << QStringList{"CREATE FUNCTION f() RETURNS int AS $$\nBEGIN;\n  RETURN 1;\nEND;\n$$ LANGUAGE plpgsql",
                                                "SELECT 1"};
    // Inside a $cuerpo$ body an inner $$ ... $$ does not close it; only the matching $cuerpo$ tag
    // does.
    QTest::newRow("tagged body") << "DO $cuerpo$\nBEGIN\n  PERFORM $$x;$$;\nEND\n$cuerpo$;\n"
                                 << QStringList{"DO $cuerpo$\nBEGIN\n  PERFORM $$x;$$;\nEND\n$cuerpo$"};
}

void TstEsquema::divisionDeGuiones()
{
    QFETCH(QString, guion);
    QFETCH(QStringList, sentencias);
    QCOMPARE(GuionSql::Dividir(guion), sentencias);
}

void TstEsquema::likeDeLaSuite_data()
{
    // An empty escape column means no escape character at all.
    QTest::addColumn<QString>("patron");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("escape");
    QTest::addColumn<bool>("coincide");
    QTest::newRow("prefix, other case") << "ñan%" << "ÑANDÚ" << "" << true;
    QTest::newRow("inner %") << "a%c%e" << "abcde" << "" << true;
    QTest::newRow("% needs a match after") << "%x" << "abc" << "" << false;
    QTest::newRow("underscore is one letter") << "_b_" << "ábc" << "" << true;
    QTest::newRow("underscore is not empty") << "ab_" << "ab" << "" << false;
    QTest::newRow("escaped %") << "100!%" << "100%" << "!" << true;
    QTest::newRow("escaped % is literal") << "100!%" << "1000" << "!" << false;
    // "%aab" against "aaab" needs backtracking: trying % as empty fails at the third letter, and
    // the match is found by skipping one 'a'.
    QTest::newRow("backtracking") << "%aab" << "aaab" << "" << true;
    // "a%a" against "a" is false because the first and last 'a' cannot both use the single letter.
    QTest::newRow("first and last do not overlap") << "a%a" << "a" << "" << false;
    QTest::newRow("leftmost middle, then the end") << "%ab%ab" << "abab" << "" << true;
    QTest::newRow("middle with underscore") << "x%a_c%y" << "xzzabcay" << "" << true;
    QTest::newRow("middle repeated prefix") << "%aab%" << "aaaab" << "" << true;
    QTest::newRow("escaped underscore in the middle") << "%a!_b%" << "xa_bx" << "!" << true;
    QTest::newRow("escaped underscore is literal") << "%a!_b%" << "xaxbx" << "!" << false;
}

void TstEsquema::likeDeLaSuite()
{
    QFETCH(QString, patron);
    QFETCH(QString, texto);
    QFETCH(QString, escape);
    QFETCH(bool, coincide);
    // An empty escape string becomes a null QChar, which tells CoincideLikeSuite that no escape
    // character is in use.
    QCOMPARE(CoincideLikeSuite(patron, texto, escape.isEmpty() ? QChar() : escape.at(0)), coincide);
}

// Texts that are not valid UTF-8 (written by another program into the SQLite file) are
// different texts: a unique key holds each of them, and they compare by their bytes.
void TstEsquema::textosNoUtf8Distintos()
{
    BaseDePrueba base(Motor::SQLite, false);
    QVERIFY2(base.Lista(), qPrintable(base.Error()));
    // Six byte sequences are inserted into the unique code column. All must be accepted, so none
    // of them may collapse into the same key.
    for (const char* bytes : {"FF", "FE", "C3", "61FF", "6180", "61C3"})
        QVERIFY2(base.Ejecutar(QStringLiteral("INSERT INTO MA_CUENTAS (CODIGO) VALUES (CAST(X'%1' AS TEXT))").arg(QLatin1String(bytes))),
                 bytes);
    QCOMPARE(base.Valor(QStringLiteral("SELECT COUNT(*) FROM MA_CUENTAS WHERE CODIGO = CAST(X'FE' AS TEXT)")).toInt(), 1);
    // By byte order only X'FF' is greater than X'FE': X'C3' and the sequences starting with X'61'
    // are smaller, so the count is 1.
    QCOMPARE(base.Valor(QStringLiteral("SELECT COUNT(*) FROM MA_CUENTAS WHERE CODIGO > CAST(X'FE' AS TEXT)")).toInt(), 1);
    // The pattern has no wildcards, so only the identical bytes X'61FF' match, not X'6180' or
    // X'61C3'.
    QCOMPARE(base.Valor(QStringLiteral("SELECT COUNT(*) FROM MA_CUENTAS WHERE CODIGO LIKE CAST(X'61FF' AS TEXT)")).toInt(), 1);
}

// like() refuses a pattern longer than SQLite's own LIKE does, and a long pattern against a long
// text ends (the suite's like took minutes on these).
void TstEsquema::likeAcotado()
{
    BaseDePrueba base(Motor::SQLite, false);
    QVERIFY2(base.Lista(), qPrintable(base.Error()));
    QSqlQuery q(base.db());
    // The pattern is 50001 letters long, one more than SQLite's default limit of 50000 for LIKE
    // patterns. It must be refused with SQLite's own message.
    QVERIFY(!q.exec(QStringLiteral("SELECT 'a' LIKE '%1'").arg(QString(50001, u'a'))));
    QVERIFY2(q.lastError().text().contains(QLatin1String("pattern too complex")), qPrintable(q.lastError().text()));
    // The text is 200000 'a' and the pattern is % followed by 20000 'a', then b, then %. There is
    // no 'b', so the answer is 0, and the query must also finish.
    const QString largo = QStringLiteral("SELECT '%1' LIKE '%%2b%'").arg(QString(200000, u'a'), QString(20000, u'a'));
    QCOMPARE(base.Valor(largo).toInt(), 0);
    // The same sizes, but the text ends in 'b' and the pattern ends in b, so the match must be
    // found (1).
    QCOMPARE(base.Valor(QStringLiteral("SELECT '%1b' LIKE '%%2b'").arg(QString(200000, u'a'), QString(20000, u'a'))).toInt(), 1);
}

void TstEsquema::baseIncorporadaSeCreaUnaVez()
{
    // With test mode on, QStandardPaths places writable locations under test folders, so the path
    // obtained next is not the user's real data folder.
    QStandardPaths::setTestModeEnabled(true);
    const QString ruta = BaseSuite::RutaBaseIncorporada();
    QVERIFY(ruta.endsWith(QLatin1String("/contable.db")));
    // Removing the folder gives a fresh start, so the first PrepararBaseIncorporada must create
    // the database rather than find it.
    QDir(QFileInfo(ruta).absolutePath()).removeRecursively();

    QCOMPARE(BaseSuite::PrepararBaseIncorporada(), ruta);
    QVERIFY(QFile::exists(ruta));
    QVERIFY(!QFile::exists(ruta + ".creando"));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "incorporada");
        db.setDatabaseName(ruta);
        QVERIFY(db.open());
        RegistrarColacionSuite(db);
        QSqlQuery consulta(db);
        // A row of the user's own, CODIGO 99, which the second preparation below must leave in
        // place.
        QVERIFY(consulta.exec("INSERT INTO MA_BIENES (CODIGO, SERIE) VALUES (99, 'propio')"));
        db.close();
    }
    QSqlDatabase::removeDatabase("incorporada");

    // A second start keeps the user's data; creating over an existing file is refused.
    QCOMPARE(BaseSuite::PrepararBaseIncorporada(), ruta);
    QVERIFY_THROWS_EXCEPTION(ErrorEsquema, BaseSuite::CrearSQLite(ruta));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "incorporada");
        db.setDatabaseName(ruta);
        QVERIFY(db.open());
        RegistrarColacionSuite(db);
        QSqlQuery consulta(db);
        // Row 99 still reading 'propio' shows that the second preparation opened the existing file
        // instead of replacing it.
        QVERIFY(consulta.exec("SELECT SERIE FROM MA_BIENES WHERE CODIGO = 99") && consulta.next());
        QCOMPARE(consulta.value(0).toString(), QStringLiteral("propio"));
        db.close();
    }
    QSqlDatabase::removeDatabase("incorporada");
    // The test folder is removed again so that later runs start without this database.
    QDir(QFileInfo(ruta).absolutePath()).removeRecursively();
}

// QTEST_GUILESS_MAIN gives the program a main that uses a QCoreApplication, so no GUI is needed to
// run these tests.
QTEST_GUILESS_MAIN(TstEsquema)
#include "tst_esquema.moc"
