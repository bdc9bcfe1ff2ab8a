// Queries and recordsets of the database session on real SQLite and PostgreSQL: the statements
// each operation sends and what it returns, values with quotes, the recordset's writes, and the
// treatment of failed statements.
#include "BaseVacia.h"
#include "DB_Dll.h"
#include "DialogosGuionados.h"
#include "LoteOracle.h"

#include <QTemporaryDir>
#include <QTest>

// Each test slot runs once per row of its paired _data slot. Most rows differ only by platform
// name, so every check repeats against each database that BaseVacia::Plataformas lists, each time
// on a freshly built Sesion.
class PruebaConsultas : public QObject {
    Q_OBJECT

    struct Sesion {
        // Builds the shared fixture on a fresh base: three tables, and two user rows that the
        // checks below look up. The statement hook is installed last, so enviadas holds only what
        // the test body sends through db, and nothing from setup or Conectar.
        explicit Sesion(const QString& plataforma) : base(plataforma) {
            // The doubled quote stores the name O'Brien. CORTA's five-character column exists only
            // for the truncation check.
            const bool ok = base.Ejecutar({
                "CREATE TABLE ta_usuarios (nombre varchar(20) PRIMARY KEY, UNegocio varchar(4), Administrador int)",
                "INSERT INTO ta_usuarios VALUES ('luis', '0002', 0)",
                "INSERT INTO ta_usuarios VALUES ('O''Brien', '0003', 0)",
                "CREATE TABLE MV_EJERCICIOS (PERIODO int PRIMARY KEY, ESTADO varchar(1))",
                "CREATE TABLE CORTA (CODIGO varchar(5))",
            });
            // qFatal stops the whole test run rather than one row, since no check means anything
            // without these tables.
            if (!ok) qFatal("no se pudo preparar la base");
            // The error log goes into the temporary directory; abrirRecordsetFallaConTratamiento
            // reads it back.
            db.gLogErr = dir.filePath("ZKERR.LOG");
            // Administrator mode is the default; ejecutaConsultaQuitaMarcaAdmin switches it off to
            // see the @Admin_ prefix stripped.
            db.gEsAdmin = true;
            base.Conectar(db);
            // The lambda captures this, so the recorded list belongs to the Sesion it was built
            // in; each test keeps its Sesion as a local.
            db.gCnn.AlEjecutar = [this](const QString& s) { enviadas.append(s); };
        }
        // Declared first, so it is constructed before the constructor body runs its statements.
        BaseVacia base;
        QTemporaryDir dir;
        DB_Dll db;
        // Every statement text passed to AlEjecutar, in the order sent.
        QStringList enviadas;
    };

private slots:
    void datosTabla_data();
    void datosTabla();
    void existeEnTablaFormas_data();
    void existeEnTablaFormas();
    // Tests with no inputs beyond the platform share this one-column table.
    void buscaMaximoMinimo_data() { plataformas(); }
    void buscaMaximoMinimo();
    void ejecutaConsultaQuitaMarcaAdmin_data() { plataformas(); }
    void ejecutaConsultaQuitaMarcaAdmin();
    void errorDeSentenciaYTruncamiento_data() { plataformas(); }
    void errorDeSentenciaYTruncamiento();
    void recordsetAgregaYActualiza_data() { plataformas(); }
    void recordsetAgregaYActualiza();
    void abrirRecordsetFallaConTratamiento_data() { plataformas(); }
    void abrirRecordsetFallaConTratamiento();
    void escrituraPreparadaSeReusa_data() { plataformas(); }
    void escrituraPreparadaSeReusa();
    void loteOracle_data();
    void loteOracle();

private:
    // One row per platform, tagged with the platform's own name.
    static void plataformas() {
        QTest::addColumn<QString>("plataforma");
        for (const QString& p : BaseVacia::Plataformas()) QTest::newRow(qPrintable(p)) << p;
    }
};

