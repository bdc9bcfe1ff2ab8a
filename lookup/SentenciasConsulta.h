// How the lookup request turns a request into its one SELECT statement: the caller's condition,
// the row limit, a statement given whole, a query-definition record, or the table's own columns.
// Texts keep the blanks of the pieces they join (two blanks before "with(nolock)", before ORDER
// BY after an empty condition), as the suite's other programs expect to see them.
#pragma once

#include "RegistroMascara.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace SentenciasConsulta {

// " (" Where ") " when the trimmed condition is longer than one character and does not start
// with "(".
QString EnvolverCondicion(const QString& Where);
// The row limit from the configuration text of "TopConsArt": its leading number, rounded; 1000
// when that is 0.
qint64 LimiteFilas(const QString& valorConfigurado);
// A statement given whole: V_MA_ARTICULOS read from VT_MA_ARTICULOS, the condition appended
// (with WHERE when it has none). Where may gain " WHERE ".
QString SentenciaDada(const QString& SQL, QString& Where);
// The statement of a query-definition record. CampoBusqueda, when empty, becomes the first
// column; nothing when the record has a single column and no order column was given.
std::optional<QString> SentenciaDeMascara(const RegistroMascara& registro, qint64 limite, QString& CampoBusqueda,
                                          const QString& Where);
// The columns chosen from a table's fields, each in front of the previous ones, ending in ","
// (empty when there is none); CampoBusqueda becomes the last description-like column or else the
// first column taken.
QString ListaDeColumnas(const QString& tabla, const QStringList& campos, QString& CampoBusqueda);
// The statement over a table with the list built above (" * " when it is empty).
QString SentenciaDeTabla(const QString& tabla, qint64 limite, const QString& lista, const QString& CampoBusqueda,
                         const QString& Where);

} // namespace SentenciasConsulta
