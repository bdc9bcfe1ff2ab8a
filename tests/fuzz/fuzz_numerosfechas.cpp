// Number and date conversions of the utility library (library/LibFunciones, NumeroTexto), in a
// region chosen by the input's first byte: any text converts without a crash, failing only with
// the documented errors (13 type mismatch, 6 overflow); a number written back as text reads as
// the same text again; EsFecha agrees with AFecha and a date read is written and read back; a
// stored form gives its text back.
#include "Arnes.h"
#include "LibFunciones.h"
#include "NumeroTexto.h"

#include <cmath>

namespace {

template <typename F>
void convertir(F&& f, const QString& texto) {
    try {
        f();
    } catch (const ErrorEjecucion& e) {
        Arnes::Exigir(e.Number == 13 || e.Number == 6, "solo los errores 13 y 6", texto);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
    if (largo == 0) return 0;
    static const char* regiones[] = {"C", "es_AR", "en_US", "de_DE", "fr_FR", "de_CH"};
    const QLocale region(QString::fromLatin1(regiones[datos[0] % 6]));
    LibFunciones::setLocale(region);
    const QString texto = QString::fromUtf8(Arnes::Bytes(datos + 1, largo - 1));

    (void)LibFunciones::Val(texto);
    (void)NumeroTexto::Val(texto);
    (void)NumeroTexto::LeerRegional(texto, region);
    convertir([&] { (void)LibFunciones::AMoneda(texto); }, texto);
    convertir([&] { (void)LibFunciones::AEntero(texto); }, texto);
    double valor = 0;
    bool leido = false;
    convertir(
        [&] {
            valor = LibFunciones::ADoble(texto);
            leido = true;
        },
        texto);
    if (leido && LibFunciones::EsNumero(texto) && std::isfinite(valor)) {
        const QString escrito = NumeroTexto::TextoDoble(valor, region);
        double otra = 0;
        convertir([&] { otra = LibFunciones::ADoble(escrito); }, escrito);
        Arnes::Exigir(NumeroTexto::TextoDoble(otra, region) == escrito, "un numero escrito se lee igual", escrito);
        for (int decimales = 0; decimales <= 4; ++decimales) {
            (void)NumeroTexto::Redondeado(valor, decimales);
            (void)NumeroTexto::Redondeado(valor, decimales, true);
        }
        (void)LibFunciones::FormatoImporte(valor);
        (void)LibFunciones::ATexto(valor);
    }

    const QDate fecha = LibFunciones::AFecha(texto);
    Arnes::Exigir(LibFunciones::EsFecha(texto) == fecha.isValid(), "EsFecha y AFecha concuerdan", texto);
    if (fecha.isValid()) {
        const QString escrita = fecha.toString(QStringLiteral("dd/MM/yyyy"));
        Arnes::Exigir(LibFunciones::AFecha(escrita) == fecha, "una fecha escrita se lee igual", escrita);
        Arnes::Exigir(LibFunciones::ATexto(QVariant(fecha)) == escrita, "ATexto escribe dd/MM/yyyy", escrita);
    }
    for (const char* plataforma : {"SQLSERVER", "ORACLE", "POSTGRESQL", "SQLITE", "ACCESS", "otra"})
        convertir([&] { (void)LibFunciones::FechaSQL(texto, QString::fromLatin1(plataforma)); }, texto);

    Arnes::Exigir(LibFunciones::Desencriptar(LibFunciones::Encriptar(texto)) == texto, "Desencriptar(Encriptar(t)) == t",
                  texto);
    (void)LibFunciones::Desencriptar(texto);
    LibFunciones::resetLocale();
    return 0;
}