// Expected statement texts are exact down to spacing. The value is trimmed ("ana " becomes 'ana').
// A non-blank condition follows "  AND ". A blank condition "   " is appended as it stands, so the
// text ends with the one space after the quote plus three more.
void PruebaConsultas::datosTabla_data() {
    QTest::addColumn<QString>("plataforma");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("condicion");
    QTest::addColumn<QString>("sentencia");
    QTest::addColumn<QString>("resultado");
    for (const QString& p : BaseVacia::Plataformas()) {
        QTest::newRow(qPrintable(p + " sin fila"))
            << p << "ana " << "" << "SELECT TOP 1 * FROM ta_usuarios with(nolock)  WHERE LTRIM(RTRIM(nombre)) ='ana' " << "";
        QTest::newRow(qPrintable(p + " con fila")) << p << " luis" << ""
                                                   << "SELECT TOP 1 * FROM ta_usuarios with(nolock)  WHERE LTRIM(RTRIM(nombre)) ='luis' "
                                                   << "0002";
        QTest::newRow(qPrintable(p + " condicion"))
            << p << "luis" << "Administrador = 0"
            << "SELECT TOP 1 * FROM ta_usuarios with(nolock)  WHERE LTRIM(RTRIM(nombre)) ='luis'  AND Administrador = 0" << "0002";
        QTest::newRow(qPrintable(p + " condicion en blanco"))
            << p << "luis" << "   " << "SELECT TOP 1 * FROM ta_usuarios with(nolock)  WHERE LTRIM(RTRIM(nombre)) ='luis'    "
            << "0002";
        QTest::newRow(qPrintable(p + " comilla"))
            << p << "O'Brien" << "" << "SELECT TOP 1 * FROM ta_usuarios with(nolock)  WHERE LTRIM(RTRIM(nombre)) ='O''Brien' "
            << "0003";
        // Each single quote is doubled, so the whole input is compared as one literal; no name
        // matches and the result is an empty string.
        QTest::newRow(qPrintable(p + " inyeccion")) << p << "x' OR '1'='1" << ""
                                                    << "SELECT TOP 1 * FROM ta_usuarios with(nolock)  WHERE LTRIM(RTRIM(nombre)) "
                                                       "='x'' OR ''1''=''1' "
                                                    << "";
    }
}

void PruebaConsultas::datosTabla() {
    QFETCH(QString, plataforma);
    QFETCH(QString, valor);
    QFETCH(QString, condicion);
    QFETCH(QString, sentencia);
    QFETCH(QString, resultado);
    DialogosGuionados dialogos;
    Sesion s(plataforma);
    // Arguments are table, value, field returned, key field, type code 8 and condition; the result
    // is the UNegocio of the first matching row.
    const QVariant r = s.db.DatosTabla("ta_usuarios", valor, "UNegocio", "nombre", 8, condicion);
    QCOMPARE(s.enviadas, QStringList{sentencia});
    // Even when no row matches, the result is a valid, empty string rather than an unset QVariant.
    QVERIFY(r.isValid());
    QCOMPARE(r.toString(), resultado);
    QVERIFY(dialogos.mensajes.isEmpty());
}

void PruebaConsultas::existeEnTablaFormas_data() {
    QTest::addColumn<QString>("plataforma");
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("condicion");
    QTest::addColumn<bool>("st");
    QTest::addColumn<QString>("sentencia");
    QTest::addColumn<bool>("existe");
    for (const QString& p : BaseVacia::Plataformas()) {
        // With type 8 the value " luis " is trimmed and quoted, and this form puts two spaces
        // after TOP 1.
        QTest::newRow(qPrintable(p + " texto")) << p << 8 << " luis " << "" << false
                                                << "SELECT TOP 1  * FROM ta_usuarios with(nolock)  WHERE LTRIM(RTRIM(nombre)) ='luis'"
                                                << true;
        // With type 3 the text "0abc" becomes the bare number 0, compared without LTRIM/RTRIM.
        QTest::newRow(qPrintable(p + " numero")) << p << 3 << "0abc" << "" << false
                                                 << "SELECT TOP 1 * FROM ta_usuarios with(nolock)  WHERE Administrador = 0" << true;
        // A condition starting with WHERE and no leading space gets a second WHERE in front,
        // giving a statement the server refuses.
        QTest::newRow(qPrintable(p + " where pegado"))
            << p << 8 << "" << "WHERE Administrador=1" << false
            << "SELECT TOP 1 * FROM ta_usuarios with(nolock)  WHERE WHERE Administrador=1" << false;
        // A leading space before WHERE makes the condition count as a complete clause, so no WHERE
        // is added.
        QTest::newRow(qPrintable(p + " where con blanco"))
            << p << 8 << "" << " WHERE Administrador=0" << false
            << "SELECT TOP 1 * FROM ta_usuarios with(nolock)   WHERE Administrador=0" << true;
        // The ST form drops TOP 1 and the LTRIM/RTRIM wrapping around the field.
        QTest::newRow(qPrintable(p + " st texto sin recorte"))
            << p << 8 << "luis" << "" << true << "SELECT * FROM ta_usuarios with(nolock)   WHERE nombre ='luis'" << true;
        QTest::newRow(qPrintable(p + " st condicion"))
            << p << 8 << "" << "Administrador=0" << true << "SELECT * FROM ta_usuarios with(nolock)   WHERE Administrador=0"
            << true;
    }
}

