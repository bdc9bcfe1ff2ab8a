// Filling the fields from stored data: an existing asset from MA_BIENES by its code, a new asset
// from the last accepted one (RegistroBien), and Aceptar's copy of the fields into that record.
#include "MotorRegistro.h"

#include "DB_Dll.h"
#include "DatosContables.h"
#include "DialogosEnUso.h"
#include "Lbc_Asiento.h"
#include "LibFunciones.h"
#include "Pasos.h"
#include "Recordset.h"
#include "RegistroBien.h"

#include <QRegularExpression>

namespace {

// An amount typed in a field (regional format) in the pattern "###########0.00"; an empty text
// stays empty and a text that is no number is shown as it is.
QString ImporteDeTexto(const QString& texto) {
    if (texto.isEmpty()) return {};
    // Numeric text goes through ADoble and then FormatoImporte; text that is not a number is
    // returned untouched.
    if (!LibFunciones::EsNumero(texto)) return texto;
    return LibFunciones::FormatoImporte(LibFunciones::ADoble(texto));
}

// A column value in the same pattern; Null stays empty.
QString ImporteDeColumna(const QVariant& valor) {
    if (!valor.isValid() || valor.isNull()) return {};
    if (valor.typeId() == QMetaType::QString) {
        const QString texto = valor.toString().trimmed();
        if (texto.isEmpty()) return {};
        bool esNumero = false;
        const double numero = texto.toDouble(&esNumero); // as the database writes it
        return esNumero ? LibFunciones::FormatoImporte(numero) : valor.toString();
    }
    bool esNumero = false;
    const double numero = valor.toDouble(&esNumero);
    // Other types are converted by QVariant; one that gives no number is shown through ATexto.
    return esNumero ? LibFunciones::FormatoImporte(numero) : LibFunciones::ATexto(valor);
}

// Asset codes are numbers: only a number can name a stored asset, and as a number it is found by
// the table's key.
bool EsCodigo(const QString& codigo) {
    // Optional minus, digits and an optional fraction: "12" and "-3.5" match, while "", "12a" and
    // "1,5" do not.
    static const QRegularExpression numero(QStringLiteral(R"(^-?\d+(\.\d+)?$)"));
    return numero.match(codigo).hasMatch();
}

// A text box shows its text up to the first NUL character.
QString TextoDeCaja(const QString& texto) {
    const qsizetype nulo = texto.indexOf(QChar(0));
    // "AB" followed by NULs gives "AB"; a text made only of NULs gives an empty text.
    return nulo < 0 ? texto : texto.left(nulo);
}

} // namespace

// The depreciation account that the chart of accounts gives for the asset account
// ("CODIGO_DEPREC_EJERCICIO" or "CODIGO_DEPREC_ACUMULADA"); empty for an unknown account.
QString MotorRegistro::CuentaDepreciacion(const QString& columna) {
    // Reads the asset account from the CUENTA_CONTABLE field, so callers must set that field
    // before calling this.
    const DatosContables::Cuenta* c = Datos().CuentaPorCodigoRecortado(Texto("CUENTA_CONTABLE").trimmed());
    if (!c) return QString();
    // Any column name other than CODIGO_DEPREC_EJERCICIO yields the accumulated account.
    return columna == QStringLiteral("CODIGO_DEPREC_EJERCICIO") ? c->deprecEjercicio : c->deprecAcumulada;
}

