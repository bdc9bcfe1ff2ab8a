#include "ParteZip.h"

#include <cstring>

ParteZip::ParteZip(QuaZip& zip) : zip_(zip), archivo_(&zip) {}

ParteZip::~ParteZip() {
    close();
}

bool ParteZip::Abrir(const QString& nombre) {
    close();
    leidos_ = 0;
    sinMarca_ = 0;
    excedida_ = false;
    if (!zip_.setCurrentFile(nombre, QuaZip::csInsensitive)) return false;
    // The size the container declares is the most its reader gives (it stops there): a part that
    // declares more than the limit is refused before a byte of it is inflated.
    QuaZipFileInfo64 info;
    if (zip_.getCurrentFileInfo(&info) && info.uncompressedSize > quint64(LimitesLectura::BytesPorParte))
        excedida_ = true;
    if (!archivo_.open(QIODevice::ReadOnly)) return false;
    return open(QIODevice::ReadOnly);
}

void ParteZip::close() {
    if (archivo_.isOpen()) archivo_.close();
    if (isOpen()) QIODevice::close();
}

qint64 ParteZip::readData(char* datos, qint64 maximo) {
    if (Excedida()) return -1;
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
    if (n <= 0) return n;
    leidos_ += n;
    const char* ultima = nullptr;
    for (const char* p = datos; (p = static_cast<const char*>(std::memchr(p, '<', size_t(datos + n - p))));
         ++p)
        ultima = p;
    sinMarca_ = ultima ? datos + n - ultima - 1 : sinMarca_ + n;
    if (Excedida()) return -1;
    return n;
}

QString ParteZip::Mensaje(const QString& que) const {
    return sinMarca_ > LimitesLectura::BytesSinMarca ? LimitesLectura::MensajeSinMarca(que)
                                                     : LimitesLectura::MensajeBytes(que);
}
