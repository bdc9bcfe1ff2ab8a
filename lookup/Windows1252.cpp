/*
 * Thin wrappers that hand Windows-1252 decoding and encoding to the Codificacion routines.
 */
#include "Windows1252.h"

#include "Codificacion.h"

QString Windows1252::Decodificar(const QByteArray& bytes) { return Codificacion::DesdeWindows1252(bytes); }

QByteArray Windows1252::Codificar(const QString& texto) { return Codificacion::HaciaWindows1252(texto); }
