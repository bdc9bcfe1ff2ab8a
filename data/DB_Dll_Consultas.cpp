// Queries and recordsets of the database session: opening and closing recordsets, running
// statements and Oracle batches, single-value lookups and existence tests, maximum and minimum.
#include "DB_Dll.h"

#include "ComillasSQL.h"
#include "Dialogos.h"
#include "LibFunciones.h"
#include "LoteOracle.h"
#include "Pasos.h"

namespace {

// A date written between #...#: only the characters a date can hold.
QString textoFecha(const QString& valor) {
    // Keeps only digits and the separators / - : . and space, so a value such as '2021-03-04'
    // loses its quotes and becomes 2021-03-04 before it is written into the statement.
    QString r;
    for (const QChar c : valor)
        if (c.isDigit() || c == '/' || c == '-' || c == ':' || c == '.' || c == ' ') r += c;
    return r;
}

// The numeric value of a column: numbers as they are, texts by their leading number.
double valorNumerico(const QVariant& v) {
    // Null or unset columns count as 0. Dates go through their text form, so they are read as a
    // number only by whatever leading number that text has.
    if (!v.isValid() || v.isNull()) return 0;
    switch (v.typeId()) {
    case QMetaType::QString:
    case QMetaType::QByteArray: return LibFunciones::Val(v.toString());
    case QMetaType::QDate:
    case QMetaType::QDateTime: return LibFunciones::Val(LibFunciones::ATexto(v));
    default: return v.toDouble();
    }
}

// Normalises a numeric search value: Val reads the text, and it is printed with up to 15
// significant digits, so 0.1 stays 0.1 and 1e20 is written as 1e+20.
QString numeroComoTexto(const QString& valor) { return QString::number(LibFunciones::Val(valor), 'g', 15).trimmed(); }

// Case-insensitive substring test anywhere in the text, so "DROP" is also found inside a longer
// word such as "DROPPED".
bool contiene(const QString& texto, const char* buscado) {
    return texto.contains(QString::fromLatin1(buscado), Qt::CaseInsensitive);
}

} // namespace

// Works on a copy, so the renamed statement never reaches the caller; use the non-const overload
// to see it.
void DB_Dll::AbrirRecordset(const QString& SentenciaSQL, Recordset& Lrcs, Conexion* Conexionactiva, qint32 CursorType,
                            qint32 LockType, qint32 Options, bool ConvOracle) {
    QString copia = SentenciaSQL;
    AbrirRecordset(copia, Lrcs, Conexionactiva, CursorType, LockType, Options, ConvOracle);
}

// The steps run in order: any open recordset is closed first, so it can be reopened. The renamed
// text is written back into the caller's variable. The Oracle translation goes only into the local
// text that is opened. A null Conexionactiva means the shared gCnn.
void DB_Dll::AbrirRecordset(QString& SentenciaSQL, Recordset& Lrcs, Conexion* Conexionactiva, qint32 CursorType,
                            qint32 LockType, qint32 Options, bool ConvOracle) {
    QString fuente;
    EjecutarPasos(
        {
            [&] { CierraRecordset(Lrcs); },
            [&] { SentenciaSQL = SS_TSinonimos(SentenciaSQL); },
            [&] { fuente = EsOracle() && ConvOracle ? ORACLE_Dicc(SentenciaSQL) : SentenciaSQL; },
            [&] { Lrcs.Open(fuente, Conexionactiva ? *Conexionactiva : gCnn, CursorType, LockType, Options); },
        },
        [&](const ErrorEjecucion& e) -> int {
            // A failure counts as a lost connection only when it is E_FAIL or ConexionNoUtilizable
            // and the connection has recorded provider errors. Any other failure goes straight to
            // TratamientoErrores.
            const bool perdida = (e.Number == CodigoError::E_FAIL || e.Number == CodigoError::ConexionNoUtilizable) &&
                                 !gCnn.Errors.isEmpty();
            if (perdida) {
                ReintentaConectar();
                // Reconnects until gOpenFlag is set, asking the operator after each failed try.
                // Answering anything but Si ends the program with status 1. After a successful
                // reconnect the original error is still passed to TratamientoErrores, whose answer
                // decides what happens next.
                while (!gOpenFlag) {
                    ReintentaConectar();
                    if (gOpenFlag) break;
                    const QString NL = QStringLiteral("\r\n");
                    const int r = Dialogo().Mensaje(
                        NL + NL + NL + QStringLiteral("Se perdio la conexion con la base de datos ") + gDBName + NL +
                            QStringLiteral(" Servidor ") + gServidor + NL + NL +
                            QStringLiteral("Elija SI para reintentar conectarse") + NL +
                            QStringLiteral("Elija NO para cerrar la aplicacion") + NL + NL + NL,
                        Estilo::SiNo | Estilo::Critico, QStringLiteral("AVISO AL OPERADOR"));
                    if (r != Respuesta::Si) {
                        TerminarPrograma(1, QStringLiteral("se perdió la conexión con la base de datos ") + gDBName +
                                                QStringLiteral(" y se eligió cerrar el programa."));
                        return Respuesta::Anular;
                    }
                }
            }
            return TratamientoErrores(e, QVariant(), QStringLiteral("AbrirRecordset"));
        });
}

