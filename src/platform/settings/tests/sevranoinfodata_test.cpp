/*
 * Checks what tSevranoInfoData derives from school number and year group, and where it takes its
 * data from: a ZeqServer.ini for the whole installation, the program's own sevrano.ini, or the
 * user registry. Tests on access data write their ini first and only then fetch the program-wide
 * object, which loads from it. Others use a local object and set its values directly.
 */
#include "platform/crypto/cryptokeys.h"
#include "platform/crypto/passwordcrypt.h"
#include "platform/settings/inifile.h"
#include "platform/settings/sevranoinfodata.h"
#include "platform/settings/userregistry.h"

#include "settingsfixture.h"

using namespace orvik;

using InstallationData = SettingsTest;

TEST_F(InstallationData, NamesOfASchoolAndYearGroup)
{
    tSevranoInfoData d;
    d.SetSchulNummer(QStringLiteral("12345"));
    d.SetAktuellerJahrgangNr(2019);
    EXPECT_EQ(d.getAktuellerJahrgangAlsMySQLDBName(), "sevrano_12345_jg2019");
    // The given year group is used here, not the current one, 2019.
    EXPECT_EQ(d.getMySQLDBNameFromJahrgangID(2020), "sevrano_12345_jg2020");
    EXPECT_EQ(d.getJahrgangDBPrefix(), "sevrano_12345_jg");
    EXPECT_EQ(d.GetBaseMySQLTabellenName(), "sevrano_12345_basedata");
    EXPECT_EQ(d.GetAblageMySQLTabellenName(), "sevrano_12345_ablage");
    EXPECT_EQ(d.getKursWahlenDBPrefix(), "sevrano_12345_jg2019_kw_");
    // The KolViS name joins prefix and school number without an underscore, unlike the sevrano_
    // names above.
    EXPECT_EQ(d.getDBPrefix(dbRootUserKolvis), "kolvis12345");
    EXPECT_EQ(d.getMySQLSubRootUsername(dbRootUserSevrano), "svrroot12345");
    EXPECT_EQ(d.getMySQLSubRootUsername(dbRootUserKursvarex), "kvxroot12345");
    EXPECT_EQ(tDBBasicData::getDBPrefixWithoutSchulnummer(dbRootUserQorvel), "qorvel_");
    EXPECT_EQ(tDBBasicData::getDBPrefixWithoutSchulnummer(dbRootUserZeq), "zeq_");
}

TEST_F(InstallationData, ApplicationFolderFollowsTheInstallationKind)
{
    EXPECT_EQ(tSevranoInfoData::GetInstallationsArt(), iaGlobal);
    EXPECT_EQ(tSevranoInfoData::getApplicationDir(), path("common/Sevrano/"));
    // The kind is set for the class, not for one object, and moves the folder from the common to
    // the user's application data.
    tSevranoInfoData::SetInstallationsArt(iaBenutzer);
    EXPECT_EQ(tSevranoInfoData::getSevranoMainIniFile(), path("user/Sevrano/sevrano.ini"));
}

TEST_F(InstallationData, SchoolAndYearGroupComeFromTheRegistryWhenNotSet)
{
    // An empty section name addresses the program's key itself, not a subkey.
    TUserRegistry::Write(QString(), QStringLiteral("Schulnummer"), QStringLiteral("777"));
    TUserRegistry::Write(QStringLiteral("Letzte Einstellungen"), QStringLiteral("letzter_jahrgang"), 2016);
    tSevranoInfoData d;
    EXPECT_EQ(d.GetSchulNummer(), "777");
    EXPECT_EQ(d.GetAktuellerJahrgangNr(), 2016);
    // Under a key without entries a new object reports an empty number and year group 0.
    TUserRegistry::SetKey(QStringLiteral("Software/Anders"));
    tSevranoInfoData other;
    EXPECT_EQ(other.GetSchulNummer(), "");
    EXPECT_EQ(other.GetAktuellerJahrgangNr(), 0);
    // The key name is program-wide and resetState has no call for it, so it is put back here for
    // the tests that follow.
    TUserRegistry::SetKey(QStringLiteral("Software/Sevrano9"));
}

