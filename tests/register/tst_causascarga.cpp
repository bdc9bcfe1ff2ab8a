// How the load tells a row's fault from its consequences: by the cause the register engine gives
// each refusal (its kind and, for a value that follows from another field, that field), never by
// the wording of the message. Every message here is worded anew: the column blamed and what is
// left out must not change.
#include "CausasCarga.h"
#include "LibFunciones.h"

#include <QTest>

Q_DECLARE_METATYPE(CausaRechazo)

namespace {

// Builds a refusal whose message names only the field, so a test that passes cannot be relying on
// the engine's wording; the origin field defaults to empty and the run-time-error flag to false.
ReglasCarga::Rechazo Rechazo(const QString& campo, CausaRechazo causa, const QString& origen = {},
                             bool errorEjecucion = false) {
    return {campo, QStringLiteral("Texto reescrito del motor para %1").arg(campo), errorEjecucion, causa,
            origen};
}

// "COSTO=-5;VALOR_RECUPERO=10"
QMap<QString, QString> Valores(const QString& texto) {
    QMap<QString, QString> valores;
    for (const QString& par : texto.split(u';', Qt::SkipEmptyParts))
        valores.insert(par.section(u'=', 0, 0), par.section(u'=', 1));
    return valores;
}

} // namespace

class TstCausasCarga : public QObject {
    Q_OBJECT

  private slots:
    // The locale is reset before each case so that messages with numbers, such as
    // 922.337.203.685.477,58, come out the same on every run.
    void init() { LibFunciones::resetLocale(); }

    void causa_data() {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<CausaRechazo>("causa");
        QTest::addColumn<QString>("origen");
        QTest::addColumn<bool>("errorEjecucion");
        QTest::addColumn<QString>("valores");
        QTest::addColumn<QString>("culpable");
        QTest::addColumn<QString>("dice"); // part of the message reported; empty: the engine's own
        // Each row gives the refusal's field, cause, origin, the run-time-error flag and the row's
        // values, then the column that must be blamed and a piece of the message that must appear.
        QTest::newRow("cuenta que no está en el plan")
            << "CUENTA_CONTABLE" << CausaRechazo::CuentaInexistente << "" << false << "CUENTA_CONTABLE=9.9.99"
            << "CUENTA_CONTABLE"
            << "La cuenta informada no existe!!!";
        QTest::newRow("cuenta vacía")
            << "CUENTA_CONTABLE" << CausaRechazo::CuentaInexistente << "" << false << ""
            << "CUENTA_CONTABLE"
            << "Debe Informar una cuenta asociada a bienes de uso";
        QTest::newRow("cuenta sin cuentas de depreciación")
            << "CUENTA_CONTABLE" << CausaRechazo::Regla << "" << false << "CUENTA_CONTABLE=1.2.01.02"
            << "CUENTA_CONTABLE"
            << "";
        // A recovery value refused because of the cost it depends on is blamed on COSTO only while
        // the cost is negative. At -5 the message names the cost; at 5 (next row) the blame and
        // the engine's text stay on VALOR_RECUPERO.
        QTest::newRow("recupero sobre un costo negativo") << "VALOR_RECUPERO" << CausaRechazo::Dependiente
                                                          << "COSTO" << false << "COSTO=-5;VALOR_RECUPERO=10"
                                                          << "COSTO"
                                                          << "El Costo informado es negativo (-5)";
        QTest::newRow("recupero sobre un costo positivo") << "VALOR_RECUPERO" << CausaRechazo::Dependiente
                                                          << "COSTO" << false << "COSTO=5;VALOR_RECUPERO=10"
                                                          << "VALOR_RECUPERO"
                                                          << "";
        // An overflow raised as a run-time error while PERIODO_CALCULO is checked is blamed on
        // COSTO, the value that is too large, and not on the field whose rule was running.
        QTest::newRow("desborde en la regla de otro campo")
            << "PERIODO_CALCULO" << CausaRechazo::Desbordamiento << "" << true
            << "PERIODO_CALCULO=12;COSTO=99999999999999999999"
            << "COSTO"
            << "es un importe demasiado grande: el mayor que se puede grabar es 922.337.203.685.477,58";
        // A cost that is not a number stays on its own column even when the refusal came from a
        // run-time error.
        QTest::newRow("error de tipos en una cifra que no es número")
            << "COSTO" << CausaRechazo::Regla << "" << true << "COSTO=N/D"
            << "COSTO"
            << "«N/D» no es un número";
    }
    // The fault is reported under the column its cause names, whatever the engine's message says.
    void causa() {
        QFETCH(QString, campo);
        QFETCH(CausaRechazo, causa);
        QFETCH(QString, origen);
        QFETCH(bool, errorEjecucion);
        QFETCH(QString, valores);
        QFETCH(QString, culpable);
        QFETCH(QString, dice);
        const ReglasCarga::Rechazo rechazo = Rechazo(campo, causa, origen, errorEjecucion);
        const ReglasCarga::Rechazo hallada = CausasCarga::Causa(rechazo, Valores(valores));
        QCOMPARE(hallada.campo, culpable);
        // When the expected piece is empty, the message found must still contain the rewritten
        // text built above.
        QVERIFY2(hallada.mensaje.contains(dice.isEmpty() ? rechazo.mensaje : dice),
                 qPrintable(hallada.mensaje));
    }

