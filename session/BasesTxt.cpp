#include "BasesTxt.h"

#include "CNStuffContable.h"
#include "ErrorEjecucion.h"
#include "LibFunciones.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

const QString nombreArchivo = QStringLiteral("BASES.TXT");

ErrorEjecucion errorArchivo(const QString& ruta) {
    return ErrorEjecucion(75, QStringLiteral("Error de acceso a la ruta o el archivo: ") + ruta);
}

// The lines of one chunk read from the file: CR LF, LF and a lone CR end a line.
QStringList lineasDe(const QByteArray& bytes) {
    return QString::fromUtf8(bytes).split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
}

} // namespace

QString BasesTxt::CarpetaPrograma() {
    QString carpeta = CNStuffContable::CarpetaAplicacion;
    if (carpeta.trimmed().isEmpty() && QCoreApplication::instance())
        carpeta = QCoreApplication::applicationDirPath();
    return LibFunciones::BarraFinal(carpeta);
}

QString BasesTxt::Ruta(const QString& carpeta) {
    const QString base = carpeta.trimmed().isEmpty() ? CarpetaPrograma() : LibFunciones::BarraFinal(carpeta);
    return LibFunciones::RutaLocal(base + nombreArchivo);
}

ConexionRegistrada BasesTxt::Campos(const QString& linea) {
    const QStringList f = linea.split(u',');
    auto campo = [&](int i) { return i < f.size() ? f[i].trimmed() : QString(); };
    return {campo(0), campo(1), campo(2), campo(3), campo(4)};
}

QList<ConexionRegistrada> BasesTxt::Leer(const QString& ruta) {
    QList<ConexionRegistrada> conexiones;
    if (!QFileInfo::exists(ruta) || QFileInfo(ruta).isDir()) return conexiones;
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::ReadOnly)) throw errorArchivo(ruta);
    while (!archivo.atEnd()) {
        QByteArray trozo = archivo.readLine(LargoMaximoLinea + 1);
        if (trozo.isEmpty()) break;
        // A line too long keeps its beginning; the rest of it is passed over.
        if (!trozo.endsWith('\n')) {
            while (!archivo.atEnd()) {
                const QByteArray resto = archivo.readLine(LargoMaximoLinea + 1);
                if (resto.isEmpty() || resto.endsWith('\n')) break;
            }
        }
        for (const QString& linea : lineasDe(trozo)) {
            ConexionRegistrada c = Campos(linea);
            if (!c.Clave.isEmpty()) conexiones.append(std::move(c));
        }
    }
    return conexiones;
}

std::optional<ConexionRegistrada> BasesTxt::Buscar(const QString& ruta, const QString& clave,
                                                   Qt::CaseSensitivity mayusculas) {
    try {
        const QString buscada = clave.trimmed();
        for (const ConexionRegistrada& c : Leer(ruta))
            if (c.Clave.compare(buscada, mayusculas) == 0) return c;
    } catch (const ErrorEjecucion&) {
        // An unreadable file finds nothing.
    }
    return std::nullopt;
}

bool BasesTxt::CampoAdmitido(const QString& valor) {
    return !valor.contains(u',') && !valor.contains(u'\r') && !valor.contains(u'\n');
}

void BasesTxt::Agregar(const QString& ruta, const QStringList& campos) {
    for (const QString& c : campos)
        if (!CampoAdmitido(c))
            throw ErrorEjecucion(
                CodigoError::LlamadaNoValida,
                QStringLiteral("Un campo de BASES.TXT no puede contener comas ni saltos de linea"));
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::ReadWrite)) throw errorArchivo(ruta);
    QByteArray linea;
    if (archivo.size() > 0) {
        archivo.seek(archivo.size() - 1);
        const QByteArray ultimo = archivo.read(1);
        if (ultimo != "\n" && ultimo != "\r") linea = "\r\n";
    }
    linea += campos.join(u',').toUtf8() + "\r\n";
    archivo.seek(archivo.size());
    if (archivo.write(linea) != linea.size() || !archivo.flush()) throw errorArchivo(ruta);
}

void BasesTxt::SepararPuerto(const QString& texto, QString& servidor, QString& puerto) {
    const qsizetype dosPuntos = texto.indexOf(u':');
    if (dosPuntos < 0) {
        servidor = texto;
        puerto.clear();
        return;
    }
    puerto = texto.mid(dosPuntos + 1);
    servidor = texto.left(dosPuntos).toUpper().trimmed();
}

namespace CNStuffContable {

void RegistrarBase(const QString& Clave, const QString& Base1, const QString& Base2, const QString& Base3,
                   const QString& Servidor, const QString& Puerto, bool Oracle, const QString& Carpeta) {
    QString servidor = Servidor;
    if (Oracle) servidor += u'#';
    if (!Puerto.trimmed().isEmpty()) servidor += u'/' + Puerto + u':';
    // The stored form is checked too: it is plain letters, digits and "+/=".
    BasesTxt::Agregar(BasesTxt::Ruta(Carpeta),
                      {Clave.trimmed(), Base1.trimmed(), Base2.trimmed(),
                       LibFunciones::Encriptar(Base3).trimmed(), servidor.trimmed()});
}

} // namespace CNStuffContable