void PruebaConsultas::existeEnTablaFormas() {
    QFETCH(QString, plataforma);
    QFETCH(int, tipo);
    QFETCH(QString, valor);
    QFETCH(QString, condicion);
    QFETCH(bool, st);
    QFETCH(QString, sentencia);
    QFETCH(bool, existe);
    DialogosGuionados dialogos;
    Sesion s(plataforma);
    // The type-3 row must compare the integer column, so the field follows the type code.
    const QString campo = tipo == 3 ? "Administrador" : "nombre";
    const bool r = st ? s.db.ExisteEnTablaST("ta_usuarios", valor, campo, nullptr, tipo, condicion)
                      : s.db.ExisteEnTabla("ta_usuarios", valor, campo, nullptr, tipo, condicion);
    // value(0) yields an empty string when nothing was sent, so the comparison fails instead of
    // indexing past the end.
    QCOMPARE(s.enviadas.value(0), sentencia);
    if (sentencia.contains("WHERE WHERE")) {
        // The suite's own form: the statement is refused by the server and reported.
        QCOMPARE(dialogos.mensajes.size(), 1);
        QCOMPARE(dialogos.ultimo().titulo, QStringLiteral("Aviso al Operador"));
        QCOMPARE(dialogos.ultimo().estilo, 2 | 16);
    } else {
        QVERIFY(dialogos.mensajes.isEmpty());
    }
    // A refused statement returns false after its message.
    QCOMPARE(r, existe);

    // With the caller's recordset it stays open on the row.
    if (!st && existe) {
        // Passing a recordset instead of nullptr leaves it open on the found row: State 1 while
        // open, 0 after CierraRecordset.
        Recordset rs;
        QVERIFY(s.db.ExisteEnTabla("ta_usuarios", valor, campo, &rs, tipo, condicion));
        QCOMPARE(rs.State(), 1);
        QVERIFY(!rs.Eof());
        s.db.CierraRecordset(rs);
        QCOMPARE(rs.State(), 0);
    }
}

void PruebaConsultas::buscaMaximoMinimo() {
    QFETCH(QString, plataforma);
    DialogosGuionados dialogos;
    Sesion s(plataforma);
    // An empty table gives 0.0, not an unset value.
    QCOMPARE(s.db.BuscaMaximo("MV_EJERCICIOS", "periodo", 3), QVariant(0.0));
    QVERIFY(s.base.Ejecutar({"INSERT INTO MV_EJERCICIOS VALUES (2003, 'C')", "INSERT INTO MV_EJERCICIOS VALUES (2004, 'A')"}));
    // Cleared so that only the next call's statement is compared.
    s.enviadas.clear();
    QCOMPARE(s.db.BuscaMaximo("MV_EJERCICIOS", "periodo", 3), QVariant(2004.0));
    QCOMPARE(s.enviadas, QStringList{"SELECT MAX(periodo) AS MAYOR FROM MV_EJERCICIOS"});
    QString condicion = " ESTADO='C' ";
    // The condition goes by pointer; only 2003 has ESTADO 'C', so it is the maximum.
    QCOMPARE(s.db.BuscaMaximo("MV_EJERCICIOS", "periodo", 3, &condicion), QVariant(2003.0));
    s.enviadas.clear();
    QCOMPARE(s.db.BuscaMinimo("MV_EJERCICIOS", "periodo", 3, QString(" ESTADO='A'")), QVariant(2004.0));
    // The condition's own leading space follows WHERE directly, giving a single space before
    // ESTADO.
    QCOMPARE(s.enviadas, QStringList{"SELECT MIN(periodo) AS MENOR FROM MV_EJERCICIOS  with(nolock)  WHERE ESTADO='A'"});
    s.enviadas.clear();
    // Here the text is joined as "WHERE " plus " ESTADO='C'", hence two spaces. The result is
    // still a double even with type 8 on an integer column.
    QCOMPARE(s.db.BuscaUltimoCodigo("MV_EJERCICIOS", "periodo", 8, " ESTADO='C'"), QVariant(2003.0));
    QCOMPARE(s.enviadas, QStringList{"SELECT MAX(periodo) AS MAYOR FROM MV_EJERCICIOS WHERE  ESTADO='C'"});
    QVERIFY(dialogos.mensajes.isEmpty());
    // A failure is reported, never thrown; the value stays unset.
    QVERIFY(!s.db.BuscaMaximo("NO_EXISTE", "x").isValid());
    QCOMPARE(dialogos.mensajes.size(), 1);
    // The dialog title names the routine that failed.
    QVERIFY(dialogos.ultimo().titulo.endsWith(" - BuscaMaximo Aviso al operador!!! - 5 "));
}

