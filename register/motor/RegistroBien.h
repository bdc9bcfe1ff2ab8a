// The last accepted asset, kept for the whole process as a record of fixed-width text fields.
// Aceptar copies every editor field into it; the Alta button stores the next code in it and
// reads the rest back to start a new asset with the values of the previous one.
//
// A field that was never assigned holds only NUL characters (the write-off reason, of variable
// length, is then empty). Assigning a text keeps it left-aligned, cut or padded with blanks to
// the field's width.
#pragma once

#include <QString>
#include <array>

class RegistroBien {
  public:
    // The fields in the order of the record.
    enum Campo {
        Codigo,
        CuentaContable,
        CuentaEjercicio,
        CuentaAcumulada,
        FechaCompra,
        Costo,
        ValorResidual,
        FechaRevaluacion,
        Importe,
        VidaUtil,
        Porcentaje,
        Ubicacion,
        Afecta,
        Descripcion,
        FechaBaja,
        Motivo,
        NovedadId,
        NovedadFecha,
        NovedadImporte,
        NovedadDetalle,
        ValorRecupero,
        Serie,
        NovedadVidaUtil,
        NovedadPorcentaje,
        CantidadCampos
    };

    // The record of the process.
    static RegistroBien& Compartido();

    RegistroBien();

    // Width of a field in characters; -1 for the write-off reason, which keeps any length.
    static int Ancho(Campo campo);

    // Stores the text left-aligned, cut or padded with blanks to the field's width.
    void Asignar(Campo campo, const QString& texto);
    // The field exactly as stored (padding and NUL filling included).
    const QString& Valor(Campo campo) const { return campos_[campo]; }
    // The field's text: up to its first NUL character, without leading and trailing blanks.
    QString Texto(Campo campo) const;
    // Back to the never-assigned state.
    void Limpiar();

  private:
    std::array<QString, CantidadCampos> campos_;
};
