// The user's settings from the configuration table and ta_usuarios, and the access record of
// each start in Control_Acceso.
#include "CNStuffContable.h"

#include "ComillasSQL.h"
#include "DB_Dll.h"
#include "Dialogos.h"
#include "LibFunciones.h"
#include "LibSistema.h"
#include "Pasos.h"
#include "SiNo.h"

#include <QFileInfo>

namespace CNStuffContable {

namespace {

// Wraps Cfg for callers that need only VALOR; VALORAUX is discarded.
QString valorConfiguracion(const QString& clave, DB_Dll& db) {
    QString aux;
    return Cfg(clave, aux, db);
}

// The program's executable name without folder and extension.
QString nombrePrograma(const DB_Dll& db) { return QFileInfo(db.NombreEjecutable).completeBaseName(); }

// Machine, user, form and task are stored trimmed and upper-cased; the ID lookup applies the same
// transform so that its WHERE matches what was written.
QString limpioEnMayusculas(const QString& texto) { return texto.trimmed().toUpper(); }

} // namespace

// Each setting is its own step, and errors go to ManejarError tagged "IniContable". The default
// for the business unit comes last so that it applies only after the ta_usuarios read has run.
void IniContable(DB_Dll& db) {
    EjecutarPasos(
        {
            [&] { EscribeSoloMayusculas = SiNo::EsSi(valorConfiguracion(QStringLiteral("ESCRIBE_SOLO_MAYUSCULAS"), db)); },
            [&] { BloqueoActivo = SiNo::EsSi(valorConfiguracion(QStringLiteral("SS_BloqueoActivo"), db)); },
            [&] { PeriodoActual = valorConfiguracion(QStringLiteral("PERIODO"), db); },
            [&] {
                // The user's business unit is read from ta_usuarios by name and passed to Rellenar
                // with 4, the header's four-character unit.
                UNegocioUsuario = LibFunciones::Rellenar(
                    LibFunciones::ATexto(LibFunciones::ValorCampo(db.DatosTabla(QStringLiteral("ta_usuarios"), UsuarioLogeado,
                                                                                QStringLiteral("UNegocio"),
                                                                                QStringLiteral("nombre"), 8, QString(), true,
                                                                                false))),
                    4);
            },
            [&] {
                // The value is kept both in the module and in the session, so the data layer sees
                // the same flag.
                Confidencialidad = SiNo::EsSi(valorConfiguracion(QStringLiteral("SS_CONFIDENCIALIDAD"), db));
                // The data layer renames journal statements for users who are not administrators.
                db.Confidencialidad = Confidencialidad;
            },
            [&] {
                // A user without a unit gets "   1", four characters with leading blanks.
                if (UNegocioUsuario.isEmpty()) UNegocioUsuario = QStringLiteral("   1");
            },
        },
        [](const ErrorEjecucion& e) { return LibFunciones::ManejarError(e, QString(), QStringLiteral("IniContable")); });
}

// The steps run in order: find the user's task for this program, then add a Control_Acceso row and
// recover its ID into IdAcceso.
void ControlAcceso(const QString& Formulario, bool Avisar, DB_Dll& db) {
    Recordset rs;
    QString tarea;
    bool guardada = false;
    const QString programa = nombrePrograma(db);
    QString ingreso;

    const std::vector<Paso> pasos = {
        [&] {
            // Falls back to the database login when start-up set no user, so the query and the new
            // row carry a name.
            if (UsuarioLogeado.isEmpty()) UsuarioLogeado = db.gUsuario;
        },
        [&] {
            // The blank after the user name is ignored by the database's text comparison.
            const QString sql = QStringLiteral("SELECT TA_TAREAS.USUARIO, TA_MENU.Proceso, TA_MENU.Clave , TA_MENU.Nombre ") +
                                QStringLiteral(" FROM TA_TAREAS INNER JOIN TA_MENU ON TA_TAREAS.TAREA = TA_MENU.Clave ") +
                                QStringLiteral(" WHERE (TA_TAREAS.USUARIO = '") + ComillasDobladas(UsuarioLogeado) +
                                QStringLiteral(" ') AND (TA_MENU.Proceso LIKE '%") + ComillasDobladas(programa) +
                                QStringLiteral("%')");
            // The LIKE '%<program>%' matches any TA_MENU.Proceso containing the executable's name.
            db.AbrirRecordset(sql, rs, nullptr, Recordset::adOpenForwardOnly, Recordset::adLockReadOnly);
        },
        [&] {
            // An empty result gives the main menu program the task "Menu Principal"; another
            // program ends when Avisar is set, and otherwise goes on with an empty task.
            if (rs.Bof() && rs.Eof()) {
                if (programa.compare(QStringLiteral("HT520PR"), Qt::CaseInsensitive) == 0) {
                    tarea = QStringLiteral("Menu Principal");
                } else if (Avisar) {
                    Dialogo().Mensaje(QStringLiteral("NO TIENE ACCESO A ESTE PROCESO, UTILICE EL MENU CORRESPONDIENTE!!!"),
                                      Estilo::Critico | Estilo::SoloAceptar, QStringLiteral("ATENCION!"));
                    db.TerminarPrograma(2, QStringLiteral("el usuario ") + UsuarioLogeado +
                                               QStringLiteral(" no tiene acceso a este proceso."));
                    // SalirPasos skips the remaining steps, which matters when TerminarPrograma
                    // returns instead of ending the process.
                    throw SalirPasos{};
                }
            } else {
                // When several tasks match, only the first row's Nombre is used.
                rs.MoveFirst();
                tarea = LibFunciones::ATexto(LibFunciones::ValorCampo(rs.Fields(QStringLiteral("Nombre"))));
            }
        },
        [&] { db.CierraRecordset(rs); },
        [&] {
            // Opened dynamic with optimistic locking so that AddNew and Update can write; the
            // selected row itself is not read.
            db.AbrirRecordset(QStringLiteral("Select top 1 * from Control_Acceso"), rs, nullptr, Recordset::adOpenDynamic,
                              Recordset::adLockOptimistic);
        },
        [&] { rs.AddNew(); },
        [&] { rs.setField(QStringLiteral("Maquina"), limpioEnMayusculas(LibSistema::NombreEquipo())); },
        [&] { rs.setField(QStringLiteral("Usuario"), limpioEnMayusculas(LibSistema::NombreUsuario())); },
        [&] { rs.setField(QStringLiteral("Formulario"), limpioEnMayusculas(Formulario)); },
        [&] { rs.setField(QStringLiteral("Tarea"), limpioEnMayusculas(tarea)); },
        [&] {
            const QDateTime ahora = QDateTime::currentDateTime();
            // The format is dd/mm/yy hh:mm, to the minute, so two starts of one user on one
            // machine within the same minute write the same Ingreso.
            ingreso = AplicarFormato(ahora, FormatoFecha()) + u' ' + AplicarFormato(ahora, FormatoHora());
            rs.setField(QStringLiteral("Ingreso"), ingreso);
        },
        [&] { rs.setField(QStringLiteral("NombreUsuario"), UsuarioLogeado); },
        [&] {
            // IdAcceso is cleared before Update, so a failed insert leaves no ID from an earlier
            // start.
            IdAcceso = QVariant();
            rs.Update();
            // guardada is set only once Update returns, so the ID steps are skipped when the
            // insert failed.
            guardada = true;
        },
        [&] {
            // Any ID the recordset does hold is taken; an empty value sends the next step to the
            // database.
            if (guardada) IdAcceso = LibFunciones::ValorCampo(rs.Fields(QStringLiteral("ID")));
        },
        [&] {
            // The recordset does not carry the ID the database gave the new row: read it back
            // (the latest row with exactly the values just written).
            if (!guardada || !LibFunciones::ATexto(IdAcceso).isEmpty()) return;
            // MAX picks the newest of the rows with identical values, so starts within the same
            // minute resolve to the latest one.
            const QString sql =
                QStringLiteral("SELECT MAX(ID) AS ID FROM Control_Acceso WHERE Maquina = '") +
                ComillasDobladas(limpioEnMayusculas(LibSistema::NombreEquipo())) + QStringLiteral("' AND Usuario = '") +
                ComillasDobladas(limpioEnMayusculas(LibSistema::NombreUsuario())) + QStringLiteral("' AND Ingreso = '") +
                ComillasDobladas(ingreso) + QStringLiteral("' AND NombreUsuario = '") + ComillasDobladas(UsuarioLogeado) +
                QStringLiteral("'");
            Recordset id;
            db.AbrirRecordset(sql, id, nullptr, Recordset::adOpenForwardOnly, Recordset::adLockReadOnly);
            // An empty result leaves IdAcceso empty.
            if (!(id.Bof() && id.Eof())) IdAcceso = LibFunciones::ValorCampo(id.Fields(0));
            // Only the lookup is closed here; rs is closed by the last step.
            db.CierraRecordset(id);
        },
        [&] { db.CierraRecordset(rs); },
    };
    // Every error is passed over: without Control_Acceso no row is written and start-up goes on.
    EjecutarPasos(pasos, [](const ErrorEjecucion&) { return Respuesta::Ignorar; });
}

} // namespace CNStuffContable
