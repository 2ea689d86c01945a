/*
 * Exercises the whole life of a TZeqIni: finding the file, loading it with defaults and its own
 * keys, changing values, and saving with Speichern. Whether a save writes depends on a pending
 * change and also on the drive letter and the program-wide InstallArt, which loading sets from the
 * file. The last tests cover file rights and the delivery of protection warnings.
 */
#include "platform/crypto/passwordcrypt.h"
#include "platform/settings/inifile.h"
#include "platform/settings/settingserror.h"
#include "platform/settings/zeqini.h"

#include "settingsfixture.h"

using namespace orvik;

using ZeqIni = SettingsTest;

namespace {

// Leaves out LANPort and keeps MyRootName empty so that the defaults show. InstallArt=1 matters to
// tests that save, as it can hold back writing.
QByteArray iniText(const QString& rootPassword)
{
    return QByteArray("[Lokal]\nMariaDB=1\nZeitpunkt=01.08.2024 10:30:00\nSchulnummer=12345\nLANIP=192.168.1.20\n"
                      "MyRootName=\nMyRootPasswort=") +
           EncryptString(rootPassword).toLatin1() + "\nInstallArt=1\n";
}

} // namespace

TEST_F(ZeqIni, ReadsTheDefaultsOfEmptyRootNameAndMissingPort)
{
    write("z/ZeqServer.ini", iniText(QStringLiteral("geheim")));
    TZeqIni ini(path("z/ZeqServer.ini"));
    EXPECT_EQ(ini.LokalMariaDB(), 1);
    EXPECT_EQ(ini.LokalZeitpunkt(), QDateTime(QDate(2024, 8, 1), QTime(10, 30)));
    EXPECT_EQ(ini.LokalSchulnummer(), "12345");
    EXPECT_EQ(ini.LANIP(), "192.168.1.20");
    EXPECT_EQ(ini.LANPort(), 3306);
    EXPECT_EQ(ini.MyRootName(), "root");
    EXPECT_EQ(ini.MyRootPasswort(), "geheim");
    // Loading carries InstallArt from the file into the program-wide value.
    EXPECT_EQ(ProgramInstallArt(), 1);
    // Filling in the default port and root name does not count as a change.
    EXPECT_FALSE(ini.Dirty());
}

TEST_F(ZeqIni, SavingWritesEveryKeyWithRootAndTheEncryptedPassword)
{
    write("z/ZeqServer.ini", iniText(QStringLiteral("alt")) + "\n[Fremd]\nBleibt=1\n");
    TZeqIni ini(path("z/ZeqServer.ini"));
    // Loading has just set this to 1, and without a drive letter Speichern would then write
    // nothing.
    SetProgramInstallArt(0);
    ini.SetMyRootPasswort(QStringLiteral("neu"));
    ini.Speichern();
    const TIniFile file(path("z/ZeqServer.ini"));
    // Keys already in the file keep their places; the missing ones follow behind InstallArt,
    // beginning with LANPort.
    EXPECT_EQ(file.ReadSection("Lokal"),
              (QStringList{"MariaDB", "Zeitpunkt", "Schulnummer", "LANIP", "MyRootName", "MyRootPasswort", "InstallArt",
                           "LANPort", "Laufwerksbuchstabe", "InstallOrt", "InstallPfad", "ServerOrt", "ServerPfad",
                           "DBOrt", "DBPfad"}));
    EXPECT_EQ(file.ReadString("Lokal", "MyRootName", ""), "root");
    EXPECT_EQ(file.ReadString("Lokal", "MyRootPasswort", ""), EncryptString(QStringLiteral("neu")));
    EXPECT_EQ(file.ReadString("Lokal", "LANPort", ""), "3306");
    EXPECT_EQ(file.ReadString("Lokal", "InstallArt", ""), "0");
    EXPECT_EQ(file.ReadString("Fremd", "Bleibt", ""), "1");
    // An empty second school number is not written at all, unlike the other empty values, which
    // get a key.
    EXPECT_FALSE(file.ValueExists("Lokal", "Schulnummer2"));
    EXPECT_FALSE(ini.Dirty());
}

TEST_F(ZeqIni, AnUnchangedInstanceDoesNotTouchTheFile)
{
    // With InstallArt=0 the block on writing does not apply, so the file stays as it is only
    // because nothing changed.
    const QByteArray original = "[lokal]\nLANPort = 3307\nInstallArt=0\n";
    write("z/ZeqServer.ini", original);
    TZeqIni ini(path("z/ZeqServer.ini"));
    ini.Speichern();
    EXPECT_EQ(read("z/ZeqServer.ini"), original);
}