bool MotorRegistro::CargarBien() {
    DialogosEnUso seam(dialogos_);
    Recordset rs;
    QString codigo;
    bool esCodigo = false, sinFila = false, cargado = false;

    // Each step captures rs by reference and reads its column only when run, after the recordset
    // has been opened.
    auto columna = [&](const char* campo, const char* nombre) -> Paso {
        return [&rs, this, campo, nombre] {
            Cambiar(campo,
                    LibFunciones::ATexto(LibFunciones::ValorCampo(rs.Fields(QString::fromLatin1(nombre)))));
        };
    };
    auto importe = [&](const char* campo, const char* nombre) -> Paso {
        return [&rs, this, campo, nombre] {
            Cambiar(campo,
                    ImporteDeColumna(LibFunciones::ValorCampo(rs.Fields(QString::fromLatin1(nombre)))));
        };
    };

    EjecutarPasos({
                      [&] {
                          codigo = Texto("CODIGO").trimmed();
                          esCodigo = EsCodigo(codigo);
                      },
                      [&] {
                          // The code goes into the query text without quotes, so only a code
                          // matching EsCodigo reaches it.
                          if (esCodigo)
                              db_.AbrirRecordset(QStringLiteral("SELECT * FROM MA_BIENES WHERE CODIGO = ") +
                                                     codigo,
                                                 rs, &db_.gCnn, Recordset::adOpenForwardOnly,
                                                 Recordset::adLockReadOnly, -1, true);
                      },
                      [&] { sinFila = !esCodigo || rs.Bof(); },
                      [&] {
                          if (sinFila)
                              Cambiar("CUENTA_EJERCICIO",
                                      CuentaDepreciacion(QStringLiteral("CODIGO_DEPREC_EJERCICIO")));
                      },
                      [&] {
                          if (sinFila)
                              Cambiar("CUENTA_ACUMULADA",
                                      CuentaDepreciacion(QStringLiteral("CODIGO_DEPREC_ACUMULADA")));
                      },
                      [&] {
                          // Leaving here skips every column step, so cargado stays false and the
                          // caller gets false, with the two depreciation accounts already derived
                          // from the chart of accounts.
                          if (sinFila) throw SalirPasos{};
                      },
                      columna("CUENTA_CONTABLE", "Cuenta_Contable"),
                      columna("CUENTA_EJERCICIO", "Cuenta_Ejercicio"),
                      columna("CUENTA_ACUMULADA", "Cuenta_Acumulada"),
                      columna("FECHA_COMPRA", "Fecha_Compra"),
                      columna("COSTO", "COSTO"),
                      columna("VALOR_RESIDUAL", "Valor_Residual"),
                      columna("FECHA_REVALUACION", "Fecha_Revaluacion"),
                      importe("IMPORTE", "Importe"),
                      columna("VIDA_UTIL", "Vida_Util"),
                      columna("PORCENTAJE", "Porcentaje"),
                      columna("UBICACION", "Ubicacion"),
                      columna("AFECTA", "Afecta"),
                      columna("DESCRIPCION", "Descripcion"),
                      importe("VALOR_RECUPERO", "Valor_Recupero"),
                      columna("SERIE", "Serie"),
                      columna("PERIODO", "Periodo"),
                      [&] { Cambiar("NOVEDAD_ID", Asiento().UltimoIDNovedadBienDeUso(codigo)); },
                      [&] {
                          cargado = true;
                          if (vista_) vista_->BienCargado();
                      },
                  },
                  [](const ErrorEjecucion& e) {
                      return LibFunciones::ManejarError(e, QString(), QStringLiteral("AsignarDatosBien"));
                  });
    // True only when every step up to the last one ran.
    return cargado;
}

