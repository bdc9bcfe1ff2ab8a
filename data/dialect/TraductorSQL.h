// Rewrites a statement written in the suite's SQL Server dialect for the platform it goes to.
#pragma once

#include "Plataforma.h"

#include <QString>

QString TraducirSentencia(const QString& sql, Plataforma plataforma);
