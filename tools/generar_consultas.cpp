// Writes the query-definition file "consultas.kvd" of the demo database: one record for each
// demo table or view that the lookups may be asked for by name.
//
//     generar_consultas <file>
#include "MascaraConsultas.h"
#include "MascarasDemo.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QTextStream error(stderr);
    const QStringList argumentos = app.arguments();
    if (argumentos.size() != 2) {
        error << "uso: generar_consultas <archivo consultas.kvd>\n";
        return 2;
    }
    QString motivo;
    if (!MascaraConsultas::Escribir(argumentos.at(1), MascarasDemo(), &motivo)) {
        error << "no se pudo escribir " << argumentos.at(1) << ": " << motivo << '\n';
        return 1;
    }
    return 0;
}
