// A dialog seam for work without a window (the batch load, a scheduled job): every question gets
// a fixed answer at once and every message is kept, in order, for the caller's report. Give it
// to MotorRegistro (or install it with InstalarDialogos) for as long as it should answer.
#pragma once

#include "Dialogos.h"

#include <QList>
#include <QString>

class DialogosSinVentana final : public Dialogos {
  public:
    struct MensajeRecibido {
        QString texto;
        QString titulo;
        int estilo = 0;
        int respuesta = 0;
    };

    // The answer to an Abort/Retry/Ignore report (a run-time or database error): Anular (3) by
    // default, so that the operation in course is abandoned and reported as such.
    int respuestaError = 3;
    // The answer to a Yes/No question (the lost-connection question: No ends the program, Yes
    // tries to connect again): No (7) by default.
    int respuestaSiNo = 7;

    // Every message, in the order it came.
    QList<MensajeRecibido> mensajes;

    int Mensaje(const QString& texto, int estilo, const QString& titulo) override;
    // Input boxes and date choices get the empty text (cancelled); file choices are cancelled;
    // windows are not shown (0).
    QString Entrada(const QString& indicacion, const QString& titulo, const QString& inicial) override;
    QString Fecha(const QString& inicial) override;
    QString Archivo(const QString& titulo, const QString& filtro, bool* cancelado) override;
    int Modal(QDialog* ventana) override;
};
