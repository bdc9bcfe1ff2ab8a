// Scripted dialogs for tests: record every message (text, style, title) and answer from queues.
// Installed for the lifetime of the object.
#pragma once

#include "Dialogos.h"

#include <QList>
#include <QQueue>
#include <functional>

struct MensajeMostrado {
    QString texto;
    int estilo = 0;
    QString titulo;
    int botones() const { return estilo & Estilo::MascaraBotones; }
    int icono() const { return estilo & Estilo::MascaraIcono; }
};

class DialogosGuionados final : public Dialogos {
public:
    DialogosGuionados() { InstalarDialogos(this); }
    ~DialogosGuionados() override { InstalarDialogos(nullptr); }

    // Answers given in order; when the queue is empty a message gets its first button
    // (1 for OK-only and OK/Cancel, 3 Abort for Abort/Retry/Ignore, 6 Yes for Yes/No).
    QQueue<int> respuestas;
    QQueue<QString> entradas;
    QQueue<QString> fechas;
    QQueue<QString> archivos;   // "" means cancelled
    QQueue<std::function<int(QDialog*)>> modales;

    // Called with each message before it is answered (to act while the box is "open").
    std::function<void(const MensajeMostrado&)> alMostrar;

    QList<MensajeMostrado> mensajes;
    QStringList indicaciones;   // prompts of input boxes
    int ventanasModales = 0;

    int Mensaje(const QString& texto, int estilo, const QString& titulo) override;
    QString Entrada(const QString& indicacion, const QString& titulo, const QString& inicial) override;
    QString Fecha(const QString& inicial) override;
    QString Archivo(const QString& titulo, const QString& filtro, bool* cancelado) override;
    int Modal(QDialog* ventana) override;

    const MensajeMostrado& ultimo() const { return mensajes.last(); }
};
