// The suite's command line (session/LineaComando): any line is read without a crash or an
// unexpected error; a value arrives whole, "=" included, between its key's "=" and its ";";
// the server's platform prefix goes and comes back.
#include "Arnes.h"
#include "ErrorEjecucion.h"
#include "LineaComando.h"

namespace {

QString sinBlancos(const QString& t) {
    qsizetype i = 0, f = t.size();
    while (i < f && t[i] == u' ') ++i;
    while (f > i && t[f - 1] == u' ') --f;
    return t.mid(i, f - i);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
    const QString linea = QString::fromUtf8(Arnes::Bytes(datos, largo));

    // any line: Leer never throws; Valor throws only error 5 (a key without its ";")
    const ParametrosInicio p = LineaComando::Leer(linea);
    (void)p;
    (void)LineaComando::Unir(linea.split(u' '));
    for (const char* clave : {"@Subdiario=", "@FechaDesde=", "@FechaHasta=", "@ArchivoLegal=", "@Password"}) {
        try {
            (void)LineaComando::Valor(linea, QString::fromLatin1(clave));
        } catch (const ErrorEjecucion& e) {
            Arnes::Exigir(e.Number == CodigoError::LlamadaNoValida, "Valor solo falla con el error 5", linea);
        }
    }

    // a value put between its key and ";" comes back whole
    QString valor = linea;
    valor.remove(u';');
    valor.remove(QChar(0));
    valor.remove(QChar(0xFF));
    const QString armada = QStringLiteral("@Server=SRV;@Password=") + valor + QStringLiteral(";@DbName=B;");
    Arnes::Exigir(LineaComando::Leer(armada).Password == sinBlancos(valor), "@Password llega entero", armada);
    Arnes::Exigir(LineaComando::Leer(armada).Servidor == QStringLiteral("SRV"), "@Server primero", armada);
    const QString sub = QStringLiteral("@Subdiario=") + valor + QStringLiteral(";");
    Arnes::Exigir(LineaComando::Valor(sub, QStringLiteral("@Subdiario=")) == sinBlancos(valor), "@Subdiario llega entero",
                  sub);

    // the platform prefix of the server
    const QString servidor = sinBlancos(valor);
    const bool conPrefijo = servidor.startsWith(QStringLiteral("pg:"), Qt::CaseInsensitive) ||
                            servidor.startsWith(QStringLiteral("sqlite:"), Qt::CaseInsensitive);
    if (!conPrefijo) {
        for (const char* proveedor : {"", "PostgreSQL", "SQLite"}) {
            QString escrito = LineaComando::ServidorConPlataforma(servidor, QString::fromLatin1(proveedor));
            const QString leido = LineaComando::Plataforma(escrito);
            Arnes::Exigir(leido == QString::fromLatin1(proveedor), "el prefijo vuelve", servidor);
            Arnes::Exigir(escrito == servidor, "el servidor vuelve", servidor);
        }
    }
    return 0;
}
