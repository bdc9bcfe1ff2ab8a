// A fresh database for one test: a temporary SQLite file, or a PostgreSQL database created for
// the test on the server named by BDU_PG_HOST / BDU_PG_PORT / BDU_PG_USER and dropped afterwards.
// PostgreSQL databases are named bdu_prueba_<pid>_<n>_<hex>; each is copied from a template
// loaded once per process (bdu_plantilla_esquema_... or bdu_plantilla_demo_...), which is
// dropped when the application object ends.
//
// Typical use, one _data() row per available database:
//     QTest::addColumn<BaseDePrueba::Motor>("motor");
//     for (auto m : BaseDePrueba::Disponibles())
//         QTest::newRow(BaseDePrueba::NombreMotor(m)) << m;
//     ...
//     QFETCH(BaseDePrueba::Motor, motor);
//     BaseDePrueba base(motor);
//     QVERIFY2(base.Lista(), qPrintable(base.Error()));
#pragma once

#include <QList>
#include <QMetaType>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QTemporaryDir>
#include <QVariant>

#include <memory>

class BaseDePrueba {
public:
    enum class Motor { SQLite, PostgreSQL };

    // SQLite always; PostgreSQL when BDU_PG_PORT is set.
    static QList<Motor> Disponibles();
    static const char* NombreMotor(Motor motor);

    explicit BaseDePrueba(Motor motor, bool conDatosDemo = true);
    ~BaseDePrueba();
    BaseDePrueba(const BaseDePrueba&) = delete;
    BaseDePrueba& operator=(const BaseDePrueba&) = delete;

    bool Lista() const { return error_.isEmpty(); }
    QString Error() const { return error_; }

    // The Qt driver parameters, to build the session's connection string.
    Motor motor() const { return motor_; }
    QString Driver() const;          // "QSQLITE" or "QPSQL"
    QString Servidor() const { return servidor_; }   // empty for SQLite
    int Puerto() const { return puerto_; }           // 0 for SQLite
    QString NombreBase() const { return nombreBase_; }  // file path (SQLite) or database name
    QString Usuario() const { return usuario_; }     // empty for SQLite

    // A plain connection to the test database for setting up and reading back rows
    // (SQLite: with the suite's collation registered).
    QSqlDatabase db() const { return db_; }

    // Runs one statement; false (and the database's message in *error, also logged) on failure.
    bool Ejecutar(const QString& sql, QString* error = nullptr) const;
    // First column of the first row; an invalid QVariant when there is no row or on failure.
    QVariant Valor(const QString& sql) const;
    // Rows of a statement, each as a list of column values.
    QList<QVariantList> Filas(const QString& sql) const;

private:
    void prepararSQLite(bool conDatosDemo);
    void prepararPostgreSQL(bool conDatosDemo);
    bool abrir(QSqlDatabase& db, const QString& base);

    Motor motor_;
    QString error_;
    QString servidor_;
    int puerto_ = 0;
    QString nombreBase_;
    QString usuario_;
    QString nombreConexion_;
    QSqlDatabase db_;
    std::unique_ptr<QTemporaryDir> carpeta_;
    bool baseCreada_ = false;
};

Q_DECLARE_METATYPE(BaseDePrueba::Motor)
