/*
 * Turns an OLE DB style connection string into a Qt SQL driver name and connection fields,
 * choosing the platform from the PROVIDER key. MapearCadenaConexion reads the keys through
 * ClavesCadenaConexion and picks a branch. For SQL Server it rebuilds every pair through
 * paresCadena and hands them to CadenaODBCFreeTDS, which writes a FreeTDS ODBC string. ValorODBC
 * is the single rule for quoting values, used by every builder, and a value holding "};" makes the
 * whole connection fail with an error text. DestinoPorODBC later rewrites a native PostgreSQL or
 * SQLite destination as an ODBC one.
 */
#include "CadenaConexion.h"

#include <QRegularExpression>

// Splits on every ";" and keeps only the first "=" of each part. Keys are trimmed and upper-cased;
// values keep their spaces. When a key repeats, the first one wins, so "UID=a;uid=b" gives UID=a.
// Parts without "=" are ignored.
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
    // Returns false without touching the output, because "};" would close a braced value early.
    if (valor.contains(QStringLiteral("};"))) return false;
    // Braces are added only when needed: "a;b" becomes "{a;b}" and " x" becomes "{ x}", while
    // "abc" and "" are left as they are.
    const bool llaves = valor.contains(';') || valor.contains('{') || valor.contains('}') || valor.contains('=') ||
                        (!valor.isEmpty() && (valor.front().isSpace() || valor.back().isSpace()));
    *salida = llaves ? '{' + valor + '}' : valor;
    return true;
}

namespace {

// The key=value pairs of a connection string in their order, keys trimmed as written; a value in
// braces may hold ";" (the braces are taken off).
QList<QPair<QString, QString>> paresCadena(const QString& cadena) {
    QList<QPair<QString, QString>> pares;
    int i = 0;
    while (i < cadena.size()) {
        const int igual = cadena.indexOf('=', i);
        if (igual < 0) break;
        const QString clave = cadena.mid(i, igual - i).trimmed();
        QString valor;
        int fin;
        // Example: "A={x;y};B=2" gives ("A","x;y") and then ("B","2"). For the first pair, fin
        // finds "}" at index 6, the value is the three characters after "{", and fin moves to the
        // ";" so that i resumes at "B".
        if (igual + 1 < cadena.size() && cadena[igual + 1] == '{' &&
            (fin = cadena.indexOf(QStringLiteral("};"), igual + 1)) >= 0) {
            valor = cadena.mid(igual + 2, fin - igual - 2);
            fin += 1;
        } else {
            fin = cadena.indexOf(';', igual);
            if (fin < 0) fin = cadena.size();
            valor = cadena.mid(igual + 1, fin - igual - 1);
        }
        const int corte = clave.lastIndexOf(';');   // text without "=" before the key is skipped
        const QString limpia = corte >= 0 ? clave.mid(corte + 1).trimmed() : clave;
        if (!limpia.isEmpty()) pares.append({limpia, valor});
        i = fin + 1;
    }
    return pares;
}

// The FreeTDS name of an extra connection key, or empty for the keys the session sets itself
// (where the connection goes and who logs in) and the character set the program needs.
QString claveExtraFreeTDS(const QString& clave) {
    // Every key here is upper-case because the comparison below is made on the upper-cased key.
    static const QStringList propias{
        QStringLiteral("PROVIDER"),  QStringLiteral("DRIVER"),          QStringLiteral("DSN"),
        QStringLiteral("FILEDSN"),   QStringLiteral("SERVER"),          QStringLiteral("SERVERNAME"),
        QStringLiteral("ADDRESS"),   QStringLiteral("HOST"),            QStringLiteral("PORT"),
        QStringLiteral("DATABASE"),  QStringLiteral("INITIAL CATALOG"), QStringLiteral("DATA SOURCE"),
        QStringLiteral("UID"),       QStringLiteral("USER ID"),         QStringLiteral("USER"),
        QStringLiteral("PWD"),       QStringLiteral("PASSWORD"),        QStringLiteral("CLIENTCHARSET")};
    const QString k = clave.trimmed().toUpper();
    if (propias.contains(k)) return {};
    // The suite's OLE DB names of the same settings.
    if (k == QStringLiteral("PACKET SIZE")) return QStringLiteral("PacketSize");
    if (k == QStringLiteral("APPLICATION NAME")) return QStringLiteral("APP");
    if (k == QStringLiteral("WORKSTATION ID")) return QStringLiteral("WSID");
    if (k == QStringLiteral("CURRENT LANGUAGE")) return QStringLiteral("Language");
    // Other keys pass through with the case they were written in, so the TDS_Version and APP
    // checks in the caller compare without regard to case.
    return clave.trimmed();
}

} // namespace

