// Field binding and keyboard navigation with real text boxes under the offscreen platform.
#include "LibControles.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>
#include <QtTest>

namespace {

// A window with text boxes bound to columns, in tab order, and a button at the end.
struct Ventana {
    // Parent of the layout, the fields and the button, so all of them are deleted with the window
    // when the test function returns.
    QWidget ventana;
    // Pointers owned by ventana, kept in creation order; Qt's default tab order follows
    // construction order, so index i is also the i-th stop in the tab chain.
    QList<QLineEdit*> campos;
    QPushButton* aceptar = nullptr;

    // Each column becomes a line edit carrying it in the "DataField" property. The button is built
    // last so it follows the last field in tab order, which the navigation tests rely on.
    explicit Ventana(const QStringList& columnas) {
        auto* capa = new QVBoxLayout(&ventana);
        for (const QString& columna : columnas) {
            auto* campo = new QLineEdit(&ventana);
            campo->setProperty("DataField", columna);
            capa->addWidget(campo);
            campos.append(campo);
        }
        aceptar = new QPushButton(QStringLiteral("&Aceptar"), &ventana);
        capa->addWidget(aceptar);
        // Focus only moves inside an active window, so the window is shown and activated here and
        // tests must call Activa before giving focus.
        ventana.show();
        ventana.activateWindow();
    }
    // Returns false if the window does not become active before QtTest's timeout; every test that
    // moves focus checks it with QVERIFY first.
    bool Activa() { return QTest::qWaitForWindowActive(&ventana); }
};

} // namespace

// Offscreen tests of column lookup among bound widgets, advance keys, focus navigation,
// select-on-entry, key filtering and the binding properties.
class TstLibControles : public QObject {
    Q_OBJECT

private slots:
    // The lookup ignores case: "costo" finds "COSTO" and "Novedad_iD" finds "NOVEDAD_ID". Missing
    // and empty names give -1.
    void indiceCampo_data() {
        QTest::addColumn<QString>("columna");
        QTest::addColumn<int>("indice");
        QTest::newRow("exacto") << "CODIGO" << 0;
        QTest::newRow("minusculas") << "costo" << 2;
        QTest::newRow("mezcla") << "Novedad_iD" << 3;
        QTest::newRow("inexistente") << "NADA" << -1;
        QTest::newRow("vacio") << "" << -1;
    }
    void indiceCampo() {
        QFETCH(QString, columna);
        QFETCH(int, indice);
        QWidget padre;
        QList<QLineEdit*> campos;
        for (const char* c : {"CODIGO", "Descripcion", "COSTO", "NOVEDAD_ID"}) {
            campos.append(new QLineEdit(&padre));
            campos.last()->setProperty("DataField", QString::fromLatin1(c));
        }
        // With the gap at 1, every index above 0 shifts by one: "costo" expected at 2 is found at
        // 3, "CODIGO" stays at 0 and -1 stays -1.
        campos.insert(1, nullptr);   // a gap in the array is skipped, not a crash
        const int esperado = indice > 0 ? indice + 1 : indice;
        QCOMPARE(LibControles::IndiceCampo(columna, campos), esperado);
        // The same lookup through the std::vector<QWidget*> overload must agree with the QList
        // one.
        const std::vector<QWidget*> comoVector(campos.begin(), campos.end());
        QCOMPARE(LibControles::IndiceCampo(columna, comoVector), esperado);
        // Campo returns the same widget IndiceCampo points at, and throws ErrorEjecucion where the
        // index would be -1.
        if (esperado >= 0)
            QCOMPARE(LibControles::Campo(columna, campos), campos[esperado]);
        else
            QVERIFY_THROWS_EXCEPTION(ErrorEjecucion, LibControles::Campo(columna, campos));
    }

    // Only Return, Enter and the raw code 13 advance; Down, Tab, letters and function keys do not.
    void teclasDeAvance() {
        QVERIFY(LibControles::EsTeclaAvance(Qt::Key_Return));
        QVERIFY(LibControles::EsTeclaAvance(Qt::Key_Enter));
        QVERIFY(LibControles::EsTeclaAvance(13));
        QVERIFY(!LibControles::EsTeclaAvance(Qt::Key_Down));
        QVERIFY(!LibControles::EsTeclaAvance(Qt::Key_Tab));
        QVERIFY(!LibControles::EsTeclaAvance(Qt::Key_A));
        QVERIFY(!LibControles::EsTeclaAvance(Qt::Key_F5));
    }

