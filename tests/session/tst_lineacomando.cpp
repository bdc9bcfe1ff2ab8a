// The suite's command line as start-up reads it: keys in any letter case, blanks around values,
// a value without its ";", a shorter key found inside a longer one, the platform prefixes of
// the server, the line given as one argument or as several, and the password wiped from the
// process's own arguments.
#include "LineaComando.h"

#include <QTest>
#include <vector>

class PruebaLineaComando : public QObject {
    Q_OBJECT

private slots:
    void leer_data();
    void leer();
    void servidorConPlataformaVuelveALeerseIgual_data();
    void servidorConPlataformaVuelveALeerseIgual();
    void valorConIgual_data();
    void valorConIgual();
    void borrarPassword_data();
    void borrarPassword();
};

// A value is everything between its key's "=" and its ";": an "=" inside it stays, whether the
// key is given with its "=" (as the subdiary line reads "@Subdiario=") or without it.
void PruebaLineaComando::valorConIgual_data() {
    QTest::addColumn<QString>("linea");
    QTest::addColumn<QString>("clave");
    QTest::addColumn<QString>("valor");
    // The value runs from the first "=" after the key up to the next ";", so "CO=1" keeps its
    // inner "=" and "@FechaHasta" is not part of it.
    QTest::newRow("subdiario") << "@Subdiario=CO=1;@FechaHasta=31/12/2026;" << "@Subdiario=" << "CO=1";
    QTest::newRow("clave con igual") << "@Server=S;@Password=abc=1;" << "@Password" << "abc=1";
    QTest::newRow("clave con igual y la clave con su igual") << "@Server=S;@Password=abc=1;" << "@Password="
                                                             << "abc=1";
    // Only the first "=" after the key is dropped: "@Password==abc;" gives "=abc" whether or not
    // the key is given with its "=".
    QTest::newRow("igual al principio") << "@Password==abc;" << "@Password" << "=abc";
    QTest::newRow("igual al principio, clave con igual") << "@Password==abc;" << "@Password=" << "=abc";
    QTest::newRow("solo iguales") << "@Subdiario===;" << "@Subdiario=" << "==";
    // Blanks at both ends are trimmed and inner blanks kept: " CO = 1 " becomes "CO = 1".
    QTest::newRow("blancos") << "@Subdiario= CO = 1 ;" << "@Subdiario=" << "CO = 1";
    QTest::newRow("fecha") << "@FechaDesde=01/01/2026;" << "@FechaDesde=" << "01/01/2026";
    QTest::newRow("vacio") << "@Subdiario=;" << "@Subdiario=" << "";
}

void PruebaLineaComando::valorConIgual() {
    QFETCH(QString, linea);
    QFETCH(QString, clave);
    QFETCH(QString, valor);
    QCOMPARE(LineaComando::Valor(linea, clave), valor);
    // Only the @Password rows also go through Leer, so the parsed Password must match what Valor
    // finds.
    if (clave == QLatin1String("@Password")) QCOMPARE(LineaComando::Leer(linea).Password, valor);
}

// The password leaves the process's argument memory, whether the line is one argument or several
// (a value may run over two of them); every other value stays as it was.
void PruebaLineaComando::borrarPassword_data() {
    QTest::addColumn<QByteArrayList>("argumentos");
    QTest::addColumn<QByteArrayList>("quedan");
    QTest::newRow("una línea")
        << QByteArrayList{"@Server=pg:db01:5432;@DbName=conta;@Usuario=ana;@Password=Clave$2026;@UsuarioLogeado=ANA;"}
        << QByteArrayList{"@Server=pg:db01:5432;@DbName=conta;@Usuario=ana;@Password=xxxxxxxxxx;@UsuarioLogeado=ANA;"};
    QTest::newRow("varios argumentos, mayúsculas, igual en el valor")
        << QByteArrayList{"@Server=SRV01;", "@PASSWORD=abc=1;", "@Usuario=ana;"}
        << QByteArrayList{"@Server=SRV01;", "@PASSWORD=xxxxx;", "@Usuario=ana;"};
    // A value split across arguments is wiped in both: "mi" becomes "xx" and "clave" becomes
    // "xxxxx", up to the ";" that ends it, and the next argument stays.
    QTest::newRow("valor en dos argumentos") << QByteArrayList{"@Password=mi", "clave;", "@DbName=conta;"}
                                             << QByteArrayList{"@Password=xx", "xxxxx;", "@DbName=conta;"};
    // "contraseña" has 10 letters but 11 bytes in UTF-8, and the result has 11 x's, so the wiping
    // goes byte by byte.
    QTest::newRow("letras acentuadas") << QByteArrayList{"@Password=contraseña;"}
                                       << QByteArrayList{"@Password=xxxxxxxxxxx;"};
    // Without a ";" the password runs to the end of the argument: "abierta" has 7 bytes and
    // becomes 7 x's.
    QTest::newRow("sin punto y coma") << QByteArrayList{"@Usuario=ana;", "@Password=abierta"}
                                      << QByteArrayList{"@Usuario=ana;", "@Password=xxxxxxx"};
    // An empty password leaves the whole line as it was.
    QTest::newRow("password vacía") << QByteArrayList{"@Usuario=ana;@Password=;@Caja=1;"}
                                    << QByteArrayList{"@Usuario=ana;@Password=;@Caja=1;"};
}

