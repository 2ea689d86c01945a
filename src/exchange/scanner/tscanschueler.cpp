/*
 * Turns the scanned text into a pupil with course choices, looking the pupil up in the database.
 * The text is read strictly from left to right: ten characters of number, one focus digit, then
 * groups of three handed to TScanBelegung. The first failing check raises, so their order decides
 * which message appears.
 */
#include "exchange/scanner/tscanschueler.h"

#include "domain/mapfieldsource.h"
#include "platform/dataset/boundquery.h"
#include "platform/util/exception.h"

#include <QSqlRecord>

namespace orvik {

TScanSchueler TScanSchueler::CreateFromBarcode(const QString& ACode, const QSqlDatabase& db)
{
    QString code = ACode;
    code.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    if (code.size() < 10)
        throw Exception(QStringLiteral("Es konnte keine Schülernummer gefunden werden."));
    const QString scanned = code.left(10);
    QString stripped = scanned;
    // The query strips leading zeros from the stored number as well, so 0000012345 finds both
    // 12345 and 0012345.
    while (stripped.startsWith(QLatin1Char('0')))
        stripped.remove(0, 1);
    QSqlQuery q = execBound(db,
                            QStringLiteral("SELECT SchuelerNr, Nachname, Vorname, VOGO FROM schueler "
                                           "WHERE TRIM(LEADING '0' FROM SchuelerNr) = ?"),
                            {stripped});
    TScanSchueler s;
    int rows = 0;
    QVariantMap row;
    // Only the first row is kept, but counting goes on so that a second match can be refused as
    // ambiguous.
    while (q.next()) {
        if (++rows == 1)
            for (int i = 0; i < q.record().count(); ++i)
                row.insert(q.record().fieldName(i), q.value(i));
    }
    if (rows == 0)
        throw Exception(QStringLiteral("Es konnte kein Schüler mit der Nummer %1 gefunden werden.").arg(scanned));
    if (rows > 1)
        throw Exception(QStringLiteral("Die Nummer %1 konnte keinem Schüler eindeutig zugeordnet werden.").arg(scanned));
    s.SchuelerNr = row.value(QStringLiteral("SchuelerNr")).toString();
    s.Name = row.value(QStringLiteral("Vorname")).toString() + QLatin1Char(' ') + row.value(QStringLiteral("Nachname")).toString();
    s.VOGO = GeltendeVOGOVonSchueler(TMapFieldSource(row));
    if (s.VOGO < VOGO2008 || s.VOGO > VOGO2016)
        throw Exception(
            QStringLiteral("Das Einscannen von Belegungsdaten ist auf Schüler nach VOGO von 2008/2012/2014/2016 begrenzt."));
    if (code.size() < 11)
        throw Exception(QStringLiteral("Es konnte kein Schwerpunkt gefunden werden."));
    const QChar focus = code[10];
    if (focus < QLatin1Char('0') || focus > QLatin1Char('5'))
        throw Exception(QStringLiteral("Das Format des Schwerpunkts ist nicht korrekt."));
    s.Schwerpunkt = TSchwerpunkt(focus.unicode() - '0');
    int pos = 11;
    // The first five groups receive pkP1 to pkP5 by position, later ones pkOhne. The loop ends
    // with zero to two characters left over.
    for (int k = 0; code.size() - pos >= 3; ++k, pos += 3)
        s.Belegungen.push_back(
            TScanBelegung::CreateFromBarcode(code.mid(pos, 3), k < 5 ? PKennungen(pkP1 + k) : pkOhne));
    if (code.size() - pos != 0)
        throw Exception(QStringLiteral("Fehler im Format. Die Anzahl der Zeichen ist nicht korrekt."));
    if (s.Belegungen.size() < 5)
        throw Exception(QStringLiteral("Die Prüfungsfächer sind nicht angegeben."));
    return s;
}

} // namespace orvik
