// The query definitions shipped with the demo database: the records of "consultas.kvd" for the
// demo tables and views, written by the tool generar_consultas.
#pragma once

#include "RegistroMascara.h"

#include <QList>

QList<RegistroMascara> MascarasDemo();
