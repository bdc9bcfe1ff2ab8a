/*
 * Reads and rewrites the widths file as Windows-1252 lines of two comma-separated fields, each
 * quoted or bare. Leer and Escribir both parse through LeerLinea and compare table names trimmed
 * and ignoring case. Escribir drops every line of the table, appends the new one, writes
 * everything to the auxiliary file and then replaces the original with it.
 */
#include "AnchosColumnas.h"

#include "TextoConsulta.h"
#include "Windows1252.h"

#include <QFile>
#include <cmath>

namespace {

// One field of a line: a quoted text (a doubled quote inside stands for one) or the text up to
// the next comma. `pos` moves past the field and its comma.
bool Campo(const QString& linea, qsizetype& pos, QString& valor) {
    // An unclosed quote returns false. Example: `"A""B" , x` gives A"B and leaves pos just past
    // the comma.
    valor.clear();
    while (pos < linea.size() && linea[pos] == u' ') ++pos;
    if (pos < linea.size() && linea[pos] == u'"') {
        ++pos;
        for (;;) {
            if (pos >= linea.size()) return false;
            if (linea[pos] == u'"') {
                if (pos + 1 < linea.size() && linea[pos + 1] == u'"') {
                    valor += u'"';
                    pos += 2;
                    continue;
                }
                ++pos;
                break;
            }
            valor += linea[pos++];
        }
        while (pos < linea.size() && linea[pos] == u' ') ++pos;
    } else {
        const qsizetype coma = linea.indexOf(u',', pos);
        valor = TextoConsulta::Recortar(linea.mid(pos, coma < 0 ? -1 : coma - pos));
        pos = coma < 0 ? linea.size() : coma;
    }
    if (pos < linea.size() && linea[pos] == u',') ++pos;
    return true;
}

QString Comillas(const QString& texto) { return u'"' + QString(texto).replace(u'"', QStringLiteral("\"\"")) + u'"'; }

// The lines of a file (none when it is missing or unreadable), without their line ends.
QStringList Lineas(const QString& archivo) {
    QStringList lineas;
    QFile f(archivo);
    if (!f.open(QIODevice::ReadOnly)) return lineas;
    while (!f.atEnd()) {
        QByteArray linea = f.readLine();
        while (linea.endsWith('\n') || linea.endsWith('\r')) linea.chop(1);
        lineas.append(Windows1252::Decodificar(linea));
    }
    return lineas;
}

} // namespace

bool AnchosColumnas::LeerLinea(const QString& linea, QString& tabla, QString& anchos) {
    qsizetype pos = 0;
    if (TextoConsulta::Recortar(linea).isEmpty()) return false;
    // The table field must end at a comma, so a one-field line is refused; "T," still reads, with
    // empty widths.
    if (!Campo(linea, pos, tabla) || pos == 0 || linea[pos - 1] != u',') return false;
    return Campo(linea, pos, anchos);
}

QStringList AnchosColumnas::Leer(const QString& archivo, const QString& tabla) {
    QStringList encontrados;
    for (const QString& linea : Lineas(archivo)) {
        QString nombre, anchos;
        if (LeerLinea(linea, nombre, anchos) && TextoConsulta::Iguales(TextoConsulta::Recortar(nombre), TextoConsulta::Recortar(tabla)))
            encontrados.append(anchos);
    }
    return encontrados;
}

QString AnchosColumnas::TextoAnchos(const QList<double>& anchos) {
    QString texto;
    // Widths are rounded, halves away from zero: {1440.4, 2879.5} gives "1440|2880|".
    for (double a : anchos) texto += QString::number(qint64(std::llround(a))) + u'|';
    return texto;
}

bool AnchosColumnas::Escribir(const QString& archivo, const QString& auxiliar, const QString& tabla,
                              const QString& anchos) {
    QByteArray contenido;
    for (const QString& linea : Lineas(archivo)) {
        QString nombre, resto;
        if (LeerLinea(linea, nombre, resto) && TextoConsulta::Iguales(TextoConsulta::Recortar(nombre), TextoConsulta::Recortar(tabla)))
            continue;
        // Unmatched lines, blank or unreadable ones included, are kept as they were, now ending in
        // CR LF.
        contenido += Windows1252::Codificar(linea) + "\r\n";
    }
    contenido += Windows1252::Codificar(Comillas(tabla) + u',' + Comillas(anchos)) + "\r\n";
    QFile aux(auxiliar);
    if (!aux.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    // A short write stops here with the original untouched.
    const bool escrito = aux.write(contenido) == contenido.size();
    aux.close();
    if (!escrito) return false;
    // QFile::rename does not replace an existing file, so the original is removed first; if the
    // rename then fails, the new content is only in the auxiliary file.
    if (QFile::exists(archivo) && !QFile::remove(archivo)) return false;
    return QFile::rename(auxiliar, archivo);
}
