/*
 * Covers version comparison and the way TOptions moves settings between the global ini, the local
 * ini and memory. Read fills an object, setters change it and may raise a change flag, and Write
 * or WWrite store the values. Most tests prepare an ini below the fixture's folders, then check
 * getters, flags and the file afterwards. Fresh TIniFile or TOptions objects are used to look at
 * stored results, so that values still held in memory cannot hide a failed write.
 */
#include "platform/crypto/passwordcrypt.h"
#include "platform/settings/inifile.h"
#include "platform/settings/options.h"
#include "platform/settings/settingserror.h"
#include "platform/settings/versionstrings.h"

#include "settingsfixture.h"

using namespace orvik;

using Options = SettingsTest;

TEST(VersionStrings, CompareByPaddedParts)
{
    struct Case {
        const char* a;
        const char* b;
        int sign;
    };
    const Case cases[] = {
        {"9.1.2.15", "9.1.10.0", -1}, {"10.0", "9.99", 1},  {"9.1.0.0", "9.1.0.0", 0},
        {"9.1", "9.1.0", -1},         {"1.1000", "1.999", 1}, {"x", "0", 0},
        // beyond 64 bits: compared by the digits, no overflow
        {"9.9.9.9.9.9.9", "9.9.9.9.9.9.8", 1}, {"99999999999999999999", "1", 1},
        {"9.1.0.0", "99999999999999999999999999.0", -1},
        {"000000000000000000000000000001", "1", 0}, {"9223372036854775807", "9223372036854775808", -1},
    };
    for (const Case& c : cases) {
        const qint64 r = CompareVersionStrings(c.a, c.b);
        // Reduces the result to -1, 0 or 1, since only its sign is under test: for r = -8 this
        // gives 0 - 1 = -1.
        EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.a << " vs " << c.b;
    }
}

TEST_F(Options, FilesAreBelowTheCommonAndTheUserFolder)
{
    TOptions o(npKolvis);
    o.Read();
    EXPECT_EQ(o.GetGlobalConfigFilename(), path("common/KolViS/KolViS.ini"));
    EXPECT_EQ(o.GetLocalConfigFilename(), path("user/KolViS/KolViS.ini"));
    // The test writes no file, so it is Read that has to leave both folders in place.
    EXPECT_TRUE(QFileInfo(path("common/KolViS")).isDir());
    EXPECT_TRUE(QFileInfo(path("user/KolViS")).isDir());
    TOptions q(npQorvel);
    EXPECT_EQ(q.GetGlobalConfigPath(), path("common/KolViS/Zeugnis/"));
    EXPECT_EQ(TOptions(npSevrano).GetLocalConfigPath(), path("user/Sevrano/"));
}

TEST_F(Options, ReadingTheGlobalFileAppliesItsLowerBoundsAndDefaults)
{
    // Several values lie outside what the program accepts: version 12 is raised to 27, the check
    // date to 1 April 2018, and 40 months are cut to 24. The link gets a closing slash and school
    // number 123 is padded to five digits. The port and the next check date are absent and take
    // their defaults.
    write("common/KolViS/KolViS.ini",
          QByteArray("[Anwendung]\nVersion=12\n[Updater]\nNextSilentCheck=05.05.2017\nWebUpdateLink=http://x\n"
                     "[Anmeldung]\nDatenbankrechner=db\nBenutzername=kolvis\nKennwort=") +
              EncryptString(QStringLiteral("pw")).toLatin1() + "\n[Schule]\nSchulnummer=123\n[Datenschutz]\nLogBereinigenMonate=40\n");
    TOptions o(npKolvis);
    o.Read();
    EXPECT_EQ(o.WebVersion(), 27);
    EXPECT_EQ(o.WebNextSilentCheck(), QDate(2018, 4, 1));
    EXPECT_EQ(o.WebNextCheck(), QDate::currentDate());
    EXPECT_EQ(o.GetWebUpdateLink(), "http://x/");
    EXPECT_EQ(o.ServerName(), "db");
    EXPECT_EQ(o.ServerPort(), 3306);
    EXPECT_EQ(o.UserName(), "kolvis");
    EXPECT_EQ(o.UserPassword(), "pw");
    EXPECT_EQ(o.GetSchulnummerForPfad(), "00123");
    EXPECT_EQ(o.LogBereinigenMonate(), 24);
    // Neither folder is in the ini, so both fall back to the documents folder, with a trailing
    // slash.
    EXPECT_EQ(o.BackupPath(), path("docs/"));
    EXPECT_EQ(o.FotoExportDir(), path("docs/"));
    EXPECT_TRUE(o.AbgaengerAusblenden());
    EXPECT_EQ(o.KolViSInstallArt(), diaKolViSInstaller);
    // Corrections and defaults applied while reading do not count as changes.
    EXPECT_FALSE(o.Changed());
    EXPECT_FALSE(o.GlobalChanged());
}

