// CSV files through libcsv. What the file does not say is detected and written down as an
// assumption: the encoding (UTF-8 when the bytes are valid UTF-8, Windows-1252 otherwise) and
// the separator (the one of ";", tab and "," that the first lines use most, outside quotes).
// UTF-16 is recognised and read; a mostly UTF-8 file with a few other bytes has those cells
// refused. A quote left open at the end is refused, not allowed to swallow the rows after it.
// Every cell comes out as text: which of them are numbers or dates, and with what decimal
// separator, is decided later, per column (InterpretacionTexto).
#include "LectorHoja.h"

#include "Codificacion.h"
#include "LimitesLectura.h"

#include <QFile>

#include <QStringDecoder>
#include <algorithm>

#include <optional>

#include <csv.h>

namespace {

// What the bytes hold as UTF-8: sequences of more than one byte that are valid, and bytes that
// belong to no valid sequence.
struct RecuentoUtf8 {
    qsizetype multibyte = 0, invalidos = 0;
};

// The length of the valid UTF-8 sequence at i (1 for ASCII); 0 when the byte starts none.
int SecuenciaUtf8(const unsigned char* b, qsizetype i, qsizetype n) {
    const unsigned char c = b[i];
    if (c < 0x80) return 1;
    // lead byte: the sequence's length, the smallest code point it may carry, its bits
    struct Forma {
        unsigned char desde, hasta;
        int largo;
        unsigned int minimo, mascara;
    };
    static constexpr Forma Formas[] = {
        {0xC2, 0xDF, 2, 0x80, 0x1F}, {0xE0, 0xEF, 3, 0x800, 0x0F}, {0xF0, 0xF4, 4, 0x10000, 0x07}};
    const Forma* forma = nullptr;
    for (const Forma& f : Formas)
        if (c >= f.desde && c <= f.hasta) forma = &f;
    if (!forma) return 0;
    const int largo = forma->largo;
    const unsigned int minimo = forma->minimo;
    unsigned int valor = c & forma->mascara;
    if (i + largo > n) return 0;
    for (int k = 1; k < largo; ++k) {
        if ((b[i + k] & 0xC0) != 0x80) return 0;
        valor = (valor << 6) | (b[i + k] & 0x3F);
    }
    if (valor < minimo || valor > 0x10FFFF || (valor >= 0xD800 && valor <= 0xDFFF)) return 0;
    return largo;
}

RecuentoUtf8 ContarUtf8(const QByteArray& bytes) {
    RecuentoUtf8 r;
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.constData());
    for (qsizetype i = 0; i < bytes.size();) {
        const int largo = SecuenciaUtf8(b, i, bytes.size());
        if (largo == 0) {
            ++r.invalidos;
            ++i;
            continue;
        }
        if (largo > 1) ++r.multibyte;
        i += largo;
    }
    return r;
}

// A file in UTF-16 (with its BOM, or ASCII text with every other byte zero): its text in UTF-8.
std::optional<QByteArray> DesdeUtf16(const QByteArray& datos, QString* supuesto) {
    QStringDecoder::Encoding codificacion;
    bool bom = true;
    if (datos.startsWith("\xFF\xFE"))
        codificacion = QStringDecoder::Utf16LE;
    else if (datos.startsWith("\xFE\xFF"))
        codificacion = QStringDecoder::Utf16BE;
    else {
        bom = false;
        const qsizetype muestra = std::min<qsizetype>(datos.size() & ~qsizetype(1), 512);
        int ceroPar = 0, ceroImpar = 0;
        for (qsizetype i = 0; i < muestra; ++i)
            if (datos[i] == '\0') ++(i % 2 ? ceroImpar : ceroPar);
        if (muestra < 4) return std::nullopt;
        if (ceroImpar * 4 >= muestra && ceroPar == 0)
            codificacion = QStringDecoder::Utf16LE;
        else if (ceroPar * 4 >= muestra && ceroImpar == 0)
            codificacion = QStringDecoder::Utf16BE;
        else
            return std::nullopt;
    }
    QStringDecoder decodificador(codificacion,
                                 bom ? QStringDecoder::Flag::Default : QStringDecoder::Flag::Stateless);
    const QString texto = decodificador.decode(datos);
    *supuesto =
        QStringLiteral("Codificación: UTF-16%1%2.")
            .arg(codificacion == QStringDecoder::Utf16LE ? QStringLiteral(" LE") : QStringLiteral(" BE"),
                 bom ? QStringLiteral(" (con marca BOM)") : QString());
    QByteArray utf8 = texto.toUtf8();
    if (utf8.startsWith("\xEF\xBB\xBF")) utf8.remove(0, 3);
    return utf8;
}

// The separator of the first lines: of ";", tab and ",", the one they use most outside quotes
// (a title line such as "Bienes de uso, al 31/12/2025" above a ";" header does not decide
// alone); ";" when they use none. *porque: the counts, for the report.
constexpr int LineasParaSeparador = 10;

