// The set-based way of the subdiary work table: the list of entries read once, then one
// INSERT ... SELECT (a COPY when PostgreSQL's lines are paired in memory) per stretch of
// consecutive entries, each under its own savepoint. A stretch that fails is undone and written
// again entry by entry, so that the user's answer to the error acts on exactly the entry that
// fails.
#include "SubdiariosGenerador.h"

#include "DB_Dll.h"
#include "PuntoGuardado.h"
#include "SubdiariosMemoria.h"
#include "SubdiariosPostgres.h"
#include "SubdiariosSentencia.h"
#include "SubdiariosValores.h"

using namespace SubdiariosValores;

void SubdiariosGenerador::AbrirPorTramos() {
    sentencia_ = std::make_unique<SubdiariosSentencia>();
    sentencia_->plataforma = db_.gCnn.plataforma();
    sentencia_->usuario = Usuario;
    sentencia_->tipo = tipo_;
    sentencia_->desde = desde_;
    sentencia_->hasta = hasta_;
    sentencia_->renombrar = [this](const QString& sql) { return db_.SS_TSinonimos(sql); };
    asientos_.clear();

    // Rows without a partner line leave the other side's columns at the table's default (read
    // first: on PostgreSQL the lines are read with them).
    Paso([&] {
        sentencia_->defectos.clear();
        const Recordset d = db_.gCnn.Execute(SubdiariosSentencia::LecturaDefectos(sentencia_->plataforma));
        for (const auto& f : d.GetRows()) {
            const QString columna = f[0].toString().toLower();
            if (SubdiariosSentencia::ColumnasDeLado().contains(columna) && !f[1].isNull())
                sentencia_->defectos.insert(columna, f[1].toString());
        }
    });

    if (forma == Forma::PorTramos && SubdiariosMemoria::Disponible(db_.gCnn))
        LeerEnMemoria();
    else if (forma == Forma::PorTramos && SubdiariosPostgres::Disponible(db_.gCnn))
        LeerEnPostgres();
    else
        LeerAsientos();
}

void SubdiariosGenerador::LeerAsientos() {
    for (const QString& sql : sentencia_->Preparacion())
        Paso([&] { db_.gCnn.Execute(sql); });

    Recordset rs;
    Paso([&] {
        db_.AbrirRecordset(sentencia_->LecturaAsientos(), rs, nullptr, Recordset::adOpenForwardOnly,
                           Recordset::adLockReadOnly, -1);
    });
    Paso([&] {
        const auto filas = rs.GetRows();
        asientos_.reserve(filas.size());
        for (const auto& f : filas)
            asientos_.append(AsientoDe({f[0], f[1], f[2]}));
        rs.Close();
    });
}

void SubdiariosGenerador::LeerEnPostgres() {
    bool ordenable = true;
    Paso([&] {
        postgres_.reset();
        auto p = std::make_unique<SubdiariosPostgres>(db_.gCnn);
        ordenable = p->Leer(*sentencia_);
        if (ordenable) postgres_ = std::move(p);
    });
    if (!ordenable) return LeerAsientos();
    if (!postgres_) return; // the reading failed and the user went on: no entry
    asientos_.reserve(postgres_->Asientos());
    for (int i = 0; i < postgres_->Asientos(); ++i)
        asientos_.append(AsientoDe({postgres_->Clave(i, 0), postgres_->Clave(i, 1), postgres_->Clave(i, 2)}));
}

void SubdiariosGenerador::LeerEnMemoria() {
    Paso([&] {
        memoria_.reset();
        auto m = std::make_unique<SubdiariosMemoria>(db_.gCnn);
        m->Leer(sentencia_->LecturaNombres(), sentencia_->LecturaLineas());
        memoria_ = std::move(m);
    });
    if (!memoria_) return; // the reading failed and the user went on: no entry
    asientos_.reserve(memoria_->Asientos());
    for (int i = 0; i < memoria_->Asientos(); ++i)
        asientos_.append(AsientoDe({memoria_->Clave(i, 0), memoria_->Clave(i, 1), memoria_->Clave(i, 2)}));
}

SubdiariosGenerador::Asiento SubdiariosGenerador::AsientoDe(const std::array<QVariant, 3>& clave) {
    Asiento a;
    a.periodo = ComoTexto(clave[0]);
    a.mes = ComoTexto(clave[1]);
    a.numero = ComoTexto(clave[2]);
    for (int k = 0; k < 3; ++k)
        a.clave[k] = clave[k];
    return a;
}

void SubdiariosGenerador::CerrarPorTramos() {
    if (memoria_ || postgres_) {
        memoria_.reset();
        postgres_.reset();
        return;
    }
    if (!sentencia_) return;
    for (const QString& sql : sentencia_->Limpieza())
        Paso([&] { db_.gCnn.Execute(sql); });
}

// The statement that writes the rows of the entries primero to ultimo: by their positions when
// they are paired in memory, by their keys and years otherwise.
QString SubdiariosGenerador::InsercionDeAsientos(int primero, int ultimo) const {
    if (memoria_) return sentencia_->InsercionEnMemoria(primero, ultimo);
    QList<QVariant> periodos;
    for (int k = primero; k <= ultimo; ++k)
        if (!periodos.contains(asientos_[k].clave[0])) periodos.append(asientos_[k].clave[0]);
    const Asiento& a = asientos_[primero];
    const Asiento& b = asientos_[ultimo];
    return sentencia_->Insercion({a.clave[0], a.clave[1], a.clave[2]}, {b.clave[0], b.clave[1], b.clave[2]},
                                 periodos);
}

void SubdiariosGenerador::EscribirAsientos(int primero, int ultimo) {
    const QString sql = postgres_ ? QString() : InsercionDeAsientos(primero, ultimo);
    Conexion& cn = db_.gCnn;
    // A failed statement goes back to before it: on PostgreSQL the transaction is usable again.
    PuntoGuardado punto(cn, QStringLiteral("subdiario_%1").arg(++puntos_));
    qint32 filas = 0;
    if (postgres_)
        filas = postgres_->Escribir(sentencia_->Copia(), Usuario, primero, ultimo);
    else
        cn.Execute(sql, &filas);
    punto.Liberar();
    filasEscritas_ += qMax(0, int(filas));
}

void SubdiariosGenerador::EscribirTramo(int primero, int ultimo) {
    try {
        EscribirAsientos(primero, ultimo);
        return;
    } catch (const ErrorEjecucion&) {
        // Undone; written again one entry at a time below, where the user is asked.
    }
    for (int k = primero; k <= ultimo; ++k)
        Paso([&] { EscribirAsientos(k, k); });
}
