// Reading "BASES.TXT": lines in UTF-8 (as this program writes them) and in Windows-1252 (as the
// suite's Windows programs write them), in one file too; the byte-order mark; line ends CR LF,
// LF and CR, also where a CR LF falls across two blocks of the reading; long lines. (Its speed
// on a 10 MB file is in bench/bench_basestxt.cpp.)
#include "BasesTxt.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <QTest>

namespace {

QStringList claves(const QList<ConexionRegistrada>& conexiones) {
    QStringList c;
    for (const auto& x : conexiones) c << x.Clave;
    return c;
}

QList<ConexionRegistrada> leer(QByteArray bytes) {
    QBuffer b(&bytes);
    b.open(QIODevice::ReadOnly);
    return BasesTxt::Leer(b);
}

} // namespace

class TstBasesTxt : public QObject {
    Q_OBJECT

  private slots:
    void codificaciones_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("esperadas");
        QTest::addColumn<QString>("base");
        QTest::newRow("utf-8") << QByteArray("CA\xc3\x91" "A / S,CA\xc3\x91" "A,x,y,S\r\n")
                               << QStringList{QStringLiteral("CA\u00D1A / S")} << QStringLiteral("CA\u00D1A");
        QTest::newRow("windows-1252") << QByteArray("CA\xd1" "A / S,CA\xd1" "A \x80\x93,x,y,S\r\n")
                                      << QStringList{QStringLiteral("CA\u00D1A / S")}
                                      << QStringLiteral("CA\u00D1A \u20AC\u201C");
        QTest::newRow("una linea de cada una")
            << QByteArray("CA\xd1" "A / S,CA\xd1" "A,x,y,S\r\nCA\xc3\x91" "A / T,CA\xc3\x91" "A,x,y,T\r\n")
            << QStringList{QStringLiteral("CA\u00D1A / S"), QStringLiteral("CA\u00D1A / T")} << QStringLiteral("CA\u00D1A");
        QTest::newRow("marca de orden de bytes") << QByteArray("\xef\xbb\xbf" "A / S,A,A,x,S\n")
                                                 << QStringList{"A / S"} << QStringLiteral("A");
        QTest::newRow("finales mezclados") << QByteArray("A / S,A,A,x,S\rB / S,B\nC / S,C\r\n\r\n\rD / S,D")
                                           << QStringList{"A / S", "B / S", "C / S", "D / S"} << QStringLiteral("A");
    }
    void codificaciones() {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, esperadas);
        QFETCH(QString, base);
        const auto leidas = leer(bytes);
        QCOMPARE(claves(leidas), esperadas);
        QCOMPARE(leidas.first().Base, base);
        // the same through the file
        QTemporaryDir dir;
        const QString ruta = dir.filePath(QStringLiteral("BASES.TXT"));
        QFile f(ruta);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        QCOMPARE(claves(BasesTxt::Leer(ruta)), esperadas);
        QVERIFY(BasesTxt::Buscar(ruta, esperadas.last()).has_value());
    }

    // A CR LF whose CR ends one block of the reading and whose LF starts the next; a CR alone
    // there; a line longer than the limit keeps its beginning and the next line is read.
    void bordesDeBloque_data() {
        QTest::addColumn<int>("relleno");
        for (int n : {65535 - 6, 65536 - 6, 65534 - 6, 2 * 65536 - 7})
            QTest::newRow(qPrintable(QString::number(n))) << n;
    }
    void bordesDeBloque() {
        QFETCH(int, relleno);
        for (const QByteArray& fin : {QByteArray("\r\n"), QByteArray("\r"), QByteArray("\n")}) {
            const QByteArray bytes = "A / S," + QByteArray(relleno, 'x') + fin + "B / S,B,B,x,S" + fin + "C / S";
            const auto leidas = leer(bytes);
            QCOMPARE(claves(leidas), (QStringList{"A / S", "B / S", "C / S"}));
            QCOMPARE(leidas[1].Servidor, QStringLiteral("S"));
        }
        const QByteArray largo = "L / S," + QByteArray(BasesTxt::LargoMaximoLinea + relleno, 'y') + ",Z\r\nB / S,B";
        const auto leidas = leer(largo);
        QCOMPARE(claves(leidas), (QStringList{"L / S", "B / S"}));
        QCOMPARE(leidas[0].Base.size(), BasesTxt::LargoMaximoLinea - 6);
        QCOMPARE(leidas[0].Base2, QString());
    }
};

QTEST_GUILESS_MAIN(TstBasesTxt)
#include "tst_basestxt.moc"
