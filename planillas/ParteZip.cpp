/*
 * Feeds an XML part of a zip container to its reader in chunks while counting what the limits
 * watch. ParteZip wraps the container's current file as a sequential device: each readData caps
 * the bytes at BytesPorParte, measures the run since the last '<', and hands the chunk to
 * ProfundidadXml, whose state machine carries a mark across chunk boundaries. Abrir resets every
 * count before a part is read; once a limit is passed reading returns -1, and Mensaje names the
 * limit.
 */
#include "ParteZip.h"

#include <algorithm>
#include <cstring>

namespace {

// Bytes of one comment, CDATA section, processing instruction or declaration: far more than a
// spreadsheet writes in one, and a bound on what the depth count may pass over if a crafted one
// misleads it.
constexpr qint64 LargoEspecial = 256 * 1024;

} // namespace

bool ProfundidadXml::Leer(const char* datos, qint64 largo) {
    for (qint64 i = 0; i < largo && !Excedida(); ++i) {
        const char c = datos[i];
        switch (estado_) {
        case Estado::Texto:
            if (c == '<') estado_ = Estado::Marca;
            break;
        // The byte after '<' chooses the kind of mark; the memory of the last bytes and the
        // special-mark length start over for each mark.
        case Estado::Marca:
            anterior_ = antes_ = 0;
            especial_ = 0;
            if (c == '/') {
                estado_ = Estado::Cierre;
            } else if (c == '?') {
                estado_ = Estado::Instruccion;
            } else if (c == '!') {
                estado_ = Estado::Especial;
                inicio_ = "!";
            } else {
                estado_ = Estado::Apertura;
                anterior_ = c;
            }
            break;
        case Estado::Apertura:
            if (c == '"' || c == '\'') {
                comillas_ = c;
                estado_ = Estado::Comillas;
            } else if (c == '>') {
                // The byte before '>' tells an empty element: <br/> leaves the depth as it was,
                // <a> adds one.
                if (anterior_ != '/') maxima_ = std::max(maxima_, ++profundidad_);
                estado_ = Estado::Texto;
            } else {
                anterior_ = c;
            }
            break;
        case Estado::Comillas:
            if (c == comillas_) {
                estado_ = Estado::Apertura;
                // The closing quote becomes the previous byte, so a value ending in a slash, as in
                // <a b="/">, still opens an element.
                anterior_ = c;
            }
            break;
        case Estado::Cierre:
            if (c == '>') {
                // The floor of zero keeps stray end tags from building credit for deeper nesting
                // later.
                profundidad_ = std::max<qint64>(profundidad_ - 1, 0);
                estado_ = Estado::Texto;
            }
            break;
        case Estado::Especial:
            inicio_ += c;
            if (inicio_ == "!--") {
                estado_ = Estado::Comentario;
            } else if (inicio_ == "![CDATA[") {
                estado_ = Estado::Cdata;
            } else if (!QByteArray("!--").startsWith(inicio_) &&
                       !QByteArray("![CDATA[").startsWith(inicio_)) {
                estado_ = Estado::Declaracion;
                comillas_ = 0;
                corchetes_ = 0;
            }
            break;
        case Estado::Comentario:
            if (c == '>' && anterior_ == '-' && antes_ == '-') estado_ = Estado::Texto;
            break;
        case Estado::Cdata:
            if (c == '>' && anterior_ == ']' && antes_ == ']') estado_ = Estado::Texto;
            break;
        case Estado::Instruccion:
            if (c == '>' && anterior_ == '?') estado_ = Estado::Texto;
            break;
        case Estado::Declaracion:
            if (comillas_) {
                if (c == comillas_) comillas_ = 0;
            } else if (c == '"' || c == '\'') {
                comillas_ = c;
            } else if (c == '[') {
                ++corchetes_;
            } else if (c == ']') {
                --corchetes_;
            } else if (c == '>' && corchetes_ <= 0) {
                estado_ = Estado::Texto;
            }
            break;
        }
        // The kinds from Especial onward are the last in the enum, so only the bytes of those
        // marks are tracked here; one longer than LargoEspecial forces the depth past the limit,
        // and the part is refused with the depth message.
        if (estado_ >= Estado::Especial) {
            antes_ = anterior_;
            anterior_ = c;
            if (++especial_ > LargoEspecial) maxima_ = LimitesLectura::ProfundidadXml + 1;
        }
    }
    return !Excedida();
}

ParteZip::ParteZip(QuaZip& zip) : zip_(zip), archivo_(&zip) {}

ParteZip::~ParteZip() {
    close();
}

bool ParteZip::Abrir(const QString& nombre) {
    close();
    leidos_ = 0;
    sinMarca_ = 0;
    excedida_ = false;
    // A fresh counter keeps the state of a part read before out of this one.
    profundidad_ = ProfundidadXml();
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
    // Only bytes after the last '<' of the chunk count: with 10 bytes and the last '<' at index 7
    // the run is 2, while a chunk without '<' adds its whole length to the run.
    sinMarca_ = ultima ? datos + n - ultima - 1 : sinMarca_ + n;
    profundidad_.Leer(datos, n);
    if (Excedida()) return -1;
    return n;
}

QString ParteZip::Mensaje(const QString& que) const {
    if (profundidad_.Excedida()) return LimitesLectura::MensajeProfundidad(que);
    return sinMarca_ > LimitesLectura::BytesSinMarca ? LimitesLectura::MensajeSinMarca(que)
                                                     : LimitesLectura::MensajeBytes(que);
}