void PruebaConsultas::ejecutaConsultaQuitaMarcaAdmin() {
    QFETCH(QString, plataforma);
    DialogosGuionados dialogos;
    Sesion s(plataforma);
    s.db.gEsAdmin = false;
    // The string is passed by reference; the call strips "@Admin_" from it in place, and the
    // stripped text is what gets sent.
    QString sql = "INSERT INTO @Admin_MV_EJERCICIOS (PERIODO, ESTADO) VALUES (2010, 'A')";
    // Preset to -5 so the check proves the call wrote the affected-row count.
    qint32 afectados = -5;
    s.db.EjecutaConsultaSQL(sql, &afectados);
    QCOMPARE(sql, QStringLiteral("INSERT INTO MV_EJERCICIOS (PERIODO, ESTADO) VALUES (2010, 'A')"));
    QCOMPARE(s.enviadas, QStringList{sql});
    QCOMPARE(afectados, 1);
    QVERIFY(s.db.gCnn.Errors.isEmpty());
    Recordset rs;
    // With a recordset argument, a SELECT opens it; "periodo" finds the column created as PERIODO.
    s.db.EjecutaConsultaSQL(QStringLiteral("SELECT PERIODO FROM MV_EJERCICIOS"), nullptr, &rs);
    QCOMPARE(rs.State(), 1);
    QCOMPARE(rs.Fields("periodo").toInt(), 2010);
}

void PruebaConsultas::errorDeSentenciaYTruncamiento() {
    QFETCH(QString, plataforma);
    DialogosGuionados dialogos;
    Sesion s(plataforma);
    // A statement the server refuses: silent, the error stays listed for the caller.
    s.db.EjecutaConsultaSQL(QStringLiteral("INSERT INTO NO_EXISTE VALUES (1)"));
    QCOMPARE(s.db.gCnn.Errors.size(), 1);
    QCOMPARE(s.db.gCnn.Errors.first().Number, qint32(0x80040E37u));
    // A key violation is an integrity error, never taken for a lost connection.
    s.db.EjecutaConsultaSQL(QStringLiteral("INSERT INTO ta_usuarios VALUES ('luis', '0009', 0)"));
    // Still one entry after the second failure: the list holds only the latest statement's errors,
    // not an accumulation.
    QCOMPARE(s.db.gCnn.Errors.size(), 1);
    QCOMPARE(s.db.gCnn.Errors.first().Number, qint32(0x80040E2Fu));
    // The connection stays flagged open after an integrity error.
    QVERIFY(s.db.gOpenFlag);
    // The R form stays silent for the listed numbers too.
    s.db.EjecutaConsultaRSQL(QStringLiteral("INSERT INTO NO_EXISTE VALUES (1)"));
    QVERIFY(dialogos.mensajes.isEmpty());
    // Truncation: the server's warning is cleared unless the text speaks of transactions.
    if (plataforma == "postgres") {
        s.db.EjecutaConsultaSQL(QStringLiteral("INSERT INTO CORTA VALUES ('DEMASIADO LARGO')"));
        QVERIFY(s.db.gCnn.Errors.isEmpty());
        // The TRANS marker inside the comment is enough to keep the truncation error listed.
        s.db.EjecutaConsultaSQL(QStringLiteral("INSERT INTO CORTA /*TRANS*/ VALUES ('DEMASIADO LARGO')"));
        QCOMPARE(s.db.gCnn.Errors.size(), 1);
        QCOMPARE(s.db.gCnn.Errors.first().NativeError, 8152);
    }
}