TEST_F(Options, TheLastConfigArgumentNamesTheFileWithoutQuotes)
{
    write("cfg/b.ini", "[Schule]\nSchulnummer=2\n");
    // The file a.ini is never created, so taking the first argument instead of the last would make
    // Read fail, as the second half of this test shows for a missing file.
    TSpecialFolders::SetArguments({"/config=" + path("cfg/a.ini"), "/CONFIG=\"" + path("cfg/b.ini") + "\""});
    TOptions o(npKolvis);
    o.Read();
    EXPECT_EQ(o.GetLocalConfigFilename(), path("cfg/b.ini"));
    // A config argument replaces both names, so global and local settings share one file.
    EXPECT_EQ(o.GetGlobalConfigFilename(), path("cfg/b.ini"));
    EXPECT_EQ(o.Schulnummer(), "2");
    EXPECT_TRUE(o.ConfigParameter());
    // Both arguments are passed on as given, quotes and case included, each with a leading blank.
    EXPECT_EQ(o.GetKolvisToolParamsToSend(),
              " /config=" + path("cfg/a.ini") + " /CONFIG=\"" + path("cfg/b.ini") + "\"");

    TSpecialFolders::SetArguments({"/config=" + path("cfg/fehlt.ini")});
    TOptions missing(npKolvis);
    // Caught by hand because the message is compared; the failure after Read covers the case that
    // nothing is thrown.
    try {
        missing.Read();
        ADD_FAILURE() << "no error";
    } catch (const ESettingsError& e) {
        EXPECT_EQ(e.message(), "Die Konfigurationsdatei \"" + path("cfg/fehlt.ini") + "\" konnte nicht gefunden werden.");
    }
}

TEST_F(Options, AnUncreatableFolderRaisesItsMessage)
{
    // A plain file stands where a folder is needed, so creating a folder below it fails whatever
    // rights the test runs with.
    write("blockiert", "eine Datei");
    TSpecialFolders::SetPath(TSpecialFolders::sfAppData, path("blockiert"));
    TOptions o(npKolvis);
    try {
        o.Read();
        ADD_FAILURE() << "no error";
    } catch (const ESettingsError& e) {
        EXPECT_EQ(e.message(), "Das lokale Anwendungsdatenverzeichnis \"" + path("blockiert/KolViS/") +
                                   "\" konnte nicht erstellt werden");
    }
}

