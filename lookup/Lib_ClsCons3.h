// The lookup request: the one object through which the program asks the user to pick something.
// A caller sets CampoDevuelto (and Checks, UsaCantidades when wanted), calls ConsultaSearch with
// a table or view name or a whole SELECT statement, and then reads ValorDevuelto (the picked
// row's CampoDevuelto value, "" after a cancel), Valores and Cantidades:
//
//     Lib_ClsCons3& consulta = Lib_ClsCons3::Proceso();
//     consulta.CampoDevuelto = "CODIGO";
//     consulta.ConsultaSearch("SELECT CODIGO,DESCRIPCION FROM V_TA_UNIDADNEGOCIO");
//     const QString codigo = consulta.ValorDevuelto.toString().trimmed();
//
// ConsultaSearch builds one statement (from the statement itself, from the query-definition
// file "consultas.kvd", or from the table's own columns), shows it in the list window (or the
// tree window), copies the results back and resets itself: CampoDevuelto and Checks must be set
// again before every call. CheckOpciones, MenuOpciones and ConsultaDesdeArchivo show the list
// window over given options or the lines of a file.
//
// The procedures are split by concern: Lib_ClsCons3.cpp (creation, ConsultaSearch, reset),
// Lib_ClsCons3_Opciones.cpp (option lists and the file list).
#pragma once

#include "Coleccion.h"

#include <QString>
#include <QVariant>
#include <QVariantList>

class DB_Dll;
class Lib_FrmCons3;

class Lib_ClsCons3 {
public:
    // `sesion` runs the statements and the configuration reads; nullptr means the process's
    // session (CNStuffContable::DB()). The configuration is read here, once.
    explicit Lib_ClsCons3(DB_Dll* sesion = nullptr);
    ~Lib_ClsCons3();
    Lib_ClsCons3(const Lib_ClsCons3&) = delete;
    Lib_ClsCons3& operator=(const Lib_ClsCons3&) = delete;

    // The process's request, created on first use on `sesion` (the process's session when
    // nullptr) with the settings start-up left in ConsultaGlobal. A later call with a session
    // moves the request to that session.
    static Lib_ClsCons3& Proceso(DB_Dll* sesion = nullptr);

    // ---- public properties, in declaration order ----
    QVariant StkNivel1, StkNivel2, StkNivel3, StkNivel4;
    QString MuestraStock;
    Coleccion CmpsDevueltos;
    Coleccion Valores;
    Coleccion Cantidades;
    bool Checks = false;
    QVariant ValorDevuelto;
    QString gConnString;
    QString gRutaMascaraConsultas;
    bool gUsarMascarasConsultas = false;
    bool UsaCantidades = false;
    QString CampoDevuelto;

    // Arguments by reference are pointers: nullptr stands for the argument left out (its
    // default), and a given variable may be rewritten as the request builds its statement.
    void ConsultaSearch(const QString& SQL, Coleccion* CmpsDevueltos = nullptr, QString* Clave = nullptr,
                        QString* CampoBusqueda = nullptr, QString* Where = nullptr, QString* SentenciaOpcional = nullptr,
                        bool* TreeView = nullptr, QString* ValoresDefault = nullptr);
    // Options "1text" (checked) or "0text"; the checked texts come back in Valores. Always "".
    QString CheckOpciones(const QString& Titulo, Coleccion* CmpsDevueltos, const QVariantList& Opc);
    // The option picked, "" when none.
    QString MenuOpciones(const QString& Titulo, const QVariantList& Opc);
    // The line of the file picked, "" when none or when the file cannot be read.
    QString ConsultaDesdeArchivo(const QString& Titulo, const QString& QueArchivo, const QString& Separador = {});

    // The session in use (tests and the register may move the request to their own).
    DB_Dll* Sesion = nullptr;

private:
    DB_Dll& sesion() const;
    // The list window prepared for an option list (check boxes on or off).
    Lib_FrmCons3* ventanaOpciones(const QString& Titulo, bool casillas);
    void mostrarOpciones(Lib_FrmCons3* ventana, int largoMaximo);
    bool usaLike_ = false;
};
