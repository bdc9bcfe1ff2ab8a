// The editor's rules for one asset of the initial load, through the register engine: the same
// validation with the same messages, and the same save in its own transaction. The load gives
// the fields by name and their values as text, as the operator would type them.
#pragma once

#include "RechazoCampo.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class DB_Dll;

class ReglasCarga {
  public:
    explicit ReglasCarga(DB_Dll& db);
    ~ReglasCarga();

    struct Rechazo {
        QString campo;   // the field's column name
        QString mensaje; // the editor's message
        // a run-time error met by the rules, not a rule's refusal, with nothing the rules showed
        // before it to say why (the caller tells its cause, or leaves it out as the consequence
        // of another refusal of the entry)
        bool errorEjecucion = false;
        // what caused it, as the engine's rule said (MotorRegistro.h, Rechazo)
        CausaRechazo causa = CausaRechazo::Regla;
        QString origen;
    };

    // Every refusal the editor's rules give the asset. The values are completed as the editor
    // completes them (depreciation accounts, percentage, year depreciation, business unit):
    // the completed values come back in *completos.
    QList<Rechazo> Validar(const QMap<QString, QString>& valores, QMap<QString, QString>* completos = nullptr);
    // Stores the asset as the editor's Aceptar does, in one transaction of its own (or behind a
    // savepoint of its own inside the caller's open transaction). False, with the reason in
    // *error (and the field it concerns in *campo, empty for the asset as a whole), when nothing
    // was stored. With codigoLibre the code is only the one proposed: when another user took it
    // meanwhile the asset is stored with the next free one that CodigoApartado does not keep,
    // given back in *codigo (a code the file gives is never replaced).
    bool Grabar(const QMap<QString, QString>& valores, QString* error, bool codigoLibre = false,
                QString* codigo = nullptr, QString* campo = nullptr);
    // The codes a code only proposed never takes (those other rows of the file give).
    std::function<bool(qint64)> CodigoApartado;
    // The next free asset code, as the editor proposes it.
    QString SiguienteCodigo();
    // Reads at once whether the register holds each of these codes and identifications, so that
    // validating the rows one after another does not ask for each (see
    // MotorRegistro::AnticiparRegistro).
    void Anticipar(const QStringList& codigos, const QStringList& series);

  private:
    struct Datos;
    std::unique_ptr<Datos> d_;
};
