// "BASES.TXT": the registered connections, one per line, five fields
// separated by "," (key "DATABASE / SERVER", the database name twice, its stored form, the
// server as typed). User names and passwords are never written to it.
//
// Two files make the list: the one in the program's folder, shared by every user of the machine
// and only read (an installed program's folder is not writable), and the user's own in the
// user's configuration folder, where "Registrar" writes.
//
// Reading never fails on a damaged file: short lines get empty fields, blank lines and lines
// with a blank key are left out, a line longer than LargoMaximoLinea bytes keeps only its
// beginning, and a missing file reads as empty. Lines end in CR LF, LF or a lone CR. Each line
// is read as UTF-8 (as this program writes it) or, when it is not valid UTF-8, as Windows-1252
// (as the suite's Windows programs write it); a leading byte-order mark is dropped. Reading
// takes one pass over the bytes.
#pragma once

#include <QIODevice>
#include <QList>
#include <QString>
#include <optional>

struct ConexionRegistrada {
    QString Clave; // "DATABASE / SERVER", shown in the window's list
    QString Base;
    QString Base2;
    QString BaseGuardada; // the database name's stored form (LibFunciones::Encriptar)
    QString Servidor;     // as typed; may carry ":port"
};

class BasesTxt {
  public:
    static constexpr qsizetype LargoMaximoLinea = 64 * 1024;

    // The program's folder: CNStuffContable::CarpetaAplicacion once start-up set it, else the
    // executable's folder; ends in a separator.
    static QString CarpetaPrograma();
    // The user's own file: "BASES.TXT" in the user's configuration folder.
    static QString RutaUsuario();
    // The file in the given folder (written the suite's way or the local way; empty: the
    // program's folder).
    static QString Ruta(const QString& carpeta);

    // Every line whose key is not blank, in file order. Throws ErrorEjecucion 75 when the file
    // exists but cannot be opened; a missing file gives an empty list.
    static QList<ConexionRegistrada> Leer(const QString& ruta);
    // The same from an open device (the file's bytes), read to its end.
    static QList<ConexionRegistrada> Leer(QIODevice& origen);
    // One line's five fields, each trimmed; missing fields are empty, fields past the fifth
    // are ignored.
    static ConexionRegistrada Campos(const QString& linea);

    // The first line whose trimmed key equals the trimmed key; nothing when there is none or
    // the file cannot be read.
    static std::optional<ConexionRegistrada> Buscar(const QString& ruta, const QString& clave,
                                                    Qt::CaseSensitivity mayusculas = Qt::CaseSensitive);

    // Whether a value can be one field: no "," and no line break.
    static bool CampoAdmitido(const QString& valor);

    // Appends one line of the given fields (creating the file), after a line break when the
    // file does not end in one. Throws ErrorEjecucion 5 when a field is not admitted (nothing
    // is written) and 75 when the file cannot be written.
    static void Agregar(const QString& ruta, const QStringList& campos);

    // "SRV01:1450" gives SRV01 (upper case, trimmed) and 1450; without ":" the server stays as
    // it is and the port is empty.
    static void SepararPuerto(const QString& texto, QString& servidor, QString& puerto);
};

namespace CNStuffContable {

// Appends one registered connection to the user's own "BASES.TXT" (or the one in the given
// folder), creating the user's configuration folder when needed: fields 1 to 3 as given, field 4 the stored form of the fourth value,
// field 5 the server with "#" when Oracle and "/" + port + ":" when a port is given; all
// trimmed. Errors as BasesTxt::Agregar.
void RegistrarBase(const QString& Clave, const QString& Base1, const QString& Base2, const QString& Base3,
                   const QString& Servidor, const QString& Puerto = {}, bool Oracle = false,
                   const QString& Carpeta = {});

} // namespace CNStuffContable
