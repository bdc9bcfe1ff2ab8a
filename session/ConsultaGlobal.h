// The process-wide settings of the lookup request, set by start-up and read by every lookup:
// the connection string of the session, whether column masks are used and the path of the
// query-definition file "consultas.kvd".
#pragma once

#include <QString>

struct ConsultaGlobal {
    QString gConnString;
    bool gUsarMascarasConsultas = false;
    QString gRutaMascaraConsultas;

    // The one instance of the process.
    static ConsultaGlobal& Proceso();
};
