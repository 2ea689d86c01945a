/*
 * Sets up the tests of the Fachhochschulreife module: a second database with an empty course
 * table, a connection to it, and the module opened on both databases. Set-up builds on the base
 * fixture's database and year-group module, and tear-down takes things apart in reverse. The
 * helpers change rows by SQL past the open modules, so a test has to refresh the tables before it
 * reads through them.
 */
#pragma once

#include "check/fhrdatacomposer.h"
#include "check/fhrdm.h"
#include "dm_fixture.h"
#include "domain/rulesettings.h"
#include "platform/util/fehlersammler.h"
#include "rules/fhrmodell.h"

namespace orvik::testing {

// Counts the steps of a recalculation.
class ZaehlenderFortschritt : public TFortschritt {
public:
    void start(int maximum) override { max = maximum; }
    void step() override { ++schritte; }
    // Stays -1 until start is called, so a missing start differs from a start with 0 pupils.
    int max = -1;
    int schritte = 0;
};

// The example year group with an archive database beside it (its `sld`
// only) and the Fachhochschulreife module opened on both; the year-group
// module stands on pupil 12001.
class FHRDMTest : public DMTest {
protected:
    void SetUp() override
    {
        DMTest::SetUp();
        // A fatal failure in the base set-up leaves only that function. Without this return the
        // lines below would use a module or database that may not exist.
        if (HasFatalFailure())
            return;
        regeln.Jahrgang = 1612;
        setRuleSettings(&regeln);
        ablageName = tools->names.ablageDBName();
        exec("CREATE DATABASE " + ablageName);
        // LIKE copies the columns in their order but no rows, which the SELECT * in archivKopie
        // depends on.
        exec("CREATE TABLE " + ablageName + ".sld LIKE sld");
        const DbServer s = rootDbServer(tools->server);
        const QString conn = tools->names.stem() + QStringLiteral("_fhr_ablage");
        ablage = DbConnection::add(conn, s, ablageName);
        QString error;
        ASSERT_TRUE(DbConnection::open(ablage, &error)) << error.toStdString();
        conns << conn;
        fhr = std::make_unique<TFHRDM>(*dm, [this] { return ablage; });
        fhr->OpenJahrgang();
        ASSERT_TRUE(dm->GotoSchueler(QStringLiteral("12001")));
    }
    void TearDown() override
    {
        // The module holds a callback into this fixture and works on dm, so it goes first. The
        // database handle is dropped next, as Qt expects no handle in use when a connection is
        // removed.
        fhr.reset();
        ablage = QSqlDatabase();
        setRuleSettings(nullptr);
        DMTest::TearDown();
    }
    void exec(const QString& sql, const QVariantList& binds = {})
    {
        QSqlQuery q(ctx.db);
        ASSERT_TRUE(q.prepare(sql)) << q.lastError().text().toStdString();
        for (const QVariant& b : binds)
            q.addBindValue(b);
        ASSERT_TRUE(q.exec()) << sql.toStdString() << ": " << q.lastError().text().toStdString();
    }
    int sldId(const QString& nr, const QString& fach)
    {
        return number("SELECT ID FROM sld WHERE SchuelerNr = ? AND Fach = ? AND Elfer = 0", {nr, fach});
    }
    // The archive copy of a pupil's course row with other marks.
    void archivKopie(const QString& nr, const QString& fach, const QVariantList& noten, int eingebr1 = 0)
    {
        // The whole row is copied, ID included, so the archive row and the year group's row share
        // one ID.
        exec("INSERT INTO " + ablageName + ".sld SELECT * FROM sld WHERE SchuelerNr = ? AND Fach = ? AND Elfer = 0",
             {nr, fach});
        exec("UPDATE " + ablageName +
                 ".sld SET Leistung1 = ?, Leistung2 = ?, Leistung3 = ?, Leistung4 = ?, FHREingebr1 = ? "
                 "WHERE SchuelerNr = ? AND Fach = ?",
             {noten.value(0), noten.value(1), noten.value(2), noten.value(3), eingebr1, nr, fach});
    }
    void lesen(TFHRKursListe& kurse, bool mitAblage)
    {
        TFHRDataComposer::Read(*fhr, &kurse, mitAblage);
    }
    // Marks come in list order, and half-years without a course leave no gap: a subject taken for
    // two half-years gives two values.
    static QList<int> noten(const TFHRKursListe& kurse, FachKategorien kat)
    {
        QList<int> n;
        for (const auto& k : kurse)
            if (k->Kategorie == kat)
                n << k->Leistung;
        return n;
    }

    TFixedRuleSettings regeln;
    QString ablageName;
    QSqlDatabase ablage;
    std::unique_ptr<TFHRDM> fhr;
};

} // namespace orvik::testing
