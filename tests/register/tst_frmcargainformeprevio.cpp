// The load window knows its report can be written before it stores: from a folder the user may
// read but not write (the test runs as a user who is not root), Grabar says why in Spanish, names
// the folder and stores nothing.
#include "EditorDePrueba.h"

#include "DialogosGuionados.h"
#include "FrmCargaInicial.h"
#include "LibFunciones.h"
#include "UsuarioComun.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>

class TstFrmCargaInformePrevio : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;

  private slots:
    void initTestCase() { LibFunciones::setLocale(QLocale(QLocale::Spanish, QLocale::Argentina)); }
    void cleanupTestCase() { LibFunciones::resetLocale(); }

    void carpetaSinPermisoDeEscritura() {
        SesionDelRegistro sesion(BaseDePrueba::Motor::SQLite);
        DialogosGuionados dialogos;
        const QString carpeta = dir_.filePath(QStringLiteral("solo lectura"));
        QVERIFY(QDir().mkpath(carpeta));
        const QString ruta = carpeta + QStringLiteral("/bienes.csv");
        QFile f(ruta);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("Cuenta;Identificación;Fecha de compra;Costo;Ejercicio;Vida útil;Ubicación;Afectado a;Descripción\n"
                "1.2.01.03;12/05/2020;01/02/2026;950.000;2026;3;Depósito;Ventas;Servidor\n");
        f.close();
        QVERIFY(QFile::setPermissions(carpeta, QFile::ReadOwner | QFile::ExeOwner));
        const int antes = sesion.base.Valor(QStringLiteral("SELECT COUNT(*) FROM MA_BIENES")).toInt();

        FrmCargaInicial w(sesion.db);
        w.show();
        w.TxtArchivo->setText(ruta);
        dialogos.respuestas.enqueue(6); // Sí
        QTest::mouseClick(w.CmdGrabar, Qt::LeftButton);
        QFile::setPermissions(carpeta, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QString texto = dialogos.ultimo().texto;
        QVERIFY2(texto.startsWith(QStringLiteral("No se escribió el informe ni se grabó nada: no se puede escribir el "
                                                 "archivo bienes-informe.csv en la carpeta ") +
                                  carpeta),
                 qPrintable(texto));
        QVERIFY2(texto.contains(QStringLiteral("ermiso")), qPrintable(texto));
        QCOMPARE(sesion.base.Valor(QStringLiteral("SELECT COUNT(*) FROM MA_BIENES")).toInt(), antes);
    }
};

BDU_MAIN_USUARIO_COMUN(TstFrmCargaInformePrevio)
#include "tst_frmcargainformeprevio.moc"
