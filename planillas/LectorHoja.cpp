/*
 * Reads a spreadsheet file by first ruling out what cannot be read (a file that is no regular
 * file, an extension that is not a spreadsheet's, content that does not match its extension) and
 * only then handing it to the format's reader. It also holds helpers the format readers share: the
 * sentences they report, the plain decimal form of a stored number, the check of a zip container,
 * the note on hidden rows and columns, and the split of header from data. Every refusal is
 * returned as a sheet whose error is set, never thrown.
 */
#include "LectorHoja.h"

#include "ContenedorZip.h"
#include "LimitesLectura.h"
#include "NaturalezaArchivo.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QXmlStreamReader>

#include <new>

namespace {

// A sheet that carries only the error, so leida() is false and every other field stays at its
// default.
Hoja ConError(const QString& error) {
    Hoja hoja;
    hoja.error = error;
    return hoja;
}

// Anything other than Xlsx or Ods is read as CSV; Leer has already refused Formato::Ninguno before
// it calls this.
Hoja LeerSegunFormato(const QString& ruta, NaturalezaArchivo::Formato formato, const QString& nombreHoja) {
    if (formato == NaturalezaArchivo::Formato::Xlsx) return LectorHoja::LeerXlsx(ruta, nombreHoja);
    if (formato == NaturalezaArchivo::Formato::Ods) return LectorHoja::LeerOds(ruta, nombreHoja);
    return LectorHoja::LeerCsv(ruta);
}

} // namespace

Hoja LectorHoja::Leer(const QString& ruta, const QString& nombreHoja) {
    const QString extension = QFileInfo(ruta).suffix().toLower();
    // The checks run cheapest and most general first: a path that is no regular file is refused
    // before its extension or content is looked at.
    if (const QString noEs = NaturalezaArchivo::NoEsArchivoComun(ruta); !noEs.isEmpty())
        return ConError(noEs);
    const NaturalezaArchivo::Formato formato = NaturalezaArchivo::PorExtension(extension);
    if (formato == NaturalezaArchivo::Formato::Ninguno)
        return ConError(QStringLiteral("El archivo %1 no es .xlsx, .ods ni .csv.").arg(ruta));
    if (const QString distinto = NaturalezaArchivo::ContenidoDistinto(ruta, extension); !distinto.isEmpty())
        return ConError(distinto);
    // Any reader that runs out of memory ends here, so the caller still gets a sheet with an error
    // instead of an exception.
    try {
        return LeerSegunFormato(ruta, formato, nombreHoja);
    } catch (const std::bad_alloc&) {
        // the limits keep a file far from this; a machine short of memory still gets a sentence
        return ConError(QStringLiteral("No alcanza la memoria para leer %1.").arg(ruta));
    }
}

QString LectorHoja::FiltroArchivos() {
    return QStringLiteral("Planillas (%1);;Todos los archivos (*)").arg(NaturalezaArchivo::Patrones());
}

QString LectorHoja::HojaLeida(const QString& nombre, const QString& pedida) {
    return (pedida.isEmpty() ? QStringLiteral("Hoja leída: la primera hoja visible (\"%1\").")
                             : QStringLiteral("Hoja leída: \"%1\", la pedida."))
        .arg(nombre);
}

QString LectorHoja::HojaNoHallada(const QString& ruta, const QString& pedida, const QStringList& nombres) {
    const QString lista = nombres.join(QStringLiteral(", "));
    return pedida.isEmpty() ? QStringLiteral("%1 no tiene ninguna hoja de cálculo visible (hojas: %2).").arg(ruta, lista)
                            : QStringLiteral("%1 no tiene una hoja de cálculo llamada \"%2\" (hojas: %3).")
                                  .arg(ruta, pedida.trimmed(), lista);
}

Hoja LectorHoja::LeerXlsx(const QString& ruta, const QString& pedida) {
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::ReadOnly))
        return ConError(
            QStringLiteral("No se pudo abrir el archivo %1: %2").arg(ruta, archivo.errorString()));
    return LeerXlsx(archivo, ruta, pedida);
}

