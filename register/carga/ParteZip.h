// One part of a zip container (.xlsx, .ods) read as a stream, as QXmlStreamReader takes it: the
// part is never held whole in memory, and it ends with an error once it has given
// LimitesLectura::BytesPorParte uncompressed bytes, whatever its header says about its size.
#pragma once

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
    // Whether the part went past the byte limit (the reading then stopped).
    bool Excedida() const { return excedida_; }
    // The whole part, up to the limit (for the small parts: workbook, relations, styles).
    QByteArray LeerTodo();
    bool isSequential() const override { return true; }
    void close() override;

  protected:
    qint64 readData(char* datos, qint64 maximo) override;
    qint64 writeData(const char*, qint64) override { return -1; }

  private:
    QuaZip& zip_;
    QuaZipFile archivo_;
    qint64 leidos_ = 0;
    bool excedida_ = false;
};