TEST_F(Options, ThePasswordIsStoredEncryptedOnlyWhenWanted)
{
    TOptions o(npKolvis);
    o.Read();
    o.SetBenutzerName(QStringLiteral("meier"));
    o.SetBenutzerPassword(QStringLiteral("geheim"));
    // Name and password raise no change flag, yet the explicit Write below stores the name.
    EXPECT_FALSE(o.Changed());
    o.Write(o.GetLocalConfigFilename());
    // The default "-" tells an entry stored empty from a missing one.
    EXPECT_EQ(TIniFile(o.GetLocalConfigFilename()).ReadString("Benutzer", "Passwort", "-"), "");
    EXPECT_EQ(TIniFile(o.GetLocalConfigFilename()).ReadString("Benutzer", "Name", "-"), "meier");

    o.SetStoreBenutzerPassword(true);
    o.SetBenutzerPassword(QStringLiteral("geheim"));
    o.Write(o.GetLocalConfigFilename());
    const TIniFile local(o.GetLocalConfigFilename());
    // Comparing stored forms works only while EncryptString gives the same result for the same
    // text.
    EXPECT_EQ(local.ReadString("Benutzer", "Passwort", ""), EncryptString(QStringLiteral("geheim")));
    EXPECT_EQ(local.ReadString("Anmeldung", "AutomatischesAnmelden", ""), "1");

    TOptions again(npKolvis);
    again.Read();
    EXPECT_EQ(again.BenutzerPassword(), "geheim");
    EXPECT_TRUE(again.StoreBenutzerPassword());
}

TEST_F(Options, LogMonthsAreClampedAndWrittenToTheGlobalFile)
{
    // Accepted values run from 0 to 24: 30 becomes 24 and -3 becomes 0.
    for (const auto& [set, stored] : {std::pair{30, 24}, std::pair{-3, 0}}) {
        // Written anew in each pass, so both start from 12, which differs from either expected
        // result and makes the setter a real change.
        write("common/KolViS/KolViS.ini", "[Datenschutz]\nLogBereinigenMonate=12\n");
        TOptions o(npKolvis);
        o.Read();
        o.SetLogBereinigenMonate(set);
        EXPECT_EQ(o.LogBereinigenMonate(), stored);
        EXPECT_TRUE(o.GlobalChanged());
        o.WWrite();
        // The default -1 lies outside the range, so a missing entry cannot pass for a stored 0.
        EXPECT_EQ(TIniFile(o.GetGlobalConfigFilename()).ReadInteger("Datenschutz", "LogBereinigenMonate", -1), stored);
    }
}

TEST_F(Options, ChangedConnectionValuesGoToTheGlobalFile)
{
    TOptions o(npKolvis);
    o.Read();
    o.SetServerName(QStringLiteral("server"));
    o.SetUserPassword(QStringLiteral("pw"));
    o.SetDatabaseName(QString());
    // The local file is named here, but the connection values still land in the global one,
    // including port 3306, which was never set. Both flags are clear afterwards.
    o.Write(o.GetLocalConfigFilename());
    const TIniFile global(o.GetGlobalConfigFilename());
    EXPECT_EQ(global.ReadString("Anmeldung", "Datenbankrechner", ""), "server");
    EXPECT_EQ(global.ReadString("Anmeldung", "Kennwort", ""), EncryptString(QStringLiteral("pw")));
    EXPECT_EQ(global.ReadString("Anmeldung", "Datenbankrechnerport", ""), "3306");
    EXPECT_TRUE(global.ValueExists("Updater", "NextCheck"));
    EXPECT_FALSE(o.GlobalChanged());
    EXPECT_FALSE(o.Changed());
}

TEST_F(Options, ThisProgramWritesItsAccessDataIntoTheGivenFile)
{
    write("app/sevrano.ini", "[Anmeldung]\nBenutzername=alt\n");
    TOptions o(npSevrano);
    // Here the given file takes the access data itself, unlike the npKolvis case above, where they
    // go to the global file.
    o.Read(path("app/sevrano.ini"));
    EXPECT_EQ(o.UserName(), "alt");
    o.SetUserName(QStringLiteral("svrroot12345"));
    o.SetUserPassword(QStringLiteral("pw"));
    o.Write(path("app/sevrano.ini"));
    const TIniFile ini(path("app/sevrano.ini"));
    EXPECT_EQ(ini.ReadString("Anmeldung", "Benutzername", ""), "svrroot12345");
    EXPECT_EQ(ini.ReadString("Anmeldung", "Kennwort", ""), EncryptString(QStringLiteral("pw")));
    // Compares order as well as content, so a new, dropped or moved key in this section fails the
    // test.
    EXPECT_EQ(ini.ReadSection("Benutzer"), (QStringList{"Name", "PasswortSpeichern", "Passwort", "AutoKolvisAnmelden"}));
    EXPECT_FALSE(ini.SectionExists("Anzeige"));
}

