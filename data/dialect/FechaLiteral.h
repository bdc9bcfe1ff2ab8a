// Reading the date literals the suite writes: day/month/year ("31/12/2004", "31/12/2004 10:20:30")
// and, inside #...#, also year-month-day. The result is the ISO text SQLite stores and PostgreSQL
// reads: "2004-12-31" or "2004-12-31 10:20:30"; empty when the text is not such a date.
#pragma once

#include <QString>

class FechaLiteral {
  public:
    // Exactly a d/m/yyyy date (separators / . -), optionally followed by hh:mm or hh:mm:ss.
    static QString DesdeDiaMesAnio(const QString& texto);
    // As DesdeDiaMesAnio, or yyyy-m-d / yyyy/m/d with the same optional time.
    static QString DesdeAlmohadillas(const QString& texto);
};