// Closes only an open recordset (State not 0).
void DB_Dll::CierraRecordset(Recordset& LrcsTemp) {
    EjecutarPasos({[&] {
                      if (LrcsTemp.State() != 0) LrcsTemp.Close();
                  }},
                  [&](const ErrorEjecucion& e) -> int {
                      // This error is taken as a close attempted while an edit is pending. The
                      // edit is cancelled and the close retried, any second error is swallowed,
                      // and the answer is Anular without a dialog.
                      if (e.Number == CodigoError::NoPermitidoEnContexto) {
                          try {
                              LrcsTemp.CancelUpdate();
                              if (LrcsTemp.State() != 0) LrcsTemp.Close();
                          } catch (const ErrorEjecucion&) {
                          }
                          return Respuesta::Anular;
                      }
                      return TratamientoErrores(e, QVariant(), QStringLiteral("CierraRecordset"));
                  });
}

// Only a statement holding both DROP and CREATE, without DELETE and without the @ADMIN_ marker, is
// renamed by SS_TSinonimos. Every other statement just loses "@Admin_" in any case. For example,
// "UPDATE @Admin_T SET A=1" becomes "UPDATE T SET A=1".
QString DB_Dll::PrepararSentencia(const QString& SentenciaSQL) const {
    QString texto = SentenciaSQL;
    const auto sinMarca = [&texto] { return QString(texto).replace(QStringLiteral("@Admin_"), QString(), Qt::CaseInsensitive); };
    if (!(contiene(texto, "DROP") && contiene(texto, "CREATE"))) return sinMarca();
    if (contiene(texto, "DELETE")) return sinMarca();
    if (contiene(texto, "@ADMIN_")) return sinMarca();
    return SS_TSinonimos(texto);
}

// The prepared text replaces the caller's statement before it runs. On Oracle the text runs as a
// batch. Elsewhere the statement runs once on gCnn, and its recordset is moved into Lrcs when one
// is given. RecordsAffected is left untouched if execution throws.
void DB_Dll::EjecutarConsulta(QString& SentenciaSQL, qint32* RecordsAffected, Recordset* Lrcs, bool avisar) {
    // A first provider error with native number 8152 is treated as harmless unless the statement
    // mentions TRANS.
    const auto truncamiento = [&] {
        return !gCnn.Errors.isEmpty() && !contiene(SentenciaSQL, "TRANS") && gCnn.Errors.first().NativeError == 8152;
    };
    try {
        SentenciaSQL = PrepararSentencia(SentenciaSQL);
        if (EsOracle()) {
            EjecutaLoteOracle(SentenciaSQL, RecordsAffected);
        } else {
            qint32 afectados = 0;
            Recordset rs = gCnn.Execute(SentenciaSQL, &afectados, -1);
            if (RecordsAffected) *RecordsAffected = afectados;
            if (Lrcs) *Lrcs = std::move(rs);
        }
        // After a successful run, one or two recorded provider errors that match the condition
        // above are cleared, so they do not show up in later error checks.
        if (gCnn.Errors.size() >= 1 && gCnn.Errors.size() <= 2 && truncamiento()) gCnn.Errors.clear();
    } catch (const ErrorEjecucion& e) {
        if (truncamiento()) {
            gCnn.Errors.clear();
            return;
        }
        // Errors stay silent when avisar is false (EjecutaConsultaSQL) or the text mentions TRANS.
        // Four error codes are also never shown. Anything else gets a single-button critical
        // message, and nothing is rethrown.
        if (!avisar || contiene(SentenciaSQL, "TRANS")) return;
        if (e.Number == CodigoError::E_FAIL || e.Number == CodigoError::ErrorEnComando ||
            e.Number == CodigoError::TablaInexistente || e.Number == CodigoError::ViolacionIntegridad)
            return;
        Dialogo().Mensaje(e.Description, Estilo::Critico | Estilo::SoloAceptar, QStringLiteral("Aviso al operador!!!"));
    }
}

