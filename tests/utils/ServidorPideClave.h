// The server's side of the start of a PostgreSQL connection, as far as the password: encryption
// refused, the start-up message read, the password asked for in clear. Tests use it to see the
// password a client sends, or that it sends none. Header only: the tests that include it link
// Qt's Network module.
#pragma once

#include <QByteArray>
#include <QTcpSocket>
#include <QtEndian>

namespace ServidorPideClave {

// Reads exactly n bytes from the connection, waiting for them; empty when the client hung up.
inline QByteArray Leer(QTcpSocket& s, qint64 n) {
    QByteArray datos;
    while (datos.size() < n) {
        if (s.bytesAvailable() == 0 && !s.waitForReadyRead(60000)) return {};
        datos += s.read(n - datos.size());
    }
    return datos;
}

inline qint32 Entero(const QByteArray& b, int desde = 0) {
    return qFromBigEndian<qint32>(b.constData() + desde);
}

// Asks the connected client for its password; returns the password message's text (empty when
// the client gave none and hung up).
inline QByteArray PedirPassword(QTcpSocket& s) {
    for (;;) {
        const QByteArray largo = Leer(s, 4);
        if (largo.size() < 4) return {};
        const QByteArray cuerpo = Leer(s, Entero(largo) - 4);
        const qint32 codigo = Entero(cuerpo);
        if (codigo == 80877103 || codigo == 80877104) { // SSL or GSSAPI encryption asked for
            s.write("N");
            s.flush();
            continue;
        }
        break; // the start-up message
    }
    QByteArray pedido(9, '\0'); // AuthenticationCleartextPassword
    pedido[0] = 'R';
    qToBigEndian<qint32>(8, pedido.data() + 1);
    qToBigEndian<qint32>(3, pedido.data() + 5);
    s.write(pedido);
    s.flush();
    const QByteArray cabecera = Leer(s, 5);
    if (cabecera.size() < 5 || cabecera[0] != 'p') return {};
    QByteArray password = Leer(s, Entero(cabecera, 1) - 4);
    if (password.endsWith('\0')) password.chop(1);
    return password;
}

} // namespace ServidorPideClave
