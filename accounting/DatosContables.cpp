// The fiscal years, the chart of accounts and the business units, read once and answered from
// memory as their statements answer.
#include "DatosContables.h"

#include "DB_Dll.h"
#include "LibFunciones.h"
#include "Recordset.h"
#include "ValoresCampo.h"

namespace {

// The whole table, read-only; false when it could not be read (the error was reported).
bool Leer(DB_Dll& db, const QString& sql, Recordset& rs) {
    // The recordset opens forward-only and read-only on the session's gCnn connection, because the
    // callers read each table once, from start to end.
    db.AbrirRecordset(sql, rs, &db.gCnn, Recordset::adOpenForwardOnly, Recordset::adLockReadOnly, -1, true);
    // A State() of 0 means the recordset stayed closed, which is how a failed open is detected.
    return rs.State() != 0;
}

// A column as the single-value look-up gives it: Null is the empty text.
QString TextoDeColumna(const QVariant& valor) {
    return LibFunciones::ATexto(LibFunciones::ValorCampo(valor));
}

} // namespace

DatosContables::DatosContables(DB_Dll& db) : db_(db) {}

QString DatosContables::Clave(const QString& texto, bool recortarInicio) {
    // Only U+0020 spaces are removed, and tabs stay. For example, "  Ab " gives "  ab" without
    // recortarInicio and "ab" with it.
    qsizetype fin = texto.size();
    while (fin > 0 && texto.at(fin - 1) == u' ')
        --fin;
    qsizetype inicio = 0;
    if (recortarInicio)
        while (inicio < fin && texto.at(inicio) == u' ')
            ++inicio;
    return texto.mid(inicio, fin - inicio).toCaseFolded();
}

bool DatosContables::LeerEjercicios() {
    // The flag is set only after a complete read, so a failed read leaves it false and the next
    // question reads the table again.
    if (ejerciciosLeidos_) return true;
    Recordset rs;
    // The ORDER BY is what gives Ejercicios() its order by number.
    if (!Leer(db_, QStringLiteral("SELECT * FROM MV_EJERCICIOS ORDER BY PERIODO"), rs)) return false;
    QVector<Ejercicio> leidos;
    for (; !rs.Eof(); rs.MoveNext())
        leidos.append({ValoresCampo::Numero(rs.Fields(QStringLiteral("PERIODO"))),
                       rs.Fields(QStringLiteral("Fecha Desde")), rs.Fields(QStringLiteral("fecha hasta"))});
    rs.Close();
    // The years are gathered in a local list and moved in only after the recordset is closed.
    ejercicios_ = std::move(leidos);
    ejerciciosLeidos_ = true;
    return true;
}

const QVector<DatosContables::Ejercicio>& DatosContables::Ejercicios() {
    // The result of the read is ignored here: after a failed read the list is still empty, so
    // callers see no years.
    LeerEjercicios();
    return ejercicios_;
}

double DatosContables::UltimoEjercicio() {
    // The alguno flag lets the first year set the maximum even when its number is below 0. With no
    // years the result is 0.
    double ultimo = 0;
    bool alguno = false;
    for (const Ejercicio& e : Ejercicios()) {
        if (!alguno || e.periodo > ultimo) ultimo = e.periodo;
        alguno = true;
    }
    return ultimo;
}

bool DatosContables::ExisteEjercicio(double periodo) {
    // Years are matched by exact floating-point equality against the number as it was read.
    for (const Ejercicio& e : Ejercicios())
        if (e.periodo == periodo) return true;
    return false;
}

std::optional<std::pair<QString, QString>> DatosContables::RangoEjercicio(double periodo) {
    for (const Ejercicio& e : Ejercicios())
        if (e.periodo == periodo)
            return std::pair{ValoresCampo::FechaTexto(e.desde), ValoresCampo::FechaTexto(e.hasta)};
    return std::nullopt;
}

bool DatosContables::LeerCuentas() {
    if (cuentasLeidas_) return true;
    Recordset rs;
    if (!Leer(db_, QStringLiteral("SELECT * FROM MA_CUENTAS"), rs)) return false;
    QVector<Cuenta> leidas;
    QHash<QString, int> exacto, recortado;
    for (; !rs.Eof(); rs.MoveNext()) {
        Cuenta c;
        // An account is current only when neither DADA_DE_BAJA nor BLOQUEO counts as one.
        c.vigente = !ValoresCampo::EsUno(rs.Fields(QStringLiteral("DADA_DE_BAJA"))) &&
                    !ValoresCampo::EsUno(rs.Fields(QStringLiteral("BLOQUEO")));
        c.titulo = rs.Fields(QStringLiteral("Titulo"));
        c.nombre = rs.Fields(QStringLiteral("Descripcion"));
        c.bienes = rs.Fields(QStringLiteral("BIENES"));
        c.ajuste = rs.Fields(QStringLiteral("Ajuste"));
        c.deprecEjercicio = TextoDeColumna(rs.Fields(QStringLiteral("CODIGO_DEPREC_EJERCICIO")));
        c.deprecAcumulada = TextoDeColumna(rs.Fields(QStringLiteral("CODIGO_DEPREC_ACUMULADA")));
        const QString codigo = TextoDeColumna(rs.Fields(QStringLiteral("CODIGO")));
        const int i = int(leidas.size());
        leidas.append(c);
        // QHash::insert replaces any earlier entry, so when two codes give the same exact key, the
        // row read last is the one found.
        exacto.insert(Clave(codigo, false), i);
        const QString sinBlancos = Clave(codigo, true);
        // Here the row read first keeps the key, so a trimmed code shared by several rows finds
        // the earliest of them.
        if (!recortado.contains(sinBlancos)) recortado.insert(sinBlancos, i);
    }
    rs.Close();
    cuentas_ = std::move(leidas);
    porCodigo_ = std::move(exacto);
    porCodigoRecortado_ = std::move(recortado);
    cuentasLeidas_ = true;
    return true;
}

const DatosContables::Cuenta* DatosContables::CuentaPorCodigo(const QString& codigo) {
    // Null is returned both when the chart could not be read and when no code matches.
    if (!LeerCuentas()) return nullptr;
    const auto i = porCodigo_.constFind(Clave(codigo, false));
    // The pointer refers into cuentas_, which is not filled again once it has been read, so it
    // stays valid as long as this object does.
    return i == porCodigo_.cend() ? nullptr : &cuentas_[*i];
}

const DatosContables::Cuenta* DatosContables::CuentaPorCodigoRecortado(const QString& codigo) {
    if (!LeerCuentas()) return nullptr;
    const auto i = porCodigoRecortado_.constFind(Clave(codigo, true));
    return i == porCodigoRecortado_.cend() ? nullptr : &cuentas_[*i];
}

bool DatosContables::LeerUnidades() {
    if (unidadesLeidas_) return true;
    Recordset rs;
    if (!Leer(db_, QStringLiteral("SELECT * FROM V_TA_UNIDADNEGOCIO"), rs)) return false;
    QHash<QString, bool> leidas;
    for (; !rs.Eof(); rs.MoveNext())
        leidas.insert(Clave(TextoDeColumna(rs.Fields(QStringLiteral("CODIGO"))), true), true);
    rs.Close();
    unidades_ = std::move(leidas);
    unidadesLeidas_ = true;
    return true;
}

bool DatosContables::ExisteUnidadNegocio(const QString& codigo) {
    // The answer is also false when the table could not be read.
    return LeerUnidades() && unidades_.contains(Clave(codigo, true));
}
