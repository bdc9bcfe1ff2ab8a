/*
 * Builds the connection dialog and keeps its fields in step with the registered connections and
 * the platform. The constructor creates the controls, centres the window and fills the list, then
 * selects its first entry. Each change of row, click or key in the list copies the chosen
 * connection into the fields through ElegirConexion. ActualizarPuerto rewrites the port field on
 * each server or platform change, unless the user typed over the last port the window itself
 * wrote, which puertoMostrado_ tracks. Aceptar and Cancelar set the Aceptar flag before closing.
 */
#include "frmAcceso.h"

#include "AccesoDirecto.h"
#include "BasesTxt.h"
#include "CNStuffContable.h"
#include "LibFunciones.h"
#include "Pasos.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Each field gets the object name callers look it up by, and its help text as a tooltip; the
// prompt shown while empty is set apart, as a placeholder.
QLineEdit* campo(QWidget* padre, const char* nombre, const QString& ayuda) {
    auto* c = new QLineEdit(padre);
    c->setObjectName(QString::fromLatin1(nombre));
    c->setToolTip(ayuda);
    return c;
}

QPushButton* boton(QWidget* padre, const char* nombre, const QString& texto) {
    auto* b = new QPushButton(texto, padre);
    b->setObjectName(QString::fromLatin1(nombre));
    // The button is not auto-default, so when it has the focus it does not take Enter from
    // Aceptar, the dialog's default.
    b->setAutoDefault(false);
    return b;
}

} // namespace

// With no application instance the executable name falls back to "bienesdeuso". A blank folder
// gives the session's program folder; any other folder gets a trailing separator from BarraFinal.
frmAcceso::frmAcceso(const QString& carpetaPrograma, QWidget* parent)
    : QDialog(parent), CarpetaEscritorio(AccesoDirecto::CarpetaEscritorio()),
      NombreEjecutable(QCoreApplication::instance()
                           ? QFileInfo(QCoreApplication::applicationFilePath()).fileName()
                           : QStringLiteral("bienesdeuso")),
      ArchivoUsuario(BasesTxt::RutaUsuario()),
      carpetaPrograma_(carpetaPrograma.trimmed().isEmpty() ? BasesTxt::CarpetaPrograma()
                                                           : LibFunciones::BarraFinal(carpetaPrograma)) {
    setObjectName(QStringLiteral("frmAcceso"));
    setWindowTitle(QStringLiteral("Control de Acceso"));
    crearControles();
    adjustSize();

    // Loading: centre, fill the list. An empty field shows its prompt as the field's placeholder,
    // which is never part of its text: a click inside it and typing give only what was typed.
    LibFunciones::UbicarVentana(this, true);
    // Filling the list selects row 0, and that change of row copies its connection into the
    // fields.
    CargarLista();
    // The password field gets Indicacion's empty text, so it shows no prompt.
    for (QLineEdit* c : {TxtUserId, TxtUserPassword, TxtDbName, TxtServidor})
        c->setPlaceholderText(Indicacion(c));
}

