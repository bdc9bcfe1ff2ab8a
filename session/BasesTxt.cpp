#include "BasesTxt.h"

#include "CNStuffContable.h"
#include "CarpetasUsuario.h"
#include "Codificacion.h"
#include "ErrorEjecucion.h"
#include "LibFunciones.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

const QString nombreArchivo = QStringLiteral("BASES.TXT");

ErrorEjecucion errorArchivo(const QString& ruta, const QString& causa = {}) {
    return ErrorEjecucion(75, QStringLiteral("Error de acceso a la ruta o el archivo: ") + ruta +
                                  (causa.isEmpty() ? QString() : QStringLiteral(" (") + causa + u')'));
}

// One line's text: UTF-8 (as this program writes it), or Windows-1252 (as the suite's Windows
// programs write it) when it is not valid UTF-8; each line is read on its own, so a file of the
// suite with lines this program appended reads whole.
QString textoLinea(const QByteArray& bytes) { return Codificacion::DesdeUtf8OWindows1252(bytes); }

} // namespace

QString BasesTxt::CarpetaPrograma() {
    QString carpeta = CNStuffContable::CarpetaAplicacion;
    if (carpeta.trimmed().isEmpty() && QCoreApplication::instance())
        carpeta = QCoreApplication::applicationDirPath();
    return LibFunciones::BarraFinal(carpeta);
}

QString BasesTxt::RutaUsuario() { return CarpetasUsuario::Configuracion() + u'/' + nombreArchivo; }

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
    if (!QFileInfo::exists(ruta) || QFileInfo(ruta).isDir()) return {};
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::ReadOnly)) throw errorArchivo(ruta, archivo.errorString());
    return Leer(archivo);
}

QList<ConexionRegistrada> BasesTxt::Leer(QIODevice& origen) {
    QList<ConexionRegistrada> conexiones;
    QByteArray linea;          // the current line's bytes, LargoMaximoLinea at most
    bool tras_cr = false;      // the last byte read was a CR (a LF right after it ends nothing)
    auto terminarLinea = [&] {
        ConexionRegistrada c = Campos(textoLinea(linea));
        if (!c.Clave.isEmpty()) conexiones.append(std::move(c));
        linea.clear();
    };
    // One pass over the bytes, a block at a time: the time grows with the file's size alone.
    QByteArray bloque;
    for (;;) {
        bloque = origen.read(1 << 16);
        if (bloque.isEmpty()) break;
        const char* b = bloque.constData();
        const qsizetype n = bloque.size();
        qsizetype inicio = 0; // start of the line's bytes within the block
        for (qsizetype i = 0; i < n; ++i) {
            const char c = b[i];
            if (c != '\n' && c != '\r') continue;
            if (c == '\n' && tras_cr && i == inicio && linea.isEmpty()) {
                // the LF of a CR LF
                tras_cr = false;
                inicio = i + 1;
                continue;
            }
            const qsizetype cabe = LargoMaximoLinea - linea.size();
            linea.append(b + inicio, std::min(i - inicio, cabe));
            terminarLinea();
            tras_cr = c == '\r';
            inicio = i + 1;
        }
        // the rest of the block begins the next line (a line too long keeps its beginning)
        if (inicio < n) {
            const qsizetype cabe = LargoMaximoLinea - linea.size();
            linea.append(b + inicio, std::min(n - inicio, cabe));
            tras_cr = false;
        }
    }
    if (!linea.isEmpty()) terminarLinea();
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
    if (!archivo.open(QIODevice::ReadWrite)) throw errorArchivo(ruta, archivo.errorString());
    QByteArray linea;
    if (archivo.size() > 0) {
        archivo.seek(archivo.size() - 1);
        const QByteArray ultimo = archivo.read(1);
        if (ultimo != "\n" && ultimo != "\r") linea = "\r\n";
    }
    linea += campos.join(u',').toUtf8() + "\r\n";
    archivo.seek(archivo.size());
    if (archivo.write(linea) != linea.size() || !archivo.flush()) throw errorArchivo(ruta, archivo.errorString());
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
    QString ruta = BasesTxt::RutaUsuario();
    if (Carpeta.trimmed().isEmpty())
        CarpetasUsuario::Crear(CarpetasUsuario::Configuracion());
    else
        ruta = BasesTxt::Ruta(Carpeta);
    // The stored form is checked too: it is plain letters, digits and "+/=".
    BasesTxt::Agregar(ruta,
                      {Clave.trimmed(), Base1.trimmed(), Base2.trimmed(),
                       LibFunciones::Encriptar(Base3).trimmed(), servidor.trimmed()});
}

} // namespace CNStuffContable
