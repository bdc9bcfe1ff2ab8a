// The near-linear builder of prefix trees: a hash of the folded keys added so far.
#include "ArbolPorPrefijos.h"

#include <utility>

ArbolPorPrefijos::ArbolPorPrefijos() : raiz_(Plegar(QStringLiteral("A"))) { indices_.insert(QStringView(raiz_), Raiz); }

QString ArbolPorPrefijos::Plegar(const QString& clave) {
    QString plegada(clave.size(), Qt::Uninitialized);
    char16_t* destino = reinterpret_cast<char16_t*>(plegada.data());
    const QChar* p = clave.constData();
    const qsizetype n = clave.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (p[i].isHighSurrogate() && i + 1 < n && p[i + 1].isLowSurrogate()) {
            const char32_t c = QChar::toCaseFolded(QChar::surrogateToUcs4(p[i], p[i + 1]));
            if (QChar::requiresSurrogates(c)) {
                destino[i] = QChar::highSurrogate(c);
                destino[i + 1] = QChar::lowSurrogate(c);
            } else {   // never happens in Unicode's simple folding; keep the pair as it was
                destino[i] = p[i].unicode();
                destino[i + 1] = p[i + 1].unicode();
            }
            ++i;
        } else {
            destino[i] = static_cast<char16_t>(QChar::toCaseFolded(char32_t(p[i].unicode())));
        }
    }
    return plegada;
}

int ArbolPorPrefijos::Padre(const QString& clave) const { return PadrePlegada(Plegar(clave)); }

int ArbolPorPrefijos::PadrePlegada(const QString& plegada) const {
    const QStringView vista(plegada);
    if (indices_.contains(vista)) return Repetida;
    for (qsizetype largo = plegada.size() - 1; largo >= 1; --largo) {
        const auto it = indices_.constFind(vista.left(largo));
        if (it != indices_.cend()) return it.value();
    }
    return Raiz;
}

void ArbolPorPrefijos::Agregar(const QString& clave) { AgregarPlegada(Plegar(clave)); }

// The hash's view points into the text's own buffer, which stays where it is when the list grows.
void ArbolPorPrefijos::AgregarPlegada(QString plegada) {
    plegadas_.append(std::move(plegada));
    indices_.insert(QStringView(plegadas_.last()), Cantidad() - 1);
}

QVector<int> ArbolPorPrefijos::Padres(const QStringList& claves) {
    ArbolPorPrefijos arbol;
    QVector<int> padres, entrada;   // entrada: position added -> position in claves
    padres.reserve(claves.size());
    entrada.reserve(claves.size());
    arbol.plegadas_.reserve(claves.size());
    arbol.indices_.reserve(claves.size() + 1);
    for (qsizetype i = 0; i < claves.size(); ++i) {
        QString plegada = Plegar(claves[i]);   // folded once for the look-up and the adding
        const int padre = arbol.PadrePlegada(plegada);
        padres.append(padre < 0 ? padre : entrada[padre]);
        if (padre == Repetida) continue;
        arbol.AgregarPlegada(std::move(plegada));
        entrada.append(int(i));
    }
    return padres;
}
