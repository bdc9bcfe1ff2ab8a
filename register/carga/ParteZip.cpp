/*
 * Wraps a QuaZipFile in a sequential QIODevice that counts the uncompressed bytes it hands out.
 * Abrir selects the part and opens both devices, readData cuts the stream at
 * LimitesLectura::BytesPorParte, and LeerTodo drains it in 64 KiB blocks.
 */
#include "ParteZip.h"

#include "LimitesLectura.h"

ParteZip::ParteZip(QuaZip& zip) : zip_(zip), archivo_(&zip) {}

ParteZip::~ParteZip() {
    close();
}

bool ParteZip::Abrir(const QString& nombre) {
    close();
    leidos_ = 0;
    excedida_ = false;
    if (!zip_.setCurrentFile(nombre, QuaZip::csInsensitive)) return false;
    if (!archivo_.open(QIODevice::ReadOnly)) return false;
    return open(QIODevice::ReadOnly);
}

void ParteZip::close() {
    if (archivo_.isOpen()) archivo_.close();
    if (isOpen()) QIODevice::close();
}

qint64 ParteZip::readData(char* datos, qint64 maximo) {
    // Once the limit is passed, every later read fails, so reading cannot resume beyond it.
    if (excedida_) return -1;
    const qint64 quedan = LimitesLectura::BytesPorParte - leidos_;
    if (quedan <= 0) {
        // one byte more tells a part of exactly the limit from one beyond it
        char uno;
        if (archivo_.read(&uno, 1) == 1) {
            excedida_ = true;
            return -1;
        }
        return 0;
    }
    const qint64 n = archivo_.read(datos, std::min(maximo, quedan));
    if (n > 0) leidos_ += n;
    return n;
}

QByteArray ParteZip::LeerTodo() {
    QByteArray todo;
    char bloque[64 * 1024];
    for (qint64 n; (n = read(bloque, sizeof bloque)) > 0;)
        todo.append(bloque, n);
    return todo;
}
