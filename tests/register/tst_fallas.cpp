// A failure at every write of every kind of save, on SQLite and PostgreSQL: a new asset bought
// in an earlier year (its row, its zero rows, its closing row), an asset of the active year, an
// improvement with its rows, a write-off. A clean save first counts the writes the save really
// sends; then, for each of them, the database refuses exactly that write (a real statement
// failing on the server) and the operator answers Anular, Ignorar or Reintentar. Anular and
// Ignorar leave every table the save touches exactly as before, row by row, and the editor
// still holding the entry; Reintentar leaves them exactly as the clean save did. A save that
// gains a write gains its cases here by itself.
#include "GuardadosDePrueba.h"

#include "DialogosGuionados.h"
#include "LibFunciones.h"
#include "Pasos.h"
#include "RegistroBien.h"

#include <QPushButton>

namespace {

using Motor = BaseDePrueba::Motor;

} // namespace

class TstFallas : public QObject {
    Q_OBJECT

  private slots:
    void init() {
        LibFunciones::resetLocale();
        RegistroBien::Compartido().Limpiar();
    }

    void fallaEnCadaEscritura_data() {
        QTest::addColumn<Motor>("motor");
        QTest::addColumn<int>("tipo");
        for (Motor m : BaseDePrueba::Disponibles())
            for (Guardado g : {Guardado::AltaAnterior, Guardado::AltaDelAnio, Guardado::Mejora, Guardado::Baja})
                QTest::addRow("%s %s", BaseDePrueba::NombreMotor(m), NombreGuardado(g)) << m << int(g);
    }
    void fallaEnCadaEscritura() {
        QFETCH(Motor, motor);
        QFETCH(int, tipo);
        const Guardado guardado = Guardado(tipo);

        // the clean save: how many writes it sends and what it leaves
        QStringList limpio;
        int escrituras = 0;
        {
            DialogosGuionados dialogos;
            SesionDelRegistro sesion(motor);
            auto w = AbrirEditor(sesion.db);
            Cargar(*w, guardado);
            QVERIFY2(dialogos.mensajes.isEmpty(), qPrintable(dialogos.mensajes.value(0).texto));
            const QStringList antes = Tablas(sesion.base);
            ContadorEscrituras contador(sesion.db.gCnn);
            Aceptar(*w);
            QVERIFY2(dialogos.mensajes.isEmpty(), qPrintable(dialogos.mensajes.value(0).texto));
            escrituras = contador.escrituras;
            limpio = Tablas(sesion.base);
            QVERIFY(limpio != antes);
        }
        QVERIFY(escrituras >= 1);
        qInfo("%s: %d escrituras", NombreGuardado(guardado), escrituras);

        for (int n = 1; n <= escrituras; ++n) {
            for (int respuesta : {int(Respuesta::Anular), int(Respuesta::Ignorar), int(Respuesta::Reintentar)}) {
                const QByteArray caso = QByteArray("escritura ") + QByteArray::number(n) + " respuesta " +
                                        QByteArray::number(respuesta);
                DialogosGuionados dialogos;
                SesionDelRegistro sesion(motor);
                auto w = AbrirEditor(sesion.db);
                Cargar(*w, guardado);
                const QStringList antes = Tablas(sesion.base);
                // (the whole-editor validation of Aceptar writes amounts in their format first)
                QVERIFY(w->ValidarTodo());
                const QStringList entrada = Entrada(*w);
                dialogos.respuestas.enqueue(respuesta);
                {
                    ContadorEscrituras contador(sesion.db.gCnn);
                    contador.fallar = n;
                    Aceptar(*w);
                }

                QVERIFY2(!dialogos.mensajes.isEmpty(), caso.constData());
                QVERIFY2(dialogos.mensajes[0].titulo == QStringLiteral("Error en Actualizar_Datos"),
                         (caso + ": " + dialogos.mensajes[0].texto.toUtf8()).constData());
                if (respuesta == Respuesta::Reintentar) {
                    QVERIFY2(dialogos.mensajes.size() == 1, caso.constData());
                    QVERIFY2(Tablas(sesion.base) == limpio, caso.constData());
                    QVERIFY2(!w->HayError(), caso.constData());
                } else {
                    QVERIFY2(dialogos.mensajes.size() == 2, caso.constData());
                    QVERIFY2(dialogos.mensajes[1].texto.startsWith(QStringLiteral("No se grabó ningún dato")),
                             caso.constData());
                    QVERIFY2(Tablas(sesion.base) == antes, caso.constData());
                    QVERIFY2(w->HayError(), caso.constData());
                    QVERIFY2(w->ModoAlta() || w->ModoNovedad() || w->ModoBaja(), caso.constData());
                    QVERIFY2(Entrada(*w) == entrada,
                             (caso + ": " + Entrada(*w).join(u'|').toUtf8() + " / " + entrada.join(u'|').toUtf8()).constData());

                    // the entry still held is stored whole by the next Aceptar
                    dialogos.mensajes.clear();
                    Aceptar(*w);
                    QVERIFY2(dialogos.mensajes.isEmpty(),
                             (caso + ": " + dialogos.mensajes.value(0).texto.toUtf8()).constData());
                    QVERIFY2(Tablas(sesion.base) == limpio, caso.constData());
                }
            }
        }
    }
};

QTEST_MAIN(TstFallas)
#include "tst_fallas.moc"