void DB_Dll::EjecutaConsultaSQL(QString& SentenciaSQL, qint32* RecordsAffected, Recordset* Lrcs) {
    EjecutarConsulta(SentenciaSQL, RecordsAffected, Lrcs, false);
}

void DB_Dll::EjecutaConsultaSQL(const QString& SentenciaSQL, qint32* RecordsAffected, Recordset* Lrcs) {
    QString copia = SentenciaSQL;
    EjecutarConsulta(copia, RecordsAffected, Lrcs, false);
}

void DB_Dll::EjecutaConsultaRSQL(QString& SentenciaSQL, qint32* RecordsAffected, Recordset* Lrcs) {
    EjecutarConsulta(SentenciaSQL, RecordsAffected, Lrcs, true);
}

void DB_Dll::EjecutaConsultaRSQL(const QString& SentenciaSQL, qint32* RecordsAffected, Recordset* Lrcs) {
    QString copia = SentenciaSQL;
    EjecutarConsulta(copia, RecordsAffected, Lrcs, true);
}

// An empty result makes EjecutaLoteOracle skip the statement, so SET NOCOUNT and IF NOT EXIST
// parts of a batch never reach Oracle.
QString DB_Dll::FiltraSentenciaOracle(const QString& Sentencia) const {
    if (contiene(Sentencia, "SET NOCOUNT") || contiene(Sentencia, "IF NOT EXIST")) return {};
    return Sentencia;
}

// Each piece of the normalised batch runs in order. A piece that is exactly SET TRANSACTION,
// COMMIT or ROLLBACK, in any case, becomes the matching transaction call on gCnn. Every other
// piece is translated with ORACLE_Dicc, filtered, and executed unless it is blank.
void DB_Dll::EjecutaLoteOracle(const QString& Texto, qint32* RecordsAffected) {
    qint32 ultimo = 0;
    qint32 total = 0;
    for (const QString& sentencia : PartirLoteOracle(NormalizarLoteOracle(Texto))) {
        if (sentencia.compare(QStringLiteral("SET TRANSACTION"), Qt::CaseInsensitive) == 0) {
            gCnn.BeginTrans();
        } else if (sentencia.compare(QStringLiteral("COMMIT"), Qt::CaseInsensitive) == 0) {
            gCnn.CommitTrans();
        } else if (sentencia.compare(QStringLiteral("ROLLBACK"), Qt::CaseInsensitive) == 0) {
            gCnn.RollbackTrans();
        } else {
            const QString final = FiltraSentenciaOracle(ORACLE_Dicc(sentencia));
            if (!final.trimmed().isEmpty()) gCnn.Execute(final, &ultimo, -1);
        }
        // The running total is published after every piece, so a throw midway leaves the caller
        // with the count reached so far.
        total += ultimo;
        if (RecordsAffected) *RecordsAffected = total;
    }
    // Clears the connection's error list only when it holds exactly one error numbered 265929.
    if (gCnn.Errors.size() == 1 && gCnn.Errors.first().Number == 265929) gCnn.Errors.clear();
}

