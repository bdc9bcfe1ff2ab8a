/*
 * Turns a batch written for SQL Server into separate statements for Oracle, in two steps run in
 * order. NormalizarLoteOracle rewrites the text: NOCOUNT settings are dropped, GO separators and
 * carriage returns become blanks, and transaction words take their Oracle form. PartirLoteOracle
 * then cuts the result at each statement keyword. Both steps use plain case-insensitive text
 * matching, with no regard for quotes or comments.
 */
#include "LoteOracle.h"

QString NormalizarLoteOracle(const QString& texto) {
    QString t = texto;
    auto reemplazar = [&t](const QString& buscar, const QString& nuevo) { t.replace(buscar, nuevo, Qt::CaseInsensitive); };
    const QString CR = QStringLiteral("\r"), LF = QStringLiteral("\n");
    reemplazar(QStringLiteral("SET NOCOUNT ON"), {});
    reemplazar(QStringLiteral("SET NOCOUNT OFF"), {});
    reemplazar(QStringLiteral(" GO "), QStringLiteral(" "));
    for (int vez = 0; vez < 2; ++vez) reemplazar(CR + LF + QStringLiteral("GO "), QStringLiteral(" "));
    // A GO on a line of its own must go before carriage returns turn into blanks; afterwards
    // "\r\nGO\r\n" would no longer match.
    reemplazar(CR + LF + QStringLiteral("GO") + CR + LF, QStringLiteral(" "));
    reemplazar(CR, QStringLiteral(" "));
    // The longer form must come first: "BEGIN TRANS" replaced first would turn "BEGIN TRANSACTION"
    // into "SET TRANSACTIONACTION". The same holds for COMMIT and ROLLBACK.
    reemplazar(QStringLiteral("BEGIN TRANSACTION"), QStringLiteral("SET TRANSACTION"));
    reemplazar(QStringLiteral("BEGIN TRANS"), QStringLiteral("SET TRANSACTION"));
    reemplazar(QStringLiteral("COMMIT TRANSACTION"), QStringLiteral("COMMIT"));
    reemplazar(QStringLiteral("COMMIT TRANS"), QStringLiteral("COMMIT"));
    reemplazar(QStringLiteral("ROLLBACK TRANSACTION"), QStringLiteral("ROLLBACK"));
    reemplazar(QStringLiteral("ROLLBACK TRANS"), QStringLiteral("ROLLBACK"));
    return t;
}

namespace {

const QStringList& palabrasClave() {
    static const QStringList palabras = {
        QStringLiteral("INSERT "), QStringLiteral("DELETE "),          QStringLiteral("UPDATE "),
        QStringLiteral("CREATE "), QStringLiteral("DROP "),            QStringLiteral("ALTER "),
        QStringLiteral("SET TRANSACTION"), QStringLiteral("COMMIT"),   QStringLiteral("ROLLBACK"),
        QStringLiteral("IF NOT EXIST"),    QStringLiteral("IF EXIST"), QStringLiteral("GRANT ")};
    return palabras;
}

// The lowest position of any keyword at or after desde, or -1 when there is none.
int primeraPalabra(const QString& t, int desde) {
    int menor = -1;
    for (const QString& p : palabrasClave()) {
        const int pos = t.indexOf(p, desde, Qt::CaseInsensitive);
        if (pos >= 0 && (menor < 0 || pos < menor)) menor = pos;
    }
    return menor;
}

} // namespace

QStringList PartirLoteOracle(const QString& normalizado) {
    QStringList sentencias;
    QString resto = normalizado;
    for (;;) {
        const int inicio = primeraPalabra(resto, 0);
        if (inicio < 0) break;
        // The search starts past the statement's own keyword. Any keyword inside a statement also
        // cuts it: "INSERT INTO T VALUES (1) COMMIT" gives "INSERT INTO T VALUES (1)" and
        // "COMMIT".
        const int siguiente = primeraPalabra(resto, inicio + 1);
        const int fin = siguiente < 0 ? resto.size() : siguiente;
        sentencias.append(resto.mid(inicio, fin - inicio).trimmed());
        // resto shrinks each round, so the loop ends once no keyword is left.
        resto = resto.mid(fin);
    }
    return sentencias;
}
