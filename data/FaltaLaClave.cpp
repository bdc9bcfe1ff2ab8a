/*
 * True only on PostgreSQL, with an empty stored password, when the first connection error carries
 * "fe_sendauth:".
 */
#include "FaltaLaClave.h"

#include "DB_Dll.h"

bool FaltaLaClave(const DB_Dll& db) {
    return db.PlataformaActual() == Plataforma::PostgreSQL && db.gUserPassWord.isEmpty() &&
           !db.gCnn.Errors.isEmpty() &&
           db.gCnn.Errors.first().Description.contains(QStringLiteral("fe_sendauth:"));
}
