// The dialect translators: the SQLite and PostgreSQL rewriting (data/dialect/TraductorSQL), with
// and without a catalogue of date columns, the Oracle translation (DB_Dll::ORACLE_Dicc) and the
// Oracle batch splitting (LoteOracle). Any statement is translated without a crash (the Oracle
// translation may refuse one with error 5); SQL Server receives it as written; and a statement
// made only of what needs no translation comes out unchanged.
#include "Arnes.h"
#include "DB_Dll.h"
#include "LoteOracle.h"
#include "dialect/ColumnasFecha.h"
#include "dialect/TraductorSQL.h"

#include <QStringList>

namespace {

const ColumnasFecha& catalogo() {
    static const ColumnasFecha c = [] {
        ColumnasFecha c;
        c.AgregarFecha(QStringLiteral("MA_BIENES"), QStringLiteral("FECHA_COMPRA"));
        c.AgregarFecha(QStringLiteral("MV_ASIENTOS"), QStringLiteral("FECHA"));
        c.AgregarFecha(QStringLiteral("T"), QStringLiteral("F"));
        c.AgregarTabla(QStringLiteral("AUX_SUBDIARIOS"));
        return c;
    }();
    return c;
}

// Pieces that need no translation on any platform: plain names that are neither date columns
// nor functions the translators know, numbers, operators but "+", texts (a date-shaped text
// too: nothing here is a date), and the keywords of a plain statement. (A parenthesised text
// compared with a value is translated on SQLite, so bare parentheses are not among them.)
const QStringList& inertes() {
    static const QStringList p = {
        "SELECT", "FROM", "WHERE", "AND", "OR", "NOT", "ORDER BY", "GROUP BY", "AS", "IN", "IS NULL", "UPDATE", "SET",
        "INSERT INTO", "VALUES", "MA_BIENES", "AUX_SUBDIARIOS", "T", "CODIGO", "SERIE", "A.CODIGO", "COUNT(*)",
        "MAX(CODIGO)", "=", "<>", "<", ">=", "-", "*", "/", ",", ";", "0", "12", "3.5", "'12/05/2020'", "'1.01.0001'",
        "'O''Brien'", "'--'", "'[x]'", "''", "'#1/1/2004#'", "SERIE = '31/12/2004'", "CODIGO = '1.1.2004'",
        "(SERIE)", "UNION", "DISTINCT", "JOIN", "ON", "BETWEEN"};
    return p;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
    const QByteArray bytes = Arnes::Bytes(datos, largo);
    const QString sql = QString::fromUtf8(bytes);

    // anything, on every platform
    for (auto pl : {Plataforma::SQLite, Plataforma::PostgreSQL}) {
        (void)TraducirSentencia(sql, pl);
        (void)TraducirSentencia(sql, pl, &catalogo());
    }
    Arnes::Exigir(TraducirSentencia(sql, Plataforma::SqlServer, &catalogo()) == sql, "SQL Server recibe el texto");
    Arnes::Exigir(TraducirSentencia(sql, Plataforma::Oracle) == sql, "Oracle tiene su propia traduccion");

    // made once and never destroyed: a session outliving Qt's SQL globals cannot end cleanly
    static DB_Dll& oracle = *new DB_Dll;
    oracle.gConnString = QStringLiteral("Provider=OraOLEDB.Oracle.1;Data Source=X;User Id=a;Password=b;");
    try {
        (void)oracle.ORACLE_Dicc(sql);
    } catch (const ErrorEjecucion& e) {
        Arnes::Exigir(e.Number == CodigoError::LlamadaNoValida, "ORACLE_Dicc solo falla con el error 5", sql);
    }
    const QStringList sentencias = PartirLoteOracle(NormalizarLoteOracle(sql));
    for (const QString& s : sentencias) Arnes::Exigir(!s.isEmpty(), "ninguna sentencia vacia", sql);
    static DB_Dll& otra = *new DB_Dll;
    otra.gConnString = QStringLiteral("PROVIDER=SQLite;Data Source =/datos/oracle/ORACLE.db;");
    Arnes::Exigir(otra.ORACLE_Dicc(sql) == sql, "fuera de Oracle ORACLE_Dicc no cambia nada", sql);

    // a statement of pieces that need no translation, one piece per byte (the first 256)
    QStringList piezas;
    for (const char b : bytes.left(256)) piezas << inertes().at(static_cast<unsigned char>(b) % inertes().size());
    const QString inerte = piezas.join(u' ');
    for (auto pl : {Plataforma::SQLite, Plataforma::PostgreSQL}) {
        Arnes::Exigir(TraducirSentencia(inerte, pl) == inerte, "sin nada que traducir no cambia", inerte);
        Arnes::Exigir(TraducirSentencia(inerte, pl, &catalogo()) == inerte, "sin nada que traducir no cambia (catalogo)",
                      inerte);
    }
    return 0;
}
