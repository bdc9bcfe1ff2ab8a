/*
 * Reads yes/no words by trimming and uppercasing the text and comparing it with fixed word lists.
 * Marcado adds the stored one-letter and English forms and a numeric reading for column values.
 */
#include "SiNo.h"

#include "LibFunciones.h"

namespace SiNo {

namespace {

// The words are UTF-8 and compared after toUpper, so "sí" matches through "SÍ".
const char* const Si[] = {"SI", "SÍ", "S", "1", "TRUE", "VERDADERO"};
const char* const No[] = {"NO", "0", "FALSE", "FALSO"};
const char* const SiAlmacenado[] = {"Y", "YES", "T", "V"};

bool Entre(const QString& t, const auto& palabras) {
    for (const char* p : palabras)
        if (t == QString::fromUtf8(p)) return true;
    return false;
}

} // namespace

std::optional<bool> Leer(const QString& texto) {
    const QString t = texto.trimmed().toUpper();
    if (Entre(t, Si)) return true;
    if (Entre(t, No)) return false;
    return std::nullopt;
}

bool EsSi(const QString& texto) {
    return Leer(texto).value_or(false);
}

bool Marcado(const QVariant& valor) {
    if (!valor.isValid() || valor.isNull()) return false;
    if (valor.typeId() == QMetaType::Bool) return valor.toBool();
    if (valor.typeId() == QMetaType::QString || valor.typeId() == QMetaType::QByteArray) {
        const QString t = valor.toString().trimmed().toUpper();
        if (EsSi(t) || Entre(t, SiAlmacenado)) return true;
        // A text that is neither a yes word nor a stored form is read with Val: "-1" and "2abc"
        // are set, "NO" and "X" are not.
        return LibFunciones::Val(t) != 0;
    }
    // Any other type is set when it converts to a non-zero double.
    return valor.toDouble() != 0;
}

QString Palabras() {
    return QStringLiteral("SI o NO");
}

} // namespace SiNo
