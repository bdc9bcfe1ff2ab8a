/*
 * Checks a zip container's central directory against each entry's local header before any part is
 * read. Ubicar finds the end-of-directory record in the file's tail, follows the ZIP64 locator
 * when a field is saturated, and works out how many bytes sit before the container. Revisar then
 * walks the directory entries: it rejects duplicate names and local headers that disagree on name,
 * method, checksum or size, and notes the first encrypted entry. The device is read at absolute
 * positions and seeked back to its start on every return.
 */
#include "ContenedorZip.h"

#include "LimitesLectura.h"

#include <QIODevice>
#include <QScopeGuard>
#include <QSet>
#include <QtEndian>

#include <optional>

namespace {

// Little-endian reads that give 0 when the field runs past the buffer, so a truncated record reads
// as zeros instead of past its end.
quint16 U16(const QByteArray& b, qsizetype i) {
    return i + 2 <= b.size() ? qFromLittleEndian<quint16>(b.constData() + i) : 0;
}
quint32 U32(const QByteArray& b, qsizetype i) {
    return i + 4 <= b.size() ? qFromLittleEndian<quint32>(b.constData() + i) : 0;
}
quint64 U64(const QByteArray& b, qsizetype i) {
    return i + 8 <= b.size() ? qFromLittleEndian<quint64>(b.constData() + i) : 0;
}

// An empty array when the position is negative or the seek fails; a read near the end of the
// device returns fewer bytes than asked.
QByteArray LeerEn(QIODevice& d, qint64 posicion, qint64 largo) {
    if (posicion < 0 || !d.seek(posicion)) return {};
    return d.read(largo);
}

// The bytes of the directory and where it starts, from its end record (and the ZIP64 one).
struct Directorio {
    qint64 inicio = -1, largo = 0, entradas = 0;
    qint64 corrimiento = 0; // bytes before the container (a self-extracting stub)
};

std::optional<Directorio> Ubicar(QIODevice& d) {
    const qint64 tamano = d.size();
    // The end record is 22 bytes and may be followed by a comment of up to 65535 bytes, so only
    // that tail is searched, and the last signature in it is taken.
    const qint64 cola = std::min<qint64>(tamano, 65535 + 22);
    const QByteArray fin = LeerEn(d, tamano - cola, cola);
    const qsizetype marca = fin.lastIndexOf(QByteArray("PK\x05\x06", 4));
    if (marca < 0 || marca + 22 > fin.size()) return std::nullopt;
    Directorio dir;
    dir.entradas = U16(fin, marca + 10);
    dir.largo = U32(fin, marca + 12);
    dir.inicio = U32(fin, marca + 16);
    const qint64 posicionFin = tamano - cola + marca;
    qint64 finDirectorio = posicionFin;
    // A saturated count, size or offset means the real values are in the ZIP64 end record, whose
    // position the 20-byte locator just before the end record holds. Without the locator or that
    // record, the 32-bit values stand; the 64-bit ones are capped at 2^40.
    if (dir.entradas == 0xFFFF || dir.largo == 0xFFFFFFFF || dir.inicio == 0xFFFFFFFF) {
        const QByteArray localizador = LeerEn(d, posicionFin - 20, 20);
        if (!localizador.startsWith(QByteArray("PK\x06\x07", 4))) return dir;
        const qint64 posicion64 = qint64(U64(localizador, 8));
        const QByteArray fin64 = LeerEn(d, posicion64, 56);
        if (!fin64.startsWith(QByteArray("PK\x06\x06", 4))) return dir;
        dir.entradas = qint64(std::min<quint64>(U64(fin64, 32), quint64(1) << 40));
        dir.largo = qint64(std::min<quint64>(U64(fin64, 40), quint64(1) << 40));
        dir.inicio = qint64(std::min<quint64>(U64(fin64, 48), quint64(1) << 40));
        finDirectorio = posicion64;
    }
    // Bytes before the container: where the directory actually ends minus where its own offset and
    // size say it ends. A directory recorded at 100 with size 50 whose end record sits at 1150
    // gives 1000, which is added to every offset read later; a negative result counts as 0.
    dir.corrimiento = std::max<qint64>(finDirectorio - (dir.inicio + dir.largo), 0);
    return dir;
}

QString Nombre(const QByteArray& bytes, bool utf8) {
    return (utf8 ? QString::fromUtf8(bytes) : QString::fromLatin1(bytes)).left(120);
}

} // namespace