void MotorRegistro::CargarDesdeRegistro(const RegistroBien& r) {
    DialogosEnUso seam(dialogos_);
    auto poner = [this](const char* campo, const QString& texto) { Cambiar(campo, TextoDeCaja(texto)); };

    // Every value passes through TextoDeCaja, so trailing NUL padding in the record is cut before
    // it reaches a field.
    poner("CODIGO", r.Texto(RegistroBien::Codigo));
    // The account is set before the two depreciation accounts because CuentaDepreciacion reads
    // this field.
    poner("CUENTA_CONTABLE", r.Texto(RegistroBien::CuentaContable));
    poner("CUENTA_EJERCICIO", CuentaDepreciacion(QStringLiteral("CODIGO_DEPREC_EJERCICIO")));
    poner("CUENTA_ACUMULADA", CuentaDepreciacion(QStringLiteral("CODIGO_DEPREC_ACUMULADA")));
    poner("FECHA_COMPRA", r.Texto(RegistroBien::FechaCompra));
    poner("COSTO", ImporteDeTexto(r.Texto(RegistroBien::Costo)));
    // A record never assigned holds only NUL characters, which read as no amount: 0.
    poner("VALOR_RESIDUAL",
          LibFunciones::FormatoImporte(LibFunciones::AMoneda(r.Texto(RegistroBien::ValorResidual))));
    poner("FECHA_REVALUACION", r.Texto(RegistroBien::FechaRevaluacion));
    poner("IMPORTE", ImporteDeTexto(r.Texto(RegistroBien::Importe)));
    poner("VIDA_UTIL", r.Texto(RegistroBien::VidaUtil));
    poner("PORCENTAJE", r.Texto(RegistroBien::Porcentaje));
    poner("UBICACION", r.Texto(RegistroBien::Ubicacion));
    poner("AFECTA", r.Texto(RegistroBien::Afecta));
    poner("DESCRIPCION", r.Texto(RegistroBien::Descripcion));
    // The last accepted asset may have been a write-off; the new one is not.
    poner("FECHA_BAJA", QString());
    poner("MOTIVO", QString());
    poner("VALOR_RECUPERO", ImporteDeTexto(r.Texto(RegistroBien::ValorRecupero)));
    // The improvement's id, detail, date and amount start empty, while its useful life and
    // percentage carry over; SERIE and PERIODO are not touched here.
    for (const char* campo : {"NOVEDAD_ID", "NOVEDAD_DETALLE", "NOVEDAD_FECHA", "NOVEDAD_IMPORTE"})
        poner(campo, {});
    poner("NOVEDAD_VIDA_UTIL", r.Valor(RegistroBien::NovedadVidaUtil));
    poner("NOVEDAD_PORCENTAJE", r.Valor(RegistroBien::NovedadPorcentaje));
}

void MotorRegistro::CopiarARegistro(RegistroBien& r) const {
    // Copies 24 fields as shown text, without reformatting; PERIODO is not among them.
    const std::pair<const char*, RegistroBien::Campo> copia[] = {
        {"CODIGO", RegistroBien::Codigo},
        {"CUENTA_CONTABLE", RegistroBien::CuentaContable},
        {"CUENTA_EJERCICIO", RegistroBien::CuentaEjercicio},
        {"SERIE", RegistroBien::Serie},
        {"CUENTA_ACUMULADA", RegistroBien::CuentaAcumulada},
        {"FECHA_COMPRA", RegistroBien::FechaCompra},
        {"COSTO", RegistroBien::Costo},
        {"VALOR_RESIDUAL", RegistroBien::ValorResidual},
        {"FECHA_REVALUACION", RegistroBien::FechaRevaluacion},
        {"IMPORTE", RegistroBien::Importe},
        {"VIDA_UTIL", RegistroBien::VidaUtil},
        {"PORCENTAJE", RegistroBien::Porcentaje},
        {"UBICACION", RegistroBien::Ubicacion},
        {"AFECTA", RegistroBien::Afecta},
        {"DESCRIPCION", RegistroBien::Descripcion},
        {"FECHA_BAJA", RegistroBien::FechaBaja},
        {"MOTIVO", RegistroBien::Motivo},
        {"NOVEDAD_ID", RegistroBien::NovedadId},
        {"NOVEDAD_DETALLE", RegistroBien::NovedadDetalle},
        {"NOVEDAD_FECHA", RegistroBien::NovedadFecha},
        {"NOVEDAD_IMPORTE", RegistroBien::NovedadImporte},
        {"NOVEDAD_PORCENTAJE", RegistroBien::NovedadPorcentaje},
        {"NOVEDAD_VIDA_UTIL", RegistroBien::NovedadVidaUtil},
        {"VALOR_RECUPERO", RegistroBien::ValorRecupero},
    };
    // Texto throws for a name that is not a known field, and entries earlier in the table are
    // already assigned by then.
    for (const auto& [campo, destino] : copia)
        r.Asignar(destino, Texto(campo));
}