TEST_F(ZeqIni, WithoutDriveLetterAndInstallArtNotZeroNothingIsWritten)
{
    write("z/ZeqServer.ini", "[Lokal]\nInstallArt=1\n");
    TZeqIni ini(path("z/ZeqServer.ini"));
    ini.SetLANIP(QStringLiteral("10.1.1.1"));
    ini.Speichern();
    EXPECT_EQ(read("z/ZeqServer.ini"), QByteArray("[Lokal]\nInstallArt=1\n"));
    // The drive letter lifts the block. The address set before the held-back save is still pending
    // and is written now.
    ini.SetLaufwerksbuchstabe(QStringLiteral("D"));
    ini.Speichern();
    EXPECT_EQ(TIniFile(path("z/ZeqServer.ini")).ReadString("Lokal", "LANIP", ""), "10.1.1.1");
}

TEST_F(ZeqIni, EmptySecondSchoolNumberLeavesAnExistingEntry)
{
    write("z/ZeqServer.ini", "[Lokal]\nSchulnummer2=54321\nInstallArt=0\n");
    TZeqIni ini(path("z/ZeqServer.ini"));
    // Emptying the number does not remove its entry, as empty means it is not written. The other
    // school number gives Speichern a real change to store.
    ini.SetLokalSchulnummer2(QString());
    ini.SetLokalSchulnummer(QStringLiteral("12345"));
    ini.Speichern();
    EXPECT_EQ(TIniFile(path("z/ZeqServer.ini")).ReadString("Lokal", "Schulnummer2", ""), "54321");
}

TEST_F(ZeqIni, SearchTakesTheFirstExistingLocationInOrder)
{
    // Program in opt/zeq/sevrano: its Zeq folder, opt/zeq, opt, then the
    // common application data and the system config folders.
    const QStringList order = {"opt/zeq/sevrano/Zeq", "opt/zeq", "opt", "common/Zeq", "etc/Zeq"};
    // Only the first five places are compared, so the list may go on behind them.
    EXPECT_EQ(TZeqIni::SearchPaths().mid(0, 5),
              (QStringList{path(order[0] + "/ZeqServer.ini"), path(order[1] + "/ZeqServer.ini"),
                           path(order[2] + "/ZeqServer.ini"), path(order[3] + "/ZeqServer.ini"),
                           path(order[4] + "/ZeqServer.ini")}));
    // Goes from the last place to the first and leaves the earlier files standing. At i = 4 only
    // etc/Zeq has a file; at i = 0 all five do, and the first must still win.
    for (int i = order.size() - 1; i >= 0; --i) {
        write(order[i] + "/ZeqServer.ini", QByteArray("[Lokal]\nSchulnummer=") + QByteArray::number(i) + "\n");
        std::unique_ptr<TZeqIni> ini;
        ASSERT_TRUE(TZeqIni::IniExistAndLoad(ini));
        EXPECT_EQ(ini->LokalSchulnummer(), QString::number(i));
        EXPECT_EQ(ini->Pfad(), path(order[i] + "/ZeqServer.ini"));
        EXPECT_TRUE(ini->PfadeGesetzt());
    }
}

TEST_F(ZeqIni, NotFoundKeepsTheDefaultsAndTheClientInstallerUsesItsOwnName)
{
    std::unique_ptr<TZeqIni> ini;
    EXPECT_FALSE(TZeqIni::IniExistAndLoad(ini));
    // The object is created even when the search fails, with default values and the common folder
    // as its path.
    ASSERT_TRUE(ini);
    EXPECT_EQ(ini->Pfad(), path("common/Zeq/ZeqServer.ini"));
    EXPECT_EQ(ini->LANPort(), 3306);
    EXPECT_FALSE(ini->PfadeGesetzt());

    // The program name counts regardless of case. From opt the search covers opt/Zeq, and the file
    // looked for is ZeqClient.ini.
    TSpecialFolders::SetProgramFile(path("opt/ZEQCLIENTINSTALLER.EXE"));
    write("opt/Zeq/ZeqClient.ini", "[Lokal]\nSchulnummer=7\n");
    EXPECT_TRUE(TZeqIni::IniExistAndLoad(ini));
    EXPECT_EQ(ini->LokalSchulnummer(), "7");
}

