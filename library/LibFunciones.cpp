/*
 * Converts text to numbers, amounts, integers and dates, and provides text helpers, the error
 * dialog and the busy cursor for the utility library. Numbers are read in the format of locale():
 * the region given to setLocale, else the system's. Failures throw ErrorEjecucion with the
 * type-mismatch or overflow number. ManejarError and ProcesoEnCurso share the busy flag, so the
 * error dialog removes the wait cursor while it asks and restores it afterwards. AFecha's reading
 * of dates feeds EsFecha and FechaSQL.
 */
#include "LibFunciones.h"

#include "Dialogos.h"
#include "NumeroTexto.h"

#include <QCursor>
#include <QDateTime>
#include <QGuiApplication>
#include <QRegularExpression>

#include <cmath>
#include <limits>
#include <optional>

namespace {

// Empty until setLocale; resetLocale empties it again, so locale() follows the system once more.
std::optional<QLocale> regionElegida;
bool procesoEnCurso = false;

const QString FormatoFecha = QStringLiteral("dd/MM/yyyy");

ErrorEjecucion TiposNoCoinciden() {
    return ErrorEjecucion(CodigoError::TiposNoCoinciden, QStringLiteral("No coinciden los tipos"));
}

ErrorEjecucion Desbordamiento() {
    return ErrorEjecucion(CodigoError::Desbordamiento, QStringLiteral("Desbordamiento"));
}

// The number of a text in the regional format; an empty text is 0, anything else not a
// number is a type mismatch.
double LeerNumero(const QString& texto) {
    // The text is trimmed first, so a text of spaces only also reads as 0.
    if (texto.trimmed().isEmpty()) return 0.0;
    const auto valor = NumeroTexto::LeerRegional(texto, LibFunciones::locale());
    if (!valor) throw TiposNoCoinciden();
    // A value read as infinite or not-a-number counts as an overflow, not as a number.
    if (!std::isfinite(*valor)) throw Desbordamiento();
    return *valor;
}

// Fixed key of the stored form of texts. It hides a text from a casual look, nothing more.
const QByteArray ClaveFija = QByteArrayLiteral("BdU#Carga-Inicial!");

QByteArray MezclarConClave(QByteArray datos) {
    // XOR with the repeating key is its own inverse, so Encriptar and Desencriptar share this
    // step.
    for (qsizetype i = 0; i < datos.size(); ++i) datos[i] = char(datos[i] ^ ClaveFija[i % ClaveFija.size()]);
    return datos;
}

} // namespace

void LibFunciones::setLocale(const QLocale& region) { regionElegida = region; }

QLocale LibFunciones::locale() { return regionElegida ? *regionElegida : QLocale::system(); }

void LibFunciones::resetLocale() { regionElegida.reset(); }

QVariant LibFunciones::ValorCampo(const QVariant& valor) {
    // Invalid and null both become the empty text, so callers get a string in either case.
    if (!valor.isValid() || valor.isNull()) return QVariant(QStringLiteral(""));
    return valor;
}

QString LibFunciones::Extraer(const QString& texto, const QString& separador) {
    QString resto = texto;
    if (!separador.isEmpty() && resto.startsWith(separador)) resto = resto.mid(separador.size());
    for (qsizetype i = 0; i < resto.size(); ++i) {
        const char16_t c = resto[i].unicode();
        // Stops at the first NUL or U+00FF and keeps what comes before it: "abc", NUL, "xyz" gives
        // "abc".
        if (c == 0 || c == 255) return resto.left(i);
    }
    return resto;
}

QString LibFunciones::Rellenar(const QString& texto, int ancho) {
    if (ancho < 0) return texto;
    const QString limpio = texto.trimmed();
    if (limpio.isEmpty()) return {};
    // Longer text keeps its left part; shorter text is padded on the left, so width 5 turns " 42 "
    // into "   42", and width 0 gives the empty text.
    if (limpio.size() >= ancho) return limpio.left(ancho);
    return QString(ancho - limpio.size(), u' ') + limpio;
}