TEST_F(InstallationData, ExamPlanFilesLieInTheCurrentYearGroupsFolder)
{
    tSevranoInfoData d;
    d.SetSchulNummer(QStringLiteral("12345"));
    d.SetAktuellerJahrgangNr(2019);
    d.DatenVerzeichnis = path("daten");
    // Year group 0 stands for the current one, here 2019. The folder is created along the way.
    EXPECT_EQ(d.PPlanJahrgFilename(false, 0), path("daten/Export/PPlan/jg2019/P4PlanJahrg_sevrano_12345_jg2019"));
    EXPECT_TRUE(QFileInfo(path("daten/Export/PPlan/jg2019")).isDir());
    // The given year changes only the file name; the folder stays that of the current year group.
    // The flag selects the ZusatzplanAllg name.
    EXPECT_EQ(d.PPlanAllgFilename(true, 2018), path("daten/Export/PPlan/jg2019/ZusatzplanAllg_sevrano_12345_jg2018"));

    QStringList warnings;
    tSevranoInfoData::SetWarningHandler([&](const QString& w) { warnings.append(w); });
    // A plain file in place of the data folder makes creating the subfolders fail. The name is
    // returned all the same, and the failure shows only as one warning.
    write("blockiert", "x");
    d.DatenVerzeichnis = path("blockiert");
    EXPECT_EQ(d.PPlanAllgFilename(false, 0), path("blockiert/Export/PPlan/jg2019/P4PlanAllg_sevrano_12345_jg2019"));
    EXPECT_EQ(warnings, QStringList{"Verzeichnis konnte nicht erstellt werden: " + path("blockiert/Export/PPlan/jg2019/")});
    // The handler refers to the local list, so it has to go before the list does.
    tSevranoInfoData::SetWarningHandler({});
}

TEST_F(InstallationData, LegacyYearGroupFolders)
{
    QDir().mkpath(path("bde/jg2015"));
    QDir().mkpath(path("bde/jg2016"));
    QDir().mkpath(path("bde/Ablage"));
    // Starts with an entry to show that the list is replaced, not extended. Ablage is not counted,
    // as its name is no year group, and a missing folder empties the list.
    QStringList list{"alt"};
    EXPECT_EQ(tSevranoInfoData::getBDEDatabases(path("bde"), list), 2);
    EXPECT_EQ(list, (QStringList{"jg2015", "jg2016"}));
    EXPECT_EQ(tSevranoInfoData::getBDEDatabases(path("fehlt"), list), 0);
    EXPECT_TRUE(list.isEmpty());

    TUserRegistry::Write(QStringLiteral("Allgemein"), QStringLiteral("DatenVerzeichnis"), path("bde"));
    tSevranoInfoData d;
    EXPECT_EQ(d.GetBDEDataDir(), path("bde/"));
    EXPECT_EQ(d.GetBDEAblageDir(), path("bde/Ablage/"));
}

TEST_F(InstallationData, MakerWideInstallationGivesServerRootAndDerivedAccount)
{
    // The root name is left empty on purpose: it has to come out as "root". The password is stored
    // encrypted and has to come out in plain text.
    write("common/Zeq/ZeqServer.ini", QByteArray("[Lokal]\nSchulnummer=12345\nLANIP=10.0.0.2\nLANPort=3307\nMyRootName=\n"
                                                 "MyRootPasswort=") +
                                          EncryptString(QStringLiteral("rootpw")).toLatin1() + "\n");
    tSevranoInfoData& d = GetSevranoInfoData();
    EXPECT_TRUE(d.IsZeqGlobalInstallation());
    EXPECT_EQ(d.GetSchulNummer(), "12345");
    EXPECT_EQ(d.GetMySQLServer(), "10.0.0.2");
    EXPECT_EQ(d.GetMySQLPort(), 3307);
    EXPECT_EQ(d.GetMySQLRootUsername(), "root");
    EXPECT_EQ(d.GetMySQLRootPassword(), "rootpw");
    EXPECT_EQ(d.GetMySQLSevranoRootUsername(), "svrroot12345");
    // Independently computed stored form of the derived password.
    EXPECT_EQ(d.GetMySQLSevranoRootPassword(),
              QStringLiteral("VDg1a21uZHVaajg5bHU3TlZ4NUltRmhiVWNUd1Mvck1aWGYwd1RoVHplTWQ="));
    // Both sides run through the same derivation here, so only the fixed text above notices a
    // change of the derivation itself.
    EXPECT_EQ(d.GetMySQLSevranoRootPassword(),
              DerivePassword(TCryptoKeys::Defaults().programKeyWords[dbRootUserSevrano], "12345", "rootpw"));

    // The setter writes through to the installation ini and the registry at once, without a
    // separate save.
    d.SetSchulNummer(QStringLiteral("54321"));
    EXPECT_EQ(TIniFile(path("common/Zeq/ZeqServer.ini")).ReadString("Lokal", "Schulnummer", ""), "54321");
    EXPECT_EQ(TUserRegistry::Read(QString(), QStringLiteral("Schulnummer")).toString(), "54321");

    // ZeqServer.ini still exists, but this mode passes over it, and the root account known only
    // from there is gone.
    d.init(tSevranoInfoData::cforceSevranoIni);
    EXPECT_FALSE(d.IsZeqGlobalInstallation());
    EXPECT_EQ(d.GetMySQLRootUsername(), "");
}

