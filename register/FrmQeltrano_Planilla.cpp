// The initial-load set-up of the editor (Datos_CargaInicial) and the depreciation sheet, the
// frame FrmCalculo in which the figures at the last closing are entered for an asset bought in
// an earlier fiscal year.
#include "FrmQeltrano.h"

#include "Lbc_Asiento.h"
#include "LibFunciones.h"
#include "Pasos.h"

#include <QDate>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

void FrmQeltrano::Datos_CargaInicial() {
    auto habilitar = [this](std::initializer_list<const char*> columnas) {
        for (const char* columna : columnas)
            Buso(QString::fromLatin1(columna))->setEnabled(true);
    };
    EjecutarPasos(
        {
            [this] {
                for (QLineEdit* campo : txtbuso) {
                    campo->clear();
                    campo->setEnabled(false);
                }
            },
            [this] {
                QLineEdit* codigo = Buso(QStringLiteral("CODIGO"));
                codigo->setEnabled(true);
                codigo->setReadOnly(true);
            },
            [&] { habilitar({"CUENTA_CONTABLE"}); },
            [this] {
                QLineEdit* fecha = Buso(QStringLiteral("FECHA_COMPRA"));
                fecha->setEnabled(true);
                fecha->setText(LibFunciones::ATexto(QDate::currentDate()));
            },
            [&] {
                habilitar({"COSTO", "VIDA_UTIL", "UBICACION", "AFECTA", "PERIODO", "VALOR_RECUPERO"});
            },
            [this] { Buso(QStringLiteral("VALOR_RECUPERO"))->setText(QStringLiteral("0.00")); },
            [this] {
                // the residual value is never entered in the initial load
                LBLvALORrESIDUAL->hide();
                Buso(QStringLiteral("VALOR_RESIDUAL"))->hide();
            },
            [&] { habilitar({"DESCRIPCION"}); },
            [this] { Buso(QStringLiteral("CODIGO"))->setText(ObjetoAsiento().UltimoIDBienDeUso()); },
            // fails with error 5 while the window is being loaded (not shown yet)
            [this] { Enfocar(Buso(QStringLiteral("CUENTA_CONTABLE"))); },
            [this] {
                Calculo(QStringLiteral("DEP_EJERCICIO"))->setEnabled(false);
                Calculo(QStringLiteral("DEP_ACUMULADA"))->setEnabled(true);
            },
            [&] {
                habilitar({"FECHA_baja", "motivo"});
                Calculo(QStringLiteral("Coeficiente"))->setEnabled(false);
            },
            [this] { FrmCalculo->show(); },
            [this] { lblDescPeriodo->setText(QStringLiteral("...")); },
        },
        [](const ErrorEjecucion& e) {
            if (e.Number == CodigoError::LlamadaNoValida) return int(Respuesta::Ignorar);
            return ManejarError(e, QStringLiteral("Datos_CargaInicial"));
        });
}