namespace {
// the currency of the suite's language: a 64-bit count of ten-thousandths
constexpr qint64 MayorMonedaEnDiezmilesimos = std::numeric_limits<qint64>::max();
} // namespace

QString LibFunciones::MayorImporte() {
    // Dropping two of the four fractional digits leaves cents: 92233720368547758 splits into
    // 922337203685477 units and 58 cents, shown as 922.337.203.685.477,58.
    const qint64 centavos = MayorMonedaEnDiezmilesimos / 100;
    QString entero = QString::number(centavos / 100);
    // Dots are inserted from the right end leftward, so positions still to the left are not
    // shifted by earlier insertions.
    for (qsizetype i = entero.size() - 3; i > 0; i -= 3)
        entero.insert(i, u'.');
    return entero + u',' + QStringLiteral("%1").arg(centavos % 100, 2, 10, QChar(u'0'));
}

double LibFunciones::AMoneda(const QString& texto) {
    const double valor = LeerNumero(texto);
    // The limit is the largest amount in ten-thousandths, 922337203685477.5807; anything larger in
    // magnitude overflows before the rounding to four decimals.
    if (std::fabs(valor) > double(MayorMonedaEnDiezmilesimos) / 10000) throw Desbordamiento();
    return NumeroTexto::Redondeado(valor, 4, true).toDouble();
}

qint32 LibFunciones::AEntero(const QString& texto) {
    // Rounding happens before the range check, so 2.5 gives 2, 3.5 gives 4, and 2147483647.4 still
    // fits.
    const double valor = std::nearbyint(LeerNumero(texto));   // default rounding: half to even
    if (valor < -2147483648.0 || valor > 2147483647.0) throw Desbordamiento();
    return qint32(valor);
}

double LibFunciones::ADoble(const QString& texto) { return LeerNumero(texto); }

QString LibFunciones::Reemplazar(const QString& texto, const QString& buscar, const QString& nuevo) {
    if (buscar.isEmpty()) return texto;
    return QString(texto).replace(buscar, nuevo, Qt::CaseSensitive);
}

QString LibFunciones::ReemplazarTexto(const QString& texto, const QString& buscar, const QString& nuevo) {
    if (buscar.isEmpty()) return texto;
    return QString(texto).replace(buscar, nuevo, Qt::CaseInsensitive);
}

QString LibFunciones::BarraFinal(const QString& carpeta) {
    if (carpeta.endsWith(u'\\') || carpeta.endsWith(u'/')) return carpeta;
    // A backslash is added only when neither separator already ends the folder; RutaLocal later
    // turns backslashes into slashes.
    return carpeta + u'\\';
}

QString LibFunciones::RutaLocal(const QString& ruta) { return QString(ruta).replace(u'\\', u'/'); }

QString LibFunciones::Izquierda(const QString& texto, int cantidad) {
    if (cantidad < 0)
        throw ErrorEjecucion(CodigoError::LlamadaNoValida, QStringLiteral("Llamada a procedimiento o argumento no válido"));
    return texto.left(cantidad);
}

int LibFunciones::CantidadPalabras(const QString& texto) {
    static const QRegularExpression blancos(QStringLiteral("\\s+"));
    // Runs of blanks count as one separator, and leading or trailing blanks add nothing, so "  a
    // b " gives 2 and an empty text 0.
    return int(texto.split(blancos, Qt::SkipEmptyParts).size());
}