void PruebaConsultas::recordsetAgregaYActualiza() {
    QFETCH(QString, plataforma);
    DialogosGuionados dialogos;
    Sesion s(plataforma);
    Recordset rs;
    // Keyset with optimistic locking allows writes; a query with no rows leaves the recordset at
    // both BOF and EOF.
    s.db.AbrirRecordset(QStringLiteral("SELECT * FROM ta_usuarios WHERE nombre = 'nadie'"), rs, nullptr,
                        Recordset::adOpenKeyset, Recordset::adLockOptimistic);
    QVERIFY(rs.Bof() && rs.Eof());
    rs.AddNew();
    // Field names match regardless of case (NOMBRE, unegocio), and a quote plus non-ASCII letters
    // survive the write.
    rs.setField("NOMBRE", "Ñandú's");
    rs.setField("unegocio", "0009");
    rs.setField("Administrador", 0);
    rs.Update();
    s.db.CierraRecordset(rs);
    QCOMPARE(s.db.DatosTabla("ta_usuarios", "Ñandú's", "UNegocio", "nombre").toString(), QStringLiteral("0009"));

    s.db.AbrirRecordset(QStringLiteral("SELECT * FROM ta_usuarios WHERE nombre = 'luis'"), rs, nullptr,
                        Recordset::adOpenKeyset, Recordset::adLockOptimistic);
    // Without AddNew, setField edits the current row; the O'Brien check below shows only that row
    // changed.
    rs.setField("UNegocio", "0777");
    rs.Update();
    s.db.CierraRecordset(rs);
    QCOMPARE(s.db.DatosTabla("ta_usuarios", "luis", "UNegocio", "nombre").toString(), QStringLiteral("0777"));
    QCOMPARE(s.db.DatosTabla("ta_usuarios", "O'Brien", "UNegocio", "nombre").toString(), QStringLiteral("0003"));

    // A read-only recordset refuses writes; closing it with an unfinished edit is quiet.
    s.db.AbrirRecordset(QStringLiteral("SELECT * FROM ta_usuarios"), rs);
    QCOMPARE(rs.RecordCount(), 3);
    QVERIFY_THROWS_EXCEPTION(ErrorEjecucion, rs.setField("UNegocio", "1"));
    s.db.CierraRecordset(rs);
    QCOMPARE(rs.State(), 0);

    // An automatic ID reads back after the insert.
    QVERIFY(s.base.Ejecutar({plataforma == "sqlite" ? "CREATE TABLE ACCESOS (ID INTEGER PRIMARY KEY AUTOINCREMENT, USUARIO varchar(20))"
                                                    : "CREATE TABLE ACCESOS (ID serial PRIMARY KEY, USUARIO varchar(20))",
                             "INSERT INTO ACCESOS (USUARIO) VALUES ('x')"}));
    // A condition that is never true opens an empty recordset that still carries the table's
    // columns.
    s.db.AbrirRecordset(QStringLiteral("SELECT * FROM ACCESOS WHERE 1 = 0"), rs, nullptr, Recordset::adOpenKeyset,
                        Recordset::adLockOptimistic);
    rs.AddNew();
    rs.setField("USUARIO", "luis");
    rs.Update();
    QCOMPARE(rs.Fields("ID").toInt(), 2);
    s.db.CierraRecordset(rs);
    QVERIFY(dialogos.mensajes.isEmpty());
}

void PruebaConsultas::abrirRecordsetFallaConTratamiento() {
    QFETCH(QString, plataforma);
    DialogosGuionados dialogos;
    Sesion s(plataforma);
    Recordset rs;
    // The scripted answers are consumed one per dialog, which yields exactly two messages and two
    // log lines.
    dialogos.respuestas = QQueue<int>(); dialogos.respuestas.append(QList<int>{4, 3});   // Retry once, then Abort
    s.db.AbrirRecordset(QStringLiteral("SELECT * FROM NO_EXISTE"), rs);
    // After Abort the recordset stays closed.
    QCOMPARE(rs.State(), 0);
    QCOMPARE(dialogos.mensajes.size(), 2);
    const MensajeMostrado m = dialogos.ultimo();
    QCOMPARE(m.estilo, 18);
    // -2147217865 is 0x80040E37 read as a signed 32-bit value, the same number checked in
    // errorDeSentenciaYTruncamiento.
    QVERIFY(m.texto.startsWith("Ha ocurrido el Siguiente Error (-2147217865) "));
    QVERIFY(m.titulo.endsWith(" - AbrirRecordset Aviso al operador!!! - 5 "));
    QFile log(s.db.gLogErr);
    QVERIFY(log.open(QIODevice::ReadOnly));
    // Log entries are separated by CRLF; empty pieces are dropped before counting.
    const QStringList lineas = QString::fromUtf8(log.readAll()).split("\r\n", Qt::SkipEmptyParts);
    QCOMPARE(lineas.size(), 2);
    // Each answer is logged in the order it was given.
    QVERIFY(lineas[0].endsWith(" Respondió : Reintentar"));
    QVERIFY(lineas[1].endsWith(" Respondió : Abortar"));
    QVERIFY(lineas[1].contains(" Rutina: - AbrirRecordset Mensaje Ha ocurrido el Siguiente Error (-2147217865) "));
}

