// The collections the lookups hand back (returned values, quantities, names of returned
// columns): shared by reference like the suite's Collection object, so that the request and a
// window can hold the same one; "nothing" is the null pointer.
#pragma once

#include <QVariantList>

#include <memory>

using Coleccion = std::shared_ptr<QVariantList>;

inline Coleccion NuevaColeccion() { return std::make_shared<QVariantList>(); }
