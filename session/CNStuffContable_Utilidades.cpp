// Small helpers shared by the windows: the upper-case key filter, the voucher number, the date
// and time patterns and the file-existence test.
#include "CNStuffContable.h"

#include "LibFunciones.h"

#include <QFile>
#include <QFileInfo>

#include <cmath>

namespace CNStuffContable {

namespace {

const QString letrasFiltradas =
    QStringLiteral("0123456789.ABCDEFGHIJKLMNÑOPQRSTUVWXYZ.abcdefghijklmnñopqrstuvwxyz");

// A number with at least the given digits, as the pattern "0000" writes it.
QString conCeros(double valor, int digitos) {
    const qint64 entero = std::llround(valor);
    const QString cifras = QString::number(entero < 0 ? -entero : entero).rightJustified(digitos, u'0');
    return entero < 0 ? u'-' + cifras : cifras;
}

} // namespace

char16_t FiltrarMayusculas(char16_t KeyAscii) {
    const QChar c(KeyAscii);
    // Exact membership: the set holds both cases, and accented letters are not in it.
    if (EscribeSoloMayusculas && letrasFiltradas.contains(c)) return c.toUpper().unicode();
    return KeyAscii;
}

QString NumeroComprobante(const QString& Sucursal, const QString& Numero, const QString& Letra) {
    return conCeros(LibFunciones::Val(Sucursal), 4) + u'-' + conCeros(LibFunciones::Val(Numero), 8) +
           LibFunciones::Izquierda(Letra, 1);
}

QString FormatoFecha() { return QStringLiteral("dd/mm/yy"); }

QString FormatoHora() { return QStringLiteral("hh:mm"); }

QString AplicarFormato(const QDateTime& momento, const QString& patron) {
    const QDate fecha = momento.date();
    const QTime hora = momento.time();
    QString r;
    bool trasHora = false;   // "mm" right after an hour means minutes
    qsizetype i = 0;
    while (i < patron.size()) {
        const QChar c = patron[i].toLower();
        qsizetype n = 1;
        while (i + n < patron.size() && patron[i + n].toLower() == c) ++n;
        auto dos = [&](int v) { return n >= 2 ? QString::number(v).rightJustified(2, u'0') : QString::number(v); };
        switch (c.unicode()) {
        case u'd': r += dos(fecha.day()); trasHora = false; break;
        case u'y':
            r += n >= 4 ? QString::number(fecha.year()) : QString::number(fecha.year() % 100).rightJustified(2, u'0');
            trasHora = false;
            break;
        case u'h': r += dos(hora.hour()); trasHora = true; break;
        case u'n': r += dos(hora.minute()); trasHora = false; break;
        case u's': r += dos(hora.second()); trasHora = false; break;
        case u'm':
            r += trasHora ? dos(hora.minute()) : dos(fecha.month());
            trasHora = false;
            break;
        default:
            r += patron.mid(i, n);
            i += n;
            continue;
        }
        i += n;
    }
    return r;
}

bool ExisteArchivo(const QString& Ruta) {
    const QString ruta = LibFunciones::RutaLocal(Ruta);
    if (ruta.isEmpty() || QFileInfo(ruta).isDir()) return false;
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::ReadOnly | QIODevice::Text)) return false;
    archivo.close();
    return true;
}

} // namespace CNStuffContable
