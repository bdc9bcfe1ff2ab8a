// The lookup request: creation from the configuration, ConsultaSearch and the reset after it.
#include "Lib_ClsCons3.h"

#include "CNStuffContable.h"
#include "ConsultaGlobal.h"
#include "DB_Dll.h"
#include "Dialogos.h"
#include "FilasConsulta.h"
#include "LibFunciones.h"
#include "Lib_FrmCons3.h"
#include "Lib_FrmCons3Tree.h"
#include "MascaraConsultas.h"
#include "SentenciasConsulta.h"
#include "SiNo.h"
#include "TextoConsulta.h"

#include <QApplication>

#include <memory>

using namespace TextoConsulta;

namespace {

// A statement of the request that fails is passed over: the request goes on with the next.
template <typename Paso>
void Intentar(Paso paso) {
    try {
        paso();
    } catch (const ErrorEjecucion&) {
    }
}

// A stock colour as configured; the number 0 when nothing is configured.
QVariant Nivel(const QString& valor) { return Recortar(valor).isEmpty() ? QVariant(0) : QVariant(valor); }

} // namespace

// The configuration is read once, on construction. Each read goes through this->sesion(), so a
// nullptr `sesion` reads from the process's session. The two collections are created before
// anything can read them.
Lib_ClsCons3::Lib_ClsCons3(DB_Dll* sesion) : Sesion(sesion) {
    CmpsDevueltos = NuevaColeccion();
    Valores = NuevaColeccion();
    QString aux;
    MuestraStock = CNStuffContable::Cfg(QStringLiteral("MostrarStockenConsultas"), aux, this->sesion());
    // Each stock level goes through Nivel, so a blank setting is stored as the number 0 rather
    // than as an empty text.
    StkNivel1 = Nivel(CNStuffContable::Cfg(QStringLiteral("Stk_Nivel1"), aux, this->sesion()));
    StkNivel2 = Nivel(CNStuffContable::Cfg(QStringLiteral("Stk_Nivel2"), aux, this->sesion()));
    StkNivel3 = Nivel(CNStuffContable::Cfg(QStringLiteral("Stk_Nivel3"), aux, this->sesion()));
    StkNivel4 = Nivel(CNStuffContable::Cfg(QStringLiteral("Stk_Nivel4"), aux, this->sesion()));
    // usaLike_ is read only here and is handed to every list window as CfgUsaConsultaLIKE.
    usaLike_ = SiNo::EsSi(CNStuffContable::Cfg(QStringLiteral("UsaConsultaLike"), aux, this->sesion()));
}

Lib_ClsCons3::~Lib_ClsCons3() = default;

Lib_ClsCons3& Lib_ClsCons3::Proceso(DB_Dll* sesion) {
    // The request is a function-local static. It is created on the first call and kept until the
    // process ends, and every call returns that same object.
    static std::unique_ptr<Lib_ClsCons3> proceso;
    if (!proceso) {
        // The start-up settings are copied from ConsultaGlobal only on creation. Later calls keep
        // gConnString and the mask settings as the request now holds them.
        proceso = std::make_unique<Lib_ClsCons3>(sesion);
        const ConsultaGlobal& global = ConsultaGlobal::Proceso();
        proceso->gConnString = global.gConnString;
        proceso->gUsarMascarasConsultas = global.gUsarMascarasConsultas;
        proceso->gRutaMascaraConsultas = global.gRutaMascaraConsultas;
    } else if (sesion) {
        proceso->Sesion = sesion;
    }
    return *proceso;
}

DB_Dll& Lib_ClsCons3::sesion() const { return Sesion ? *Sesion : CNStuffContable::DB(); }

