// The process entry: loads the editor window, whose load event starts the session.
#include "CNStuffContable.h"
#include "CrearEsquema.h"
#include "FrmQeltrano.h"
#include "SubdiarioCli.h"
#include "frmAcceso.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("bienesdeuso"));
    // A failed connection asks for the values again in the connection window.
    InstalarVentanaAcceso(CNStuffContable::DB());
    // The suite's report programs ask for the subdiary work table through this form.
    const QStringList argumentos = QApplication::arguments().mid(1);
    if (EsLineaSubdiario(argumentos)) return EjecutarSubdiarioDesdeLinea(argumentos);
    // An empty database gets the suite's tables through this form.
    if (CrearEsquema::EsLineaCrearEsquema(argumentos)) return CrearEsquema::Ejecutar(argumentos, CNStuffContable::DB());
    FrmQeltrano ventana;
    ventana.Form_Load();
    ventana.show();
    return app.exec();
}
