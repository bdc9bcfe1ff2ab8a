// What the rules ask of the register itself: whether a code or an identification is stored. One
// entry asks once (the whole-entry validation takes again the answer its field gave moments
// before); a caller that validates many entries in a row may have the answers of all of them
// read at once; a save always asks again.
#include "MotorRegistro.h"

#include "CerrojoTransaccion.h"
#include "ComillasSQL.h"
#include "DB_Dll.h"
#include "DatosContables.h"
#include "DialogosEnUso.h"
#include "ExistenciaComprobada.h"
#include "LibFunciones.h"
#include "Recordset.h"
#include "ValidacionTexto.h"
#include "ValoresCampo.h"

namespace {

// The identification's column holds up to this many characters.
constexpr qsizetype LargoSerie = 20;

// Statements that name many values at once name at most these many.
constexpr qsizetype PorSentencia = 200;

// A code as the register's look-up reads it (the number it is), or nothing for a text that is
// not plainly a number.
std::optional<double> NumeroDeCodigo(const QString& codigo) {
    if (!LibFunciones::EsNumero(codigo)) return std::nullopt;
    return LibFunciones::Val(codigo);
}

// A look-up that failed: the caller is told, or the field being validated is refused.
bool Incomprobado(const QString& error, bool alGrabar, QString* fallo) {
    if (fallo) {
        *fallo = error;
        return false;
    }
    if (!alGrabar) ValidacionTexto::Rechazar(MensajeComprobacionFallida(error));
    return false;
}

// The identification compared as the suite compares it, blanks at both ends of the stored one
// and letter case ignored, through the column's index: "SERIE = 'x'" already ignores case and
// trailing blanks, and the same text after one to all the leading blanks the column's 20
// characters leave room for stands for the stored identifications that begin with blanks.
QString MismaSerie(const QString& serie) {
    const QString valor = ComillasDobladas(serie);
    QStringList iguales;
    for (qsizetype blancos = 0; blancos == 0 || blancos + serie.size() <= LargoSerie; ++blancos)
        iguales << QStringLiteral("SERIE = '") + QString(blancos, u' ') + valor + u'\'';
    return iguales.join(QStringLiteral(" OR "));
}

} // namespace

void MotorRegistro::OlvidarConsultas() {
    consultaCodigo_ = {};
    consultaSerie_ = {};
}

// The code is the table's key: one row read by it.
bool MotorRegistro::CodigoEnRegistro(const QString& codigo, bool alGrabar, QString* fallo) {
    if (!alGrabar) {
        if (reusarConsultas_ && consultaCodigo_.hecha && consultaCodigo_.texto == codigo)
            return consultaCodigo_.existe;
        const std::optional<double> numero = NumeroDeCodigo(codigo);
        if (anticipado_.activo && numero) {
            if (*numero > anticipado_.codigoMayor) return false;
            if (anticipado_.codigosPreguntados.contains(*numero)) return anticipado_.codigos.contains(*numero);
        }
    }
    QString error;
    const bool existe = db_.ExisteEnTabla(QStringLiteral("MA_BIENES"), codigo, QStringLiteral("CODIGO"), nullptr, 3,
                                          QString(), true, &error);
    if (!error.isEmpty()) return Incomprobado(error, alGrabar, fallo);
    consultaCodigo_ = {codigo, existe, true};
    return existe;
}

// The identification compared as the suite compares it (MismaSerie).
bool MotorRegistro::IdentificacionEnRegistro(const QString& serie, bool alGrabar, QString* fallo) {
    if (!alGrabar) {
        if (reusarConsultas_ && consultaSerie_.hecha && consultaSerie_.texto == serie) return consultaSerie_.existe;
        const QString clave = DatosContables::Clave(serie, false);
        if (anticipado_.series && anticipado_.seriesPreguntadas.contains(clave))
            return anticipado_.seriesEnRegistro.contains(clave);
    }
    QString error;
    const bool existe = db_.ExisteEnTabla(QStringLiteral("MA_BIENES"), serie, QStringLiteral("SERIE"),
                                          nullptr, 8, MismaSerie(serie), true, &error);
    if (!error.isEmpty()) return Incomprobado(error, alGrabar, fallo);
    consultaSerie_ = {serie, existe, true};
    return existe;
}

