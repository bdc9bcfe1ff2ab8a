// A spreadsheet sheet as it is read: the header row and the data rows of the first
// sheet, each cell with what the file stores (a text, a number or a date), and what the reader
// had to assume to read it (encoding, separators of a CSV file, date system of a workbook).
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

struct Celda {
    enum class Tipo { Vacia, Texto, Numero, Fecha };
    Tipo tipo = Tipo::Vacia;
    // Texto: the text as written. Numero: the number's plain decimal text ("1200.5", "." as the
    // decimal point, no grouping), so that no digit is lost on the way. Fecha: empty.
    QString texto;
    // Numero: every digit the file stores, in plain decimal (no exponent, "." as the decimal
    // point): what a text column (an identification written as a number) takes.
    QString completo;
    QDate fecha;
    // The merge (a reference such as "F2:F3") whose value the cell shows, when the merge spans
    // more than one row; empty otherwise.
    QString combinada;
    // Why the value cannot be taken as the file writes it (a reference to a text the workbook
    // lacks, a number cell that holds no number, a character the file cannot mean); the row is
    // refused with it. Empty for a sound cell.
    QString defecto;

    static Celda DeTexto(const QString& t) {
        Celda c;
        c.tipo = t.trimmed().isEmpty() ? Tipo::Vacia : Tipo::Texto;
        c.texto = t;
        for (const QChar ch : t) {
            // line breaks and tabs belong in a description; other control characters (a NUL
            // byte, an escape) are no text anybody typed
            const char16_t u = ch.unicode();
            if ((u < 0x20 && u != u'\n' && u != u'\t' && u != u'\r') || (u >= 0x7F && u < 0xA0)) {
                c.tipo = Tipo::Texto;
                c.defecto = QStringLiteral("La celda tiene un carácter de control (código %1), que no es texto")
                                .arg(int(u));
                break;
            }
        }
        if (c.defecto.isEmpty() && EsError(t.trimmed()))
            c.defecto =
                QStringLiteral("La celda muestra el error %1 de la planilla, no un valor: corrija en la "
                               "planilla la fórmula que lo da")
                    .arg(t.trimmed());
        return c;
    }
    // Whether a text is what a spreadsheet program shows for a formula that failed (#N/A, its
    // Spanish #N/D, #¡DIV/0!, LibreOffice's Err:502...).
    static bool EsError(const QString& t) {
        static const QStringList errores = {QStringLiteral("#N/A"),
                                            QStringLiteral("#N/D"),
                                            QStringLiteral("#DIV/0!"),
                                            QStringLiteral("#¡DIV/0!"),
                                            QStringLiteral("#VALUE!"),
                                            QStringLiteral("#¡VALOR!"),
                                            QStringLiteral("#REF!"),
                                            QStringLiteral("#¡REF!"),
                                            QStringLiteral("#NAME?"),
                                            QStringLiteral("#¿NOMBRE?"),
                                            QStringLiteral("#NUM!"),
                                            QStringLiteral("#¡NUM!"),
                                            QStringLiteral("#NULL!"),
                                            QStringLiteral("#¡NULO!"),
                                            QStringLiteral("#SPILL!"),
                                            QStringLiteral("#CALC!"),
                                            QStringLiteral("#¡DESBORDAMIENTO!")};
        if (errores.contains(t, Qt::CaseInsensitive)) return true;
        return t.size() == 7 && t.startsWith(QStringLiteral("Err:")) && t[4].isDigit() && t[5].isDigit() &&
               t[6].isDigit();
    }
    static Celda Defectuosa(const QString& t, const QString& defecto) {
        Celda c;
        c.tipo = Tipo::Texto;
        c.texto = t;
        c.defecto = defecto;
        return c;
    }
    static Celda DeNumero(const QString& decimal, const QString& completo = {}) {
        Celda c;
        c.tipo = Tipo::Numero;
        c.texto = decimal;
        c.completo = completo.isEmpty() ? decimal : completo;
        return c;
    }
    static Celda DeFecha(const QDate& f) {
        Celda c;
        c.tipo = f.isValid() ? Tipo::Fecha : Tipo::Vacia;
        c.fecha = f;
        return c;
    }
    bool vacia() const { return tipo == Tipo::Vacia && defecto.isEmpty(); }
    // How the cell reads to a person: the text, the number, the date as dd/MM/yyyy.
    QString Mostrar() const {
        return tipo == Tipo::Fecha ? fecha.toString(QStringLiteral("dd/MM/yyyy")) : texto;
    }
};

struct FilaHoja {
    int numero = 0; // the row number the spreadsheet program shows (the header is usually 1)
    QList<Celda> celdas;
    bool vacia() const {
        for (const Celda& c : celdas)
            if (!c.vacia()) return false;
        return true;
    }
};

struct Hoja {
    FilaHoja encabezado;
    QList<FilaHoja> filas;    // data rows, empty rows left out
    QStringList supuestos;    // what was assumed to read the file, one sentence each
    QString error;            // the file could not be read at all; empty when it was
    QChar separadorCsv;       // the column separator of a CSV file; null for a workbook
    bool sistema1904 = false; // the workbook counts serial days from 1904
    // What may explain titles that are not found, when the reader had to guess (the encoding of
    // a CSV file); empty when it did not.
    QString pista;
    bool leida() const { return error.isEmpty(); }
};
