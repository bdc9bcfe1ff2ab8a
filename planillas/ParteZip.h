// One part of a zip container (.xlsx, .ods) read as a stream, as QXmlStreamReader takes it: the
// part is never held whole in memory, and it ends with an error once it has given
// LimitesLectura::BytesPorParte uncompressed bytes, whatever its header says about its size (a
// part whose header declares more is refused before anything is inflated), once it has given
// LimitesLectura::BytesSinMarca bytes without a "<" (a run the XML reader would hold whole in
// memory), or once its XML opens more than LimitesLectura::ProfundidadXml elements one inside
// another (levels the XML reader would keep open).
#pragma once

#include "LimitesLectura.h"

#include <QIODevice>

#include <quazip.h>
#include <quazipfile.h>

// The depth of the elements open at each point of an XML text given in pieces: start tags that
// are not empty count up, end tags down; comments, CDATA sections, processing instructions and
// declarations (a DTD with its internal subset) count nothing.
class ProfundidadXml {
  public:
    // Takes the next bytes; false once the depth has passed the limit.
    bool Leer(const char* datos, qint64 largo);
    bool Excedida() const { return maxima_ > LimitesLectura::ProfundidadXml; }

  private:
    enum class Estado {
        Texto,
        Marca,
        Apertura,
        Comillas,
        Cierre,
        Especial,
        Comentario,
        Cdata,
        Instruccion,
        Declaracion
    };
    Estado estado_ = Estado::Texto;
    QByteArray inicio_; // the bytes after "<!" until it is known what they open
    char comillas_ = 0, anterior_ = 0, antes_ = 0;
    int corchetes_ = 0;
    qint64 especial_ = 0; // bytes of the comment, section, instruction or declaration in course
    qint64 profundidad_ = 0, maxima_ = 0;
};

class ParteZip final : public QIODevice {
  public:
    explicit ParteZip(QuaZip& zip);
    ~ParteZip() override;
    // Opens the named part (letter case ignored). False when the container lacks it or it
    // cannot be read.
    bool Abrir(const QString& nombre);
    // Whether the part went past a limit (the reading then stopped), and which one.
    bool Excedida() const {
        return excedida_ || sinMarca_ > LimitesLectura::BytesSinMarca || profundidad_.Excedida();
    }
    // The refusal for the part, named as given (the limit it passed).
    QString Mensaje(const QString& que) const;
    bool isSequential() const override { return true; }
    void close() override;

  protected:
    qint64 readData(char* datos, qint64 maximo) override;
    qint64 writeData(const char*, qint64) override { return -1; }

  private:
    QuaZip& zip_;
    QuaZipFile archivo_;
    qint64 leidos_ = 0;
    qint64 sinMarca_ = 0; // bytes since the last "<"
    bool excedida_ = false;
    ProfundidadXml profundidad_;
};