void frmAcceso::crearControles() {
    Label1[0] = new QLabel(QStringLiteral("Complete los datos de conexion"), this);
    Label1[1] = new QLabel(QStringLiteral("Conexiones registradas"), this);
    for (QLabel* l : Label1)
        l->setObjectName(QStringLiteral("Label1"));

    framAcceso = new QGroupBox(this);
    framAcceso->setObjectName(QStringLiteral("framAcceso"));
    TxtServidor =
        campo(framAcceso, "TxtServidor", QStringLiteral("ingrese el nombre del servidor e instancia"));
    TxtDbName = campo(framAcceso, "TxtDbName", QStringLiteral("ingrese el nombre de la base de datos"));
    TxtUserId = campo(framAcceso, "TxtUserId", QStringLiteral("Ingrese el nombre de usuario"));
    TxtUserPassword = campo(framAcceso, "TxtUserPassword", QStringLiteral("Ingrese la contraseña"));
    TxtUserPassword->setEchoMode(QLineEdit::Password);
    TxtPuerto = campo(framAcceso, "TxtPuerto", QStringLiteral("Ingrese el Puerto "));
    TxtPuerto->setText(QStringLiteral("1433"));
    // The initial port is recorded as the window's own, so the first server or platform change may
    // replace it.
    puertoMostrado_ = TxtPuerto->text();
    CboPlataformaDB = new QComboBox(framAcceso);
    CboPlataformaDB->setObjectName(QStringLiteral("CboPlataformaDB"));
    // The suite's two platforms first (an index above 0 means Oracle to the suite's programs),
    // then the two this program adds.
    CboPlataformaDB->addItems({QStringLiteral("SQL Server"), QStringLiteral("ORACLE"),
                               QStringLiteral("PostgreSQL"), QStringLiteral("SQLite")});

    // Each field with its label; the label's access key takes the focus to its field.
    auto* rejilla = new QGridLayout(framAcceso);
    const QString textos[6] = {QStringLiteral("&Servidor:"), QStringLiteral("&Base de datos:"),
                               QStringLiteral("&Usuario:"),  QStringLiteral("C&ontraseña:"),
                               QStringLiteral("Pu&erto:"),   QStringLiteral("P&lataforma:")};
    QWidget* campos[6] = {TxtServidor, TxtDbName, TxtUserId, TxtUserPassword, TxtPuerto, CboPlataformaDB};
    // Label i is the buddy of field i, so its access key (Alt+S for the server, and so on) moves
    // the focus there.
    for (int i = 0; i < 6; ++i) {
        Etiquetas[i] = new QLabel(textos[i], framAcceso);
        Etiquetas[i]->setBuddy(campos[i]);
        rejilla->addWidget(Etiquetas[i], i, 0);
        rejilla->addWidget(campos[i], i, 1);
    }

    lstBases = new QListWidget(this);
    lstBases->setObjectName(QStringLiteral("lstBases"));
    bcAceptar = boton(this, "bcAceptar", QStringLiteral("Aceptar"));
    bcAceptar->setDefault(true);
    bcCancelar = boton(this, "bcCancelar", QStringLiteral("Cancelar"));
    CmdRegistrar = boton(this, "CmdRegistrar", QStringLiteral("Registrar"));
    CmdLineaComando = boton(this, "CmdLineaComando", QStringLiteral("Crear Acceso Directo"));

    auto* botones = new QHBoxLayout;
    botones->addWidget(CmdRegistrar);
    botones->addWidget(CmdLineaComando);
    botones->addStretch();
    botones->addWidget(bcAceptar);
    botones->addWidget(bcCancelar);
    auto* vertical = new QVBoxLayout(this);
    vertical->addWidget(Label1[0]);
    vertical->addWidget(framAcceso);
    vertical->addWidget(Label1[1]);
    vertical->addWidget(lstBases);
    vertical->addLayout(botones);

    connect(TxtServidor, &QLineEdit::textChanged, this, [this] { ActualizarPuerto(); });
    // This is connected after the items are added, so filling the combo does not rewrite the port
    // while the window is being built.
    connect(CboPlataformaDB, &QComboBox::currentIndexChanged, this, [this] { ActualizarPuerto(); });
    lstBases->installEventFilter(this);
    connect(lstBases, &QListWidget::currentRowChanged, this, [this] { ElegirConexion(); });
    // A click on the row already current changes no row, so the click signal copies it again,
    // which restores any fields the user edited.
    connect(lstBases, &QListWidget::itemClicked, this, [this] { ElegirConexion(); });
    connect(lstBases, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        lstBases->setCurrentItem(item);
        ElegirConexion();
        bcAceptar->click();
    });
    connect(bcAceptar, &QPushButton::clicked, this, [this] {
        Aceptar = true;
        accept();
    });
    connect(bcCancelar, &QPushButton::clicked, this, [this] {
        Aceptar = false;
        reject();
    });
    connect(CmdRegistrar, &QPushButton::clicked, this, [this] { Registrar(); });
    connect(CmdLineaComando, &QPushButton::clicked, this, [this] { CrearAccesoDirecto(); });
}

bool frmAcceso::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == lstBases && evento->type() == QEvent::KeyPress) {
        // A key that moves the selection chooses again through the change of row.
        ElegirConexion();
    }
    return QDialog::eventFilter(objeto, evento);
}

QString frmAcceso::PuertoDePlataforma(int plataforma) {
    switch (plataforma) {
    case 0: return QStringLiteral("1433");
    case 1: return QStringLiteral("1521");
    case 2: return QStringLiteral("5432");
    // SQLite (index 3) and any other index give an empty port.
    default: return {};
    }
}

