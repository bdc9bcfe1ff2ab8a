// Real windows for keyboard journeys: an X server with a window manager (the one named by
// BDU_PANTALLA, which scripts/test starts, or one started here with scripts/pantalla-x), the
// xcb platform instead of offscreen, and a script that presses real keys and buttons through the
// X server (xdotool) from a thread of its own, so that it goes on while the program waits inside
// a modal window, reading what the program shows from the GUI thread.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QThread>
#include <QWidget>

#include <QDeadlineTimer>
#include <type_traits>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

namespace PantallaReal {

// Chooses the X display before the application object exists; empty when it is ready, else
// why it is not. A display started here is stopped when the process ends.
inline QString Preparar() {
    QByteArray pantalla = qgetenv("BDU_PANTALLA");
    if (pantalla.isEmpty()) {
        static std::string carpeta;
        char plantilla[] = "/tmp/bdu-x.XXXXXX";
        if (!mkdtemp(plantilla)) return QStringLiteral("no se pudo crear una carpeta temporal");
        carpeta = plantilla;
        const std::string orden = "'" BDU_FUENTES "/scripts/pantalla-x' start '" + carpeta + "'";
        FILE* salida = popen(orden.c_str(), "r");
        if (!salida) return QStringLiteral("no se pudo iniciar scripts/pantalla-x");
        char linea[64] = {};
        if (!fgets(linea, sizeof linea, salida)) linea[0] = 0;
        if (pclose(salida) != 0 || linea[0] != ':') return QStringLiteral("scripts/pantalla-x no dio una pantalla");
        pantalla = QByteArray(linea).trimmed();
        std::atexit([] {
            const std::string parar = "'" BDU_FUENTES "/scripts/pantalla-x' stop '" + carpeta + "'";
            if (std::system(parar.c_str()) != 0) std::fputs("no se pudo detener la pantalla X\n", stderr);
        });
    }
    qputenv("DISPLAY", pantalla);
    qputenv("QT_QPA_PLATFORM", "xcb");
    return {};
}

// A journey that failed: what was expected and what the windows showed.
struct Fallo {
    QString motivo;
};

// The script of one journey, run on its own thread.
class Guion {
  public:
    // Runs a function on the GUI thread and returns its result; the GUI thread answers even
    // while it waits inside a modal window.
    template <class F> auto EnGui(F f) -> decltype(f()) {
        using R = decltype(f());
        if constexpr (std::is_void_v<R>) {
            QMetaObject::invokeMethod(qApp, f, Qt::BlockingQueuedConnection);
        } else {
            R r{};
            QMetaObject::invokeMethod(qApp, [&] { r = f(); }, Qt::BlockingQueuedConnection);
            return r;
        }
    }

