// What every command-line mode (the subdiary, the initial load, the reconciliation and the
// export) does before its own work: read its keys from the line's structure, refuse a line it
// cannot take with a sentence and its usage, and connect the process-wide session through
// start-up as the suite's menu program would, with the line's connection keys alone. Start-up's
// end of the program when no connection can be made becomes an answer instead.
#pragma once

#include <QString>
#include <QStringList>

#include "ClavesLinea.h"

class DB_Dll;

class SesionDeLinea {
  public:
    // clavesPropias: the mode's keys (the connection keys are always accepted); clavesSiNo: those
    // of them that take only the yes/no words; uso: the usage printed under every refusal.
    SesionDeLinea(QStringList clavesPropias, QStringList clavesSiNo, QString uso);

    // Reads the program's arguments. False when the line is broken, holds a key the mode does
    // not know, or a yes/no key with another value: the reason and the usage are then printed on
    // the standard error, and the mode ends with EstadoSalida::LineaIncompleta.
    bool Leer(const QStringList& argumentos);
    // Whether the key is on the line (letter case ignored).
    bool Tiene(const QString& clave) const;
    // Its value without surrounding blanks; "" when absent.
    QString Valor(const QString& clave) const;
    // A yes/no key (read by Leer): false when absent.
    bool Si(const QString& clave) const;

    // Prints the reason and the usage on the standard error; returns EstadoSalida::LineaIncompleta.
    int Rechazar(const QString& motivo) const;
    // Connects the session. False, with "No se pudo conectar con la base de datos." (and
    // start-up's reason) on the standard error, when it could not; the mode then ends with
    // EstadoSalida::Fallido.
    bool Conectar(DB_Dll& db) const;

  private:
    ClavesLinea claves_;
    QStringList propias_, siNo_;
    QString uso_;
};
