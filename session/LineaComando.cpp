#include "LineaComando.h"

#include "ErrorEjecucion.h"
#include "LibFunciones.h"

namespace {

// Blanks (only blanks) removed at both ends, as the suite trims values.
QString sinBlancos(const QString& texto) {
    qsizetype inicio = 0, fin = texto.size();
    while (inicio < fin && texto[inicio] == u' ') ++inicio;
    while (fin > inicio && texto[fin - 1] == u' ') --fin;
    return texto.mid(inicio, fin - inicio);
}

const QString prefijoPostgreSQL = QStringLiteral("pg:");
const QString prefijoSQLite = QStringLiteral("sqlite:");

} // namespace

ParametrosInicio LineaComando::Leer(const QString& linea) {
    ParametrosInicio p;
    const std::pair<const char*, QString*> claves[] = {
        {"@ParametroAdicional", &p.ParametroAdicional}, {"@Menu", &p.Menu},
        {"@Server", &p.Servidor},                       {"@DbName", &p.DbName},
        {"@Usuario", &p.Usuario},                       {"@Password", &p.Password},
        {"@UsuarioLogeado", &p.UsuarioLogeado},         {"@Caja", &p.Caja},
    };
    for (const auto& [clave, destino] : claves) {
        try {
            *destino = Valor(linea, QString::fromLatin1(clave));
        } catch (const ErrorEjecucion& e) {
            // A value without its ";" cannot be taken: it stays empty.
            if (e.Number != CodigoError::LlamadaNoValida) throw;
        }
    }
    p.Proveedor = Plataforma(p.Servidor);
    return p;
}

QString LineaComando::Unir(const QStringList& argumentos) { return argumentos.join(u' '); }

QString LineaComando::Valor(const QString& linea, const QString& clave) {
    const qsizetype p = linea.indexOf(clave, 0, Qt::CaseInsensitive);
    if (p < 0) return {};
    const qsizetype e = linea.indexOf(u';', p);
    if (e < 0)
        throw ErrorEjecucion(CodigoError::LlamadaNoValida, QStringLiteral("Llamada a procedimiento o argumento no válido"));
    QString pieza = linea.mid(p + clave.size(), e - clave.size() - p);
    // The value is everything between the key's "=" and the ";": a "=" inside it is part of it
    // ("@Password=abc=1;", "@Subdiario=CO=1;"). A key given with its "=" ("@Subdiario=") has it
    // already; otherwise it is the first "=" after the key, so that a shorter key found inside
    // a longer one ("@Usuario" in "@UsuarioLogeado=ANA;") takes the longer key's value.
    if (!clave.endsWith(u'=')) {
        const qsizetype igual = pieza.indexOf(u'=');
        if (igual >= 0) pieza = pieza.mid(igual + 1);
    }
    return sinBlancos(LibFunciones::Extraer(pieza, QString()));
}

QString LineaComando::Plataforma(QString& servidor) {
    const QString limpio = sinBlancos(servidor);
    if (limpio.startsWith(prefijoPostgreSQL, Qt::CaseInsensitive)) {
        servidor = limpio.mid(prefijoPostgreSQL.size());
        return QStringLiteral("PostgreSQL");
    }
    if (limpio.startsWith(prefijoSQLite, Qt::CaseInsensitive)) {
        servidor = limpio.mid(prefijoSQLite.size());
        return QStringLiteral("SQLite");
    }
    return {};
}

QString LineaComando::ServidorConPlataforma(const QString& servidor, const QString& proveedor) {
    const QString p = proveedor.trimmed().toUpper();
    if (p == QStringLiteral("POSTGRESQL")) return prefijoPostgreSQL + servidor;
    if (p == QStringLiteral("SQLITE")) return prefijoSQLite + servidor;
    return servidor;
}
