#include "CadenaConexion.h"

#include <QRegularExpression>

QMap<QString, QString> ClavesCadenaConexion(const QString& cadena) {
    QMap<QString, QString> claves;
    for (const QString& parte : cadena.split(';')) {
        const int igual = parte.indexOf('=');
        if (igual < 0) continue;
        const QString clave = parte.left(igual).trimmed().toUpper();
        if (!clave.isEmpty() && !claves.contains(clave)) claves.insert(clave, parte.mid(igual + 1));
    }
    return claves;
}

bool ValorODBC(const QString& valor, QString* salida) {
    if (valor.contains(QStringLiteral("};"))) return false;
    const bool llaves = valor.contains(';') || valor.contains('{') || valor.contains('}') || valor.contains('=') ||
                        (!valor.isEmpty() && (valor.front().isSpace() || valor.back().isSpace()));
    *salida = llaves ? '{' + valor + '}' : valor;
    return true;
}

QString CadenaODBCFreeTDS(const QString& servidor, const QString& base, const QString& usuario,
                          const QString& clave, QString* error) {
    QString host = servidor.trimmed();
    QString puerto;
    QString instancia;
    if (const int barra = host.indexOf('\\'); barra >= 0) {
        instancia = host.mid(barra + 1);
        host = host.left(barra);
    } else if (const int sep = host.lastIndexOf(QRegularExpression(QStringLiteral("[:,]"))); sep >= 0) {
        puerto = host.mid(sep + 1).trimmed();
        host = host.left(sep);
    }
    QString v[4];
    const QString crudos[4] = {host, base, usuario, clave};
    for (int i = 0; i < 4; ++i) {
        if (!ValorODBC(crudos[i], &v[i])) {
            *error = QStringLiteral("La conexión no admite la secuencia \"};\" en sus valores.");
            return {};
        }
    }
    QString texto = QStringLiteral("DRIVER={FreeTDS};SERVER=") + v[0] + ';';
    if (!puerto.isEmpty()) texto += QStringLiteral("PORT=") + puerto + ';';
    if (!instancia.isEmpty()) {
        QString inst;
        ValorODBC(instancia, &inst);
        texto += QStringLiteral("INSTANCE=") + inst + ';';
    }
    // The password is never the last value: FreeTDS mangles a braced value at the very end.
    texto += QStringLiteral("DATABASE=") + v[1] + QStringLiteral(";UID=") + v[2] + QStringLiteral(";PWD=") + v[3] +
             QStringLiteral(";TDS_Version=7.4;ClientCharset=UTF-8;APP=bienesdeuso;");
    return texto;
}

namespace {

QString primera(const QMap<QString, QString>& claves, std::initializer_list<const char*> nombres) {
    for (const char* n : nombres) {
        const auto it = claves.find(QString::fromLatin1(n));
        if (it != claves.end()) return it.value();
    }
    return {};
}

void separarPuerto(DestinoConexion& d, const QString& servidor) {
    d.servidor = servidor.trimmed();
    if (const int sep = d.servidor.lastIndexOf(QRegularExpression(QStringLiteral("[:,]"))); sep >= 0) {
        bool ok = false;
        const int p = d.servidor.mid(sep + 1).trimmed().toInt(&ok);
        if (ok) {
            d.puerto = p;
            d.servidor = d.servidor.left(sep).trimmed();
        }
    }
}

} // namespace

DestinoConexion MapearCadenaConexion(const QString& cadena, const QString& usuario, const QString& clave) {
    const auto claves = ClavesCadenaConexion(cadena);
    const QString proveedor = claves.value(QStringLiteral("PROVIDER")).trimmed().toUpper();
    DestinoConexion d;
    d.usuario = primera(claves, {"UID", "USER ID", "USER"});
    d.clave = primera(claves, {"PWD", "PASSWORD"});
    if (d.usuario.isEmpty()) d.usuario = usuario;
    if (d.clave.isEmpty()) d.clave = clave;
    const QString servidor = primera(claves, {"SERVER", "DATA SOURCE", "HOST"});
    const QString base = primera(claves, {"DATABASE", "INITIAL CATALOG"});

    if (proveedor.startsWith(QStringLiteral("ORAOLEDB")) || proveedor.startsWith(QStringLiteral("MSDAORA"))) {
        d.plataforma = Plataforma::Oracle;
        d.driver = QStringLiteral("QOCI");
        d.baseDatos = claves.value(QStringLiteral("DATA SOURCE"));
    } else if (proveedor == QStringLiteral("POSTGRESQL")) {
        d.plataforma = Plataforma::PostgreSQL;
        d.driver = QStringLiteral("QPSQL");
        separarPuerto(d, servidor);
        d.baseDatos = base.trimmed();
    } else if (proveedor == QStringLiteral("SQLITE") || proveedor.startsWith(QStringLiteral("MICROSOFT.JET"))) {
        d.plataforma = proveedor == QStringLiteral("SQLITE") ? Plataforma::SQLite : Plataforma::Access;
        d.driver = QStringLiteral("QSQLITE");
        d.baseDatos = claves.value(QStringLiteral("DATA SOURCE")).trimmed();
        if (d.baseDatos.isEmpty()) d.baseDatos = base.trimmed();
    } else {
        d.plataforma = Plataforma::SqlServer;
        d.driver = QStringLiteral("QODBC");
        d.servidor = servidor.trimmed();
        d.baseDatos = CadenaODBCFreeTDS(servidor, base.trimmed(), d.usuario, d.clave, &d.error);
        // QODBC carries everything in the string; user and password stay empty on the driver.
        d.usuario.clear();
        d.clave.clear();
    }
    return d;
}
