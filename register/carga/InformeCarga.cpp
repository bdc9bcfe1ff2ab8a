/*
 * Builds the report of an initial load. Texto produces the console text, which ends with the
 * Resumen sentence. EscribirCsv writes the same facts as CSV lines and saves them through
 * EscrituraSegura. RutaInforme places the report next to the input file, and NoSePuedeEscribir
 * checks in advance that the report can be written there. Destino words each row's outcome
 * differently depending on whether the run was storing.
 */
#include "InformeCarga.h"

#include "EscritorCsv.h"
#include "EscrituraSegura.h"
#include "Terminal.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The line that says what became of the row as a whole.
QString Destino(const FilaLote& f, bool grabando) {
    // When storing, a Valida row is one that had no faults but was not stored, and its message
    // says so. An omitted row shows its own reason, and a pending row falls through to "No se
    // procesó".
    switch (f.estado) {
    case FilaLote::Estado::Grabada: return QStringLiteral("Grabada con el Nº de Control Interno %1").arg(f.codigo);
    case FilaLote::Estado::Valida:
        return grabando ? QStringLiteral("Sin problemas; no se grabó (todo o nada)")
                        : QStringLiteral("Se puede grabar");
    case FilaLote::Estado::Rechazada:
        return grabando ? QStringLiteral("No se grabó: tiene problemas") : QStringLiteral("Tiene problemas");
    case FilaLote::Estado::NoGrabada: return QStringLiteral("No se grabó");
    case FilaLote::Estado::Omitida: return f.motivo;
    case FilaLote::Estado::Pendiente: break;
    }
    return QStringLiteral("No se procesó");
}

} // namespace

// Example: "/datos/bienes.xlsx" gives "/datos/bienes-informe.csv". completeBaseName keeps every
// dot but the last, so "a.b.xlsx" gives "a.b-informe.csv". The name is shortened to leave room for
// the 12-character ending.
QString InformeCarga::RutaInforme(const QString& rutaEntrada) {
    const QFileInfo info(rutaEntrada);
    const QString cola = QStringLiteral("-informe.csv");
    // a base name that leaves no room for the ending is cut, so that the report can be written
    const QString base =
        EscrituraSegura::Acortar(info.completeBaseName(), EscrituraSegura::LargoMaximoNombre - cola.size());
    return info.absoluteDir().filePath(base + cola);
}

// An empty result means the path can be written. Otherwise the message names the file, the folder
// with native separators, and the reason.
QString InformeCarga::NoSePuedeEscribir(const QString& ruta) {
    QString motivo;
    if (EscrituraSegura::Comprobar(ruta, &motivo)) return {};
    const QFileInfo donde(ruta);
    return QStringLiteral("No se escribió el informe ni se grabó nada: no se puede escribir el archivo %1 en la "
                          "carpeta %2: %3.")
        .arg(donde.fileName(), QDir::toNativeSeparators(donde.absolutePath()), motivo);
}

QString InformeCarga::Resumen(const CargaLote& carga, bool prueba, CargaLote::Resultado resultado, bool todoONada) {
    // A general error with no rows at all is the entire summary.
    if (!carga.errorGeneral.isEmpty() && carga.filas.isEmpty()) return carga.errorGeneral;
    int procesadas = 0;
    // Every row that is not Pendiente counts as processed.
    for (const FilaLote& f : carga.filas)
        if (f.estado != FilaLote::Estado::Pendiente) ++procesadas;
    const int total = int(carga.filas.size());
    QString texto;
    if (prueba) {
        // Omitted rows are left out of both counts. For example, 10 rows with 2 omitted, all
        // processed, give "8 filas revisadas de 8".
        texto = QStringLiteral("Prueba: %1 filas revisadas de %2; %3 se pueden grabar, %4 tienen problemas, %5 avisos. "
                               "No se grabó nada.")
                    .arg(procesadas - carga.Omitidas())
                    .arg(total - carga.Omitidas())
                    .arg(carga.Validas())
                    .arg(carga.Rechazadas())
                    .arg(carga.Avisos());
    } else {
        texto = QStringLiteral("%1 bienes grabados de %2 filas; %3 filas con problemas no se grabaron; %4 avisos.")
                    .arg(carga.grabadas)
                    .arg(total - carga.Omitidas())
                    .arg(carga.Rechazadas())
                    .arg(carga.Avisos());
        // In an all-or-nothing run, no stored row is stated outright.
        if (todoONada && carga.grabadas == 0 && total > 0)
            texto += QStringLiteral(" Todo o nada: no se grabó ninguna fila.");
    }
    // When the user stops a test or an all-or-nothing run, the row reached is given. Otherwise the
    // report says how many assets stay stored.
    if (resultado == CargaLote::Resultado::Detenido)
        texto += prueba || todoONada
                     ? QStringLiteral(" Proceso detenido por el usuario en la fila %1 de %2.").arg(procesadas).arg(total)
                     : QStringLiteral(" Proceso detenido por el usuario: quedan grabados %1 bienes.").arg(carga.grabadas);
    if (carga.Omitidas() > 0)
        texto += QStringLiteral(" %1 filas omitidas: no son Bienes de Uso (sin identificación ni cuenta).").arg(carga.Omitidas());
    // Column and general errors come last.
    if (!carga.errorColumnas.isEmpty()) texto += u' ' + carga.errorColumnas;
    if (!carga.errorGeneral.isEmpty()) texto += u' ' + carga.errorGeneral;
    return texto;
}