QString LibFunciones::FechaSQL(const QString& fecha, const QString& plataforma) {
    const QDate d = AFecha(fecha);
    // Any text AFecha rejects, the empty text included, throws a type mismatch instead of
    // producing SQL.
    if (!d.isValid()) throw TiposNoCoinciden();
    const QString p = plataforma.trimmed().toUpper();
    // Platform names are compared trimmed and in upper case, so " oracle " matches; any name not
    // listed gets the unseparated yyyyMMdd literal.
    if (p == u"ORACLE") return QStringLiteral("TO_DATE('") + d.toString(FormatoFecha) + QStringLiteral("','DD/MM/YYYY')");
    if (p == u"POSTGRESQL") return QStringLiteral("DATE '") + d.toString(Qt::ISODate) + u'\'';
    if (p == u"SQLITE") return u'\'' + d.toString(Qt::ISODate) + u'\'';
    if (p == u"ACCESS" || p == u"JET") return u'#' + d.toString(QStringLiteral("MM/dd/yyyy")) + u'#';
    return u'\'' + d.toString(QStringLiteral("yyyyMMdd")) + u'\'';
}

int LibFunciones::ManejarError(const ErrorEjecucion& error, const QString&, const QString& rutina) {
    QString texto = QStringLiteral("Error %1: %2\nRutina: %3").arg(error.Number).arg(error.Description, rutina);
    if (!error.Source.isEmpty()) texto += QStringLiteral("\nOrigen: ") + error.Source;
    // the busy cursor must not hide that the program waits for an answer
    const bool ocupado = procesoEnCurso && qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (ocupado) QGuiApplication::restoreOverrideCursor();
    const int respuesta = Dialogo().Mensaje(texto, Estilo::AnularReintentarIgnorar | Estilo::Critico,
                                            QStringLiteral("Error en ") + rutina);
    // The wait cursor is put back only when it was removed, which keeps the override stack matched
    // with ProcesoEnCurso's single push.
    if (ocupado) QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // Only Reintentar (4) and Ignorar (5) pass through; any other answer becomes 3 (Anular), so
    // callers see only 3, 4 or 5.
    return respuesta == 4 || respuesta == 5 ? respuesta : 3;
}

QString LibFunciones::ElegirFecha(QString& texto) {
    const QString elegida = Dialogo().Fecha(texto);
    // A cancelled choice returns empty and leaves the caller's text as it was.
    if (elegida.isEmpty()) return {};
    texto = elegida;
    return elegida;
}

QString LibFunciones::Encriptar(const QString& texto) {
    // The UTF-8 bytes are mixed with the key and then encoded as Base64, so the stored form is
    // plain ASCII; Desencriptar undoes the steps in reverse order.
    return QString::fromLatin1(MezclarConClave(texto.toUtf8()).toBase64());
}