QVariant DB_Dll::DatosTabla(const QString& Tabla, const QString& ValorBuscado, const QString& CampoDevuelto,
                            const QString& Campo, int Tipodato, const QString& Condicion, bool UsaTrim, bool IgnoraError) {
    QString sql;
    Recordset rs;
    QVariant resultado;
    const auto pasos = std::vector<Paso>{
        [&] {
            // Builds a TOP 1 read. Type 8 quotes the value with its quotes doubled, and with
            // UsaTrim trims both the column and the value. For example, " 0012 " on Codigo gives
            // WHERE LTRIM(RTRIM(Codigo)) ='0012'. Type 7 puts the filtered date between #. Types 3
            // to 5 write the normalised number, and any other type writes the value unquoted.
            sql = QStringLiteral("SELECT TOP 1 * FROM ") + Tabla;
            const QString donde = QStringLiteral(" with(nolock)  WHERE ");
            switch (Tipodato) {
            case 8:
                sql += UsaTrim ? donde + QStringLiteral("LTRIM(RTRIM(") + Campo + QStringLiteral(")) ='") +
                                     ComillasDobladas(ValorBuscado.trimmed()) + QStringLiteral("' ")
                               : donde + Campo + QStringLiteral(" ='") + ComillasDobladas(ValorBuscado) + QStringLiteral("' ");
                break;
            case 7:
                sql += donde + Campo + QStringLiteral(" = #") + textoFecha(ValorBuscado.trimmed()) + QStringLiteral("# ");
                break;
            case 3:
            case 4:
            case 5: sql += donde + Campo + QStringLiteral(" = ") + numeroComoTexto(ValorBuscado); break;
            default: sql += donde + Campo + QStringLiteral(" = ") + ValorBuscado; break;
            }
            // A blank Condicion adds nothing useful, while any other Condicion is joined with AND,
            // so it must be a bare predicate without WHERE.
            sql += Condicion.trimmed().isEmpty() ? Condicion : QStringLiteral(" AND ") + Condicion;
        },
        [&] { AbrirRecordset(sql, rs, &gCnn, Recordset::adOpenForwardOnly, Recordset::adLockReadOnly, -1, true); },
        [&] {
            // If the connection is still closed, the remaining steps are skipped and the result
            // stays an unset QVariant rather than an empty string.
            if (!gOpenFlag) throw SalirPasos{};
        },
        [&] {
            // A row yields the returned field's text, and no row yields an empty string.
            resultado = QString();
            if (!(rs.Bof() && rs.Eof())) resultado = LibFunciones::ATexto(LibFunciones::ValorCampo(rs.Fields(CampoDevuelto)));
        },
        [&] { rs.Close(); },
    };
    bool ignorada = false;
    // With IgnoraError, the first error aborts silently and the result is an empty string.
    // Otherwise the operator's Abort/Retry/Ignore answer is returned to EjecutarPasos.
    EjecutarPasos(pasos, [&](const ErrorEjecucion& e) -> int {
        if (IgnoraError) {
            ignorada = true;
            return Respuesta::Anular;
        }
        return Dialogo().Mensaje(e.Description, Estilo::AnularReintentarIgnorar | Estilo::Critico,
                                 QStringLiteral("Aviso al Operador"));
    });
    if (ignorada) return QString();
    return resultado;
}

namespace {

// A non-empty Condicion replaces the whole search: the value, column and type are then unused.
// WHERE is added unless the condition already contains " WHERE ". For example, Condicion
// "Activo=1" on table T gives "SELECT TOP 1 * FROM T with(nolock)  WHERE Activo=1".
QString sentenciaExiste(const QString& cabeza, const QString& Tabla, const QString& ValorBuscado, const QString& Campo,
                        int Tipodato, const QString& Condicion, bool st) {
    if (!Condicion.isEmpty()) {
        const QString enlace = Condicion.contains(QStringLiteral(" WHERE "), Qt::CaseInsensitive) ? QStringLiteral(" ")
                                                                                                  : QStringLiteral(" WHERE ");
        return cabeza + Tabla + (st ? QStringLiteral(" with(nolock)  ") : QStringLiteral(" with(nolock) ")) + enlace +
               Condicion;
    }
    const QString donde = st ? QStringLiteral(" with(nolock)   WHERE ") : QStringLiteral(" with(nolock)  WHERE ");
    switch (Tipodato) {
    // The ST form compares the column and value untrimmed and uses the given head. The other form
    // builds its own TOP 1 head and trims both sides.
    case 8:
        if (st) return cabeza + Tabla + donde + Campo + QStringLiteral(" ='") + ComillasDobladas(ValorBuscado) + QStringLiteral("'");
        return QStringLiteral("SELECT TOP 1  * FROM ") + Tabla + donde + QStringLiteral("LTRIM(RTRIM(") + Campo +
               QStringLiteral(")) ='") + ComillasDobladas(ValorBuscado.trimmed()) + QStringLiteral("'");
    case 7:
        // Unlike DatosTabla, the filtered date is written bare, with no # around it.
        return cabeza + Tabla + donde + Campo + QStringLiteral(" = ") + textoFecha(ValorBuscado.trimmed()) + QStringLiteral(" ");
    case 3:
    case 4:
    case 5: return cabeza + Tabla + donde + Campo + QStringLiteral(" = ") + numeroComoTexto(ValorBuscado);
    default: return cabeza + Tabla + donde + Campo + QStringLiteral(" = ") + ValorBuscado;
    }
}

} // namespace

