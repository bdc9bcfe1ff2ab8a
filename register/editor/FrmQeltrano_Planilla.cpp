// The initial-load set-up of the editor (Datos_CargaInicial): the engine prepares the values of the
// next new asset and shows the depreciation sheet; the window opens the fields that take entry.
#include "FrmQeltrano.h"

#include "CatalogoCampos.h"
#include "Pasos.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

// The fields that take entry are the catalogue's open ones as the next asset is started.
void FrmQeltrano::Datos_CargaInicial() {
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
                      [this] {
                          for (const CampoCatalogo& c : CatalogoCampos::Todos())
                              if (!c.planilla() && c.abiertoEn(CampoCatalogo::AlIniciar))
                                  Buso(c.Columna())->setEnabled(true);
                      },
                      [this] {
                          // the residual value is never entered in the initial load
                          LBLvALORrESIDUAL->hide();
                          for (const CampoCatalogo& c : CatalogoCampos::Todos())
                              if (c.oculto) Buso(c.Columna())->hide();
                      },
                      // fails with error 5 while the window is being loaded (not shown yet)
                      [this] { Enfocar(Buso(QStringLiteral("CUENTA_CONTABLE"))); },
                      [this] {
                          for (const CampoCatalogo& c : CatalogoCampos::Todos())
                              if (c.planilla())
                                  Calculo(c.Columna())->setEnabled(c.abiertoEn(CampoCatalogo::AlIniciar));
                      },
                  },
                  [](const ErrorEjecucion& e) {
                      if (e.Number == CodigoError::LlamadaNoValida) return int(Respuesta::Ignorar);
                      return ManejarError(e, QStringLiteral("Datos_CargaInicial"));
                  });
}
