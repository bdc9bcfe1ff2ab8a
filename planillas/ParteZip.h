// One part of a zip container (.xlsx, .ods) read as a stream, as QXmlStreamReader takes it: the
// part is never held whole in memory, and it ends with an error once it has given
// LimitesLectura::BytesPorParte uncompressed bytes, whatever its header says about its size (a
// part whose header declares more is refused before anything is inflated), or
// once it has given LimitesLectura::BytesSinMarca bytes without a "<" (a run the XML reader would
// hold whole in memory).
#pragma once

#include "LimitesLectura.h"

#include <QIODevice>

#include <quazip.h>
#include <quazipfile.h>

class ParteZip final : public QIODevice {
  public:
    explicit ParteZip(QuaZip& zip);
    ~ParteZip() override;
    // Opens the named part (letter case ignored). False when the container lacks it or it
    // cannot be read.
    bool Abrir(const QString& nombre);
    // Whether the part went past a limit (the reading then stopped), and which one.
    bool Excedida() const { return excedida_ || sinMarca_ > LimitesLectura::BytesSinMarca; }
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
};
