/*
 * Turns the reading limits into the sentences that refuse a file, and holds one reader's rows,
 * cells, columns and cell lengths against them in ControlLectura. Each check first asks whether a
 * limit was already passed, so once one fails every later call answers false and the first
 * sentence stays in error.
 */
#include "LimitesLectura.h"

namespace LimitesLectura {

QString Cifra(qint64 n) {
    QString t = QString::number(n);
    // Dots go every three digits from the right and stop before a leading minus: 1048576 takes one
    // at 4 and one at 1, giving 1.048.576; -1234 gives -1.234, and -123 takes none.
    for (qsizetype i = t.size() - 3; i > (t.startsWith(u'-') ? 1 : 0); i -= 3)
        t.insert(i, u'.');
    return t;
}

QString LetrasColumna(qint64 columna) {
    QString letras;
    // Bijective base 26, letters found from the last: 26 becomes c = 27, giving A, then c = 1,
    // giving A again, so AA. A negative column gives an empty text, and the 14-letter cap bounds
    // the loop.
    for (qint64 c = columna + 1; c > 0 && letras.size() < 14; c = (c - 1) / 26)
        letras.prepend(QChar(u'A' + int((c - 1) % 26)));
    return letras;
}

QString MensajeBytes(const QString& que) {
    return QStringLiteral("%1 tiene más de %2 MB de datos, más de lo que se lee para una carga inicial: "
                          "divida la planilla en varios archivos.")
        .arg(que, Cifra(BytesPorParte / (1024 * 1024)));
}

QString MensajeSinMarca(const QString& que) {
    return QStringLiteral(
               "%1 tiene más de %2 MB de texto seguido, sin una sola marca XML: no es el contenido "
               "de una planilla.")
        .arg(que, Cifra(BytesSinMarca / (1024 * 1024)));
}

QString MensajeProfundidad(const QString& que) {
    return QStringLiteral(
               "%1 tiene más de %2 elementos XML abiertos uno dentro de otro: no es el contenido de una "
               "planilla.")
        .arg(que, Cifra(ProfundidadXml));
}

QString MensajeFilas() {
    return QStringLiteral(
               "La planilla tiene más de %1 filas con datos, más de las que se leen para una carga "
               "inicial: divídala en varios archivos.")
        .arg(Cifra(Filas));
}

QString MensajeNumeroDeFila(qint64 numero) {
    return QStringLiteral(
               "La planilla tiene datos en la fila %1, más allá de la última fila de una planilla (%2).")
        .arg(Cifra(numero), Cifra(NumeroDeFila));
}

QString MensajeColumnas(qint64 fila, qint64 columna) {
    return QStringLiteral("La fila %1 tiene datos en la columna %2, más allá de las %3 columnas que se leen: "
                          "borre lo que sobra a la derecha.")
        .arg(Cifra(fila), LetrasColumna(columna), Cifra(Columnas));
}

QString MensajeCeldas() {
    return QStringLiteral(
               "La planilla tiene más de %1 celdas, más de las que se leen para una carga inicial: "
               "divídala en varios archivos.")
        .arg(Cifra(Celdas));
}

QString MensajeLargo(qint64 fila, qint64 columna) {
    return QStringLiteral("La celda %1%2 tiene más de %3 caracteres, el máximo de una celda.")
        .arg(LetrasColumna(columna), QString::number(fila), Cifra(LargoCelda));
}

} // namespace LimitesLectura

using namespace LimitesLectura;

bool ControlLectura::Falla(const QString& mensaje) {
    if (error.isEmpty()) error = mensaje;
    return false;
}

bool ControlLectura::Fila(qint64 numero, qint64 celdas) {
    if (Excedido()) return false;
    // Row numbers are 1-based; the row is counted before its cells, and both counts only grow.
    if (numero < 1 || numero > NumeroDeFila) return Falla(MensajeNumeroDeFila(numero));
    if (++filas_ > Filas) return Falla(MensajeFilas());
    celdas_ += celdas;
    if (celdas_ > Celdas) return Falla(MensajeCeldas());
    return true;
}

bool ControlLectura::Columna(qint64 fila, qint64 columna) {
    if (Excedido()) return false;
    // Columns are 0-based, so A through AMJ pass and the first refused one, 1024, is named AMK.
    if (columna >= Columnas) return Falla(MensajeColumnas(fila, columna));
    return true;
}

bool ControlLectura::Largo(qint64 fila, qint64 columna, qint64 largo) {
    if (Excedido()) return false;
    // A cell of exactly LargoCelda characters passes.
    if (largo > LargoCelda) return Falla(MensajeLargo(fila, columna));
    return true;
}
