// SQL text helpers of the database session: the confidential-schema synonyms, the Oracle
// translation, quoting values, bracketing and stripping object names, and the classifiers of
// ADO field types. None of them traps errors: a failure reaches the caller's error treatment.
#include "DB_Dll.h"

#include "LibFunciones.h"

#include <QDate>
#include <QHash>
#include <QRegularExpression>
#include <QStringList>

namespace {

constexpr auto SinDistinguir = Qt::CaseInsensitive;

// Executable names of the suite's programs that see the real deposit and family views. This
// program is in neither list.
const QStringList& exceptuadosDeposito() {
    // Both lists are empty, so exceptuado in SS_TSinonimos matches no executable and both views
    // are always replaced.
    static const QStringList lista;
    return lista;
}
const QStringList& exceptuadosFamilias() {
    static const QStringList lista;
    return lista;
}

// Every "@Admin_" mark goes, in any case: "@admin_MA_CUENTAS" becomes "MA_CUENTAS".
QString quitarMarcaAdmin(QString texto) {
    return texto.replace(QStringLiteral("@Admin_"), QString(), SinDistinguir);
}

// Replaces the table name by its synonym wherever it stands as a name: after a blank, a line
// break, "(", "," or "{", and before a blank, a line break, ".", ")", "," or the end of the text.
// The narrower list of forms the suite started with let a name at the very end of a statement
// or inside a parenthesis reach the real table; bracketed names, names glued to other words
// and "@Admin_" names are left alone.
void sinonimo(QString& texto, const QString& base, const QString& synonym) {
    // One compiled pattern is kept per base name for the life of the program. escape() makes the
    // name match literally.
    static QHash<QString, QRegularExpression> patrones;
    auto it = patrones.find(base);
    if (it == patrones.end())
        it = patrones.insert(base, QRegularExpression(QStringLiteral("(?<=^|[\\s(,{])") +
                                                          QRegularExpression::escape(base) +
                                                          QStringLiteral("(?=$|[\\s.),])"),
                                                      QRegularExpression::CaseInsensitiveOption));
    // "FROM MA_CUENTAS WHERE" becomes "FROM SS_MA_CUENTAS WHERE". "MA_CUENTAS_X", "dbo.MA_CUENTAS"
    // and "@Admin_MA_CUENTAS" stay, because "_" and "." are not among the characters allowed
    // around the name.
    texto.replace(*it, synonym);
}

// The number of blank-separated words; an empty or all-blank text gives 0.
int palabras(const QString& texto) {
    static const QRegularExpression blancos(QStringLiteral("\\s+"));
    return static_cast<int>(texto.split(blancos, Qt::SkipEmptyParts).size());
}

// Raised by ORACLE_Dicc and stSTF on text they cannot take apart, naming the routine.
[[noreturn]] void llamadaNoValida(const QString& rutina) {
    throw ErrorEjecucion(CodigoError::LlamadaNoValida,
                         QStringLiteral("Llamada a procedimiento o argumento no válido"), rutina);
}

// The date parser of the Oracle translation: dates are read day/month/year, as the suite
// writes them; year-month-day is read as well.
QDate leerFecha(const QString& literal) {
    // Day, month and year are separated by "/", "." or "-"; any time part is matched and ignored.
    static const QRegularExpression dma(QStringLiteral(
        "^\\s*(\\d{1,2})[/.-](\\d{1,2})[/.-](\\d{2}|\\d{4})(?:\\s+\\d{1,2}:\\d{2}(?::\\d{2})?)?\\s*$"));
    static const QRegularExpression amd(
        QStringLiteral("^\\s*(\\d{4})[/-](\\d{1,2})[/-](\\d{1,2})(?:\\s+\\d{1,2}:\\d{2}(?::\\d{2})?)?\\s*$"));
    // dma is tried first; its first group holds at most two digits, so "2021-03-04" falls through
    // to amd. An impossible date such as "31/02/2021" gives an invalid QDate, and the caller
    // leaves that literal alone.
    if (const auto m = dma.match(literal); m.hasMatch()) {
        int anio = m.captured(3).toInt();
        // A two-digit year below 30 is in the 2000s, otherwise the 1900s: "05/03/29" is 2029 and
        // "05/03/45" is 1945.
        if (m.captured(3).size() == 2) anio += anio < 30 ? 2000 : 1900;
        return QDate(anio, m.captured(2).toInt(), m.captured(1).toInt());
    }
    if (const auto m = amd.match(literal); m.hasMatch())
        return QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    return {};
}

// ok stays false for an invalid, null or non-numeric value, and then 0 is returned.
qint64 codigoTipo(const QVariant& q, bool& ok) {
    ok = false;
    if (!q.isValid() || q.isNull()) return 0;
    return q.toLongLong(&ok);
}

// True only when the value converts to an integer in the list. A null or non-numeric value is in
// no list, so every classifier below gives false for it.
bool codigoEn(const QVariant& q, std::initializer_list<int> codigos) {
    bool ok = false;
    const qint64 c = codigoTipo(q, ok);
    if (!ok) return false;
    for (int x : codigos)
        if (c == x) return true;
    return false;
}

} // namespace

