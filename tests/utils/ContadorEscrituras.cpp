/*
 * Counts a connection's writes by installing itself as the connection's observer and restoring the
 * previous observer on destruction, so nested counters must end in reverse order.
 */
#include "ContadorEscrituras.h"

#include "Conexion.h"

#include <QThread>

#include <cstdio>

ContadorEscrituras::ContadorEscrituras(Conexion& cn) : cn_(cn), anterior_(cn.Observador()) {
    cn_.setObservador(this);
}

ContadorEscrituras::~ContadorEscrituras() {
    cn_.setObservador(anterior_);
}

int ContadorEscrituras::PausaPedida() {
    return qEnvironmentVariableIntValue(VariablePausa);
}

QString ContadorEscrituras::AntesDeEscritura(const QString& sql) {
    // The count rises before the check, so with fallar 3 the third write is replaced.
    if (++escrituras == fallar) return QStringLiteral("SELECT * FROM BDU_FALLA_DE_PRUEBA");
    return sql;
}

void ContadorEscrituras::TrasEscritura(const QString&) {
    // Once reached, the loop never returns.
    if (pausa <= 0 || escrituras != pausa) return;
    std::fprintf(stderr, "bdu: en pausa tras la escritura %d\n", escrituras);
    std::fflush(stderr);
    for (;;)
        QThread::sleep(60);
}
