/*
 * Works out from the command line which SQLite file start-up would open, and compares its first 16
 * bytes with the SQLite header before any query runs.
 */
#include "BaseDanada.h"

#include "BaseSuite.h"
#include "LineaComando.h"

#include <QFile>

QString BaseSQLiteDanada(const QStringList& argumentos) {
    const ParametrosInicio p = LineaComando::Leer(LineaComando::Unir(argumentos));
    QString ruta;
    // With no server, database or provider given, the embedded default is checked; any provider
    // other than SQLite leaves the path empty, so nothing is reported.
    if (p.Servidor.trimmed().isEmpty() && p.DbName.trimmed().isEmpty() && p.Proveedor.isEmpty())
        ruta = BaseSuite::RutaBaseIncorporada();
    else if (p.Proveedor == QLatin1String("SQLite"))
        ruta = p.DbName.trimmed();
    if (ruta.isEmpty()) return {};
    QFile archivo(ruta);
    if (!archivo.exists() || archivo.size() == 0 || !archivo.open(QIODevice::ReadOnly)) return {};
    static const QByteArray cabecera("SQLite format 3\0", 16);
    return archivo.read(16) == cabecera ? QString() : ruta;
}

QString MensajeBaseDanada(const QString& ruta) {
    return QStringLiteral("El archivo de la base de datos está dañado o no es una base de datos:\n%1\n"
                          "Restáurelo desde una copia de seguridad o indique otro archivo (@DbName).")
        .arg(ruta);
}
