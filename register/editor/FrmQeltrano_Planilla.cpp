// The initial-load set-up of the editor (Datos_CargaInicial): the engine prepares the values of the
// next new asset and shows the depreciation sheet; the window opens the fields that take entry.
#include "FrmQeltrano.h"

#include "Pasos.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

void FrmQeltrano::Datos_CargaInicial() {
    auto habilitar = [this](std::initializer_list<const char*> columnas) {
        for (const char* columna : columnas)
            Buso(QString::fromLatin1(columna))->setEnabled(true);
    };
    EjecutarPasos({
                      [this] {
                          for (QLineEdit* campo : txtbuso)
                              campo->setEnabled(false);
                      },
                      // the next code, today's date, a recovery value of 0.00, the sheet shown
                      [this] { motor_.PrepararCargaInicial(); },
                      [this] {
                          QLineEdit* codigo = Buso(QStringLiteral("CODIGO"));
                          codigo->setEnabled(true);
                          codigo->setReadOnly(true);
                      },
                      [&] {
                          habilitar({"CUENTA_CONTABLE", "FECHA_COMPRA", "COSTO", "VIDA_UTIL", "UBICACION",
                                     "AFECTA", "PERIODO", "VALOR_RECUPERO"});
                      },
                      [this] {
                          // the residual value is never entered in the initial load
                          LBLvALORrESIDUAL->hide();
                          Buso(QStringLiteral("VALOR_RESIDUAL"))->hide();
                      },
                      [&] { habilitar({"DESCRIPCION"}); },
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
                  },
                  [](const ErrorEjecucion& e) {
                      if (e.Number == CodigoError::LlamadaNoValida) return int(Respuesta::Ignorar);
                      return ManejarError(e, QStringLiteral("Datos_CargaInicial"));
                  });
}