// Normalising and splitting turn the batch into separate statements. BEGIN TRANSACTION becomes SET
// TRANSACTION and COMMIT TRANSACTION becomes COMMIT. CRLF and GO separate statements and SET
// NOCOUNT ON is dropped. A batch holding only a SELECT yields nothing, and IF NOT EXISTS is split
// from the statement after it.
void PruebaConsultas::loteOracle_data() {
    QTest::addColumn<QString>("lote");
    QTest::addColumn<QStringList>("sentencias");
    QTest::newRow("transaccion") << "BEGIN TRANSACTION INSERT INTO T VALUES (1)\r\nINSERT INTO T VALUES (2) COMMIT TRANSACTION"
                                 << QStringList{"SET TRANSACTION", "INSERT INTO T VALUES (1)", "INSERT INTO T VALUES (2)",
                                                "COMMIT"};
    QTest::newRow("go y nocount") << "SET NOCOUNT ON\r\nGO DELETE FROM T GO UPDATE T SET A=1"
                                  << QStringList{"DELETE FROM T", "UPDATE T SET A=1"};
    QTest::newRow("select solo") << "SELECT * FROM T" << QStringList{};
    QTest::newRow("if not exists") << "IF NOT EXISTS (SELECT 1) CREATE TABLE X (A int)"
                                   << QStringList{"IF NOT EXISTS (SELECT 1)", "CREATE TABLE X (A int)"};
}

// Pure text functions: no Sesion, and it runs once per row rather than once per platform.
void PruebaConsultas::loteOracle() {
    QFETCH(QString, lote);
    QFETCH(QStringList, sentencias);
    QCOMPARE(PartirLoteOracle(NormalizarLoteOracle(lote)), sentencias);
}

// A write with bound values stays prepared on the connection: the same text sent again after it
// failed, after a rolled-back transaction and after the table changed still writes its row.
void PruebaConsultas::escrituraPreparadaSeReusa() {
    QFETCH(QString, plataforma);
    DialogosGuionados dialogos;
    Sesion s(plataforma);
    Conexion& cn = s.db.gCnn;
    const QString alta = QStringLiteral("INSERT INTO ta_usuarios (nombre, UNegocio, Administrador) VALUES (?, ?, ?)");
    auto agregar = [&](const char* nombre) { cn.EjecutarConValores(alta, {QString::fromUtf8(nombre), QStringLiteral("0001"), 0}); };
    agregar("ana");
    // The insert throws, but the next call with the same text must still succeed.
    QVERIFY_THROWS_EXCEPTION(ErrorEjecucion, agregar("luis"));   // the key is taken
    agregar("pepe");
    cn.BeginTrans();
    agregar("tito");
    // The rollback discards the first tito, so re-adding that key must succeed rather than throw.
    cn.RollbackTrans();
    agregar("tito");
    // Altering the table after the text was prepared must not break it.
    cn.Execute(QStringLiteral("ALTER TABLE ta_usuarios ADD COLUMN extra int"));
    agregar("Ñandú");
    // A different text binds the new column; its 7 is read back below.
    cn.EjecutarConValores(QStringLiteral("INSERT INTO ta_usuarios (nombre, extra) VALUES (?, ?)"), {QStringLiteral("eva"), 7});
    Recordset rs;
    s.db.AbrirRecordset(QStringLiteral("SELECT nombre FROM ta_usuarios ORDER BY nombre"), rs);
    QStringList nombres;
    for (; !rs.Eof(); rs.MoveNext()) nombres << rs.Fields("nombre").toString();
    s.db.CierraRecordset(rs);
    // Sorted on the client, so the expected order is plain code-point order: O'Brien before the
    // lowercase names, and Ñandú last, whatever the server's collation.
    nombres.sort();
    QCOMPARE(nombres, (QStringList{"O'Brien", "ana", "eva", "luis", "pepe", "tito", "Ñandú"}));
    QCOMPARE(s.db.DatosTabla("ta_usuarios", "eva", "extra", "nombre").toInt(), 7);
}

// Creates the application and runs every private slot, pairing each test with its _data slot by
// name.
QTEST_MAIN(PruebaConsultas)
#include "tst_consultas.moc"