TEST_F(ZeqIni, AFileChooserIsAskedOnlyWhenWanted)
{
    write("wahl/MeineZeq.ini", "[Lokal]\nSchulnummer=42\n");
    int asked = 0;
    TZeqIni::SetFileChooser([&] {
        ++asked;
        return path("wahl/MeineZeq.ini");
    });
    QString file = path("fehlt.ini");
    std::unique_ptr<TZeqIni> ini;
    // With false as the last argument a missing file simply fails, without a question to the user.
    EXPECT_FALSE(TZeqIni::IniExistAndLoad(file, ini, false));
    EXPECT_EQ(asked, 0);
    EXPECT_TRUE(TZeqIni::IniExistAndLoad(file, ini, true));
    EXPECT_EQ(asked, 1);
    // The caller's variable is updated to the chosen file.
    EXPECT_EQ(file, path("wahl/MeineZeq.ini"));
    EXPECT_EQ(ini->LokalSchulnummer(), "42");
}

TEST_F(ZeqIni, KeysOfTheInstallationComeFromItsKeySection)
{
    const QString own = QStringLiteral("{11111111-2222-3333-4444-555555555555}");
    // The password is encrypted with the installation's own key, so it can only be read as "pw" if
    // the key section is applied before it is decrypted.
    write("z/ZeqServer.ini", QByteArray("[Schluessel]\nPasswortschluessel=") + own.toLatin1() +
                                 "\n[Lokal]\nMyRootPasswort=" + EncryptString("pw", own).toLatin1() + "\n");
    TZeqIni ini(path("z/ZeqServer.ini"));
    EXPECT_EQ(ini.Keys().passwordPassphrase, own);
    EXPECT_EQ(ini.Keys().filePassphrase, TCryptoKeys::Defaults().filePassphrase);
    EXPECT_EQ(ini.MyRootPasswort(), "pw");
}

TEST_F(ZeqIni, WriteErrorsReachTheCaller)
{
    write("datei", "kein Ordner");
    TZeqIni ini(path("datei/Zeq/ZeqServer.ini"));
    // Without a change Speichern would not try to write, and nothing could be thrown.
    ini.SetLANIP(QStringLiteral("x"));
    EXPECT_THROW(ini.Speichern(), ESettingsError);
}

TEST_F(ZeqIni, AFileWithTheRootPasswordThatOthersMayReadIsTightenedOnLoading)
{
    write("z/ZeqServer.ini", iniText(QStringLiteral("geheim")));
    write("z/Ohne.ini", "[Lokal]\nMariaDB=1\n");
    // Both files get the same rights; only the one holding a root password may lose them on
    // loading.
    const QFile::Permissions open = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
    QFile(path("z/ZeqServer.ini")).setPermissions(open);
    QFile(path("z/Ohne.ini")).setPermissions(open);
    TZeqIni ini(path("z/ZeqServer.ini"));
    EXPECT_EQ(QFileInfo(path("z/ZeqServer.ini")).permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
    TZeqIni other(path("z/Ohne.ini"));
    // Qt also reports the rights of the current user, so these two flags join the ones that were
    // set.
    EXPECT_EQ(QFileInfo(path("z/Ohne.ini")).permissions(), open | QFile::ReadUser | QFile::WriteUser);
}

TEST_F(ZeqIni, AProtectionWarningBeforeAnyReceiverWaitsAndArrivesOnce)
{
    TZeqIni::SetzeSchutzWarnung({});
    // Nobody receives this yet, so it is kept and handed to the first receiver as soon as that is
    // set, ahead of "spaet".
    TZeqIni::SchutzWarnungMelden(QStringLiteral("frueh"));
    QStringList erster, zweiter;
    TZeqIni::SetzeSchutzWarnung([&](const QString& t) { erster << t; });
    TZeqIni::SchutzWarnungMelden(QStringLiteral("spaet"));
    // The kept message has been delivered already, so a second receiver gets nothing.
    TZeqIni::SetzeSchutzWarnung([&](const QString& t) { zweiter << t; });
    // Removes the receiver, which refers to a local list of this test.
    TZeqIni::SetzeSchutzWarnung({});
    EXPECT_EQ(erster, (QStringList{QStringLiteral("frueh"), QStringLiteral("spaet")}));
    EXPECT_TRUE(zweiter.isEmpty());
}
