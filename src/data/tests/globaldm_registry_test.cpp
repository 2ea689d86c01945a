/*
 * Checks how TGlobalDM reads its settings and writes them back, using a machine-wide and a
 * per-user INI file. The helpers of the fixture write to these files directly before ReadRegistry
 * runs, and userValue looks at what it left in the user's file. Together the tests fix the
 * precedence: a user value comes before a machine value, and a machine value before the built-in
 * default. The last two tests cover the questions asked for missing directories and the access
 * rights of the user's file.
 */
#include "data/registrystore.h"
#include "globaldmfixture.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>

using namespace orvik;
using namespace orvik::testing;

namespace {

class GlobalDMRegistry : public GlobalDMTest {
protected:
    void machine(const QString& key, const QVariant& v)
    {
        // The destructor of QSettings writes pending changes to the file, so the value is stored
        // when this helper returns. The machine path is fixed, while the user path follows
        // TUserRegistry::Key() and moves with SetKey.
        QSettings s(QSettings::IniFormat, QSettings::SystemScope, QStringLiteral("Orvik"), QStringLiteral("registry"));
        s.setValue(QStringLiteral("Software/Sevrano9/") + key, v);
    }
    void user(const QString& key, const QVariant& v)
    {
        QSettings s(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Orvik"), QStringLiteral("registry"));
        s.setValue(TUserRegistry::Key() + u'/' + key, v);
    }
    QVariant userValue(const QString& key)
    {
        QSettings s(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Orvik"), QStringLiteral("registry"));
        // In user scope QSettings also searches the system-wide file. With fallbacks on, a machine
        // value would look as if it had been copied to the user's file.
        s.setFallbacksEnabled(false);
        return s.value(TUserRegistry::Key() + u'/' + key);
    }
};

TEST_F(GlobalDMRegistry, DefaultsAreWrittenWhereTheTableSaysSo)
{
    TGlobalDM dm;
    dm.ReadRegistry();
    const QString app = tSevranoInfoData::getApplicationDir();
    EXPECT_EQ(dm.AktJahrgang(), 0);
    // The folder name is appended directly, so the application directory has to come with its
    // trailing separator.
    EXPECT_EQ(dm.DatenVerzeichnis(), app + QStringLiteral("data"));
    // The data directory is also passed on to the shared info object, which has to agree with the
    // module.
    EXPECT_EQ(GetSevranoInfoData().DatenVerzeichnis, app + QStringLiteral("data"));
    EXPECT_EQ(dm.AbfrageVerzeichnis(), app + QStringLiteral("MySQLAbfragen"));
    EXPECT_EQ(dm.LayoutVerzeichnis(), app + QStringLiteral("Layouts"));
    EXPECT_EQ(dm.TextVerzeichnis(), app + QStringLiteral("Texte"));
    EXPECT_EQ(dm.DatenSicherungsZeitraum(), 14);
    EXPECT_EQ(dm.StandLayoutVerzeichnis(), path("opt/sevrano/StandardLayouts"));
    EXPECT_EQ(userValue(QStringLiteral("Letzte Einstellungen/letzter_jahrgang")).toInt(), 0);
    // The filter id is empty by default, so the test asks whether the entry exists and not what it
    // contains.
    EXPECT_TRUE(userValue(QStringLiteral("Letzte Einstellungen/aktSchuelerFilter")).isValid());
    EXPECT_EQ(userValue(QStringLiteral("Allgemein/DatensicherungsZeitraum")).toInt(), 14);
    // no "Export" key: the values come from "Allgemein", not the defaults 1 and "tab.txt"
    EXPECT_EQ(dm.ExportTyp, 0);
    EXPECT_EQ(dm.ExportFilename, QString());
}

TEST_F(GlobalDMRegistry, MissingAllgemeinIsCompletedFromTheMachineKey)
{
    machine(QStringLiteral("Allgemein/Datenverzeichnis"), QStringLiteral("/srv/sevrano/daten"));
    machine(QStringLiteral("Allgemein/DatensicherungsZeitraum"), 7);
    machine(QStringLiteral("Export/Dateityp"), 3);
    // The user's file exists but has no "Allgemein" group. One group being present must not keep
    // another from being filled from the machine values.
    user(QStringLiteral("Letzte Einstellungen/letzter_jahrgang"), 2019);

    TGlobalDM dm;
    dm.ReadRegistry();
    EXPECT_EQ(dm.DatenVerzeichnis(), QStringLiteral("/srv/sevrano/daten"));
    EXPECT_EQ(dm.DatenSicherungsZeitraum(), 7);
    EXPECT_EQ(dm.ExportTyp, 3);
    EXPECT_EQ(dm.AktJahrgang(), 2019);
    // The machine value is not just used but also copied to the user's file, where the next start
    // finds it.
    EXPECT_EQ(userValue(QStringLiteral("Allgemein/Datenverzeichnis")).toString(), QStringLiteral("/srv/sevrano/daten"));
}

TEST_F(GlobalDMRegistry, ACompleteUserKeyIsNotOverwritten)
{
    // Both files have this entry, and the user's one has to win.
    machine(QStringLiteral("Allgemein/TextVerzeichnis"), QStringLiteral("/machine/texte"));
    user(QStringLiteral("Allgemein/TextVerzeichnis"), QStringLiteral("/user/texte"));
    user(QStringLiteral("Allgemein/Datenverzeichnis"), QString()); // empty keeps the default

    TGlobalDM dm;
    dm.ReadRegistry();
    EXPECT_EQ(dm.TextVerzeichnis(), QStringLiteral("/user/texte"));
    EXPECT_EQ(dm.DatenVerzeichnis(), tSevranoInfoData::getApplicationDir() + QStringLiteral("data"));
}

TEST_F(GlobalDMRegistry, WrittenValuesAreReadBackUnderAReplacedKey)
{
    // The key is given in Windows notation with a leading backslash; the path checked below has
    // forward slashes and no leading one.
    TUserRegistry::SetKey(QStringLiteral("\\Software\\Schule2"));
    {
        // The writing module ends with this block, so the values read below can come only from the
        // file and not from its members.
        TGlobalDM dm;
        dm.ReadRegistry();
        dm.setAktJahrgang(2021);
        dm.setSchuelerFilterID(QStringLiteral("F7"));
        // The order is data, queries, texts, layouts. The four short names differ, so swapped
        // arguments show up below.
        dm.ChangeDirs(QStringLiteral("/d"), QStringLiteral("/a"), QStringLiteral("/t"), QStringLiteral("/l"));
        dm.ExportTyp = 2;
        dm.ExportFilename = QStringLiteral("/x/tab.txt");
        dm.WriteRegistry();
    }
    EXPECT_EQ(RegistryStore::path(QStringLiteral("Allgemein")), QStringLiteral("Software/Schule2/Allgemein"));
    TGlobalDM dm;
    dm.ReadRegistry();
    EXPECT_EQ(dm.AktJahrgang(), 2021);
    EXPECT_EQ(dm.SchuelerFilterID(), QStringLiteral("F7"));
    EXPECT_EQ(dm.DatenVerzeichnis(), QStringLiteral("/d"));
    EXPECT_EQ(dm.AbfrageVerzeichnis(), QStringLiteral("/a"));
    EXPECT_EQ(dm.TextVerzeichnis(), QStringLiteral("/t"));
    EXPECT_EQ(dm.LayoutVerzeichnis(), QStringLiteral("/l"));
    EXPECT_EQ(dm.ExportTyp, 2);
    EXPECT_EQ(dm.ExportFilename, QStringLiteral("/x/tab.txt"));
    // Made of the data directory, "jg" and the current year group: /d and 2021 give /d/jg2021.
    EXPECT_EQ(dm.GetJahrgVerzeichnis(), QStringLiteral("/d/jg2021"));

    TUserRegistry::SetKey(QStringLiteral("Software/Sevrano9"));
    TGlobalDM other;
    other.ReadRegistry();
    // Nothing was stored under the standard key, so the year group is back at its default 0 and
    // nothing of Schule2 shines through.
    EXPECT_EQ(other.AktJahrgang(), 0);
}

TEST_F(GlobalDMRegistry, AnUnreadableNumberIsReportedAndEarlierValuesStay)
{
    user(QStringLiteral("Letzte Einstellungen/letzter_jahrgang"), 2019);
    // This text cannot be read as a number. The year group 2019 has been read before it and must
    // survive the error.
    user(QStringLiteral("Allgemein/DatensicherungsZeitraum"), QStringLiteral("viel"));
    QString shown;
    TGlobalDM::Hooks hooks;
    // The hook keeps a reference to shown, which therefore has to be declared before the module
    // and outlive it.
    hooks.error = [&](const QString& t) { shown = t; };
    TGlobalDM dm(hooks);
    dm.ReadRegistry();
    // Only the beginning is compared, which leaves room for details after the fixed message.
    EXPECT_TRUE(shown.startsWith(QString::fromUtf8(TGlobalDM::RegistryErrorMessage))) << shown.toStdString();
    EXPECT_EQ(dm.AktJahrgang(), 2019);
}

TEST_F(GlobalDMRegistry, NewDirsOKStopsAtTheFirstNo)
{
    QStringList asked;
    TGlobalDM::Hooks hooks;
    hooks.question = [&](const QString& q) {
        asked << q;
        // Says yes to anything except the layout directory.
        return !q.contains(QStringLiteral("layout"));
    };
    TGlobalDM dm(hooks);
    EXPECT_FALSE(dm.NewDirsOK(path("d"), path("abfrage"), path("text"), path("layout")));
    // The two questions are for abfrage and layout, in this order, and none is asked for d. The no
    // to layout ends the check, so text is not reached although it stands earlier in the argument
    // list.
    ASSERT_EQ(asked.size(), 2);
    EXPECT_EQ(asked[0], QStringLiteral("Das Verzeichnis \"%1\" existiert nicht. Soll es erstellt werden?").arg(path("abfrage")));
    // A directory is created as soon as its question is answered with yes and stays there after a
    // later no.
    EXPECT_TRUE(QDir(path("abfrage")).exists());
    EXPECT_FALSE(QDir(path("text")).exists());

    hooks.question = [](const QString&) { return true; };
    TGlobalDM yes(hooks);
    EXPECT_TRUE(yes.NewDirsOK(path("d"), path("abfrage"), path("text"), path("layout")));
}

} // namespace

// The per-user file keeps a saved login password: only its owner may read it.
TEST_F(GlobalDMRegistry, TheUserFileIsTheOwnersOnly)
{
    RegistryStore store;
    // The first write then has to create the file, which tests the rights of a new file apart from
    // those of an existing one.
    QFile::remove(store.userFileName());
    store.write(QStringLiteral("Letzte Einstellungen"), QStringLiteral("Passwort"), QStringLiteral("x"));
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
        | QFile::WriteOther | QFile::ExeOther;
    EXPECT_EQ(QFileInfo(store.userFileName()).permissions() & others, QFile::Permissions());
    // Now the file exists and others may read it. The next write has to take that right away again
    // and not merely keep what it finds.
    QFile(store.userFileName()).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
    store.write(QStringLiteral("Letzte Einstellungen"), QStringLiteral("Passwort"), QStringLiteral("y"));
    EXPECT_EQ(QFileInfo(store.userFileName()).permissions() & others, QFile::Permissions());
    // A new store reads the second value, so tightening the rights has not cost the owner the
    // contents.
    EXPECT_EQ(RegistryStore().read(QStringLiteral("Letzte Einstellungen"), QStringLiteral("Passwort")).toString(), "y");
}
