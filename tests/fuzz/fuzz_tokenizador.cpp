// The SQL tokenizer (data/dialect/TokenizadorSQL): any text splits without a crash into
// non-empty tokens that join back into the text, character for character.
#include "Arnes.h"
#include "dialect/TokenizadorSQL.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
    const QString sql = QString::fromUtf8(Arnes::Bytes(datos, largo));
    const QVector<TokenSQL> tokens = TokenizadorSQL::Dividir(sql);
    for (const TokenSQL& t : tokens) Arnes::Exigir(!t.texto.isEmpty(), "ningun token vacio", sql);
    Arnes::Exigir(TokenizadorSQL::Unir(tokens) == sql, "los tokens devuelven el texto", sql);
    return 0;
}
