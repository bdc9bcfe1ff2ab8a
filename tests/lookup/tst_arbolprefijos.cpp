// The prefix-tree builders: the hashed builder the tree window uses gives every code the same
// parent as the plain builder that compares with every code added before.
#include "ArbolPorPrefijos.h"
#include "ArbolPorPrefijosCuadratico.h"

#include <QRandomGenerator>
#include <QTest>

namespace {

// Expected parent lists hold either the index of an earlier code, R for a code whose parent is the
// root, or X for a repeated code.
constexpr int R = ArbolPorPrefijos::Raiz;
constexpr int X = ArbolPorPrefijos::Repetida;

// Prefixes every code with "A", so an empty code becomes "A", the same key as the root.
QStringList claves(const QStringList& codigos) {
    QStringList c;
    for (const QString& codigo : codigos) c.append(QStringLiteral("A") + codigo);
    return c;
}

// A chart of accounts such as 1, 1.1, 1.1.01, 1.1.01.01 ... with some levels left out and
// some codes repeated in another letter case, in a shuffled or ordered sequence.
QStringList planDeCuentas(int cantidad, quint32 semilla, bool ordenado) {
    // A fixed seed makes each data row the same list on every run.
    QRandomGenerator azar(semilla);
    QStringList codigos;
    QSet<QString> vistos;
    while (codigos.size() < cantidad) {
        // The first level is 1–9 because bounded excludes the upper limit. The next level is one
        // digit, and deeper levels are two zero-padded digits 01–39, giving codes such as 3.4.07.
        QString codigo = QString::number(azar.bounded(1, 10));
        const int niveles = azar.bounded(0, 5);
        for (int n = 0; n < niveles; ++n)
            codigo += n == 0 ? QStringLiteral(".%1").arg(azar.bounded(1, 10))
                             : QStringLiteral(".%1").arg(azar.bounded(1, 40), 2, 10, QLatin1Char('0'));
        // The two letters are drawn independently, so a code can end in "b", "B" or "bB".
        if (azar.bounded(20) == 0) codigo += QStringLiteral("b");
        if (azar.bounded(50) == 0) codigo += QStringLiteral("B");   // the same code as ...b, other case
        if (vistos.contains(codigo)) continue;
        vistos.insert(codigo);
        codigos.append(codigo);
    }
    // QStringList::sort is case-sensitive by default; a prefix sorts before its longer codes, so
    // parents come first.
    if (ordenado) codigos.sort();
    return claves(codigos);
}

} // namespace

class PruebaArbolPrefijos : public QObject {
    Q_OBJECT
private slots:
    void padres_data() {
        QTest::addColumn<QStringList>("codigos");
        QTest::addColumn<QVector<int>>("esperados");
        // "11" and "12" hang under "1" at index 0; "2" has no earlier prefix and goes to the root.
        QTest::newRow("cuentas en orden") << QStringList{"1", "11", "12", "2"} << QVector<int>{R, 0, 0, R};
        QTest::newRow("el más largo gana") << QStringList{"1", "1.2", "1.2.01", "1.2.01.01", "1.3"}
                                           << QVector<int>{R, 0, 1, 2, 0};
        QTest::newRow("niveles que faltan") << QStringList{"1", "1.2.01.01", "5.2"} << QVector<int>{R, 0, R};
        // "11" comes before "1", so it has no parent when added; "111" then takes "11" (index 0)
        // over the shorter "1".
        QTest::newRow("el hijo antes que el padre") << QStringList{"11", "1", "111"} << QVector<int>{R, R, 0};
        QTest::newRow("repetido") << QStringList{"1", "11", "1"} << QVector<int>{R, 0, X};
        // Case is folded: "AB" repeats "ab", and "Abc" takes "ab" as its parent.
        QTest::newRow("repetido en otra caja") << QStringList{"ab", "AB", "Abc"} << QVector<int>{R, X, 0};
        QTest::newRow("eñe y acentos") << QStringList{"Ñandú", "ñandúes", "ÑANDÚ1"} << QVector<int>{R, 0, 0};
        // The final sigma and the medial sigma must fold alike for "σοςα" to fall under "Σοσ".
        QTest::newRow("sigma final") << QStringList{"Σοσ", "σοςα"} << QVector<int>{R, 0};
        // The empty code becomes the root's key "A" and is marked as repeated.
        QTest::newRow("código vacío es la raíz") << QStringList{"1", ""} << QVector<int>{R, X};
        // With its trailing blank, "1 " is not a prefix of "1.1", but it is a prefix of "1 .1".
        QTest::newRow("con blancos") << QStringList{"1 ", "1.1", "1 .1"} << QVector<int>{R, R, 0};
    }
    void padres() {
        QFETCH(QStringList, codigos);
        QFETCH(QVector<int>, esperados);
        QCOMPARE(ArbolPorPrefijos::Padres(claves(codigos)), esperados);
        // Both builders must give the same list for every row.
        QCOMPARE(ArbolPorPrefijosCuadratico::Padres(claves(codigos)), esperados);
    }

    void igualQueElCuadratico_data() {
        QTest::addColumn<QStringList>("claves");
        // Three seeds, each producing a sorted and a shuffled list of 3000 codes.
        for (quint32 semilla : {1u, 7u, 42u}) {
            QTest::addRow("ordenado %u", semilla) << planDeCuentas(3000, semilla, true);
            QTest::addRow("desordenado %u", semilla) << planDeCuentas(3000, semilla, false);
        }
    }
    void igualQueElCuadratico() {
        QFETCH(QStringList, claves);
        const QVector<int> rapido = ArbolPorPrefijos::Padres(claves);
        const QVector<int> referencia = ArbolPorPrefijosCuadratico::Padres(claves);
        QCOMPARE(rapido.size(), claves.size());
        // Compares entry by entry, so a failure names the code and both parents instead of
        // printing two whole vectors.
        for (int i = 0; i < claves.size(); ++i)
            QVERIFY2(rapido[i] == referencia[i],
                     qPrintable(QStringLiteral("%1: %2 en lugar de %3").arg(claves[i]).arg(rapido[i]).arg(referencia[i])));
    }

    void plegarConservaElLargo() {
        // Plegar must keep the UTF-16 length even for ß and İ, whose full case mappings are
        // longer, and for a surrogate pair.
        const QString texto = QStringLiteral("ßÑñΣσς\U0001D400İ");
        QCOMPARE(ArbolPorPrefijos::Plegar(texto).size(), texto.size());
        QCOMPARE(ArbolPorPrefijos::Plegar(QStringLiteral("AÑ")), ArbolPorPrefijos::Plegar(QStringLiteral("añ")));
    }
};

QTEST_APPLESS_MAIN(PruebaArbolPrefijos)
#include "tst_arbolprefijos.moc"
