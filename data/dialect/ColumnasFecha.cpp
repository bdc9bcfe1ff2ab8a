/*
 * Records the catalogue's tables and, for each column, the tables where it is a date. Every name
 * is keyed by its trimmed, upper-case form.
 */
#include "ColumnasFecha.h"

namespace {

QString clave(const QString& nombre) { return nombre.trimmed().toUpper(); }

} // namespace

void ColumnasFecha::AgregarTabla(const QString& tabla) { tablas_.insert(clave(tabla)); }

void ColumnasFecha::AgregarFecha(const QString& tabla, const QString& columna) {
    AgregarTabla(tabla);
    fechas_[clave(columna)].insert(clave(tabla));
}

bool ColumnasFecha::ConoceTabla(const QString& tabla) const { return tablas_.contains(clave(tabla)); }

bool ColumnasFecha::EsFecha(const QString& columna, const QStringList& tablas) const {
    const auto it = fechas_.constFind(clave(columna));
    if (it == fechas_.constEnd()) return false;
    bool alguna = false;
    for (const QString& t : tablas) {
        const QString k = clave(t);
        if (!tablas_.contains(k)) continue;
        alguna = true;
        if (it->contains(k)) return true;
    }
    // Suppose FECHA is a date only in FACTURAS. For {CLIENTES}, a known table without it, the
    // answer is false; for tables that are all unknown, the answer is true.
    return !alguna;
}