// A port the user typed stays; one the window showed follows the server text and the platform.
void frmAcceso::ActualizarPuerto() {
    // Example: with "1433" shown and the user typing "2000", the two texts differ, and no later
    // change touches the port.
    if (TxtPuerto->text() != puertoMostrado_) return;
    const QString servidor = Valor(TxtServidor).trimmed();
    const qsizetype dosPuntos = servidor.indexOf(u':');
    QString puerto = PuertoDePlataforma(CboPlataformaDB->currentIndex());
    // On every platform but SQLite, a colon in the server wins over the platform's port:
    // "srv:1500" gives "1500", and "srv:" gives an empty port.
    if (dosPuntos >= 0 && CboPlataformaDB->currentIndex() != 3) puerto = servidor.mid(dosPuntos + 1).trimmed();
    puertoMostrado_ = puerto;
    TxtPuerto->setText(puerto);
}

std::optional<ConexionRegistrada> frmAcceso::BuscarConexion(const QString& clave,
                                                            Qt::CaseSensitivity mayusculas) const {
    // The user's entry shadows a shared one with the same key, although the list shows that key
    // only once.
    if (auto propia = BasesTxt::Buscar(ArchivoUsuario, clave, mayusculas)) return propia;
    return BasesTxt::Buscar(BasesTxt::Ruta(carpetaPrograma_), clave, mayusculas);
}

QString frmAcceso::Indicacion(const QLineEdit* c) const {
    if (c == TxtUserId) return QStringLiteral("Ingrese el usuario");
    if (c == TxtDbName) return QStringLiteral("ingrese el nombre de la base de datos");
    if (c == TxtServidor) return QStringLiteral("ingrese el nombre del servidor e instancia");
    return {};
}

QString frmAcceso::Valor(const QLineEdit* c) const {
    return c->text();
}

QString frmAcceso::ServidorConPuerto() const {
    const QString servidor = Valor(TxtServidor);
    const QString puerto = TxtPuerto->text().trimmed();
    const int plataforma = CboPlataformaDB->currentIndex();
    // Examples on SQL Server: "srv" with port "1500" gives "srv:1500"; with "1433" or an empty
    // port it gives "srv". On Oracle or SQLite the server is returned untrimmed, as typed.
    if ((plataforma != 0 && plataforma != 2) || servidor.contains(u':') || puerto.isEmpty() ||
        puerto == PuertoDePlataforma(plataforma))
        return servidor;
    return servidor.trimmed() + u':' + puerto;
}

// The shared list first, then the user's own connections that it does not already hold.
void frmAcceso::CargarLista() {
    QList<ConexionRegistrada> compartidas, propias;
    EjecutarPasos({
                      [&] { lstBases->clear(); },
                      [&] { compartidas = BasesTxt::Leer(BasesTxt::Ruta(carpetaPrograma_)); },
                      [&] { propias = BasesTxt::Leer(ArchivoUsuario); },
                      [&] {
                          QStringList claves;
                          for (const ConexionRegistrada& c : compartidas + propias) {
                              // Keys match case-sensitively: "A / S" in both files shows once,
                              // while "a / S" would show as a second entry.
                              if (claves.contains(c.Clave)) continue;
                              claves << c.Clave;
                              lstBases->addItem(c.Clave);
                          }
                      },
                      [&] {
                          if (lstBases->count() > 0) lstBases->setCurrentRow(0);
                      },
                  },
                  [](const ErrorEjecucion& e) -> int {
                      return CNStuffContable::ReportarError(e, {}, QStringLiteral("FormLoad"));
                  });
}

void frmAcceso::ElegirConexion() {
    const QListWidgetItem* elegido = lstBases->currentItem();
    // Nothing changes when no row is current, as after clearing the list, or when the key is in
    // neither file.
    if (!elegido) return;
    const auto conexion = BuscarConexion(elegido->text());
    if (!conexion) return;
    QString servidor, puerto;
    BasesTxt::SepararPuerto(conexion->Servidor, servidor, puerto);
    TxtServidor->setText(servidor);
    // User and password are emptied on every choice, so they must be typed again.
    TxtUserId->setText(QString());
    TxtUserPassword->setText(QString());
    TxtDbName->setText(conexion->Base);
    TxtPuerto->setText(puerto);
    // Setting the server already ran ActualizarPuerto. Recording the port afterwards marks the
    // registered port as the window's own, so a later platform change may replace it.
    puertoMostrado_ = puerto;
}