char Separador(const QByteArray& datos, QString* porque) {
    int puntoYComa = 0, tab = 0, coma = 0, lineas = 0;
    bool entreComillas = false, llena = false;
    for (const char c : datos) {
        if (c == '"') entreComillas = !entreComillas;
        if (entreComillas) continue;
        if (c == '\n') {
            if (llena && ++lineas == LineasParaSeparador) break;
            llena = false;
            continue;
        }
        llena = llena || (c != ' ' && c != '\r');
        if (c == ';') ++puntoYComa;
        if (c == '\t') ++tab;
        if (c == ',') ++coma;
    }
    *porque = QStringLiteral("en las primeras líneas: %1 punto y coma, %2 tabulaciones, %3 comas")
                  .arg(puntoYComa)
                  .arg(tab)
                  .arg(coma);
    if (puntoYComa >= tab && puntoYComa >= coma && puntoYComa > 0) return ';';
    if (tab >= coma && tab > 0) return '\t';
    if (coma > 0) return ',';
    return ';';
}

// How the fields' bytes become text.
enum class CodificacionCsv { Utf8, Windows1252, Utf8ConErrores };

// The rows as libcsv hands over their fields: each record becomes a row (with the number a
// spreadsheet program gives it) as soon as it ends; empty fields wait until a full one follows,
// so that a line of separators keeps no cells.
struct Recolector {
    CodificacionCsv codificacion = CodificacionCsv::Utf8;
    QList<FilaHoja> filas;
    FilaHoja actual;
    qint64 vaciasPendientes = 0;
    qint64 registros = 0;
    ControlLectura control;
};

Celda celdaDe(const QByteArray& campo, CodificacionCsv codificacion) {
    if (codificacion == CodificacionCsv::Windows1252)
        return Celda::DeTexto(Codificacion::DesdeWindows1252(campo));
    if (codificacion == CodificacionCsv::Utf8ConErrores) {
        const RecuentoUtf8 r = ContarUtf8(campo);
        if (r.invalidos > 0)
            return Celda::Defectuosa(
                Codificacion::DesdeWindows1252(campo),
                QStringLiteral(
                    "La celda no está en UTF-8 como el resto del archivo (en Windows-1252 diría «%1»): "
                    "guarde el archivo entero en una sola codificación")
                    .arg(Codificacion::DesdeWindows1252(campo).left(80)));
    }
    return Celda::DeTexto(QString::fromUtf8(campo));
}

void AlCampo(void* datos, size_t largo, void* destino) {
    auto* r = static_cast<Recolector*>(destino);
    if (r->control.Excedido()) return;
    const qint64 numero = r->registros + 1;
    const qint64 columna = r->actual.celdas.size() + r->vaciasPendientes;
    // a character takes at most four bytes, and at least one
    if (qint64(largo) > LimitesLectura::LargoCelda * 4) {
        r->control.Largo(numero, columna, qint64(largo));
        return;
    }
    const Celda celda =
        celdaDe(QByteArray(static_cast<const char*>(datos), qsizetype(largo)), r->codificacion);
    if (!r->control.Largo(numero, columna, celda.texto.size())) return;
    if (celda.vacia()) {
        ++r->vaciasPendientes;
        return;
    }
    if (!r->control.Columna(numero, columna)) return;
    for (; r->vaciasPendientes > 0; --r->vaciasPendientes)
        r->actual.celdas.append(Celda());
    r->actual.celdas.append(celda);
}

void AlFinDeRegistro(int, void* destino) {
    auto* r = static_cast<Recolector*>(destino);
    if (r->control.Excedido()) return;
    ++r->registros;
    r->vaciasPendientes = 0;
    FilaHoja fila;
    std::swap(fila, r->actual);
    if (fila.celdas.isEmpty()) return;
    if (!r->control.Fila(r->registros, fila.celdas.size())) return;
    fila.numero = int(r->registros);
    r->filas.append(std::move(fila));
}

} // namespace

Hoja LectorHoja::LeerCsv(const QString& ruta) {
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::ReadOnly)) {
        Hoja hoja;
        hoja.error = QStringLiteral("No se pudo abrir el archivo %1: %2").arg(ruta, archivo.errorString());
        return hoja;
    }
    // the size the file says, and then no byte more than the limit
    if (archivo.size() > LimitesLectura::BytesPorParte) {
        Hoja hoja;
        hoja.error = LimitesLectura::MensajeBytes(QStringLiteral("El archivo %1").arg(ruta));
        return hoja;
    }
    // read as it comes, up to one byte past the limit: asking for the limit at once would set
    // aside 512 MB for a file of a few lines
    QByteArray contenido;
    contenido.reserve(archivo.size() + 1);
    while (contenido.size() <= LimitesLectura::BytesPorParte) {
        const QByteArray bloque =
            archivo.read(std::min<qint64>(1024 * 1024, LimitesLectura::BytesPorParte + 1 - contenido.size()));
        if (bloque.isEmpty()) break;
        contenido += bloque;
    }
    if (contenido.size() > LimitesLectura::BytesPorParte) {
        Hoja hoja;
        hoja.error = LimitesLectura::MensajeBytes(QStringLiteral("El archivo %1").arg(ruta));
        return hoja;
    }
    return LeerCsv(contenido);
}

