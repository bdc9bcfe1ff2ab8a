// The run-time error of the system: number, description and source, as the error dialogs show
// them. Provider (database) errors carry their HRESULT as a negative 32-bit number.
#pragma once

#include <QString>
#include <exception>

struct ErrorEjecucion : std::exception {
    qint32 Number = 0;
    QString Description;
    QString Source;

    ErrorEjecucion() = default;
    ErrorEjecucion(qint32 numero, QString descripcion, QString fuente = QStringLiteral("bienesdeuso"))
        : Number(numero), Description(std::move(descripcion)), Source(std::move(fuente)) {}
    const char* what() const noexcept override { return "ErrorEjecucion"; }
};

// Error numbers the procedures look at.
namespace CodigoError {
constexpr qint32 LlamadaNoValida = 5;           // invalid procedure call or argument
constexpr qint32 Desbordamiento = 6;            // overflow
constexpr qint32 TiposNoCoinciden = 13;         // type mismatch
constexpr qint32 ElementoMatrizInexistente = 340;   // control array element does not exist
constexpr qint32 ElementoNoEncontrado = 3265;   // item not found in a collection
constexpr qint32 SinRegistroActual = 3021;      // BOF or EOF
constexpr qint32 NoPermitidoEnContexto = 3219;  // operation not allowed in this context
constexpr qint32 ObjetoCerrado = 3704;          // operation not allowed while the object is closed
constexpr qint32 ObjetoAbierto = 3705;          // operation not allowed while the object is open
constexpr qint32 ConexionNoUtilizable = 3709;   // the connection cannot be used for this operation
constexpr qint32 E_FAIL = qint32(0x80004005u);
constexpr qint32 ErrorEnComando = qint32(0x80040E14u);
constexpr qint32 TablaInexistente = qint32(0x80040E37u);
constexpr qint32 ViolacionIntegridad = qint32(0x80040E2Fu);
} // namespace CodigoError