TEST_F(Options, DisplaySettersClearEachOther)
{
    // The year clears the other two settings, but not the reverse: setting "B" leaves 2026/27
    // alone, while setting 2027/28 empties "B" again.
    TOptions o(npKolvis);
    o.SetSchulgliederung(QStringLiteral("A"));
    o.SetNurLaufendesSchuljahr(true);
    EXPECT_TRUE(o.Schulgliederung().isEmpty());
    o.SetSchuljahr(QStringLiteral("2026/27"));
    EXPECT_FALSE(o.NurLaufendesSchuljahr());
    o.SetSchulgliederung(QStringLiteral("B"));
    EXPECT_EQ(o.Schuljahr(), "2026/27");
    o.SetSchuljahr(QStringLiteral("2027/28"));
    EXPECT_TRUE(o.Schulgliederung().isEmpty());
}

TEST_F(Options, RolesAndSmallHelpers)
{
    TOptions o(npKolvis);
    // Roles 1 and 2 are administrators and count as users too; 5 is a user only, and 4 is neither
    // kind of user.
    for (int role : {1, 2}) {
        o.SetRollenID(role);
        EXPECT_TRUE(o.IsAdmin());
        EXPECT_TRUE(o.IsBenutzer());
    }
    o.SetRollenID(4);
    EXPECT_FALSE(o.IsBenutzer());
    o.SetRollenID(5);
    EXPECT_TRUE(o.IsBenutzer());
    EXPECT_FALSE(o.IsAdmin());
    o.SetServerName(QStringLiteral("localhost"));
    EXPECT_TRUE(o.IsServer());
    // The top-level domain .invalid is reserved and never resolves, so the lookup fails on any
    // network; GetIp then answers "0".
    o.SetServerName(QStringLiteral("gibt-es-nicht.invalid"));
    EXPECT_FALSE(o.IsServer());
    EXPECT_EQ(TOptions::GetIp(QStringLiteral("gibt-es-nicht.invalid")), "0");
    // Longer text after the switch is accepted: "/debugx" still turns DebugParam on.
    TSpecialFolders::SetArguments({"/GREEN", "/debugx"});
    EXPECT_TRUE(TOptions::GetGreen());
    EXPECT_TRUE(TOptions::DebugParam());
    EXPECT_EQ(KolViSModulName(dmKolViSTool), "Tool");
}

TEST_F(Options, ReportVersionComesFromBerichteIniInTheReportFolder)
{
    write("common/KolViS/KolViS.ini", QByteArray("[Report]\nPfad=") + path("berichte").toUtf8() + "\n");
    TOptions o(npKolvis);
    o.Read();
    EXPECT_EQ(o.WebVersionBerichte(), 0);
    EXPECT_FALSE(o.PruefeBerichteIni());
    write("berichte/Berichte.ini", "[Berichte]\nVersion=14\n");
    // True only on the call that finds a different version: 0 becomes 14 here, and the repeat
    // below finds 14 again and returns false.
    EXPECT_TRUE(o.PruefeBerichteIni());
    EXPECT_EQ(o.WebVersionBerichte(), 14);
    EXPECT_FALSE(o.PruefeBerichteIni());
}

TEST_F(Options, ChangedObjectsAreWrittenAtTheEnd)
{
    // Uses the program-wide object, since WriteChangedOptions takes no argument and could not know
    // of a local one.
    TOptions& o = GetOptions();
    o.SetFilterName(QStringLiteral("Abiturienten"));
    EXPECT_TRUE(o.Changed());
    WriteChangedOptions();
    EXPECT_FALSE(o.Changed());
    EXPECT_EQ(TIniFile(path("user/KolViS/KolViS.ini")).ReadString("Filter", "Name", ""), "Abiturienten");
}
