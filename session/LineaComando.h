// The suite's command line: parameters "@Clave=valor;" in any order, keys in any letter case,
// every value ended by ";". The menu program writes it when it starts a program of the suite.
#pragma once

#include <QString>
#include <QStringList>

// The values start-up takes from the command line.
struct ParametrosInicio {
    QString ParametroAdicional, Menu, Servidor, DbName, Usuario, Password, UsuarioLogeado, Caja;
    QString Proveedor;   // "PostgreSQL" or "SQLite" from the server's prefix; "" the suite's SQL Server
};

class LineaComando {
public:
    // Every key in the order start-up looks them up; a key whose value lacks its ";" gives ""
    // (and the others are still read). The platform prefix is taken off the server.
    static ParametrosInicio Leer(const QString& linea);

    // The program's arguments as one command line: one argument is the line itself, several
    // are joined with blanks.
    static QString Unir(const QStringList& argumentos);

    // Overwrites with "x" every character of the "@Password" value (as Valor finds it, every
    // occurrence, letter case ignored) in the process's own argument memory, so that other users
    // of the machine read none of it in ps or /proc/<pid>/cmdline. The arguments are one line
    // joined with blanks, as Unir joins them: a value may run over several arguments. A value
    // without its ";" is wiped to the end of the line.
    static void BorrarPassword(int argc, char** argv);

    // The value of the first occurrence of the key (letter case ignored): everything between
    // the key's "=" and the next ";" (a "=" inside the value is kept), without surrounding blanks
    // and without a filling of code-0 or code-255 characters. The key's "=" is the last
    // character of the key when it is given with it ("@Subdiario="), else the first "=" after
    // the key. "" when the key does not occur. Raises error 5 when no ";" follows the key (the
    // caller's value then stays as it was).
    static QString Valor(const QString& linea, const QString& clave);

    // The platform written before the server name: "pg:host:port" gives "PostgreSQL" and
    // leaves "host:port" in servidor; "sqlite:" gives "SQLite" and leaves what follows it;
    // anything else gives "" and leaves servidor as it is.
    static QString Plataforma(QString& servidor);

    // The server name as written on a command line for the given provider (the prefix back).
    static QString ServidorConPlataforma(const QString& servidor, const QString& proveedor);
};