void PruebaLineaComando::borrarPassword() {
    QFETCH(QByteArrayList, argumentos);
    QFETCH(QByteArrayList, quedan);
    QByteArray nombre("bienesdeuso");
    // argv is built as main receives it: the program name, then pointers into the QByteArrays' own
    // buffers, then a null, with argc leaving out the null. Because BorrarPassword writes through
    // these pointers, argumentos shows the change after the call.
    std::vector<char*> argv{nombre.data()};
    for (QByteArray& a : argumentos) argv.push_back(a.data());
    argv.push_back(nullptr);
    LineaComando::BorrarPassword(int(argv.size()) - 1, argv.data());
    // The program name in argv[0] must be left unchanged.
    QCOMPARE(nombre, QByteArray("bienesdeuso"));
    QCOMPARE(argumentos, quedan);
}

void PruebaLineaComando::leer_data() {
    QTest::addColumn<QStringList>("argumentos");
    QTest::addColumn<QString>("servidor");
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("usuario");
    QTest::addColumn<QString>("clave");
    QTest::addColumn<QString>("proveedor");
    QTest::addColumn<QString>("logeado");
    QTest::addColumn<QString>("adicional");

    QTest::newRow("forma de la suite") << QStringList{"@Server=SRV01;@DbName=CONTA;@Usuario=sa;@Password=secreto;"}
                                       << "SRV01" << "CONTA" << "sa" << "secreto" << "" << "" << "";
    QTest::newRow("claves en minusculas") << QStringList{"@server=SRV01;@dbname=CONTA;@usuario=sa;@password=secreto;"}
                                          << "SRV01" << "CONTA" << "sa" << "secreto" << "" << "" << "";
    QTest::newRow("claves en mayusculas y otro orden")
        << QStringList{"@PASSWORD=secreto;@USUARIO=sa;@DBNAME=CONTA;@SERVER=SRV01;"} << "SRV01" << "CONTA" << "sa"
        << "secreto" << "" << "" << "";
    // Blanks on either side of a value are trimmed: "  CONTA  " reads as "CONTA".
    QTest::newRow("blancos antes del punto y coma") << QStringList{"@Server=SRV01 ;@DbName=  CONTA  ;@Usuario=sa;"}
                                                    << "SRV01" << "CONTA" << "sa" << "" << "" << "" << "";
    // Here the last value without its ";" is not read at all: Password comes back empty.
    QTest::newRow("ultimo valor sin punto y coma") << QStringList{"@Server=SRV01;@DbName=CONTA;@Usuario=sa;@Password=secreto"}
                                                   << "SRV01" << "CONTA" << "sa" << "" << "" << "" << "";
    // Without a ";" the server's value runs to the next ";" and takes "@DbName=CONTA" with it,
    // while DbName is still found inside that text and reads "CONTA".
    QTest::newRow("valor del medio sin punto y coma toma hasta el siguiente")
        << QStringList{"@Server=SRV01 @DbName=CONTA;"} << "SRV01 @DbName=CONTA" << "CONTA" << "" << "" << "" << "" << "";
    // "@Usuario" is found inside "@UsuarioLogeado". When that key comes first, Usuario reads
    // "ANA"; when it comes after, Usuario reads "sa". UsuarioLogeado is "ANA" either way.
    QTest::newRow("UsuarioLogeado antes de Usuario") << QStringList{"@Server=SRV01;@UsuarioLogeado=ANA;@Usuario=sa;"}
                                                     << "SRV01" << "" << "ANA" << "" << "" << "ANA" << "";
    QTest::newRow("UsuarioLogeado despues de Usuario") << QStringList{"@Server=SRV01;@Usuario=sa;@UsuarioLogeado=ANA;"}
                                                       << "SRV01" << "" << "sa" << "" << "" << "ANA" << "";
    // A quote inside a value is kept as it stands.
    QTest::newRow("clave con igual y comilla") << QStringList{"@Usuario=o'brien;@Password=a=b;"}
                                               << "" << "" << "o'brien" << "a=b" << "" << "" << "";
    QTest::newRow("valores con igual") << QStringList{"@Server=S=1;@DbName==C;@Usuario=u=;@Password=abc=1;"}
                                       << "S=1" << "=C" << "u=" << "abc=1" << "" << "" << "";
    QTest::newRow("postgresql") << QStringList{"@Server=pg:127.0.0.1:5432;@DbName=conta;@Usuario=ana;@Password=;"}
                                << "127.0.0.1:5432" << "conta" << "ana" << "" << "PostgreSQL" << "" << "";
    // The prefix is matched in any letter case after the blanks are trimmed.
    QTest::newRow("postgresql en mayusculas") << QStringList{"@Server= PG:db.local ;"} << "db.local" << "" << ""
                                              << "" << "PostgreSQL" << "" << "";
    // "sqlite:" leaves the server empty and sets the provider to SQLite, and a blank inside the
    // database path is kept.
    QTest::newRow("sqlite") << QStringList{"@Server=sqlite:;@DbName=/datos/mi contable.db;"} << "" << "/datos/mi contable.db"
                            << "" << "" << "SQLite" << "" << "";
    // A server that has neither prefix is kept whole with an empty provider.
    QTest::newRow("oracle queda como servidor") << QStringList{"@Server=ORA01#;@DbName=XE;"} << "ORA01#" << "XE" << ""
                                                << "" << "" << "" << "";
    QTest::newRow("varios argumentos") << QStringList{"@Server=SRV01;", "@DbName=CONTA;", "@Usuario=sa;"} << "SRV01"
                                       << "CONTA" << "sa" << "" << "" << "" << "";
    // Unir joins arguments with one blank, so "MI" and "BASE;" read as "MI BASE".
    QTest::newRow("valor partido en argumentos") << QStringList{"@DbName=MI", "BASE;", "@Usuario=sa;"} << ""
                                                 << "MI BASE" << "sa" << "" << "" << "" << "";
    // The launcher's form: a leading ";", a blank after each ";", lower-case keys, and trailing
    // text that matches no key and is ignored.
    QTest::newRow("linea del lanzador")
        << QStringList{"; @server=SRV01; @dbname=CONTA; @usuario=sa; @Password=; @ParametroAdicional=ABC; tqox@ ;"}
        << "SRV01" << "CONTA" << "sa" << "" << "" << "" << "ABC";
    // With no arguments every field comes back empty.
    QTest::newRow("sin parametros") << QStringList{} << "" << "" << "" << "" << "" << "" << "";
}

