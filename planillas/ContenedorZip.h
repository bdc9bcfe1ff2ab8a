// The directory of a zip container (.xlsx, .ods) held against its entries before any part is
// read: two entries of one name (one program reads the first, another the last), an entry whose
// own header says another name, method, size or checksum than the directory (a program that
// reads the entries in order reads another file than one that trusts the directory), more
// entries than LimitesLectura::PartesZip, an entry locked with a password.
#pragma once

#include <QString>

class QIODevice;

namespace ContenedorZip {

struct Revision {
    QString danado;  // what makes the container read differently by different programs
    QString cifrada; // the first entry locked with a password
};

// Reads the directory and the entries' headers from the device (which must be seekable, and is
// left at its start). A device with no zip directory at all gives an empty revision: the zip
// reader says what it is.
Revision Revisar(QIODevice& dispositivo);

} // namespace ContenedorZip