QString CadenaODBCFreeTDS(const QString& servidor, const QString& base, const QString& usuario,
                          const QString& clave, QString* error, const QString& extendido) {
    // FreeTDS takes a named instance inside the server value itself ("SRV\INSTANCIA"); a port
    // is given apart.
    QString host = servidor.trimmed();
    QString puerto;
    // A named instance keeps any ":" or "," inside the server value. Otherwise "db01,1433" splits
    // at the last separator into host "db01" and port "1433"; the port text is not checked to be a
    // number.
    if (!host.contains('\\')) {
        if (const int sep = host.lastIndexOf(QRegularExpression(QStringLiteral("[:,]"))); sep >= 0) {
            puerto = host.mid(sep + 1).trimmed();
            host = host.left(sep);
        }
    }
    const QString noAdmitida = QStringLiteral("La conexión no admite la secuencia \"};\" en sus valores.");
    QString v[4];
    const QString crudos[4] = {host, base, usuario, clave};
    for (int i = 0; i < 4; ++i) {
        if (!ValorODBC(crudos[i], &v[i])) {
            *error = noAdmitida;
            return {};
        }
    }
    QString texto = QStringLiteral("DRIVER={FreeTDS};SERVER=") + v[0] + ';';
    if (!puerto.isEmpty()) texto += QStringLiteral("PORT=") + puerto + ';';
    // The password is never the last value: FreeTDS mangles a braced value at the very end.
    texto += QStringLiteral("DATABASE=") + v[1] + QStringLiteral(";UID=") + v[2] + QStringLiteral(";PWD=") + v[3] + ';';
    // The extra text of the session (its OLE DB keys under their FreeTDS names) may change the
    // protocol version or the application name; never the server, the login or the character set.
    bool version = false, aplicacion = false;
    // Keys that the session sets itself come back empty from claveExtraFreeTDS and are skipped, so
    // the extra text cannot override the server, login or SERVER/UID set above.
    for (const auto& [k, valor] : paresCadena(extendido)) {
        const QString nombre = claveExtraFreeTDS(k);
        if (nombre.isEmpty()) continue;
        QString escrito;
        if (!ValorODBC(valor, &escrito)) {
            *error = noAdmitida;
            return {};
        }
        version = version || nombre.compare(QStringLiteral("TDS_Version"), Qt::CaseInsensitive) == 0;
        aplicacion = aplicacion || nombre.compare(QStringLiteral("APP"), Qt::CaseInsensitive) == 0;
        texto += nombre + '=' + escrito + ';';
    }
    // Defaults are added only when the extra text gave none. ClientCharset is always appended, and
    // any CLIENTCHARSET in the extra text was dropped earlier.
    if (!version) texto += QStringLiteral("TDS_Version=7.4;");
    texto += QStringLiteral("ClientCharset=UTF-8;");
    if (!aplicacion) texto += QStringLiteral("APP=bienesdeuso;");
    return texto;
}