void PruebaLineaComando::leer() {
    QFETCH(QStringList, argumentos);
    // Each row goes through Unir and then Leer, the same pair that tst_inicio passes to
    // InicioSistema.
    const ParametrosInicio p = LineaComando::Leer(LineaComando::Unir(argumentos));
    QTEST(p.Servidor, "servidor");
    QTEST(p.DbName, "base");
    QTEST(p.Usuario, "usuario");
    QTEST(p.Password, "clave");
    QTEST(p.Proveedor, "proveedor");
    QTEST(p.UsuarioLogeado, "logeado");
    QTEST(p.ParametroAdicional, "adicional");
}

void PruebaLineaComando::servidorConPlataformaVuelveALeerseIgual_data() {
    QTest::addColumn<QString>("servidor");
    QTest::addColumn<QString>("proveedor");
    // With an empty provider the server is written as it is. The other two must gain a prefix that
    // Leer strips again, giving back the same server and provider.
    QTest::newRow("sql server") << "SRV01" << "";
    QTest::newRow("postgresql") << "127.0.0.1:54343" << "PostgreSQL";
    QTest::newRow("sqlite") << "" << "SQLite";
}

// What the launcher writes for another program is read back as the same connection.
void PruebaLineaComando::servidorConPlataformaVuelveALeerseIgual() {
    QFETCH(QString, servidor);
    QFETCH(QString, proveedor);
    // The line is built only from ServidorPideClave-free parts: "@Server=", whatever
    // ServidorConPlataforma produces, and ";". Leer must then recover both inputs exactly.
    const ParametrosInicio p = LineaComando::Leer(
        QStringLiteral("@Server=") + LineaComando::ServidorConPlataforma(servidor, proveedor) + QStringLiteral(";"));
    QCOMPARE(p.Servidor, servidor);
    QCOMPARE(p.Proveedor, proveedor);
}

QTEST_GUILESS_MAIN(PruebaLineaComando)
#include "tst_lineacomando.moc"
