// The dialog seam's window implementation: real message and input boxes, the calendar, the file
// dialog, and windows run modally. A program with windows installs it at start-up as its own
// (InstalarDialogosDelPrograma); every layer below reaches it only through Dialogo().
#pragma once

#include "Dialogos.h"

class DialogosQt final : public Dialogos {
public:
    int Mensaje(const QString& texto, int estilo, const QString& titulo) override;
    QString Entrada(const QString& indicacion, const QString& titulo, const QString& inicial) override;
    QString Fecha(const QString& inicial) override;
    // The file dialog opens in the user's documents folder, the platform's own dialog where it
    // has one; the filter is Qt's ("Planillas (*.xlsx *.csv);;…") or the suite's ("Desc |*.EXT").
    QString Archivo(const QString& titulo, const QString& filtro, bool* cancelado) override;
    int Modal(QDialog* ventana) override;
};