ContenedorZip::Revision ContenedorZip::Revisar(QIODevice& d) {
    Revision r;
    // The guard runs on every return below, so the caller gets the device back at position 0.
    const auto volver = qScopeGuard([&d] { d.seek(0); });
    if (d.isSequential()) return r;
    const auto dir = Ubicar(d);
    if (!dir) return r;
    if (dir->entradas > LimitesLectura::PartesZip) {
        r.danado = QStringLiteral("tiene más de %1 partes, más de las que tiene una planilla.")
                       .arg(LimitesLectura::Cifra(LimitesLectura::PartesZip));
        return r;
    }
    // what the zip reader itself refuses (a directory past the file) is left to it
    if (dir->largo > 64ll * 1024 * 1024) return r;
    const QByteArray directorio = LeerEn(d, dir->inicio + dir->corrimiento, dir->largo);
    QSet<QByteArray> vistos;
    qsizetype i = 0;
    // Each directory entry is a 46-byte fixed part followed by name, extra field and comment; the
    // walk stops at the declared count, at a missing signature or when the fixed part no longer
    // fits.
    for (qint64 n = 0; n < dir->entradas && i + 46 <= directorio.size(); ++n) {
        if (U32(directorio, i) != 0x02014b50) break;
        const quint16 marcas = U16(directorio, i + 8), metodo = U16(directorio, i + 10);
        const quint32 crc = U32(directorio, i + 16);
        const quint32 comprimido = U32(directorio, i + 20), tamano = U32(directorio, i + 24);
        const quint16 largoNombre = U16(directorio, i + 28), largoExtra = U16(directorio, i + 30),
                      largoComentario = U16(directorio, i + 32);
        quint64 local = U32(directorio, i + 42);
        const QByteArray nombre = directorio.mid(i + 46, largoNombre);
        const QByteArray extra = directorio.mid(i + 46 + largoNombre, largoExtra);
        i += 46 + largoNombre + largoExtra + largoComentario;
        const QString texto = Nombre(nombre, marcas & 0x800);
        // Names are compared after toLower(), so two entries that differ only in the case of their
        // letters also count as duplicates.
        if (vistos.contains(nombre.toLower())) {
            r.danado =
                QStringLiteral("tiene dos partes con el nombre «%1»: un programa lee una y otro la otra.")
                    .arg(texto);
            return r;
        }
        vistos.insert(nombre.toLower());
        if ((marcas & 1) && r.cifrada.isEmpty()) r.cifrada = texto;
        // the ZIP64 field holds, in order, the sizes and the offset that do not fit in 32 bits
        for (qsizetype e = 0; e + 4 <= extra.size();) {
            const quint16 id = U16(extra, e), largo = U16(extra, e + 2);
            // With only the local offset saturated, the offset is the field's first eight bytes;
            // with the uncompressed size saturated too, it starts eight bytes later.
            if (id == 0x0001) {
                qsizetype k = e + 4;
                if (tamano == 0xFFFFFFFF) k += 8;
                if (comprimido == 0xFFFFFFFF) k += 8;
                if (local == 0xFFFFFFFF && k + 8 <= e + 4 + largo) local = U64(extra, k);
            }
            e += 4 + largo;
        }
        // The local header's 30-byte fixed part and the name after it, read where the directory
        // places them, shifted by the bytes before the container.
        const QByteArray cabecera = LeerEn(
            d, qint64(std::min<quint64>(local, quint64(1) << 40)) + dir->corrimiento, 30 + largoNombre);
        const auto distinto = [&](const QString& que) {
            r.danado = QStringLiteral(
                           "la parte «%1» dice en su propio encabezado %2 que en el índice del archivo: un "
                           "programa leería una cosa y otro otra.")
                           .arg(texto, que);
            return r;
        };
        if (cabecera.size() < 30 || U32(cabecera, 0) != 0x04034b50)
            return distinto(QStringLiteral("(que no está donde el índice dice) otra cosa"));
        if (cabecera.mid(30) != nombre || U16(cabecera, 26) != largoNombre)
            return distinto(
                QStringLiteral("otro nombre («%1»)").arg(Nombre(cabecera.mid(30), marcas & 0x800)));
        if (U16(cabecera, 8) != metodo) return distinto(QStringLiteral("otro método de compresión"));
        // sizes and checksum after the data (bit 3) or in a ZIP64 field are not in the header
        if (!(U16(cabecera, 6) & 8)) {
            if (U32(cabecera, 14) != crc) return distinto(QStringLiteral("otra suma de control"));
            const quint32 c = U32(cabecera, 18), t = U32(cabecera, 22);
            // A size of 0xFFFFFFFF on either side defers to ZIP64 and is not compared.
            if ((c != comprimido && c != 0xFFFFFFFF && comprimido != 0xFFFFFFFF) ||
                (t != tamano && t != 0xFFFFFFFF && tamano != 0xFFFFFFFF))
                return distinto(QStringLiteral("otro tamaño"));
        }
    }
    return r;
}