// Without Lrcs a private recordset is opened read-only, with the Oracle translation, and then
// closed. With Lrcs the caller's recordset is reopened with the renamed but untranslated text and
// left open for the caller. When SoloLectura is false, it keeps its own cursor and lock types.
bool DB_Dll::ExisteEnTabla(const QString& Tabla, const QString& ValorBuscado, const QString& Campo, Recordset* Lrcs,
                           int Tipodato, const QString& Condicion, bool SoloLectura, QString* Fallo) {
    QString sql;
    bool existe = false;
    bool leido = false;
    QString error;
    Recordset propio;
    EjecutarPasos(
        {
            [&] {
                sql = sentenciaExiste(QStringLiteral("SELECT TOP 1 * FROM "), Tabla, ValorBuscado, Campo, Tipodato,
                                      Condicion, false);
            },
            [&] { sql = SS_TSinonimos(sql); },
            [&] {
                if (!Lrcs) {
                    propio.Open(ORACLE_Dicc(sql), gCnn, Recordset::adOpenForwardOnly, Recordset::adLockReadOnly);
                    existe = !(propio.Bof() && propio.Eof());
                    leido = true;
                    propio.Close();
                    return;
                }
                if (Lrcs->State() != 0) Lrcs->Close();
                if (SoloLectura)
                    Lrcs->Open(sql, gCnn, Recordset::adOpenForwardOnly, Recordset::adLockReadOnly);
                else
                    Lrcs->Open(sql, gCnn, Lrcs->CursorType, Lrcs->LockType);
                existe = !(Lrcs->Bof() && Lrcs->Eof());
                leido = true;
            },
        },
        [&](const ErrorEjecucion& e) {
            error = e.Description;
            return Dialogo().Mensaje(e.Description, Estilo::AnularReintentarIgnorar | Estilo::Critico,
                                     QStringLiteral("Aviso al Operador"));
        });
    // leido is set only after the open succeeded, so Fallo is empty on success and otherwise holds
    // the last error description.
    if (Fallo) *Fallo = leido ? QString() : error;
    return existe;
}

// Runs the statement as built, with no synonym renaming or Oracle translation and no TOP limit.
// The caller's recordset stays open. Its own cursor and lock types are used unless SoloLectura is
// set.
bool DB_Dll::ExisteEnTablaST(const QString& Tabla, const QString& ValorBuscado, const QString& Campo, Recordset* Lrcs,
                             int Tipodato, const QString& Condicion, bool SoloLectura) {
    QString sql;
    bool existe = false;
    Recordset propio;
    EjecutarPasos(
        {
            [&] {
                sql = sentenciaExiste(QStringLiteral("SELECT * FROM "), Tabla, ValorBuscado, Campo, Tipodato, Condicion, true);
            },
            [&] {
                Recordset& rs = Lrcs ? *Lrcs : propio;
                if (rs.State() != 0) rs.Close();
                if (!Lrcs || SoloLectura)
                    rs.Open(sql, gCnn, Recordset::adOpenForwardOnly, Recordset::adLockReadOnly);
                else
                    rs.Open(sql, gCnn, rs.CursorType, rs.LockType);
                existe = !(rs.Bof() && rs.Eof());
                if (!Lrcs) rs.Close();
            },
        },
        [&](const ErrorEjecucion& e) {
            return Dialogo().Mensaje(e.Description, Estilo::AnularReintentarIgnorar | Estilo::Critico,
                                     QStringLiteral("Aviso al Operador"));
        });
    return existe;
}

namespace {

// Maximum, minimum and last code read their own recordset without renaming or translation.
// An error is reported and the value stays unset (Reintentar reads again).
template <typename F>
QVariant leerValor(DB_Dll& db, const QString& rutina, F&& leer) {
    QVariant resultado;
    EjecutarPasos({[&] { resultado = leer(); }},
                  [&](const ErrorEjecucion& e) -> int {
                      const int r = db.TratamientoErrores(e, QVariant(), rutina);
                      // Only Reintentar passes through. Every other answer, Ignorar included,
                      // becomes Anular, so the value stays unset.
                      return r == Respuesta::Reintentar ? r : Respuesta::Anular;
                  });
    return resultado;
}

} // namespace

