// CSV files through libcsv. What the file does not say is detected and written down as an
// assumption: the encoding (UTF-8 when the bytes are valid UTF-8, Windows-1252 otherwise) and
// the separator (the one of ";", tab and "," that the header line uses most, outside quotes).
// Every cell comes out as text: which of them are numbers or dates, and with what decimal
// separator, is decided later, per column (InterpretacionTexto).
#include "LectorHoja.h"

#include <QFile>
#include <QStringDecoder>

#include <csv.h>

namespace {

// Windows-1252 differs from Latin-1 only in 0x80..0x9F.
const char16_t Cp1252Alto[32] = {0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x8D,   0x017D, 0x8F,
                                 0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178};

QString DesdeCp1252(const QByteArray& bytes) {
    QString texto(bytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const unsigned char b = static_cast<unsigned char>(bytes[i]);
        texto[i] = (b >= 0x80 && b < 0xA0) ? QChar(Cp1252Alto[b - 0x80]) : QChar(b);
    }
    return texto;
}

bool EsUtf8(const QByteArray& bytes) {
    QStringDecoder decodificador(QStringDecoder::Utf8);
    const QString texto = decodificador.decode(bytes);
    return !decodificador.hasError();
}

// The separator the header line uses most, outside quotes; ";" when it uses none.
char Separador(const QByteArray& datos) {
    int puntoYComa = 0, tab = 0, coma = 0;
    bool entreComillas = false;
    for (const char c : datos) {
        if (c == '"') entreComillas = !entreComillas;
        if (entreComillas) continue;
        if (c == '\n') {
            if (puntoYComa + tab + coma > 0) break;
            continue;
        }
        if (c == ';') ++puntoYComa;
        if (c == '\t') ++tab;
        if (c == ',') ++coma;
    }
    if (puntoYComa >= tab && puntoYComa >= coma && puntoYComa > 0) return ';';
    if (tab >= coma && tab > 0) return '\t';
    if (coma > 0) return ',';
    return ';';
}

struct Recolector {
    QList<QList<QByteArray>> registros;
    QList<QByteArray> actual;
};

void AlCampo(void* datos, size_t largo, void* destino) {
    static_cast<Recolector*>(destino)->actual.append(QByteArray(static_cast<const char*>(datos), qsizetype(largo)));
}

void AlFinDeRegistro(int, void* destino) {
    auto* r = static_cast<Recolector*>(destino);
    r->registros.append(r->actual);
    r->actual.clear();
}

} // namespace

HojaCarga LectorHoja::LeerCsv(const QString& ruta) {
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::ReadOnly)) {
        HojaCarga hoja;
        hoja.error = QStringLiteral("No se pudo abrir el archivo %1: %2").arg(ruta, archivo.errorString());
        return hoja;
    }
    return LeerCsv(archivo.readAll());
}

HojaCarga LectorHoja::LeerCsv(const QByteArray& contenido) {
    HojaCarga hoja;
    QByteArray datos = contenido;
    bool bom = false;
    if (datos.startsWith("\xEF\xBB\xBF")) {
        datos.remove(0, 3);
        bom = true;
    }
    // One record per line, blank lines included, so that each row keeps the number a
    // spreadsheet program gives it: line ends made plain "\n" and every one reported.
    datos.replace("\r\n", "\n");
    datos.replace('\r', '\n');

    const bool utf8 = bom || EsUtf8(datos);
    const char separador = Separador(datos);
    hoja.supuestos << (utf8 ? QStringLiteral("Codificación: UTF-8%1.").arg(bom ? QStringLiteral(" (con marca BOM)") : QString())
                            : QStringLiteral("Codificación: Windows-1252 (el archivo no es UTF-8 válido)."));
    hoja.supuestos << QStringLiteral("Separador de columnas: %1.")
                          .arg(separador == ';'    ? QStringLiteral("punto y coma (;)")
                               : separador == '\t' ? QStringLiteral("tabulación")
                                                   : QStringLiteral("coma (,)"));

    hoja.separadorCsv = QChar(separador);

    csv_parser parser;
    if (csv_init(&parser, CSV_REPALL_NL) != 0) {
        hoja.error = QStringLiteral("No se pudo preparar la lectura del archivo CSV.");
        return hoja;
    }
    csv_set_delim(&parser, static_cast<unsigned char>(separador));
    Recolector recolector;
    if (csv_parse(&parser, datos.constData(), size_t(datos.size()), AlCampo, AlFinDeRegistro, &recolector) !=
        size_t(datos.size())) {
        hoja.error = QStringLiteral("El archivo CSV no se pudo leer: %1")
                         .arg(QString::fromLatin1(csv_strerror(csv_error(&parser))));
        csv_free(&parser);
        return hoja;
    }
    csv_fini(&parser, AlCampo, AlFinDeRegistro, &recolector);
    csv_free(&parser);

    QList<FilaCarga> filas;
    int numero = 0;
    for (const QList<QByteArray>& registro : recolector.registros) {
        FilaCarga fila;
        fila.numero = ++numero;
        for (const QByteArray& campo : registro)
            fila.celdas.append(CeldaCarga::DeTexto(utf8 ? QString::fromUtf8(campo) : DesdeCp1252(campo)));
        filas.append(fila);
    }
    SepararEncabezado(filas, hoja);
    return hoja;
}