    // Fields 1 to 3 are made unreachable three ways (disabled, hidden, NoFocus), so one advance
    // from field 0 must land on field 4.
    void avanzarSaltaCamposInhabilitados() {
        Ventana v({"A", "B", "C", "D", "E"});
        QVERIFY(v.Activa());
        v.campos[1]->setEnabled(false);
        v.campos[2]->hide();
        v.campos[3]->setFocusPolicy(Qt::NoFocus);
        v.campos[0]->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), v.campos[0]);

        // driven by a real Enter in the field, as the windows do from their key handler
        bool movio = false;
        // Returns false so the key press still reaches the line edit after Avanzar(tecla) has
        // moved focus from the current focus widget.
        struct Filtro : QObject {
            bool* movio;
            explicit Filtro(bool* m) : movio(m) {}
            bool eventFilter(QObject*, QEvent* e) override {
                if (e->type() == QEvent::KeyPress) {
                    const int tecla = static_cast<QKeyEvent*>(e)->key();
                    if (LibControles::EsTeclaAvance(tecla)) *movio = LibControles::Avanzar(tecla);
                }
                return false;
            }
        } f(&movio);
        v.campos[0]->installEventFilter(&f);
        QTest::keyClick(v.campos[0], Qt::Key_Return);
        QVERIFY(movio);
        QCOMPARE(QApplication::focusWidget(), v.campos[4]);

        // from the last field the focus goes on to the button, then around to the first field
        QVERIFY(LibControles::Avanzar(v.campos[4]));
        QCOMPARE(QApplication::focusWidget(), v.aceptar);
        // From the button the chain wraps around to the first field.
        QVERIFY(LibControles::Avanzar(Qt::Key_Enter));
        QCOMPARE(QApplication::focusWidget(), v.campos[0]);

        // a field enabled again is visited again
        v.campos[1]->setEnabled(true);
        QVERIFY(LibControles::Avanzar(Qt::Key_Return));
        QCOMPARE(QApplication::focusWidget(), v.campos[1]);
    }

    // A null widget gives false; with one field and the button disabled there is no other stop, so
    // Avanzar returns false and focus stays put.
    void avanzarSinDondeIr() {
        QVERIFY(!LibControles::Avanzar(static_cast<QWidget*>(nullptr)));
        Ventana v({"A"});
        QVERIFY(v.Activa());
        v.aceptar->setEnabled(false);
        v.campos[0]->setFocus();
        QVERIFY(!LibControles::Avanzar(v.campos[0]));
        QCOMPARE(QApplication::focusWidget(), v.campos[0]);
    }

    // AlEntrar(w, true) selects the whole text, so after Tab the typed "99" replaces "1234,50"
    // instead of being inserted into it.
    void alEntrarSeleccionaElTexto() {
        Ventana v({"CODIGO", "COSTO"});
        QVERIFY(v.Activa());
        v.campos[1]->setText(QStringLiteral("1234,50"));
        // the window's focus handler prepares the field; typing then replaces the whole text
        struct AlFoco : QObject {
            bool eventFilter(QObject* o, QEvent* e) override {
                if (e->type() == QEvent::FocusIn) LibControles::AlEntrar(static_cast<QWidget*>(o), true);
                return false;
            }
        } alFoco;
        v.campos[1]->installEventFilter(&alFoco);
        v.campos[0]->setFocus();
        QTest::keyClick(v.campos[0], Qt::Key_Tab);
        QTRY_COMPARE(QApplication::focusWidget(), v.campos[1]);
        QCOMPARE(v.campos[1]->selectedText(), QStringLiteral("1234,50"));
        QTest::keyClicks(v.campos[1], QStringLiteral("99"));
        QCOMPARE(v.campos[1]->text(), QStringLiteral("99"));

        // On a plain text edit, false leaves no selection and true selects everything.
        // selectedText turns each newline into one paragraph separator, so its length equals the
        // plain text's 15 characters.
        QPlainTextEdit detalle;
        detalle.setPlainText(QStringLiteral("línea 1\nlínea 2"));
        LibControles::AlEntrar(&detalle, false);
        QVERIFY(!detalle.textCursor().hasSelection());
        LibControles::AlEntrar(&detalle, true);
        QCOMPARE(detalle.textCursor().selectedText().size(), detalle.toPlainText().size());
        // A null widget must be accepted without a crash.
        LibControles::AlEntrar(nullptr, true);
    }

    // On a plain line edit FiltrarTecla returns each character unchanged: letters, a digit, comma,
    // point, ñ and a space.
    void filtrarTeclaDejaElCaracter() {
        QLineEdit campo;
        for (QChar c : QStringLiteral("aZ9,.ñ "))
            QCOMPARE(LibControles::FiltrarTecla(&campo, c), c);
    }

    // DataField and Tag read the dynamic properties. EstaEnlazado compares the whole column name
    // ignoring case, so "FECHA" does not match "FECHA_COMPRA". Tag(nullptr) gives an empty string.
    void enlaceYEtiqueta() {
        QLineEdit campo;
        campo.setProperty("DataField", QStringLiteral("FECHA_COMPRA"));
        campo.setProperty("Tag", QStringLiteral("fecha"));
        QCOMPARE(LibControles::DataField(&campo), QStringLiteral("FECHA_COMPRA"));
        QCOMPARE(LibControles::Tag(&campo), QStringLiteral("fecha"));
        QVERIFY(LibControles::EstaEnlazado(&campo, QStringLiteral("fecha_compra")));
        QVERIFY(!LibControles::EstaEnlazado(&campo, QStringLiteral("FECHA")));
        QCOMPARE(LibControles::Tag(nullptr), QString());
    }
};

// Builds the application object and runs the private slots in declaration order; the .moc include
// is needed because the Q_OBJECT class lives in this .cpp.
QTEST_MAIN(TstLibControles)
#include "tst_libcontroles.moc"