// The highest code (every code above it is free), the listed codes below it that are stored,
// and, unless a stored identification begins with a blank (then each one is asked as usual),
// the listed identifications that are stored: a few statements for any number of entries.
void MotorRegistro::AnticiparRegistro(const QStringList& codigos, const QStringList& series) {
    DialogosEnUso seam(dialogos_);
    anticipado_ = {};
    if (codigos.isEmpty() && series.isEmpty()) return;
    auto leer = [this](const QString& sql, Recordset& rs) {
        db_.AbrirRecordset(sql, rs, &db_.gCnn, Recordset::adOpenForwardOnly, Recordset::adLockReadOnly, -1, true);
        return rs.State() != 0;
    };
    Anticipado a;
    Recordset rs;
    if (!leer(QStringLiteral("SELECT MAX(CODIGO) AS MAYOR FROM MA_BIENES"), rs)) return;
    a.codigoMayor = rs.Eof() ? 0 : ValoresCampo::Numero(rs.Fields(QStringLiteral("MAYOR")));
    rs.Close();

    QStringList debajo;
    for (const QString& codigo : codigos) {
        const std::optional<double> numero = NumeroDeCodigo(codigo.trimmed());
        if (!numero || *numero > a.codigoMayor || a.codigosPreguntados.contains(*numero)) continue;
        a.codigosPreguntados.insert(*numero);
        debajo << ValoresCampo::NumeroSQL(*numero);
    }
    for (qsizetype desde = 0; desde < debajo.size(); desde += PorSentencia) {
        if (!leer(QStringLiteral("SELECT CODIGO FROM MA_BIENES WHERE CODIGO IN (%1)")
                      .arg(debajo.mid(desde, PorSentencia).join(u',')),
                  rs))
            return;
        for (; !rs.Eof(); rs.MoveNext())
            a.codigos.insert(ValoresCampo::Numero(rs.Fields(QStringLiteral("CODIGO"))));
        rs.Close();
    }
    a.activo = true;

    if (!series.isEmpty() && leer(QStringLiteral("SELECT TOP 1 SERIE FROM MA_BIENES WHERE SERIE LIKE ' %'"), rs)) {
        const bool conBlancosIniciales = !rs.Eof();
        rs.Close();
        QStringList iguales;
        for (const QString& serie : series) {
            const QString texto = serie.trimmed();
            const QString clave = DatosContables::Clave(texto, false);
            if (texto.isEmpty() || a.seriesPreguntadas.contains(clave)) continue;
            a.seriesPreguntadas.insert(clave);
            iguales << QStringLiteral("SERIE = '") + ComillasDobladas(texto) + u'\'';
        }
        bool leidas = !conBlancosIniciales;
        for (qsizetype desde = 0; leidas && desde < iguales.size(); desde += PorSentencia) {
            leidas = leer(QStringLiteral("SELECT SERIE FROM MA_BIENES WHERE ") +
                              iguales.mid(desde, PorSentencia).join(QStringLiteral(" OR ")),
                          rs);
            for (; leidas && !rs.Eof(); rs.MoveNext())
                a.seriesEnRegistro.insert(
                    DatosContables::Clave(LibFunciones::ATexto(LibFunciones::ValorCampo(rs.Fields(QStringLiteral("SERIE")))),
                                          false));
            if (leidas) rs.Close();
        }
        a.series = leidas;
        if (!leidas) {
            a.seriesPreguntadas.clear();
            a.seriesEnRegistro.clear();
        }
    }
    anticipado_ = std::move(a);
}

// The lock first: another writer of a new asset waits there until this save's transaction ends,
// and what it stored before is what the statement after the lock reads. Then one statement says
// whether another asset has the identification, whether the code is stored, and the highest
// code. A proposed code that is taken gives way to the next free one; a code of the caller's own
// ends the save.
void MotorRegistro::ReservarAlta() {
    TomarCerrojo(db_.gCnn, QStringLiteral("MA_BIENES alta"), QStringLiteral("MA_BIENES"));
    const QString serie = Texto("SERIE").trimmed();
    const std::optional<double> codigo = NumeroDeCodigo(Texto("CODIGO").trimmed());
    const QString misma = serie.isEmpty() ? QStringLiteral("1 = 0") : u'(' + MismaSerie(serie) + u')';
    QString sql =
        QStringLiteral("SELECT CODIGO, CASE WHEN %1 THEN 1 ELSE 0 END AS MISMA_SERIE FROM MA_BIENES "
                       "WHERE CODIGO = (SELECT MAX(CODIGO) FROM MA_BIENES) OR %1")
            .arg(misma);
    if (codigo) sql += QStringLiteral(" OR CODIGO = ") + ValoresCampo::NumeroSQL(*codigo);
    bool serieTomada = false, codigoTomado = false;
    double mayor = 0;
    Recordset rs;
    rs.Open(sql, db_.gCnn, Recordset::adOpenForwardOnly, Recordset::adLockReadOnly);
    for (; !rs.Eof(); rs.MoveNext()) {
        const double uno = ValoresCampo::Numero(rs.Fields(QStringLiteral("CODIGO")));
        mayor = std::max(mayor, uno);
        serieTomada = serieTomada || ValoresCampo::EsUno(rs.Fields(QStringLiteral("MISMA_SERIE")));
        codigoTomado = codigoTomado || (codigo && uno == *codigo);
    }
    rs.Close();
    if (serieTomada) throw IdentificacionYaUsada{};
    if (!codigoTomado) return;
    if (!CodigoPropuesto) throw CodigoYaUsado{};
    qint64 libre = qint64(mayor) + 1;
    while (CodigoPropuesto(libre))
        ++libre;
    Cambiar("CODIGO", QString::number(libre));
}
