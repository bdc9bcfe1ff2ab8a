/*
 * Converts between a RegistroMascara and its fixed-width bytes, using one offset/length table in
 * both directions so reading and writing agree on the layout.
 */
#include "RegistroMascara.h"

#include "Windows1252.h"

namespace {

// Each row is the {offset, length} of a field, in the order descripcion, tabla, columnas,
// condicion. The last field ends at byte 1200, where the record's CR LF begins.
constexpr int Campos[4][2] = {{0, 100}, {100, 100}, {200, 500}, {700, 500}};

QString TextoCampo(const QByteArray& bytes, int desde, int largo) {
    // mid past the end of a short record gives fewer bytes or none, so the missing fields of a cut
    // record decode as empty text.
    QByteArray campo = bytes.mid(desde, largo);
    const qsizetype nulo = campo.indexOf('\0');
    if (nulo >= 0) campo.truncate(nulo);
    // Only blanks are trimmed, as the suite's Trim does.
    qsizetype inicio = 0, fin = campo.size();
    while (inicio < fin && campo[inicio] == ' ') ++inicio;
    while (fin > inicio && campo[fin - 1] == ' ') --fin;
    return Windows1252::Decodificar(campo.mid(inicio, fin - inicio));
}

} // namespace

RegistroMascara RegistroMascara::Decodificar(const QByteArray& bytes) {
    RegistroMascara r;
    r.descripcion = TextoCampo(bytes, Campos[0][0], Campos[0][1]);
    r.tabla = TextoCampo(bytes, Campos[1][0], Campos[1][1]);
    r.columnas = TextoCampo(bytes, Campos[2][0], Campos[2][1]);
    r.condicion = TextoCampo(bytes, Campos[3][0], Campos[3][1]);
    return r;
}

QByteArray RegistroMascara::Codificar() const {
    QByteArray bytes(Largo, ' ');
    const QString* textos[4] = {&descripcion, &tabla, &columnas, &condicion};
    for (int i = 0; i < 4; ++i) {
        const QByteArray texto = Windows1252::Codificar(*textos[i]).left(Campos[i][1]);
        bytes.replace(Campos[i][0], texto.size(), texto);
    }
    bytes[1200] = '\r';
    bytes[1201] = '\n';
    return bytes;
}