// An administrator, or a statement on MV_ASIENTOS while Confidencialidad is off, sees the real
// tables; only the "@Admin_" marks are removed.
QString DB_Dll::SS_TSinonimos(const QString& SQL) const {
    if (gEsAdmin) return quitarMarcaAdmin(SQL);
    if (SQL.contains(QStringLiteral("MV_ASIENTOS"), SinDistinguir) && !Confidencialidad)
        return quitarMarcaAdmin(SQL);

    QString texto = SQL;
    sinonimo(texto, QStringLiteral("MA_CUENTAS"), QStringLiteral("SS_MA_CUENTAS"));
    // This runs after the MA_CUENTAS swap, which does not touch a name glued to "_". The marked
    // reference therefore ends on the real table. Run before the swap, it would be replaced as
    // well.
    texto.replace(QStringLiteral("@Admin_MA_CUENTAS"), QStringLiteral("MA_CUENTAS"), SinDistinguir);

    auto exceptuado = [this](const QStringList& lista) {
        return lista.contains(NombreEjecutable.trimmed(), SinDistinguir);
    };
    if (!exceptuado(exceptuadosDeposito()))
        sinonimo(texto, QStringLiteral("V_TA_DEPOSITO"), QStringLiteral("SS_V_TA_DEPOSITO"));
    sinonimo(texto, QStringLiteral("MV_ASIENTOS"), QStringLiteral("SS_MV_ASIENTOS"));
    if (!exceptuado(exceptuadosFamilias()))
        sinonimo(texto, QStringLiteral("V_TA_FAMILIAS"), QStringLiteral("SS_V_TA_FAMILIAS"));
    sinonimo(texto, QStringLiteral("V_TA_CAJAS"), QStringLiteral("SS_V_TA_CAJAS"));
    // The terminator the pattern requires keeps this from hitting "AC_CUENTASDIARIO_CCOSTO", which
    // is followed by "_". The next line replaces that name with its own synonym.
    sinonimo(texto, QStringLiteral("AC_CUENTASDIARIO"), QStringLiteral("SS_AC_CUENTASDIARIO"));
    sinonimo(texto, QStringLiteral("AC_CUENTASDIARIO_CCOSTO"), QStringLiteral("SS_AC_CUENTAS_DIARIO_CCOSTO"));
    // Any other marked name, such as "@Admin_MV_ASIENTOS", loses its mark here and reaches the
    // real object.
    return quitarMarcaAdmin(texto);
}

