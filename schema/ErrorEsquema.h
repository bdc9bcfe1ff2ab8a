// The error raised when the suite's schema or demo data cannot be created or loaded:
// carries the failing statement and the database's own message.
#pragma once

#include <QString>

#include <stdexcept>

class ErrorEsquema : public std::runtime_error {
public:
    explicit ErrorEsquema(const QString& mensaje) : std::runtime_error(mensaje.toStdString()), mensaje_(mensaje) {}
    QString Mensaje() const { return mensaje_; }

private:
    QString mensaje_;
};
