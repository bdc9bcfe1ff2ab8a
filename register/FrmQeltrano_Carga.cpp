// Filling the editor from stored data: an existing asset from MA_BIENES by the code in the code
// field, and a new asset from the last accepted one (RegistroBien).
#include "FrmQeltrano.h"

#include "DB_Dll.h"
#include "Lbc_Asiento.h"
#include "LibFunciones.h"
#include "Pasos.h"
#include "RegistroBien.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

namespace {

// An amount typed in a field (regional format) in the pattern "###########0.00"; an empty text
// stays empty and a text that is no number is shown as it is.
QString ImporteDeTexto(const QString& texto) {
    if (texto.isEmpty()) return {};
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
    return esNumero ? LibFunciones::FormatoImporte(numero) : LibFunciones::ATexto(valor);
}

// The code as it goes into the statement: a number as it is, anything else as a quoted text,
// which matches no asset.
QString CodigoEnSentencia(const QString& codigo) {
    static const QRegularExpression numero(QStringLiteral(R"(^-?\d+(\.\d+)?$)"));
    if (numero.match(codigo).hasMatch()) return codigo;
    QString literal = codigo;
    return QLatin1Char('\'') + literal.replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

// A text box shows its text up to the first NUL character.
QString TextoDeCaja(const QString& texto) {
    const qsizetype nulo = texto.indexOf(QChar(0));
    return nulo < 0 ? texto : texto.left(nulo);
}

} // namespace

// The depreciation account that the chart of accounts gives for the account in the asset-account
// field ("CODIGO_DEPREC_EJERCICIO" or "CODIGO_DEPREC_ACUMULADA"); empty for an unknown account.
QString FrmQeltrano::CuentaDepreciacion(const QString& columna) {
    return LibFunciones::ATexto(db_.DatosTabla(QStringLiteral("MA_CUENTAS"),
                                               Buso(QStringLiteral("CUENTA_CONTABLE"))->text().trimmed(),
                                               columna, QStringLiteral("CODIGO"), 8, QString(), true, false));
}

void FrmQeltrano::AsignarDatosBien() {
    Recordset rs;
    QString sentencia;
    bool sinFila = false;

    auto columna = [&](const char* campo, const char* nombre) -> Paso {
        return [&rs, this, campo, nombre] {
            Buso(QString::fromLatin1(campo))
                ->setText(
                    LibFunciones::ATexto(LibFunciones::ValorCampo(rs.Fields(QString::fromLatin1(nombre)))));
        };
    };
    auto importe = [&](const char* campo, const char* nombre) -> Paso {
        return [&rs, this, campo, nombre] {
            Buso(QString::fromLatin1(campo))
                ->setText(ImporteDeColumna(LibFunciones::ValorCampo(rs.Fields(QString::fromLatin1(nombre)))));
        };
    };

    EjecutarPasos(
        {
            [&] {
                sentencia = QStringLiteral("SELECT * FROM MA_BIENES WHERE LTRIM(RTRIM(CODIGO)) = ") +
                            CodigoEnSentencia(Buso(QStringLiteral("CODIGO"))->text().trimmed());
            },
            [&] { db_.AbrirRecordset(sentencia, rs, &db_.gCnn, 0, 1, -1, true); },
            [&] { sinFila = rs.Bof(); },
            [&] {
                if (sinFila)
                    Buso(QStringLiteral("CUENTA_EJERCICIO"))
                        ->setText(CuentaDepreciacion(QStringLiteral("CODIGO_DEPREC_EJERCICIO")));
            },
            [&] {
                if (sinFila)
                    Buso(QStringLiteral("CUENTA_ACUMULADA"))
                        ->setText(CuentaDepreciacion(QStringLiteral("CODIGO_DEPREC_ACUMULADA")));
            },
            [&] {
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
            importe("Valor_Recupero", "Valor_Recupero"),
            columna("serie", "Serie"),
            columna("periodo", "Periodo"),
            [&] {
                Buso(QStringLiteral("NOVEDAD_ID"))
                    ->setText(ObjetoAsiento().UltimoIDNovedadBienDeUso(
                        Buso(QStringLiteral("CODIGO"))->text().trimmed()));
            },
            [&] { CmdBusoAceptar->setEnabled(true); },
        },
        [](const ErrorEjecucion& e) { return ManejarError(e, QStringLiteral("AsignarDatosBien")); });
}

void FrmQeltrano::CargarDesdeRegistro() {
    const RegistroBien& r = RegistroBien::Compartido();
    auto poner = [this](const char* campo, const QString& texto) {
        Buso(QString::fromLatin1(campo))->setText(TextoDeCaja(texto));
    };

    poner("CODIGO", r.Texto(RegistroBien::Codigo));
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
    poner("FECHA_BAJA", r.Texto(RegistroBien::FechaBaja));
    poner("motivo", r.Texto(RegistroBien::Motivo));
    poner("VALOR_RECUPERO", ImporteDeTexto(r.Texto(RegistroBien::ValorRecupero)));
    for (const char* campo : {"NOVEDAD_ID", "NOVEDAD_DETALLE", "NOVEDAD_FECHA", "NOVEDAD_IMPORTE"})
        poner(campo, {});
    poner("Novedad_Vida_Util", r.Valor(RegistroBien::NovedadVidaUtil));
    poner("Novedad_porcentaje", r.Valor(RegistroBien::NovedadPorcentaje));
}
