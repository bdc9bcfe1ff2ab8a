// Splitting and running SQL scripts.
#include "GuionSql.h"

#include "ErrorEsquema.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

namespace {

// The dollar-quote tag that opens or closes on this line, counting how often it appears:
// an odd count toggles the state.
void seguirCotasDolar(const QString& linea, QString& etiquetaAbierta)
{
    // Only letters and underscores may form a tag, so "$$" and "$body$" match.
    static const QRegularExpression cota(QStringLiteral(R"(\$[A-Za-z_]*\$)"));
    qsizetype desde = 0;
    while (true) {
        // Each search resumes after the previous match, so "$$ BEGIN x; END $$" opens and then
        // closes on one line, leaving the state empty.
        const auto m = cota.match(linea, desde);
        if (!m.hasMatch())
            return;
        const QString etiqueta = m.captured(0);
        // While a body is open, another tag such as "$x$" inside "$body$" is passed over; only the
        // same tag closes it.
        if (etiquetaAbierta.isEmpty())
            etiquetaAbierta = etiqueta;
        else if (etiqueta == etiquetaAbierta)
            etiquetaAbierta.clear();
        desde = m.capturedEnd(0);
    }
}

}  // namespace

// Lines are gathered in actual and flushed as one statement whenever a line outside a
// dollar-quoted body ends in ";", so a ";" in mid-line as in "a; b" splits nothing.
QStringList GuionSql::Dividir(const QString& guion)
{
    QStringList sentencias;
    QStringList actual;
    QString etiquetaAbierta;
    const QStringList lineas = guion.split(QLatin1Char('\n'));
    for (QString linea : lineas) {
        // Dropping the CR of CR LF lines lets ";\r" still count as the end of a statement.
        if (linea.endsWith(QLatin1Char('\r')))
            linea.chop(1);
        // A "--" line is dropped only outside a dollar body; inside a function body it stays part
        // of the text.
        if (etiquetaAbierta.isEmpty() && linea.trimmed().startsWith(QLatin1String("--")))
            continue;
        // The state is updated before the ";" test, so a line closing a body with "$$;" ends its
        // statement.
        seguirCotasDolar(linea, etiquetaAbierta);
        QString sinBlancos = linea;
        while (!sinBlancos.isEmpty() && sinBlancos.back().isSpace())
            sinBlancos.chop(1);
        // Trailing blanks are removed first: "SELECT 1;  " ends a statement as "SELECT 1".
        if (etiquetaAbierta.isEmpty() && sinBlancos.endsWith(QLatin1Char(';'))) {
            sinBlancos.chop(1);
            actual << sinBlancos;
            const QString sentencia = actual.join(QLatin1Char('\n')).trimmed();
            // A bare ";" gives an empty statement, which is not kept.
            if (!sentencia.isEmpty())
                sentencias << sentencia;
            actual.clear();
        } else {
            actual << linea;
        }
    }
    // Text after the last ";" becomes a final statement without needing one.
    const QString resto = actual.join(QLatin1Char('\n')).trimmed();
    if (!resto.isEmpty())
        sentencias << resto;
    return sentencias;
}

void GuionSql::EjecutarSentencia(const QSqlDatabase& db, const QString& sentencia, const QString& origen)
{
    QSqlQuery consulta(db);
    consulta.setForwardOnly(true);
    // The message puts origen, the failing statement and the driver's error text on separate
    // lines.
    if (!consulta.exec(sentencia)) {
        throw ErrorEsquema(QStringLiteral("%1: falló la sentencia\n%2\n%3")
                               .arg(origen, sentencia, consulta.lastError().text()));
    }
}

void GuionSql::Ejecutar(const QSqlDatabase& db, const QString& guion, const QString& origen)
{
    const QStringList sentencias = Dividir(guion);
    // The first throw stops the loop, so later statements do not run.
    for (const QString& sentencia : sentencias)
        EjecutarSentencia(db, sentencia, origen);
}