QString LibFunciones::Desencriptar(const QString& texto) {
    const auto datos =
        QByteArray::fromBase64Encoding(texto.trimmed().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    // Text that is not valid Base64 gives the empty text rather than garbled characters.
    if (!datos) return {};
    return QString::fromUtf8(MezclarConClave(*datos));
}

void LibFunciones::ProcesoEnCurso(bool enCurso) {
    // A call with the current state does nothing, so the wait cursor is pushed at most once and
    // restored only after a push.
    if (enCurso == procesoEnCurso) return;
    procesoEnCurso = enCurso;
    // Without a GUI application there is no cursor to change; only the flag is kept.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
    if (enCurso)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QGuiApplication::restoreOverrideCursor();
}

bool LibFunciones::HayProcesoEnCurso() { return procesoEnCurso; }

double LibFunciones::Val(const QString& texto) { return NumeroTexto::Val(texto); }

QString LibFunciones::ATexto(const QVariant& valor) {
    if (!valor.isValid() || valor.isNull()) return {};
    switch (valor.typeId()) {
    case QMetaType::Bool: return valor.toBool() ? QStringLiteral("Verdadero") : QStringLiteral("Falso");
    case QMetaType::Double: return NumeroTexto::TextoDoble(valor.toDouble(), locale());
    case QMetaType::Float: return NumeroTexto::TextoDoble(double(valor.toFloat()), locale(), 7);
    case QMetaType::QDate: return valor.toDate().toString(FormatoFecha);
    case QMetaType::QTime: return valor.toTime().toString(QStringLiteral("HH:mm:ss"));
    case QMetaType::QDateTime: {
        const QDateTime fechaHora = valor.toDateTime();
        if (!fechaHora.isValid()) return {};
        // A date-time at exactly midnight shows as the date alone, so a stored date without a time
        // reads as dd/MM/yyyy.
        if (fechaHora.time() == QTime(0, 0)) return fechaHora.date().toString(FormatoFecha);
        return fechaHora.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    }
    case QMetaType::QByteArray: return QString::fromUtf8(valor.toByteArray());
    default: return valor.toString();
    }
}

QString LibFunciones::FormatoImporte(double valor) {
    QString texto = NumeroTexto::Redondeado(valor, 2);
    // The rounded text carries a point, which is swapped for the region's separator, so a region
    // with a decimal comma shows the amount with a comma.
    return texto.replace(u'.', SeparadorDecimal());
}

QChar LibFunciones::SeparadorDecimal() {
    const QString decimal = locale().decimalPoint();
    // A region whose decimal-point text is empty falls back to '.'.
    return decimal.isEmpty() ? QChar(u'.') : decimal.at(0);
}

bool LibFunciones::EsNumero(const QString& texto) {
    return NumeroTexto::LeerRegional(texto, locale()).has_value();
}

bool LibFunciones::EsFecha(const QString& texto) { return AFecha(texto).isValid(); }

QDate LibFunciones::AFecha(const QString& texto) {
    // the form every date of the program takes, dd/MM/yyyy, read without the expression below
    if (texto.size() == 10 && texto[2] == u'/' && texto[5] == u'/') {
        auto cifras = [&texto](qsizetype desde, qsizetype cuantas) {
            int n = 0;
            for (qsizetype k = desde; k < desde + cuantas; ++k) {
                const char16_t c = texto[k].unicode();
                if (c < u'0' || c > u'9') return -1;
                n = n * 10 + (c - u'0');
            }
            return n;
        };
        const int dia = cifras(0, 2), mes = cifras(3, 2), anio = cifras(6, 4);
        // An impossible day or month in this form gives an invalid date at once; the expression
        // below is not tried. Day 31 in a 30-day month is such a case.
        if (dia >= 0 && mes >= 0 && anio >= 0) return QDate(anio, mes, dia);
    }
    // Accepts day, month and year with the same separator twice (/, . or -) and a two- or
    // four-digit year, or ISO year-month-day. Either may be followed by hours:minutes and optional
    // seconds, with blanks allowed around the whole.
    static const QRegularExpression forma(QStringLiteral(
        "^\\s*(?:(\\d{1,2})([/.-])(\\d{1,2})\\2(\\d{4}|\\d{2})|(\\d{4})-(\\d{1,2})-(\\d{1,2}))"
        "(?:[ T]+(\\d{1,2}):(\\d{2})(?::(\\d{2}))?)?\\s*$"));
    const QRegularExpressionMatch m = forma.match(texto);
    if (!m.hasMatch()) return {};
    QDate fecha;
    if (!m.captured(1).isEmpty()) {
        int anio = m.captured(4).toInt();
        // Two-digit years pivot at 30: 29 becomes 2029 and 30 becomes 1930.
        if (m.captured(4).size() == 2) anio += anio < 30 ? 2000 : 1900;
        fecha = QDate(anio, m.captured(3).toInt(), m.captured(1).toInt());
    } else {
        fecha = QDate(m.captured(5).toInt(), m.captured(6).toInt(), m.captured(7).toInt());
    }
    // The time is only checked, and the returned date carries none; an impossible time such as
    // 25:00 makes the whole text invalid.
    if (!m.captured(8).isEmpty()) {
        const int segundos = m.captured(10).isEmpty() ? 0 : m.captured(10).toInt();
        if (!QTime(m.captured(8).toInt(), m.captured(9).toInt(), segundos).isValid()) return {};
    }
    return fecha;
}
