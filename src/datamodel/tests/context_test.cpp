// The model context's versions, report help identifiers and module name,
// and the typed settings.
#include "kolvisfixture.h"

#include "datamodel/applicationdata.h"
#include "datamodel/config.h"
#include "datamodel/modelerrors.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace orvik::test {

namespace {

using ContextTest = KolvisFixture;

TEST_F(ContextTest, DBVersionFromTheInfoTableOrUnknown)
{
    EXPECT_EQ(ApplicationData().DBVersion(), QStringLiteral("3.12"));
    EXPECT_TRUE(ApplicationData().VersionAsString().endsWith(QStringLiteral("/3.12")));
    // An empty table and a missing one give the same answer; the failing query is not passed on to
    // the caller.
    exec(QStringLiteral("DELETE FROM info"));
    EXPECT_EQ(ApplicationData().DBVersion(), QStringLiteral("Unbekannt"));
    exec(QStringLiteral("DROP TABLE info"));
    EXPECT_EQ(ApplicationData().DBVersion(), QStringLiteral("Unbekannt"));
    // With an unknown database version the slash is dropped along with it, so the text holds the
    // program's version alone.
    EXPECT_FALSE(ApplicationData().VersionAsString().contains(QLatin1Char('/')));
}

TEST_F(ContextTest, ReportHelpIdentifiersByFileNameWithoutHyphens)
{
    QTemporaryDir dir;
    QFile f(dir.filePath(QStringLiteral("BerichtshilfeID.txt")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("HELP_ZeugnisListe=4711\nHELP_Kaputt=abc\n");
    // Closing writes the buffered lines out before the list is read through another file object.
    f.close();
    options->SetReportPath(dir.path() + QLatin1Char('/'));
    // A context of its own keeps the help list and its counters apart from the shared one. The
    // options must be set before reading, since they hold the report path.
    TApplicationData ad;
    ad.SetOptions(options.get());
    ad.ReadBerichtsHilfeIDListe();
    // The name loses its extension and hyphens and gets the prefix: "Zeugnis-Liste.fr3" is looked
    // up as HELP_ZeugnisListe.
    EXPECT_EQ(ad.FindBerichtsHilfeID(QStringLiteral("Zeugnis-Liste.fr3")), 4711);
    // A number that cannot be read gives 0, the same as a missing entry, and both are noted as not
    // in the help.
    EXPECT_EQ(ad.FindBerichtsHilfeID(QStringLiteral("Kaputt.fr3")), 0);
    EXPECT_EQ(ad.FindBerichtsHilfeID(QStringLiteral("Fehlt.fr3")), 0);
    // The counters add up over the three lookups: one found, two not.
    EXPECT_EQ(ad.anz, 1);
    EXPECT_EQ(ad.anz2, 2);
    EXPECT_EQ(ad.BerichteNichtInHilfe(), (QStringList{QStringLiteral("Kaputt.fr3"), QStringLiteral("Fehlt.fr3")}));
}

TEST_F(ContextTest, ModuleNameEmptyForTheMainProgram)
{
    EXPECT_EQ(ApplicationData().ModulNameAsString(), QString());
    options->SetKolViSModul(dmCSVImport);
    EXPECT_EQ(ApplicationData().ModulNameAsString(), QStringLiteral("CSVImport"));
}

TEST_F(ContextTest, SettingsObjectsOfTheUserAndTheRole)
{
    // Without a user both calls return the general settings object itself, so callers need no null
    // check.
    EXPECT_EQ(ApplicationData().ConfigMitarbeiter(), ApplicationData().Config()) << "no user connected";
    EXPECT_EQ(ApplicationData().ConfigRolle(), ApplicationData().Config());
    anmelden(QStringLiteral("Verwaltung"), QStringLiteral("geheim"));
    ASSERT_EQ(ApplicationData().ConnectBenutzer(), 1);
    tConfig* user = ApplicationData().ConfigMitarbeiter();
    EXPECT_NE(user, ApplicationData().Config());
    EXPECT_EQ(user->Mitarbeiter(), 1);
    EXPECT_EQ(ApplicationData().ConfigRolle()->Mitarbeiter(), 1) << "role 1";
    // Starts again without the settings kept so far. Role 7 sets no Mitarbeiter of its own, so the
    // 1 left by role 1 would otherwise still show.
    FreeConfigs();
    EXPECT_EQ(GetConfigRolle(7)->Mitarbeiter(), 0) << "other roles keep the value";
    FreeConfigs();
    try {
        GetConfigRolle(999);
        FAIL() << "no error";
    } catch (const EModelError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Rollen-Einstellungen können nicht geladen werden"));
    }
}

TEST_F(ContextTest, SettingsSplitLongValuesOverBothColumns)
{
    tConfig c;
    // Fifty characters are the limit for WertString alone. With the 51st, WertString holds the
    // first fifty and WertLong the whole text.
    const QString fuenfzig(50, QLatin1Char('x'));
    c.SetAsString(QStringLiteral("Kurz"), fuenfzig);
    c.SetAsString(QStringLiteral("Lang"), fuenfzig + QLatin1Char('y'));
    // The short value leaves WertLong as an empty string; with NULL, concat would return NULL and
    // the comparison would fail.
    EXPECT_EQ(scalar(QStringLiteral("SELECT concat(WertString, '|', WertLong) FROM konfig WHERE Eigenschaft = 'Kurz'")).toString(),
              fuenfzig + QLatin1Char('|'));
    EXPECT_EQ(scalar(QStringLiteral("SELECT concat(WertString, '|', WertLong) FROM konfig WHERE Eigenschaft = 'Lang'")).toString(),
              fuenfzig + QLatin1Char('|') + fuenfzig + QLatin1Char('y'));
    // A new object has nothing cached, so these values come from the table.
    tConfig frisch;
    EXPECT_EQ(frisch.GetAsString(QStringLiteral("lang")), fuenfzig + QLatin1Char('y')) << "keys ignore case";
    EXPECT_EQ(frisch.GetAsString(QStringLiteral("KURZ")), fuenfzig);
}

TEST_F(ContextTest, SettingsTypedViews)
{
    // Schalter exists twice, for Mitarbeiter 0 and 3, to show which row an object reads. Kaputt
    // holds text that is no number.
    exec(QStringLiteral("INSERT INTO konfig (Eigenschaft, Mitarbeiter, WertString, WertLong) VALUES "
                        "('Schalter', 0, '-1', ''), ('Zahl', 0, '42', NULL), ('Kaputt', 0, 'abc', NULL), ('Schalter', 3, '0', '')"));
    tConfig c;
    EXPECT_TRUE(c.GetAsBoolean(QStringLiteral("Schalter")));
    EXPECT_EQ(c.GetAsInteger(QStringLiteral("Zahl")), 42);
    EXPECT_EQ(c.GetAsInteger(QStringLiteral("Kaputt")), 0);
    // Text that is no number counts as 0 and so as false, while -1 above counts as true.
    EXPECT_FALSE(c.GetAsBoolean(QStringLiteral("Kaputt")));
    // The default is returned and remembered in the object but not written, so the table still has
    // no row for the key.
    EXPECT_EQ(c.Read(QStringLiteral("Fehlt"), 5), 5);
    EXPECT_EQ(c.GetAsInteger(QStringLiteral("Fehlt")), 5) << "from the cache";
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM konfig WHERE Eigenschaft = 'Fehlt'")).toInt(), 0);
    EXPECT_EQ(c.Read(QStringLiteral("Text"), "vorgabe"), QStringLiteral("vorgabe"));
    tConfig user;
    // Set before the first read, this selects the row with '0' instead of the general one with
    // '-1'.
    user.SetMitarbeiter(3);
    EXPECT_FALSE(user.GetAsBoolean(QStringLiteral("Schalter")));
    c.SetAsStringList(QStringLiteral("Liste"), {QStringLiteral("a"), QStringLiteral("b")});
    tConfig neu;
    EXPECT_EQ(neu.GetAsStringList(QStringLiteral("Liste")), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    // A missing key gives a null stream, not an empty one.
    EXPECT_EQ(neu.GetAsStream(QStringLiteral("Nichts")), nullptr);
}

TEST_F(ContextTest, SettingsWriteOneRowPerKeyAndDeleteDropsTheCachedValue)
{
    tConfig a;
    // Each object has its own cache, so b knows nothing of the row a wrote. Its write must still
    // update that row instead of adding a second: one row, value 2.
    tConfig b;
    a.SetAsInteger(QStringLiteral("Zaehler"), 1);
    b.SetAsInteger(QStringLiteral("Zaehler"), 2);
    EXPECT_EQ(scalar(QStringLiteral("SELECT concat(COUNT(*), ':', MAX(WertString)) FROM konfig WHERE Eigenschaft = 'Zaehler'")).toString(),
              QStringLiteral("1:2"));
    EXPECT_TRUE(a.Delete(QStringLiteral("Zaehler")));
    // Had the cached 1 survived the deletion, it would be returned here instead of 0.
    EXPECT_EQ(a.GetAsInteger(QStringLiteral("Zaehler")), 0);
    EXPECT_FALSE(a.Delete(QStringLiteral("Zaehler")));
}

TEST_F(ContextTest, SettingsOnTheReadOnlyAccountReadButRefuseToWrite)
{
    exec(QStringLiteral("INSERT INTO konfig (Eigenschaft, Mitarbeiter, WertString) VALUES ('Da', 0, 'ja')"));
    useReadOnlyAccount();
    tConfig c;
    EXPECT_EQ(c.GetAsString(QStringLiteral("Da")), QStringLiteral("ja"));
    // The refusal arrives as the model's own error for a missing right, and the stored value stays
    // as it was.
    EXPECT_THROW(c.SetAsString(QStringLiteral("Da"), QStringLiteral("nein")), EBenutzerKeinSchreibrechtError);
    EXPECT_EQ(scalar(QStringLiteral("SELECT WertString FROM konfig WHERE Eigenschaft = 'Da'")).toString(), QStringLiteral("ja"));
}

} // namespace

} // namespace orvik::test