// For V_MA_ARTICULOS, a maximum starting with '0' adds a filter excluding idarticulo values whose
// first character is '0', then reads again. The filter is appended to the caller's Condicion with
// "and" when one is given, so the caller's string is changed. Type 7 returns the raw value, and
// any other type returns a number.
QVariant DB_Dll::BuscaMaximo(const QString& QueTabla, const QString& QueCampo, const QVariant& Tipo, QString* Condicion) {
    return leerValor(*this, QStringLiteral("BuscaMaximo"), [&]() -> QVariant {
        QString condicionLocal;
        QString* condicion = Condicion;
        for (;;) {
            QString sql = QStringLiteral("SELECT MAX(") + QueCampo + QStringLiteral(") AS MAYOR FROM ") + QueTabla;
            if (condicion) sql += QStringLiteral(" WHERE ") + condicion->trimmed();
            Recordset rs;
            rs.Open(sql, gCnn, Recordset::adOpenForwardOnly, Recordset::adLockReadOnly);
            // No row gives an unset QVariant rather than 0.
            if (rs.Bof() && rs.Eof()) return QVariant();
            const QVariant valor = LibFunciones::ValorCampo(rs.Fields(QStringLiteral("MAYOR")));
            const QString marca = QStringLiteral(" substring(ltrim(idarticulo),1,1)<>'0'");
            if (QueTabla.compare(QStringLiteral("V_MA_ARTICULOS"), Qt::CaseInsensitive) == 0 &&
                LibFunciones::ATexto(valor).trimmed().startsWith('0')) {
                if (!condicion) condicion = &condicionLocal;
                *condicion = condicion->isEmpty() ? marca : *condicion + QStringLiteral(" and") + marca;
                rs.Close();
                continue;
            }
            if (Tipo.isValid() && Tipo.toInt() == 7) return valor;
            return valorNumerico(valor);
        }
    });
}

// The type argument is not read, so the result is always numeric. A present Condicion is always
// preceded by WHERE.
QVariant DB_Dll::BuscaMinimo(const QString& QueTabla, const QString& QueCampo, const QVariant&,
                             const std::optional<QString>& Condicion) {
    return leerValor(*this, QStringLiteral("BuscaMinimo"), [&]() -> QVariant {
        QString sql = QStringLiteral("SELECT MIN(") + QueCampo + QStringLiteral(") AS MENOR FROM ") + QueTabla +
                      QStringLiteral("  with(nolock) ");
        if (Condicion) sql += QStringLiteral(" WHERE ") + Condicion->trimmed();
        Recordset rs;
        rs.Open(sql, gCnn, Recordset::adOpenForwardOnly, Recordset::adLockReadOnly);
        if (rs.Bof() && rs.Eof()) return QVariant();
        return valorNumerico(LibFunciones::ValorCampo(rs.Fields(QStringLiteral("MENOR"))));
    });
}

// A blank Condicion adds no WHERE clause. Otherwise the condition is used untrimmed, and the
// result is numeric whatever the type.
QVariant DB_Dll::BuscaUltimoCodigo(const QString& QueTabla, const QString& QueCampo, const QVariant&,
                                   const QString& Condicion) {
    return leerValor(*this, QStringLiteral("BuscaUltimoCodigo"), [&]() -> QVariant {
        QString sql = QStringLiteral("SELECT MAX(") + QueCampo + QStringLiteral(") AS MAYOR FROM ") + QueTabla;
        if (!Condicion.trimmed().isEmpty()) sql += QStringLiteral(" WHERE ") + Condicion;
        Recordset rs;
        rs.Open(sql, gCnn, Recordset::adOpenForwardOnly, Recordset::adLockReadOnly);
        if (rs.Bof() && rs.Eof()) return QVariant();
        return valorNumerico(LibFunciones::ValorCampo(rs.Fields(QStringLiteral("MAYOR"))));
    });
}

void DB_Dll::QConsulta(const QString&, const QVariant&, const QString&, const QString&, const QString&, const QVariant&) {}

void DB_Dll::QGridConsulta(const QString&, const QString&, const QString&, const QVariant&, const QVariant&) {}