Hoja LectorHoja::LeerCsv(const QByteArray& contenido) {
    Hoja hoja;
    QByteArray datos = contenido;
    bool bom = false;
    QString supuestoCodificacion;
    if (const auto utf16 = DesdeUtf16(datos, &supuestoCodificacion)) {
        datos = *utf16;
    } else if (datos.startsWith("\xEF\xBB\xBF")) {
        datos.remove(0, 3);
        bom = true;
    }
    // One record per line, blank lines included, so that each row keeps the number a
    // spreadsheet program gives it: line ends made plain "\n" and every one reported.
    datos.replace("\r\n", "\n");
    datos.replace('\r', '\n');

    Recolector recolector;
    if (supuestoCodificacion.isEmpty()) {
        const RecuentoUtf8 recuento = ContarUtf8(datos);
        if (recuento.invalidos == 0) {
            supuestoCodificacion = QStringLiteral("Codificación: UTF-8%1.")
                                       .arg(bom ? QStringLiteral(" (con marca BOM)") : QString());
        } else if (bom || recuento.multibyte > 0) {
            // mostly UTF-8: the cells with other bytes are refused rather than every accent
            // read wrong
            recolector.codificacion = CodificacionCsv::Utf8ConErrores;
            supuestoCodificacion =
                QStringLiteral("Codificación: UTF-8%1; %2 bytes no son UTF-8 y sus celdas se rechazan.")
                    .arg(bom ? QStringLiteral(" (con marca BOM)") : QString())
                    .arg(recuento.invalidos);
        } else {
            recolector.codificacion = CodificacionCsv::Windows1252;
            supuestoCodificacion =
                QStringLiteral("Codificación: Windows-1252 (el archivo no es UTF-8 válido).");
            hoja.pista = QStringLiteral(
                "El archivo se leyó como Windows-1252 porque no es UTF-8 válido: si los títulos "
                "tienen otra codificación, guárdelo como CSV UTF-8.");
        }
    }
    QString porque;
    const char separador = Separador(datos, &porque);
    hoja.supuestos << supuestoCodificacion;
    hoja.supuestos << QStringLiteral("Separador de columnas: %1, el que más se usa (%2).")
                          .arg(separador == ';'    ? QStringLiteral("punto y coma (;)")
                               : separador == '\t' ? QStringLiteral("tabulación")
                                                   : QStringLiteral("coma (,)"),
                               porque);

    hoja.separadorCsv = QChar(separador);

    csv_parser parser;
    if (csv_init(&parser, CSV_REPALL_NL) != 0) {
        hoja.error = QStringLiteral("No se pudo preparar la lectura del archivo CSV.");
        return hoja;
    }
    csv_set_delim(&parser, static_cast<unsigned char>(separador));
    // in pieces, so that a limit passed stops the reading there
    constexpr qsizetype Bloque = 1024 * 1024;
    for (qsizetype desde = 0; desde < datos.size() && !recolector.control.Excedido(); desde += Bloque) {
        const size_t largo = size_t(std::min(Bloque, datos.size() - desde));
        if (csv_parse(&parser, datos.constData() + desde, largo, AlCampo, AlFinDeRegistro, &recolector) !=
            largo) {
            hoja.error = QStringLiteral("El archivo CSV no se pudo leer: %1")
                             .arg(QString::fromLatin1(csv_strerror(csv_error(&parser))));
            csv_free(&parser);
            return hoja;
        }
    }
    // a quoted field still open at the end: libcsv would close it there, taking every row after
    // the quote into one cell
    constexpr int CampoEmpezado = 2;
    if (!recolector.control.Excedido() && parser.pstate == CampoEmpezado && parser.quoted)
        hoja.error =
            QStringLiteral(
                "La fila %1 abre comillas que no se cierran: el resto del archivo quedaría dentro de "
                "una celda. Cierre las comillas de esa fila (o quítelas).")
                .arg(recolector.registros + 1);
    else if (!recolector.control.Excedido())
        csv_fini(&parser, AlCampo, AlFinDeRegistro, &recolector);
    csv_free(&parser);
    if (recolector.control.Excedido()) hoja.error = recolector.control.error;
    if (!hoja.error.isEmpty()) return hoja;
    SepararEncabezado(recolector.filas, hoja);
    return hoja;
}