TEST_F(InstallationData, OwnInstallationReadsAndSavesTheProgramIni)
{
    write("common/Sevrano/sevrano.ini", QByteArray("[Anmeldung]\nDatenbankrechner=127.0.0.1\nDatenbankrechnerport=3310\n"
                                                   "Benutzername=svr\nKennwort=") +
                                            EncryptString(QStringLiteral("pw1")).toLatin1() + "\n[Schule]\nSchulnummer=4711\n");
    tSevranoInfoData& d = GetSevranoInfoData();
    // No ZeqServer.ini was written, so the program's own ini supplies the data, and the root name
    // stays empty.
    EXPECT_FALSE(d.IsZeqGlobalInstallation());
    EXPECT_EQ(d.GetSchulNummer(), "4711");
    EXPECT_EQ(d.GetMySQLServer(), "127.0.0.1");
    EXPECT_EQ(d.GetMySQLPort(), 3310);
    EXPECT_EQ(d.GetMySQLSevranoRootUsername(), "svr");
    EXPECT_EQ(d.GetMySQLSevranoRootPassword(), "pw1");
    EXPECT_EQ(d.GetMySQLRootUsername(), "");

    EXPECT_TRUE(d.saveSevranoAccessData(QStringLiteral("neu"), QStringLiteral("pw2")));
    EXPECT_TRUE(d.saveRootAccessData(QStringLiteral("db.schule"), 3311));
    // Both program-wide objects are dropped so that the values below have to come from disk. The
    // reference d must not be used from here on.
    FreeSevranoInfoData();
    FreeOptions();
    tSevranoInfoData& again = GetSevranoInfoData();
    EXPECT_EQ(again.GetMySQLSevranoRootUsername(), "neu");
    EXPECT_EQ(again.GetMySQLSevranoRootPassword(), "pw2");
    EXPECT_EQ(again.GetMySQLServer(), "db.schule");
    EXPECT_EQ(again.GetMySQLPort(), 3311);
}

TEST_F(InstallationData, KeysOfTheInstallationIniReplaceTheBuiltInOnes)
{
    // Replaces only the derivation constant and the key word with number 2, the one used for the
    // Sevrano account; keys not named keep their defaults.
    write("common/Zeq/ZeqServer.ini", "[Schluessel]\nAbleitungskonstante=ANDERS12345\nProgrammschluessel2=Wort\n"
                                      "[Lokal]\nSchulnummer=12345\n");
    // Fetching the object also installs the ini's keys program-wide, so this has to come before
    // the checks on cryptoKeys.
    tSevranoInfoData& d = GetSevranoInfoData();
    EXPECT_EQ(cryptoKeys().deriveConstant, "ANDERS12345");
    EXPECT_EQ(cryptoKeys().passwordPassphrase, TCryptoKeys::Defaults().passwordPassphrase);
    // The text before encryption is key word, school number and constant in a row: "Wort" +
    // "12345" + "ANDERS12345". The ini holds no root password, so none appears in it.
    EXPECT_EQ(d.GetMySQLSevranoRootPassword(), EncryptString(QStringLiteral("Wort12345ANDERS12345")));
}