Hoja LectorHoja::LeerOds(const QString& ruta, const QString& pedida) {
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::ReadOnly))
        return ConError(
            QStringLiteral("No se pudo abrir el archivo %1: %2").arg(ruta, archivo.errorString()));
    return LeerOds(archivo, ruta, pedida);
}

QString LectorHoja::EntidadExterna(const QXmlStreamReader& r, const QString& ruta) {
    // Declarations are only looked at while the reader stands on the DTD token. An entity counts
    // as external when it has either a system id or a public id, and the first one found is the
    // one named, its id cut to 80 characters.
    if (!r.isDTD()) return {};
    for (const QXmlStreamEntityDeclaration& e : r.entityDeclarations())
        if (!e.systemId().isEmpty() || !e.publicId().isEmpty())
            return QStringLiteral(
                       "%1 declara la entidad externa &%2; (%3), que no se lee: sus celdas perderían ese "
                       "texto. Guarde el archivo de nuevo desde la planilla.")
                .arg(ruta, e.name().toString(),
                     (e.systemId().isEmpty() ? e.publicId() : e.systemId()).left(80).toString());
    return {};
}

QString LectorHoja::DecimalCompleto(QStringView almacenado) {
    almacenado = almacenado.trimmed();
    qsizetype i = 0;
    bool negativo = false;
    // Worked cases: "-0.5" gives digits "05" with the point at 1, so entero "0" and fraccion "5",
    // then "-0.5". "1E-3" gives digits "1" and coma 1-3=-2, so two zeros are prepended, giving "0"
    // and "001", then "0.001".
    if (!almacenado.isEmpty() && (almacenado[0] == u'-' || almacenado[0] == u'+')) {
        negativo = almacenado[0] == u'-';
        i = 1;
    }
    QString digitos;
    qsizetype punto = -1;
    // The scan stops at 400 digits. A longer number leaves a digit at i, which the check below
    // refuses, so such a number gives an empty result.
    for (; i < almacenado.size() && digitos.size() < 400; ++i) {
        const QChar c = almacenado[i];
        // A second point ends the scan, and it is refused below as a character that is no
        // exponent.
        if (c == u'.' && punto < 0)
            punto = digitos.size();
        else if (c.isDigit() && c.unicode() < 128)
            digitos += c;
        else
            break;
    }
    if (digitos.isEmpty()) return {};
    qint64 exponente = 0;
    if (i < almacenado.size() && (almacenado[i] == u'e' || almacenado[i] == u'E')) {
        bool ok = false;
        exponente = almacenado.mid(i + 1).toLongLong(&ok);
        // Bounding the exponent keeps the zero padding below to a few hundred characters.
        if (!ok || exponente > 400 || exponente < -400) return {};
    } else if (i < almacenado.size()) {
        return {};
    }
    // the decimal point's place among the digits, moved by the exponent
    qint64 coma = (punto < 0 ? digitos.size() : punto) + exponente;
    if (coma < 0) {
        digitos.prepend(QString(-coma, u'0'));
        coma = 0;
    }
    if (coma > digitos.size()) digitos.append(QString(coma - digitos.size(), u'0'));
    QString entero = digitos.left(coma), fraccion = digitos.mid(coma);
    // Leading zeros go, but one is kept, so "000.5" reads "0.5".
    while (entero.size() > 1 && entero.startsWith(u'0'))
        entero.remove(0, 1);
    if (entero.isEmpty()) entero = QStringLiteral("0");
    while (fraccion.endsWith(u'0'))
        fraccion.chop(1);
    QString plano = fraccion.isEmpty() ? entero : entero + u'.' + fraccion;
    // A negative zero such as "-0.00" comes out as "0".
    if (negativo && plano != u"0") plano.prepend(u'-');
    return plano;
}

QString LectorHoja::FormulaSinResultado(qint64 columna, qint64 fila) {
    // columna is 0-based and becomes letters, while fila is used as given, so it must already be
    // the row number the program shows.
    return QStringLiteral(
               "La celda %1%2 es una fórmula sin resultado guardado: abra el archivo en su planilla y "
               "guárdelo de nuevo")
        .arg(LimitesLectura::LetrasColumna(columna))
        .arg(fila);
}