QString DB_Dll::ORACLE_Dicc(const QString& Valor) const {
    // Other platforms get the text unchanged. A single word is touched only when it is LEN, so a
    // lone column or table name passes as it is.
    if (!EsOracle()) return Valor;
    if (palabras(Valor) <= 1)
        return Valor.compare(QStringLiteral("LEN"), SinDistinguir) == 0 ? QStringLiteral("LENGTH") : Valor;

    QString texto = Valor;

    // Row limit: TOP n becomes a ROWNUM condition in front of GROUP BY / ORDER BY.
    if (Valor.contains(QStringLiteral("top "), SinDistinguir)) {
        // Only the first "top" in the text is taken. "SELECT top 10 A FROM T ORDER BY A" gives n =
        // "10" and resto = "A FROM T ORDER BY A". The ORDER BY tail is then cut from resto and
        // appended after " WHERE ROWNUM <= 10". The result is "SELECT  A FROM T    WHERE ROWNUM <=
        // 10  ORDER BY A".
        const qsizetype p = texto.indexOf(QStringLiteral("top"), 0, SinDistinguir);
        const QString antes = texto.left(p);
        const QString despues = texto.mid(p + 3).trimmed();
        const qsizetype blanco = despues.indexOf(u' ');
        // A TOP with nothing after its number raises LlamadaNoValida.
        if (blanco < 0) llamadaNoValida(QStringLiteral("ORACLE_Dicc"));
        const QString n = despues.left(blanco);
        QString resto = despues.mid(blanco + 1);
        QString g, o;
        // GROUP BY wins. When both are present, g holds everything from GROUP BY to the end, ORDER
        // BY included, and o stays empty.
        if (const qsizetype pg = Valor.indexOf(QStringLiteral(" GROUP BY "), 0, SinDistinguir); pg >= 0)
            g = Valor.mid(pg);
        else if (const qsizetype po = Valor.indexOf(QStringLiteral("ORDER BY "), 0, SinDistinguir); po >= 0)
            o = Valor.mid(po);
        if (!g.trimmed().isEmpty()) resto.replace(g.trimmed(), QStringLiteral(" "), SinDistinguir);
        if (!o.trimmed().isEmpty()) resto.replace(o.trimmed(), QStringLiteral(" "), SinDistinguir);
        // The limit joins an existing WHERE with AND, or opens one.
        const QString limite = Valor.contains(QStringLiteral(" WHERE "), SinDistinguir)
                                   ? QStringLiteral(" AND ROWNUM <= ") + n
                                   : QStringLiteral(" WHERE ROWNUM <= ") + n;
        texto = antes + u' ' + resto + u' ' + limite + u' ' + g + u' ' + o;
    }

    // Only a LEN preceded by a blank is rewritten, with zero to four blanks before its
    // parenthesis.
    for (const char* len : {" LEN(", " LEN (", " LEN  (", " LEN   (", " LEN    ("})
        texto.replace(QLatin1String(len), QStringLiteral(" LENGTH("), SinDistinguir);

    // Brackets become Oracle's quoted identifiers: "[Mi Tabla]" becomes "\"Mi Tabla\"".
    texto.replace(u'[', u'"');
    texto.replace(u']', u'"');

    // Quoted dates become TO_DATE; the copy is rewritten while the scan reads the text.
    {
        // The scan reads texto while copia is rewritten, so positions found in texto stay valid as
        // copia grows. Quotes pair up in order, and an unpaired quote raises LlamadaNoValida.
        // "'2021-03-05'" and "'05/03/2021'" both become "TO_DATE('05/03/2021','DD/MM/YYYY')".
        // replace() changes every copy of the same literal at once.
        QString copia = texto;
        qsizetype pos = 0;
        while (true) {
            const qsizetype abre = texto.indexOf(u'\'', pos);
            if (abre < 0) break;
            const qsizetype cierra = texto.indexOf(u'\'', abre + 1);
            if (cierra < 0) llamadaNoValida(QStringLiteral("ORACLE_Dicc"));
            const QString literal = texto.mid(abre + 1, cierra - abre - 1);
            if (const QDate fecha = leerFecha(literal); fecha.isValid()) {
                const QString dma = fecha.toString(QStringLiteral("dd/MM/yyyy"));
                copia.replace(u'\'' + literal + u'\'',
                              QStringLiteral("TO_DATE('") + dma + QStringLiteral("','DD/MM/YYYY')"));
            }
            pos = cierra + 1;
        }
        // A date already inside TO_DATE is wrapped twice by the scan.
        // "TO_DATE(TO_DATE('05/03/2021','DD/MM/YYYY'),'DD/MM/YYYY')" is brought back to one call.
        // The 'DD/MM/YYYY' literal itself is no date, so the scan leaves it.
        while (copia.contains(QStringLiteral("TO_DATE(TO_DATE("), SinDistinguir)) {
            copia.replace(QStringLiteral("TO_DATE(TO_DATE("), QStringLiteral("TO_DATE("), SinDistinguir);
            copia.replace(QStringLiteral("'DD/MM/YYYY'),'DD/MM/YYYY')"), QStringLiteral("'DD/MM/YYYY')"),
                          SinDistinguir);
        }
        texto = copia;
    }

    texto.replace(QStringLiteral("Charindex"), QStringLiteral("InStr"), SinDistinguir);
    // The type and comma must stand together: "CONVERT(NVARCHAR, F" becomes "TO_CHAR( F".
    texto.replace(QStringLiteral("CONVERT(NVARCHAR,"), QStringLiteral("TO_CHAR("), SinDistinguir);
    texto.replace(QStringLiteral("CONVERT(INT,"), QStringLiteral("TO_NUMBER("), SinDistinguir);

    // Oracle stores an empty string as NULL, so from the first WHERE on, "A = ''" becomes "A  IS
    // NULL ". Before it, for example in an UPDATE's SET list, the empty string stays.
    if (const qsizetype w = texto.indexOf(QStringLiteral("WHERE "), 0, SinDistinguir); w >= 0) {
        QString cola = texto.mid(w);
        cola.replace(QStringLiteral("= ''"), QStringLiteral(" IS NULL "), SinDistinguir);
        cola.replace(QStringLiteral("=''"), QStringLiteral(" IS NULL "), SinDistinguir);
        texto = texto.left(w) + cola;
    }

    // Date style 103 of a TO_CHAR.
    for (qsizetype pos = texto.indexOf(QStringLiteral("103")); pos >= 0;
         pos = texto.indexOf(QStringLiteral("103"), pos + 3)) {
        const qsizetype paren = pos > 0 ? texto.lastIndexOf(u'(', pos - 1) : -1;
        if (paren >= 7 && texto.mid(paren - 7, 8).compare(QStringLiteral("TO_CHAR("), SinDistinguir) == 0)
            texto.replace(pos, 3, QStringLiteral("'DD/MM/YYYY'"));
    }

    texto.replace(QStringLiteral("SUBSTRING("), QStringLiteral("SUBSTR("), SinDistinguir);
    texto.replace(QStringLiteral("ISNULL("), QStringLiteral("NVL("), SinDistinguir);
    return texto;
}

