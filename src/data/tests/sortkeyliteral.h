/*
 * Recomputes SortKey in eleven tables, one row at a time. A shared walker steps through a table
 * and asks a callback for the key; the callback places the catalogue cursor on the row's subject,
 * reads field and position from there and formats the key. The exam groups have to be done before
 * the oral exams, which copy their group's key.
 */
#pragma once

#include "domain/abitypes.h"
#include "platform/dataset/sqldataset.h"

#include <QSqlDatabase>
#include <QStringList>

namespace orvik::testing {

// The sort keys recomputed as the rules read: every table walked through a
// dataset of its own, the subject found by an exact search in the catalogue,
// every row posted at once. A row without subject (or exam group) keeps its
// key. The reference of the tests and the benchmark.
inline void SortKeysZeilenweise(const QSqlDatabase& db)
{
    SqlDataset faecher(db, QStringLiteral("SELECT Kuerzel, Aufgabenfeld, ZeugnisPos FROM faecher"));
    faecher.open();
    // Moves the cursor of faecher as a side effect. What af and pos return belongs to the last
    // successful search, so call them only after this gave true.
    auto fach = [&](const QVariant& kuerzel) {
        return faecher.locate(QStringLiteral("Kuerzel"), kuerzel, LocateOptions(0));
    };
    // The callback fills the key and returns true, or returns false to leave the row unposted. The
    // key fields, separated by semicolons, identify the row when it is written back.
    auto walk = [&](const QString& tabelle, const QString& keys, const std::function<bool(Dataset&, QString&)>& key) {
        SqlDataset t(db, QStringLiteral("SELECT * FROM ") + tabelle);
        t.setUpdateTable(tabelle);
        t.setKeyFields(keys);
        t.open();
        for (t.first(); !t.eof(); t.next()) {
            QString k;
            if (!key(t, k))
                continue;
            t.edit();
            t.setValue(QStringLiteral("SortKey"), k);
            t.post();
        }
    };
    auto af = [&] { return faecher.value(QStringLiteral("Aufgabenfeld")).toString(); };
    auto pos = [&] { return faecher.value(QStringLiteral("ZeugnisPos")).toInt(); };
    walk(QStringLiteral("kurse"), QStringLiteral("Kuerzel"), [&](Dataset& t, QString& k) {
        if (!fach(t.value(QStringLiteral("Fach"))))
            return false;
        k = SemesterKennungLang(t.value(QStringLiteral("Elfer")).toBool(), t.value(QStringLiteral("Art")).toInt(), af(),
                                t.value(QStringLiteral("Leistungskurs")).toBool(), t.value(QStringLiteral("Fach")).toString(), pos());
        return true;
    });
    walk(QStringLiteral("sld"), QStringLiteral("SchuelerNr;ID"), [&](Dataset& t, QString& k) {
        if (!fach(t.value(QStringLiteral("Fach"))))
            return false;
        const QVariant typ = t.value(QStringLiteral("Typ"));
        // This table has Typ in place of a Leistungskurs flag. A NULL would turn into 0 in toInt,
        // so it is ruled out before the comparison and counts as no advanced course.
        k = SemesterKennungLang(t.value(QStringLiteral("Elfer")).toBool(), t.value(QStringLiteral("Art")).toInt(), af(),
                                !typ.isNull() && typ.toInt() == ktLK, t.value(QStringLiteral("Fach")).toString(), pos());
        return true;
    });
    walk(QStringLiteral("pgr"), QStringLiteral("Kuerzel"), [&](Dataset& t, QString& k) {
        if (!fach(t.value(QStringLiteral("Fach"))))
            return false;
        k = SemesterKennung(af(), pos(), t.value(QStringLiteral("Fach")).toString(), t.value(QStringLiteral("Leistungskurs")).toBool());
        return true;
    });
    // Opened only after the walk over pgr, so that the keys read here are the recomputed ones.
    SqlDataset pgr(db, QStringLiteral("SELECT Kuerzel, SortKey FROM pgr"));
    pgr.open();
    walk(QStringLiteral("mfp"), QStringLiteral("ID"), [&](Dataset& t, QString& k) {
        if (!pgr.locate(QStringLiteral("Kuerzel"), t.value(QStringLiteral("Pruefungsgruppe")), LocateOptions(0)))
            return false;
        // A group that was skipped for lack of a subject hands on the key it kept.
        k = pgr.value(QStringLiteral("SortKey")).toString();
        return true;
    });
    // Table name and key fields of the tables whose key ends with the subject, such as "A 1DE": no
    // leading number and no course digit.
    const QStringList kurz[] = {{QStringLiteral("valenzen"), QStringLiteral("KursID;Fach;Anfang")},
                                {QStringLiteral("themen"), QStringLiteral("Kuerzel")},
                                {QStringLiteral("leistg11"), QStringLiteral("ID")},
                                {QStringLiteral("leistvorkurse"), QStringLiteral("ID")},
                                {QStringLiteral("leistg11lehrer"), QStringLiteral("Klasse;Fach")},
                                {QStringLiteral("leistvorkurselehrer"), QStringLiteral("Klasse;Fach")},
                                {QStringLiteral("belfaecher"), QStringLiteral("SchuelerNr;Fach")}};
    for (const QStringList& t : kurz)
        walk(t[0], t[1], [&](Dataset& d, QString& k) {
            // The search comes first here too, since af and pos below read the row it found.
            if (!fach(d.value(QStringLiteral("Fach"))))
                return false;
            k = SemesterKennungKurz(af(), pos(), d.value(QStringLiteral("Fach")).toString());
            return true;
        });
}

} // namespace orvik::testing