DestinoConexion DestinoPorODBC(const DestinoConexion& nativo, const QString& controlador) {
    DestinoConexion d = nativo;
    // Destinations using any other driver come back unchanged.
    if (d.driver != QStringLiteral("QPSQL") && d.driver != QStringLiteral("QSQLITE")) return d;
    d.driver = QStringLiteral("QODBC");
    QString v[5];
    const QString crudos[5] = {controlador, d.servidor, d.baseDatos, d.usuario, d.clave};
    for (int i = 0; i < 5; ++i) {
        // All five values are checked, the driver name included, even though the driver name is
        // written unbraced below. On failure, d is returned with its driver already set to QODBC
        // and the error filled in, so callers must check the error.
        if (!ValorODBC(crudos[i], &v[i])) {
            d.error = QStringLiteral("La conexión no admite la secuencia \"};\" en sus valores.");
            return d;
        }
    }
    QString texto = QStringLiteral("DRIVER={") + controlador + QStringLiteral("};");
    if (nativo.driver == QStringLiteral("QPSQL")) {
        texto += QStringLiteral("SERVER=") + v[1] + ';';
        if (d.puerto > 0) texto += QStringLiteral("PORT=") + QString::number(d.puerto) + ';';
        texto += QStringLiteral("DATABASE=") + v[2] + QStringLiteral(";UID=") + v[3] + QStringLiteral(";PWD=") + v[4] + ';';
    } else {
        texto += QStringLiteral("DATABASE=") + v[2] + ';';
    }
    // The SQLite file path is kept in archivo, because baseDatos is replaced by the ODBC text and
    // the server, port and login move into that text.
    d.archivo = nativo.driver == QStringLiteral("QSQLITE") ? nativo.baseDatos : QString();
    d.baseDatos = texto;
    d.servidor.clear();
    d.puerto = -1;
    d.usuario.clear();
    d.clave.clear();
    return d;
}

namespace {

// Names must be given upper-case, since ClavesCadenaConexion upper-cases the keys. The value is
// returned untrimmed.
QString primera(const QMap<QString, QString>& claves, std::initializer_list<const char*> nombres) {
    for (const char* n : nombres) {
        const auto it = claves.find(QString::fromLatin1(n));
        if (it != claves.end()) return it.value();
    }
    return {};
}

void separarPuerto(DestinoConexion& d, const QString& servidor) {
    d.servidor = servidor.trimmed();
    // The port is taken only when the text after the last ":" or "," is a number: "host:5432"
    // gives host and 5432. "host:abc" stays whole, and the port is left as it was.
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
    // A user or password written in the string wins over the one passed in. The passed values are
    // used only when the string leaves them empty.
    d.usuario = primera(claves, {"UID", "USER ID", "USER"});
    d.clave = primera(claves, {"PWD", "PASSWORD"});
    if (d.usuario.isEmpty()) d.usuario = usuario;
    if (d.clave.isEmpty()) d.clave = clave;
    const QString servidor = primera(claves, {"SERVER", "DATA SOURCE", "HOST"});
    const QString base = primera(claves, {"DATABASE", "INITIAL CATALOG"});

    // Oracle takes its connect identifier from DATA SOURCE as written, without trimming, and sets
    // no server.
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
        // Any other provider, including none, is treated as SQL Server reached through FreeTDS.
        d.plataforma = Plataforma::SqlServer;
        d.driver = QStringLiteral("QODBC");
        d.servidor = servidor.trimmed();
        QString extendido;
        // Every pair of the original string is passed on as extra text, PROVIDER and SERVER
        // included. claveExtraFreeTDS then drops the keys that the session sets.
        for (const auto& [k, valor] : paresCadena(cadena)) {
            QString escrito = valor;
            ValorODBC(valor, &escrito);   // braced again; a value FreeTDS cannot carry fails below
            extendido += k + '=' + escrito + ';';
        }
        d.baseDatos = CadenaODBCFreeTDS(servidor, base.trimmed(), d.usuario, d.clave, &d.error, extendido);
        // QODBC carries everything in the string; user and password stay empty on the driver.
        d.usuario.clear();
        d.clave.clear();
    }
    return d;
}
