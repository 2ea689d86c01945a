/*
 * Prepares a small set of pupils in the example database, each standing for one case of the
 * aggregation, and binds the aggregation to that database with a fixed date. SetUp first lets the
 * base class open the connection and read the pupil numbers, then clears what the example brings
 * along, and only then writes its own rows through pupil and pk. Both helpers address a pupil by
 * index into the shared list of numbers, so the numbers must be loaded before they are called.
 */
#pragma once

#include "abirmfixture.h"
#include "exchange/abirm/abidata.h"

namespace orvik::testing {

// Seven admitted pupils of the example, the others not admitted; the year 2025.
class AbiDataTest : public AbiRMDBTest {
protected:
    void SetUp() override
    {
        AbiRMDBTest::SetUp();
        // A fatal assertion only leaves the function it stands in, so a failed or skipped base
        // SetUp has to be noticed here before the database is used.
        if (HasFatalFailure() || IsSkipped())
            return;
        ersteSchueler(7);
        if (HasFatalFailure())
            return;
        sql(QStringLiteral("DELETE FROM pkurse"));
        // Takes all pupils out of the count; pupil() admits the chosen seven again.
        sql(QStringLiteral("UPDATE schueler SET Zugelassen = 0, Ueberprueft = 0, BesondLL = 0"));
        // Covers a key of 300, a key of 0 and no key. Only the pupil with 300 is expected to count
        // as foreign. If the code exists already, its key is overwritten.
        sql(QStringLiteral("INSERT INTO nationen (Kuerzel, Bez, Schluessel) VALUES ('Q1', 'Ausland', 300) "
                           "ON DUPLICATE KEY UPDATE Schluessel = 300"));
        sql(QStringLiteral("INSERT INTO nationen (Kuerzel, Bez, Schluessel) VALUES ('Q0', 'Inland', 0) "
                           "ON DUPLICATE KEY UPDATE Schluessel = 0"));
        sql(QStringLiteral("INSERT INTO nationen (Kuerzel, Bez, Schluessel) VALUES ('Q2', 'Ohne', NULL) "
                           "ON DUPLICATE KEY UPDATE Schluessel = NULL"));
        //        sex  passed average  born         nation rules       exam rows
        pupil(0, "w", 1, "2.25", "2004-03-01", "'Q1'", "VOGO2016");
        pupil(1, "M", 1, "2.0", "1999-12-31", "NULL", "VOGO2016");   // 26 years before 2025
        pupil(2, "M", 0, "NULL", "2006-01-01", "'Q0'", "VOGO2016");
        pupil(3, "M", 1, "NULL", "2005-05-05", "'Q2'", "VOGO2016");    // no average; nation without a key
        pupil(4, "W", 1, "1.0", "2007-07-07", "NULL", "VOGO2016");     // no exam result
        pupil(5, "W", 0, "3.0", "2008-08-08", "NULL", "VOGO2002");
        pupil(6, "M", 1, "4.04", "2009-01-01", "NULL", "VOGO2016");    // 4.0 rounded
        pk(0, 6, "10", "NULL", 0);
        pk(2, 10, "NULL", "5", 1);
        // Pupil 2 has the same oral mark of 5 as pupil 4 below, but with kind 1, so he counts as a
        // participant and she does not.
        pk(3, 7, "8", "NULL", 0);
        pk(4, 10, "NULL", "5", 0);   // oral mark without an ordered or voluntary exam
        pk(5, 0, "10", "NULL", 0);
        pk(6, 9, "5", "NULL", 0);
        pk(1, 6, "5", "NULL", 0);
        aggregation = TAbiDataAggregation(db);
        aggregation.heute = [] { return QDate(2025, 6, 1); };
    }
    void TearDown() override
    {
        // Replaces the aggregation before the base class removes the connection, since Qt expects
        // no copy of a connection to be in use at that point.
        aggregation = TAbiDataAggregation(QSqlDatabase());
        AbiRMDBTest::TearDown();
    }
    void pupil(int i, const char* sex, int passed, const char* average, const char* born, const char* nation,
               const char* vogo)
    {
        // Average and nation stand without quotes so that NULL can be passed; a nation therefore
        // brings its own quotes, as in "'Q1'". Each arg() fills the lowest marker left, so the
        // calls must follow the numbering.
        sql(QStringLiteral("UPDATE schueler SET Zugelassen = 1, Geschlecht = '%1', Ueberprueft = %2, Durchschnitt = %3, "
                           "Geburtsdatum = '%4', Nation = %5, VOGO = '%6' WHERE SchuelerNr = '%7'")
                .arg(QLatin1String(sex))
                .arg(passed)
                .arg(QLatin1String(average), QLatin1String(born), QLatin1String(nation), QLatin1String(vogo), nr[i]));
    }
    void pk(int i, int kennung, const char* klausur, const char* mdl, int art)
    {
        sql(QStringLiteral("INSERT INTO pkurse (SchuelerNr, Fach, Kennung, Klausur, Mdl, MdlPruefungsArt) "
                           "VALUES ('%1', 'DE', %2, %3, %4, %5)")
                .arg(nr[i])
                .arg(kennung)
                .arg(QLatin1String(klausur), QLatin1String(mdl))
                .arg(art));
    }
    static QString anzahl(const TAnzahlRec& a)
    {
        return QStringLiteral("M%1/%2 W%3/%4").arg(a.Maennlich.Deutsch).arg(a.Maennlich.Ausl).arg(a.Weiblich.Deutsch).arg(a.Weiblich.Ausl);
    }
    TAbiData daten;
    TAbiDataAggregation aggregation{QSqlDatabase()};
};

} // namespace orvik::testing