    void consecuencia_data() {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<CausaRechazo>("causa");
        QTest::addColumn<QString>("origen");
        QTest::addColumn<QString>("otroCampo");
        QTest::addColumn<CausaRechazo>("otraCausa");
        QTest::addColumn<bool>("esConsecuencia");
        // In these rows a refusal counts as a consequence only by its causes. PERIODO, which
        // depends on FECHA_COMPRA, follows from any out-of-year refusal, even one under COSTO, but
        // not from a plain rule refusal of the purchase date itself.
        QTest::newRow("ejercicio de una compra posterior al ejercicio activo")
            << "PERIODO" << CausaRechazo::Dependiente << "FECHA_COMPRA"
            << "FECHA_COMPRA" << CausaRechazo::FueraDeEjercicios << true;
        QTest::newRow("ejercicio sin ejercicios creados")
            << "PERIODO" << CausaRechazo::Dependiente << "FECHA_COMPRA"
            << "COSTO" << CausaRechazo::FueraDeEjercicios << true;
        QTest::newRow("ejercicio con otra fecha de compra rechazada")
            << "PERIODO" << CausaRechazo::Dependiente << "FECHA_COMPRA"
            << "FECHA_COMPRA" << CausaRechazo::Regla << false;
        // The depreciation accounts follow from an account that does not exist. DEP_EJERCICIO
        // follows from a refused COSTO_INICIO even though both have the plain rule cause.
        QTest::newRow("cuentas de depreciación de una cuenta rechazada")
            << "CUENTA_EJERCICIO" << CausaRechazo::Regla << ""
            << "CUENTA_CONTABLE" << CausaRechazo::CuentaInexistente << true;
        QTest::newRow("cuenta de depreciación sola") << "CUENTA_ACUMULADA" << CausaRechazo::Regla << ""
                                                     << "UBICACION" << CausaRechazo::Regla << false;
        QTest::newRow("depreciación del ejercicio tras otra cifra")
            << "DEP_EJERCICIO" << CausaRechazo::Regla << ""
            << "COSTO_INICIO" << CausaRechazo::Regla << true;
    }
    // A refusal that follows from another of the row's refusals is left out, by their causes.
    void consecuencia() {
        QFETCH(QString, campo);
        QFETCH(CausaRechazo, causa);
        QFETCH(QString, origen);
        QFETCH(QString, otroCampo);
        QFETCH(CausaRechazo, otraCausa);
        QFETCH(bool, esConsecuencia);
        const ReglasCarga::Rechazo rechazo = Rechazo(campo, causa, origen);
        // The row holds the refusal under test plus one other, so the answer depends only on that
        // pair.
        const QList<ReglasCarga::Rechazo> fila{rechazo, Rechazo(otroCampo, otraCausa)};
        QCOMPARE(CausasCarga::EsConsecuencia(rechazo, fila), esConsecuencia);
    }
};

// QTEST_MAIN supplies main, which creates the application and runs every private slot with each of
// its data rows.
QTEST_MAIN(TstCausasCarga)
#include "tst_causascarga.moc"