void Lib_ClsCons3::ConsultaSearch(const QString& SQLPedido, Coleccion* CmpsDevueltosArg, QString* ClaveArg,
                                  QString* CampoBusquedaArg, QString* WhereArg, QString* SentenciaOpcionalArg,
                                  bool* TreeViewArg, QString* ValoresDefaultArg) {
    // Each pointer argument left as nullptr is bound to a local here, so the body always works
    // through references. Writes to Clave, CampoBusqueda and Where reach the caller only when the
    // caller gave that variable.
    QString claveLocal, campoLocal, whereLocal, sentenciaLocal, defaultLocal;
    bool arbolLocal = false;
    QString& Clave = ClaveArg ? *ClaveArg : claveLocal;
    QString& CampoBusqueda = CampoBusquedaArg ? *CampoBusquedaArg : campoLocal;
    QString& Where = WhereArg ? *WhereArg : whereLocal;
    const QString& SentenciaOpcional = SentenciaOpcionalArg ? *SentenciaOpcionalArg : sentenciaLocal;
    const bool TreeView = TreeViewArg ? *TreeViewArg : arbolLocal;
    const QString& ValoresDefault = ValoresDefaultArg ? *ValoresDefaultArg : defaultLocal;
    QString SQL = SQLPedido;
    // The limit stays at 1000 rows when reading TopConsArt fails, because Intentar swallows the
    // error and leaves this value untouched.
    qint64 limite = 1000;

    Where = SentenciasConsulta::EnvolverCondicion(Where);
    Intentar([&] {
        QString aux;
        limite = SentenciasConsulta::LimiteFilas(CNStuffContable::Cfg(QStringLiteral("TopConsArt"), aux, sesion()));
    });

    bool construida = false;
    // The statement has three sources, tried in order: a text containing SELECT, used with the
    // condition; then the mask file's record for the name; then SentenciaOpcional, or a statement
    // built from the table's columns. construida tells whether one of the first two produced it.
    if (Contiene(SQL, QStringLiteral("SELECT"))) {
        SQL = SentenciasConsulta::SentenciaDada(SQL, Where);
        construida = true;
    } else if (gUsarMascarasConsultas) {
        const QString ruta = LibFunciones::RutaLocal(gRutaMascaraConsultas);
        if (CNStuffContable::ExisteArchivo(ruta)) {
            if (const auto registro = MascaraConsultas::Buscar(ruta, Recortar(SQL))) {
                const auto sentencia = SentenciasConsulta::SentenciaDeMascara(*registro, limite, CampoBusqueda, Where);
                // A mask record that yields no statement ends the request after the message. No
                // window opens and the reset at the end is skipped, so CampoDevuelto and Checks
                // keep their values.
                if (!sentencia) {
                    Dialogo().Mensaje(QStringLiteral("Debe configurar la consulta para esta tabla"),
                                      Estilo::SoloAceptar | Estilo::Informacion, QStringLiteral("Aviso al operador"));
                    return;
                }
                SQL = *sentencia;
                construida = true;
            }
        }
    }
    if (!construida) {
        if (!SentenciaOpcional.isEmpty()) {
            SQL = SentenciaOpcional;
        } else {
            QString lista;
            // V_TA_DEPOSITO gets a fixed column list and search field instead of having its
            // columns read from the database.
            if (Iguales(SQL, QStringLiteral("V_TA_DEPOSITO"))) {
                lista = QStringLiteral("Descripcion,IdDeposito,UnidadNegocio,");
                CampoBusqueda = QStringLiteral("IDDEPOSITO");
            } else {
                Recordset rs;
                Intentar([&] {
                    // One row is enough to learn the column names. If opening fails or the
                    // recordset is not open, lista stays empty.
                    sesion().AbrirRecordset(QStringLiteral("select top 1 * from ") + SQL, rs, nullptr,
                                            Recordset::adOpenForwardOnly, Recordset::adLockReadOnly, -1, true);
                    if (!rs.Abierto()) return;
                    QStringList campos;
                    for (int i = 0; i < rs.FieldCount(); ++i) campos << rs.FieldName(i);
                    lista = SentenciasConsulta::ListaDeColumnas(SQL, campos, CampoBusqueda);
                });
                // The close runs as its own step, so it is attempted even when reading the columns
                // failed, and a failure to close is also passed over.
                Intentar([&] { sesion().CierraRecordset(rs); });
            }
            SQL = SentenciasConsulta::SentenciaDeTabla(SQL, limite, lista, CampoBusqueda, Where);
        }
    }

    QWidget* dueno = QApplication::activeWindow();
    std::unique_ptr<Lib_FrmCons3Tree> arbol;
    std::unique_ptr<Lib_FrmCons3> lista;
    if (TreeView) {
        arbol = std::make_unique<Lib_FrmCons3Tree>(sesion(), dueno);
        arbol->SQL = SQL;
        arbol->CampoDevuelto = CampoDevuelto;
        arbol->CheckBoxes = Checks;
        // Valores is emptied before the modal window and then takes the window's Valores once the
        // window has closed.
        Valores = nullptr;
        // Modal returns after the window is closed. The results are read afterwards, while the
        // unique_ptr still keeps the window object alive.
        Dialogo().Modal(arbol.get());
        ValorDevuelto = arbol->ValorDevuelto;
        Valores = arbol->Valores;
        Checks = false;
    } else {
        lista = std::make_unique<Lib_FrmCons3>(Sesion, dueno);
        Lib_FrmCons3& v = *lista;
        v.StkNivel1 = StkNivel1;
        v.StkNivel2 = StkNivel2;
        v.StkNivel3 = StkNivel3;
        v.StkNivel4 = StkNivel4;
        v.MuestraStock = MuestraStock;
        v.CfgUsaConsultaLIKE = usaLike_;
        // The list may sort by its own columns only when the statement has no ORDER BY of its own.
        v.OrdenarPorLwv = !Contiene(SQL, QStringLiteral("ORDER BY"));
        v.FiltroInicial = Clave;
        v.CampoBusqueda = CampoBusqueda;
        // gConnString is filled from the session only while it is empty, and is then kept for
        // later requests.
        if (gConnString.isEmpty()) gConnString = sesion().gConnString;
        v.SQL = SQL;
        v.gConnString = gConnString;
        v.CampoDevuelto = CampoDevuelto;
        v.CheckBoxes = Checks;
        v.UsaCantidades = UsaCantidades;
        v.ValoresDefault = ValoresDefault;
        Valores = nullptr;
        Cantidades = nullptr;
        v.CmpsDevueltos = nullptr;
        v.Valores = nullptr;
        v.Cantidades = nullptr;
        v.CmpsDevueltos = CmpsDevueltosArg ? *CmpsDevueltosArg : nullptr;
        v.Cargar();
        if (Checks) {
            // Rows pre-checked from ValoresDefault start unchecked here.
            v.Filas()->MarcarTodas(false);
        }
        Dialogo().Modal(&v);
        // Checks is cleared after every list request, so a caller wanting check boxes must set it
        // before each call.
        Checks = false;
        Valores = v.Valores;
        Cantidades = v.Cantidades;
        ValorDevuelto = v.ValorDevuelto;
        v.CampoDevuelto.clear();
    }

    // Reset for the next request.
    CampoDevuelto.clear();
    // The caller's collection is emptied and its variable set to nullptr once the window has used
    // it.
    if (CmpsDevueltosArg) {
        if (*CmpsDevueltosArg) (*CmpsDevueltosArg)->clear();
        *CmpsDevueltosArg = nullptr;
    }
    // The window's Valores and Cantidades, already copied into the request, are dropped before
    // Form_Unload. Both windows are destroyed by their unique_ptr when the function returns.
    if (lista) {
        lista->Valores = nullptr;
        lista->Cantidades = nullptr;
        lista->Form_Unload();
    }
    if (arbol) arbol->close();
}
