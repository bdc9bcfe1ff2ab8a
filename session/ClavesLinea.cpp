/*
 * Turns a semicolon-separated line into ordered key/value pieces, stopping at the first broken
 * piece and leaving a sentence in error. Leer must run first: it clears and refills piezas_, which
 * SoloClaves, Valor, SiNo and Conexion then read. Nombra works on raw arguments and needs no prior
 * Leer. Keys compare without letter case but keep the spelling they were given.
 */
#include "ClavesLinea.h"

#include "LineaComando.h"
#include "SiNo.h"

QStringList ClavesLinea::ClavesConexion() {
    return {QStringLiteral("@ParametroAdicional"),
            QStringLiteral("@Menu"),
            QStringLiteral("@Server"),
            QStringLiteral("@DbName"),
            QStringLiteral("@Usuario"),
            QStringLiteral("@Password"),
            QStringLiteral("@UsuarioLogeado"),
            QStringLiteral("@Caja")};
}

bool ClavesLinea::Nombra(const QStringList& argumentos, const QString& clave) {
    // Checks far less than Leer does: "@Ruta=C:\a;b" splits into "@Ruta=C:\a" and "b", and "b" is
    // simply skipped here, while it makes Leer fail.
    const QStringList partes = LineaComando::Unir(argumentos).split(u';');
    for (const QString& parte : partes) {
        const QString pieza = parte.trimmed();
        const qsizetype igual = pieza.indexOf(u'=');
        if (pieza.startsWith(u'@') && igual > 0 &&
            pieza.left(igual).trimmed().compare(clave, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

bool ClavesLinea::Leer(const QString& linea) {
    piezas_.clear();
    error.clear();
    const QStringList partes = linea.split(u';');
    for (qsizetype i = 0; i < partes.size(); ++i) {
        const QString pieza = partes.at(i).trimmed();
        if (pieza.isEmpty()) continue;
        // The last split part holds text only when the line lacks its closing ";": "@DbName=Conta"
        // fails here, while the empty or blank part after "@DbName=Conta;" was already skipped.
        const bool ultima = i == partes.size() - 1;
        const qsizetype igual = pieza.indexOf(u'=');
        // The position of "=" must be at least 2, so a key has at least one character after "@":
        // "@=x" is refused.
        if (!pieza.startsWith(u'@') || igual < 2) {
            error = QStringLiteral("No se entiende «%1» en la línea de comandos: cada valor se escribe "
                                   "@Clave=valor; (y una ruta no puede llevar «;»).")
                        .arg(pieza.left(80));
            return false;
        }
        const QString clave = pieza.left(igual).trimmed();
        if (ultima) {
            error = QStringLiteral("Falta el \";\" que cierra el valor de %1.").arg(clave);
            return false;
        }
        // Case-insensitive, so "@Caja" and "@CAJA" count as the same key.
        for (const Pieza& p : std::as_const(piezas_)) {
            if (p.clave.compare(clave, Qt::CaseInsensitive) == 0) {
                error = QStringLiteral("La clave %1 figura dos veces en la línea de comandos.").arg(clave);
                return false;
            }
        }
        // blanks around the "=" belong to neither side; the value keeps every other character
        // (a path may hold any but ";")
        QString valor = partes.at(i).mid(partes.at(i).indexOf(u'=') + 1);
        // Only spaces are stripped, from the raw part: " @A = x y ;" yields "x y", while a tab
        // stays in the value.
        while (valor.startsWith(u' '))
            valor.remove(0, 1);
        while (valor.endsWith(u' '))
            valor.chop(1);
        piezas_.append({clave, valor});
    }
    return true;
}

bool ClavesLinea::SoloClaves(const QStringList& propias) {
    const QStringList aceptadas = ClavesConexion() + propias;
    for (const Pieza& p : std::as_const(piezas_)) {
        // The message lists only the mode's own keys, not the connection keys.
        if (!aceptadas.contains(p.clave, Qt::CaseInsensitive)) {
            error = QStringLiteral("La clave %1 no se conoce en esta línea de comandos (se aceptan %2).")
                        .arg(p.clave, propias.join(QStringLiteral(", ")));
            return false;
        }
    }
    return true;
}

std::optional<QString> ClavesLinea::Valor(const QString& clave) const {
    for (const Pieza& p : piezas_)
        if (p.clave.compare(clave, Qt::CaseInsensitive) == 0) return p.valor;
    return std::nullopt;
}

bool ClavesLinea::SiNo(const QString& clave, bool* valido) {
    *valido = true;
    const auto valor = Valor(clave);
    if (!valor) return false;
    const auto leido = ::SiNo::Leer(*valor);
    if (!leido) {
        *valido = false;
        error = QStringLiteral("%1=%2: se espera %3.").arg(clave, valor->left(40), ::SiNo::Palabras());
        return false;
    }
    return *leido;
}

QString ClavesLinea::Conexion() const {
    QString linea;
    const QStringList conexion = ClavesConexion();
    for (const Pieza& p : piezas_)
        if (conexion.contains(p.clave, Qt::CaseInsensitive)) linea += p.clave + u'=' + p.valor + u';';
    return linea;
}