QVariant DB_Dll::SQLValue(const QVariant& Valor, const QString& Tipo) const {
    // "@" marks an amount: the value is read as money and its decimal comma turned into a point.
    // This runs before the null test below.
    if (Tipo == QLatin1String("@")) {
        const double importe = LibFunciones::AMoneda(LibFunciones::ATexto(Valor));
        return LibFunciones::Reemplazar(LibFunciones::ATexto(importe), QStringLiteral(","),
                                        QStringLiteral("."));
    }
    // For every other Tipo, an invalid or null value gives the literal NULL.
    if (!Valor.isValid() || Valor.isNull()) return QStringLiteral("NULL");
    // A quote inside the value is doubled, so the value can never end the literal early.
    if (Tipo == QLatin1String("'"))
        return QStringLiteral("'") + LibFunciones::ATexto(Valor).replace(u'\'', QStringLiteral("''")) + u'\'';
    // Any other Tipo returns the value as it came.
    return Valor;
}

QString DB_Dll::AddBrackets(const QString& rObjName) const {
    // Only a name with a blank that is not bracketed already gets brackets: "Mi Tabla" becomes
    // "[Mi Tabla]", and "MiTabla" stays.
    if (rObjName.contains(u' ') && !rObjName.startsWith(u'[')) return u'[' + rObjName + u']';
    return rObjName;
}

