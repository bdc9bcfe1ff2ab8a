// The list lookup window's buttons and its closing: Aceptar hands back the picked row's values
// (or every checked row's), Cancelar hands back nothing, Marcar inverts the check marks, Nuevo
// starts the suite's program that maintains the table.
#include "Lib_FrmCons3.h"

#include "AnchosColumnas.h"
#include "CNStuffContable.h"
#include "CarpetasUsuario.h"
#include "DB_Dll.h"
#include "Dialogos.h"
#include "FilasConsulta.h"
#include "LibFunciones.h"
#include "Pasos.h"
#include "TextoConsulta.h"

#include <QComboBox>
#include <QTreeView>

using namespace TextoConsulta;

namespace {

// One row of the map that tells Nuevo which program to start for a table, and with which argument.
struct ProgramaMantenimiento {
    const char* tabla;
    const char* programa;
    const char* parametro;   // nullptr: the table's name
};

// The suite's programs, by table; any other table goes to the general tables' program.
constexpr ProgramaMantenimiento Programas[] = {
    {"VT_CLIENTES", "clientesproveedores", "1"},
    {"VT_PROVEEDORES", "clientesproveedores", "0"},
    {"V_TA_Tecnicos", "tecnicos", ""},
    {"V_TA_VENDEDORES", "vendedores", ""},
    {"V_MA_ARTICULOS", "articulos", ""},
    {"VT_MA_ARTICULOS", "articulos", ""},
};
// The fallback program gets the table's own name as its argument.
constexpr const char* ProgramaTablasGenerales = "tablasgenerales";

} // namespace

void Lib_FrmCons3::CmdAceptar_Click() {
    int fila = -1;
    QVariant ultimo;
    bool hayValor = false;
    std::vector<Paso> pasos;
    if (CheckBoxes) {
        pasos = {
            [&] {
                // With no returned field named, the first column's title is used.
                if (CampoDevuelto.isEmpty()) CampoDevuelto = filas_->Titulo(0);
            },
            [&] {
                if (!Valores) Valores = NuevaColeccion();
                // IndiceColumna is 1-based and gives 0 for an unknown title. TextoColumna then
                // throws error 380, which the step handler reports.
                const int c = IndiceColumna(CampoDevuelto);
                for (int i = 0; i < filas_->Filas(); ++i) {
                    if (Marcado(i)) Valores->append(TextoColumna(i, c));
                }
            },
        };
    } else {
        // What was typed finds no row: the row still selected is not the one the operator
        // asked for, and is not handed back.
        if (!sinCoincidencia_.isEmpty()) {
            Dialogo().Mensaje(TextoSinCoincidencia(sinCoincidencia_) +
                                  QStringLiteral(": corrija lo escrito o elija una fila de la lista."),
                              Estilo::SoloAceptar | Estilo::Exclamacion, QStringLiteral("Aviso al Operador..."));
            // Focus goes back to the search box in use, so the operator can correct the text right
            // away.
            if (QComboBox* caja = CmbSearch(cajaActual_)) caja->setFocus();
            return;
        }
        pasos = {
            [&] {
                fila = FilaSeleccionada();
                // With no row selected, the dialog closes as accepted with no value. SalirPasos
                // skips the remaining steps, including the final done.
                if (fila < 0) {
                    done(QDialog::Accepted);
                    throw SalirPasos{};
                }
            },
            [&] {
                // The text of each column named in CmpsDevueltos is appended in order. ultimo
                // keeps the last one, in case no returned field is named.
                if (!CmpsDevueltos) return;
                if (!Valores) Valores = NuevaColeccion();
                for (const QVariant& nombre : *CmpsDevueltos) {
                    ultimo = TextoColumna(fila, IndiceColumna(nombre.toString()));
                    hayValor = true;
                    Valores->append(ultimo);
                }
            },
            [&] {
                // A non-blank returned field takes precedence over the last column gathered above.
                if (Recortar(CampoDevuelto).isEmpty()) return;
                ultimo = TextoColumna(fila, IndiceColumna(CampoDevuelto));
                hayValor = true;
            },
            [&] {
                // ValorDevuelto changes only when some value was read. Otherwise it keeps whatever
                // it held before.
                if (hayValor) ValorDevuelto = ultimo;
            },
        };
    }
    // Closing is the last step, so it runs after the values have been gathered.
    pasos.push_back([&] { done(QDialog::Accepted); });
    EjecutarPasos(pasos, [](const ErrorEjecucion& e) {
        return CNStuffContable::ReportarError(e, QVariant(), QStringLiteral("CmdAceptar_Click"));
    });
}

void Lib_FrmCons3::CmdCancelar_Click() {
    ValorDevuelto = QString();
    // Clearing all three outputs ensures the caller gets nothing back from a cancelled lookup.
    CmpsDevueltos = nullptr;
    Valores = nullptr;
    done(QDialog::Rejected);
}

void Lib_FrmCons3::CmdTodos_Click() {
    filas_->InvertirMarcas();
}

void Lib_FrmCons3::CmdNuevo_Click() {
    const QString tabla = Recortar(tablaConsulta_);
    QString programa = QString::fromLatin1(ProgramaTablasGenerales);
    QString parametro = tabla;
    // The loop does not stop at the first match; a later matching row would override an earlier
    // one. For example, VT_CLIENTES starts "SHELL:clientesproveedores" with argument "1", and an
    // unlisted table starts the general tables' program with its own name.
    for (const auto& p : Programas)
        if (Iguales(tabla, QString::fromLatin1(p.tabla))) {
            programa = QString::fromLatin1(p.programa);
            parametro = QString::fromLatin1(p.parametro);
        }
    try {
        qint32 proceso = 0;
        CNStuffContable::EjecutarModulo(QStringLiteral("SHELL:") + programa, parametro, proceso, sesion());
    } catch (const ErrorEjecucion& e) {
        CNStuffContable::ReportarError(e, QVariant(), QStringLiteral("CmdNuevo_Click"));
    }
}

void Lib_FrmCons3::Form_Unload() {
    // Any error while unloading is only shown, as a critical message, and is not passed on.
    try {
        UsarUDBC = false;
        if (GrabarCfg) grabarAnchos();
        filas_->Vaciar();
    } catch (const ErrorEjecucion& e) {
        Dialogo().Mensaje(e.Description, Estilo::Critico, QStringLiteral("Aviso al Operador"));
    }
}

void Lib_FrmCons3::grabarAnchos() {
    QList<double> anchos;
    // The widths are saved in twips, the unit that aplicarAnchosGuardados reads back through Px.
    for (int i = 0; i < filas_->Columnas(); ++i) anchos << Twips(ListView1->columnWidth(i));
    const QString archivo = archivoAnchos();
    // archivo ends with NombreArchivo, so cutting that name off leaves the folder, and the
    // auxiliary file sits beside the widths file in the same folder.
    const QString auxiliar = archivo.left(archivo.size() - AnchosColumnas::NombreArchivo().size()) + AnchosColumnas::NombreAuxiliar();
    // The user's configuration folder is created before writing. A failure to create it or to
    // write gives error 75.
    if (!CarpetasUsuario::Crear(CarpetasUsuario::Configuracion()) ||
        !AnchosColumnas::Escribir(archivo, auxiliar, tablaConsulta_, AnchosColumnas::TextoAnchos(anchos)))
        throw ErrorEjecucion(75, QStringLiteral("Error de acceso a la ruta o el archivo"));
}
