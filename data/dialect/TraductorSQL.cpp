#include "dialect/TraductorSQL.h"

// Placeholder until the dialect translators land: statements go out unchanged.
QString TraducirSentencia(const QString& sql, Plataforma) { return sql; }