QString DB_Dll::StripBrackets(const QString& rsObjName) const {
    // Drops the first and the last character whenever the name starts with "[": "[Mi Tabla]"
    // becomes "Mi Tabla".
    if (rsObjName.startsWith(u'[')) return rsObjName.mid(1, rsObjName.size() - 2);
    return rsObjName;
}

QString DB_Dll::StripConnect(const QString& rsTblName) const {
    const qsizetype p = rsTblName.indexOf(QStringLiteral("->"));
    if (p < 0) return rsTblName;
    // The character just before "->" goes too: "Origen ->Tabla" gives "Origen". A name starting
    // with "->" gives an empty text.
    return rsTblName.left(p > 0 ? p - 1 : 0);
}

QString DB_Dll::StripOwner(QString& rsTblName) const {
    const qsizetype p = rsTblName.indexOf(u'.');
    // Cuts at the first dot and also rewrites the argument: "dbo.T" becomes "T", and "a.b.c"
    // becomes "b.c".
    if (p >= 0) rsTblName = rsTblName.mid(p + 1);
    return rsTblName;
}

QString DB_Dll::StripFileName(const QString& rsFileName) const {
    const qsizetype p = rsFileName.lastIndexOf(u'\\');
    // The folder without its final backslash: "C:\dir\f.mdb" gives "C:\dir". A name with no
    // backslash gives an empty text.
    return p < 0 ? QString() : rsFileName.left(p);
}

// With two or more dots, StripOwner runs and changes rsName. With one dot, part 0 gives the owner
// and any other part the name: "dbo.T" gives "dbo" or "T". With no dot, a nonzero part gives the
// whole name and part 0 raises LlamadaNoValida.
QString DB_Dll::stSTF(QString& rsName, qint16 rnPart) {
    const qsizetype primero = rsName.indexOf(u'.');
    const bool segundo = primero >= 0 && rsName.indexOf(u'.', primero + 1) >= 0;
    if (segundo) return StripOwner(rsName);
    if (rnPart != 0) return primero < 0 ? rsName : rsName.mid(primero + 1);
    if (primero < 0) llamadaNoValida(QStringLiteral("stSTF"));
    return rsName.left(primero);
}

// Each classifier is true only for a code in its own list. A code in no list, or a null, is false
// for all of them.
bool DB_Dll::adodate(const QVariant& Qtype) const {
    return codigoEn(Qtype, {7, 133, 134, 135, 137, 64});
}

bool DB_Dll::ADOText(const QVariant& Qtype) const {
    return codigoEn(Qtype, {8, 129, 130, 200, 201, 202, 203});
}

bool DB_Dll::ADONumeric(const QVariant& Qtype) const {
    return codigoEn(Qtype, {2, 3, 4, 5, 14, 16, 17, 18, 19, 20, 21, 131});
}

bool DB_Dll::ADOCurrency(const QVariant& Qtype) const {
    return codigoEn(Qtype, {6});
}

bool DB_Dll::ADOBoolean(const QVariant& Qtype) const {
    return codigoEn(Qtype, {11});
}

// The quote is given for date and text codes, and an empty text otherwise: the two Tipo forms
// SQLValue tells apart.
QString DB_Dll::ADOComilla(const QVariant& Qtype) const {
    return adodate(Qtype) || ADOText(Qtype) ? QStringLiteral("'") : QString();
}
