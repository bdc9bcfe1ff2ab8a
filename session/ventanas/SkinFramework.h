// The skin component placed on a window (named "SkinFramework1"): loads a visual style — a Qt
// style sheet from the program's "Styles" folder — and applies it to a window.
#pragma once

#include <QObject>
#include <QString>

class QWidget;

class SkinFramework : public QObject {
    Q_OBJECT
public:
    explicit SkinFramework(QObject* parent = nullptr);

    // Loads the style: a ".qss" file, or a folder of styles with the settings file naming the
    // variant (folder + "Normalitunes.ini" loads "Normalitunes.qss" in it). Raises error 53
    // when the style cannot be read.
    void LoadSkin(const QString& archivoEstilo, const QString& archivoConfiguracion);
    // Gives the window the loaded style.
    void ApplyWindow(QWidget* ventana);

    int ApplyOptions = 0;

    // The style sheet file last loaded, and its text.
    QString ArchivoCargado() const { return archivo_; }
    QString HojaDeEstilo() const { return hoja_; }

private:
    QString archivo_;
    QString hoja_;
};
