// A command line of the suite read by its own structure: a list of pieces "@Clave=valor", each
// ended by ";". A key is only ever the start of a piece, so a value (a path, a password) that
// holds "@Prueba=NO" changes nothing; a piece that is no "@Clave=valor" (a stray word, the rest
// of a path cut by a ";" inside it), a key given twice, a key the program does not know, and a
// yes/no key with another value are refused with a sentence, never guessed at.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class ClavesLinea {
  public:
    // Reads the line. False, with the reason in error, when its structure is broken.
    bool Leer(const QString& linea);
    // Refuses keys outside the connection keys and the mode's own (letter case ignored): false,
    // with the reason in error.
    bool SoloClaves(const QStringList& propias);

    // The value of a key (letter case ignored): everything after its "=" up to the ";", blanks
    // at both ends left out (blanks also around the "=": "@Prueba = SI;"); no value when the key
    // is not on the line.
    std::optional<QString> Valor(const QString& clave) const;
    // A yes/no key: false when absent. On any value other than the yes/no words, false with
    // the reason in error and *valido false.
    bool SiNo(const QString& clave, bool* valido);
    // The connection pieces alone, as start-up reads them.
    QString Conexion() const;

    // The keys start-up reads (server, database, user, password and the menu's own).
    static QStringList ClavesConexion();
    // Whether one of the pieces of the program's arguments starts with the key (letter case
    // ignored), however broken the rest of the line: a value that holds the key does not count.
    static bool Nombra(const QStringList& argumentos, const QString& clave);

    QString error;

  private:
    struct Pieza {
        QString clave, valor;
    };
    QList<Pieza> piezas_;
};