QString InformeCarga::Texto(const CargaLote& carga, bool prueba, CargaLote::Resultado resultado, bool todoONada) {
    QStringList lineas;
    lineas << QStringLiteral("Carga inicial de Bienes de Uso desde %1%2")
                  .arg(carga.ruta, prueba ? QStringLiteral(" (prueba: no se graba nada)") : QString());
    // Assumptions come first, then each row's problems, then the summary sentence.
    for (const QString& s : carga.supuestos)
        lineas << QStringLiteral("  Supuesto: ") + s;
    for (const FilaLote& f : carga.filas) {
        for (const ProblemaCarga& p : f.problemas)
            lineas << QStringLiteral("  Fila %1, %2: %3%4")
                          .arg(p.fila)
                          .arg(p.columna, p.aviso ? QStringLiteral("aviso: ") : QString(), p.mensaje);
        if (f.estado == FilaLote::Estado::Omitida) lineas << QStringLiteral("  Fila %1 omitida: %2").arg(f.numero).arg(f.motivo);
    }
    lineas << Resumen(carga, prueba, resultado, todoONada);
    return lineas.join(u'\n');
}

bool InformeCarga::EscribirCsv(const CargaLote& carga, const QString& ruta, QString* error) {
    // EscritorCsv::Marca opens the data, before the header line.
    QByteArray datos(EscritorCsv::Marca);
    datos += EscritorCsv::Linea({QStringLiteral("Fila"), QStringLiteral("Columna"), QStringLiteral("Tipo"),
                                 QStringLiteral("Mensaje"), QStringLiteral("Nº Control Interno"),
                                 QStringLiteral("Identificación"), QStringLiteral("Estado de la fila")});
    // Assumptions and errors become lines with empty row and column cells, placed before the row
    // lines.
    for (const QString& s : carga.supuestos)
        datos += EscritorCsv::Linea(
            {QString(), QString(), QStringLiteral("Supuesto"), s, QString(), QString(), QString()});
    if (!carga.errorGeneral.isEmpty())
        datos += EscritorCsv::Linea({QString(), QString(), QStringLiteral("Error"), carga.errorGeneral,
                                     QString(), QString(), QString()});
    if (!carga.errorColumnas.isEmpty())
        datos += EscritorCsv::Linea({QString(), QString(), QStringLiteral("Error"), carga.errorColumnas,
                                     QString(), QString(), QString()});
    // Whether the run was storing comes from the load itself, not from a parameter.
    const bool grabando = carga.corridaReal;
    // every row once with what became of it (the code a stored row received), then its faults
    for (const FilaLote& f : carga.filas) {
        // The series is repeated on the row's line and on each of its problem lines.
        const QString serie = f.valores.value(QStringLiteral("SERIE")).trimmed();
        datos += EscritorCsv::Linea({QString::number(f.numero), QString(), QStringLiteral("Fila"),
                                     Destino(f, grabando), f.codigo, serie, f.NombreEstado()});
        for (const ProblemaCarga& p : f.problemas)
            datos += EscritorCsv::Linea({QString::number(p.fila), p.columna,
                                         p.aviso ? QStringLiteral("Aviso") : QStringLiteral("Error"),
                                         p.mensaje, f.codigo, serie, f.NombreEstado()});
    }
    QString motivo;
    // On failure the reason goes to error only when a pointer was given.
    if (EscrituraSegura::Escribir(ruta, datos, &motivo)) return true;
    if (error) *error = QStringLiteral("No se escribió el informe. %1").arg(motivo);
    return false;
}