QString LectorHoja::FormulaARecalcular(qint64 columna, qint64 fila) {
    return QStringLiteral("La celda %1%2 es una fórmula que el libro pide calcular de nuevo al abrirlo: el "
                          "resultado guardado puede no ser el que muestra la planilla. Abra el archivo en su "
                          "planilla y guárdelo de nuevo")
        .arg(LimitesLectura::LetrasColumna(columna))
        .arg(fila);
}

QString LectorHoja::ContenedorDudoso(QIODevice& dispositivo, const QString& nombre) {
    // A damaged container is reported before an encrypted part; only one reason is ever given.
    const ContenedorZip::Revision revision = ContenedorZip::Revisar(dispositivo);
    if (!revision.danado.isEmpty())
        return QStringLiteral("El archivo %1 está dañado: %2").arg(nombre, revision.danado);
    if (!revision.cifrada.isEmpty())
        return QStringLiteral(
                   "%1 tiene la parte «%2» protegida con contraseña, que no se puede leer: guárdelo sin "
                   "contraseña y vuelva a intentar.")
            .arg(nombre, revision.cifrada);
    return {};
}

void LectorHoja::DecirOcultas(Hoja& hoja, const QList<int>& filas, const QList<qint64>& columnas) {
    // Nothing is said for a sheet that failed to read.
    if (!hoja.leida()) return;
    const auto lista = [](const QStringList& nombres) {
        return nombres.size() <= 20 ? nombres.join(QStringLiteral(", "))
                                    : nombres.first(20).join(QStringLiteral(", ")) + QStringLiteral("…");
    };
    QStringList ocultas;
    QList<FilaHoja> todas = hoja.filas;
    // The header is included, so a hidden title row is reported too. Only rows that were kept
    // (non-empty ones) can match, so a hidden empty row is never named.
    todas.prepend(hoja.encabezado);
    // A set, so the lookup for each row does not scan the list of hidden numbers.
    const QSet<int> numeros(filas.cbegin(), filas.cend());
    for (const FilaHoja& f : std::as_const(todas))
        if (numeros.contains(f.numero)) ocultas << QString::number(f.numero);
    if (!ocultas.isEmpty())
        hoja.supuestos << QStringLiteral(
                              "Filas ocultas en la planilla (también las que oculta un filtro), que se leen "
                              "como las demás: %1 (%2).")
                              .arg(ocultas.size())
                              .arg(lista(ocultas));
    QStringList columnasLlenas;
    for (const qint64 c : columnas) {
        bool llena = false;
        for (qsizetype i = 0; i < todas.size() && !llena; ++i)
            llena = c < todas.at(i).celdas.size() && !todas.at(i).celdas.at(c).vacia();
        if (llena) columnasLlenas << LimitesLectura::LetrasColumna(c);
    }
    if (!columnasLlenas.isEmpty())
        hoja.supuestos << QStringLiteral("Columnas ocultas en la planilla, que se leen como las demás: %1.")
                              .arg(lista(columnasLlenas));
}

void LectorHoja::SepararEncabezado(QList<FilaHoja>& filas, Hoja& hoja, const QString& nombre,
                                   const QStringList& nombres) {
    qsizetype i = 0;
    // Leading empty rows are skipped, so the header is the first row that holds anything, whatever
    // its number.
    while (i < filas.size() && filas.at(i).vacia())
        ++i;
    if (i == filas.size()) {
        hoja.error = QStringLiteral("La planilla está vacía: no tiene fila de títulos.");
        // The sheet is named and the other sheets listed only when the file has more than one.
        // With a single sheet or a CSV file, the plain sentence stays.
        if (nombres.size() > 1)
            hoja.error =
                QStringLiteral("La hoja \"%1\" está vacía: no tiene fila de títulos. El archivo tiene las "
                               "hojas %2: indique la que se lee con @Hoja=nombre; (o elíjala en la ventana "
                               "de carga).")
                    .arg(nombre, nombres.join(QStringLiteral(", ")));
        return;
    }
    hoja.encabezado = filas.at(i);
    // Empty rows after the header are dropped, and each row keeps its own numero, so the numbering
    // shows the gaps.
    for (++i; i < filas.size(); ++i)
        if (!filas.at(i).vacia()) hoja.filas.append(filas.at(i));
}