    // Keys by their X names ("F5", "Return", "Escape", "alt+o"), pressed one after another.
    void Teclas(const QStringList& teclas) { Xdotool(QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("40")} + teclas); }
    void Tecla(const QString& tecla) { Teclas({tecla}); }
    // Text typed key by key.
    void Escribir(const QString& texto) {
        Xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), texto});
    }
    // A mouse button (1 left, 3 right) pressed and released over the middle of a widget.
    void Clic(QWidget* w, int boton) {
        const QPoint centro = EnGui([w] { return w->mapToGlobal(w->rect().center()); });
        Xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(centro.x()),
                 QString::number(centro.y())});
        Xdotool({QStringLiteral("click"), QString::number(boton)});
    }

    // A double-click of the left button over a point of a widget.
    void DobleClic(QWidget* w, const QPoint& punto) {
        const QPoint donde = EnGui([w, punto] { return w->mapToGlobal(punto); });
        Xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(donde.x()),
                 QString::number(donde.y())});
        Xdotool({QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"), QStringLiteral("--delay"),
                 QStringLiteral("80"), QStringLiteral("1")});
    }

    // Waits until the condition (evaluated on the GUI thread) holds; fails the journey with
    // the description and the state of the windows when it does not within the time.
    void Esperar(const QString& descripcion, const std::function<bool()>& condicion, int ms = 10000) {
        QDeadlineTimer limite(ms);
        while (!EnGui(condicion)) {
            if (limite.hasExpired()) throw Fallo{descripcion + QStringLiteral(" — ") + EnGui([] { return Estado(); })};
            QThread::msleep(25);
        }
    }

    // The active window is the given one (or, with nullptr, one of the given class) and the
    // keyboard focus is on the given widget.
    static bool Enfocado(QWidget* w) { return QApplication::focusWidget() == w && w->isActiveWindow(); }

    // What the windows show now, for failure reports.
    static QString Estado() {
        auto nombre = [](const QWidget* w) -> QString {
            if (!w) return QStringLiteral("ninguno");
            QString n = QString::fromLatin1(w->metaObject()->className());
            if (!w->objectName().isEmpty()) n += QStringLiteral(" '") + w->objectName() + QStringLiteral("'");
            const QString campo = w->property("DataField").toString();
            if (!campo.isEmpty()) n += QStringLiteral(" [") + campo + QStringLiteral("]");
            return n;
        };
        QString s = QStringLiteral("ventana activa: ") + nombre(QApplication::activeWindow());
        if (QWidget* a = QApplication::activeWindow()) s += QStringLiteral(" \"") + a->windowTitle() + QStringLiteral("\"");
        s += QStringLiteral("; foco: ") + nombre(QApplication::focusWidget());
        if (auto* linea = qobject_cast<QLineEdit*>(QApplication::focusWidget()))
            s += QStringLiteral(" = \"") + linea->text() + QStringLiteral("\"");
        s += QStringLiteral("; modal: ") + nombre(QApplication::activeModalWidget());
        if (auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            s += QStringLiteral(" \"") + caja->text() + QStringLiteral("\"");
        return s;
    }

    // Closes every modal window left open (a failed journey), so that the GUI thread returns.
    void CerrarModales() {
        for (int i = 0; i < 10; ++i) {
            const bool habia = EnGui([] {
                QWidget* m = QApplication::activeModalWidget();
                if (!m) return false;
                m->hide();
                return true;
            });
            if (!habia) return;
            QThread::msleep(50);
        }
    }

  private:
    static void Xdotool(const QStringList& argumentos) {
        QProcess p;
        p.start(QStringLiteral("xdotool"), argumentos);
        if (!p.waitForFinished(20000) || p.exitCode() != 0)
            throw Fallo{QStringLiteral("xdotool ") + argumentos.join(' ') + QStringLiteral(": ") +
                        QString::fromLocal8Bit(p.readAllStandardError()) + p.errorString()};
    }
};

// Runs the journey's script on its own thread while the GUI thread serves the windows; the
// empty text when it went through, else why it failed.
inline QString Recorrer(const std::function<void(Guion&)>& pasos) {
    QString fallo;
    Guion guion;
    QThread* hilo = QThread::create([&] {
        try {
            pasos(guion);
        } catch (const Fallo& f) {
            fallo = f.motivo;
        }
        guion.CerrarModales();
    });
    QEventLoop espera;
    QObject::connect(hilo, &QThread::finished, &espera, &QEventLoop::quit);
    hilo->start();
    espera.exec();
    hilo->wait();
    delete hilo;
    return fallo;
}

} // namespace PantallaReal

// A QtTest main on a real X display.
#define PANTALLA_REAL_MAIN(Clase)                                                                       \
    int main(int argc, char** argv) {                                                                    \
        const QString error = PantallaReal::Preparar();                                                  \
        if (!error.isEmpty()) {                                                                          \
            std::fprintf(stderr, "%s\n", qPrintable(error));                                             \
            return 1;                                                                                    \
        }                                                                                                \
        QApplication app(argc, argv);                                                                    \
        Clase prueba;                                                                                    \
        return QTest::qExec(&prueba, argc, argv);                                                        \
    }
