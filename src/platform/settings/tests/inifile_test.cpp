/*
 * Runs TIniFile against real files in the fixture's temporary folder. A test writes raw bytes,
 * opens an object on them, reads or changes values, and after UpdateFile compares the bytes or
 * reads them back through a second object. Byte comparisons pin down layout, line ends and
 * encoding; second objects show that a value really reached the disk.
 */
#include "platform/settings/inifile.h"

#include "settingsfixture.h"

using orvik::TIniFile;

using IniFile = SettingsTest;

TEST_F(IniFile, ReadsWithoutRegardToCaseAndFallsBackOnUnreadableValues)
{
    write("a.ini", "; Kommentar\n[Lokal]\n  LANIP = 10.0.0.5 \nLANPort=abc\nHex=$1F\nDatum=31.12.2019\nKaputt=32.13.2019\n"
                   "Zeit=01.02.2020 13:14:15\nAn=1\nAus=0\nWort=true\nZitat=\"  x  \"\n");
    const TIniFile ini(path("a.ini"));
    EXPECT_EQ(ini.ReadString("lokal", "lanip", "-"), "10.0.0.5");
    EXPECT_EQ(ini.ReadInteger("Lokal", "LANPort", 3306), 3306);
    // The dollar sign marks a hexadecimal number: 1 * 16 + 15 = 31.
    EXPECT_EQ(ini.ReadInteger("Lokal", "Hex", 0), 31);
    EXPECT_EQ(ini.ReadInteger("Lokal", "Fehlt", 7), 7);
    EXPECT_EQ(ini.ReadDate("Lokal", "Datum", {}), QDate(2019, 12, 31));
    // There is no day 32 and no month 13, so the caller's default comes back, just as "abc" above
    // gives the default port.
    EXPECT_EQ(ini.ReadDate("Lokal", "Kaputt", QDate(2000, 1, 1)), QDate(2000, 1, 1));
    // Day comes first: 01.02.2020 is 1 February, not 2 January.
    EXPECT_EQ(ini.ReadDateTime("Lokal", "Zeit", {}), QDateTime(QDate(2020, 2, 1), QTime(13, 14, 15)));
    EXPECT_TRUE(ini.ReadBool("Lokal", "An", false));
    EXPECT_FALSE(ini.ReadBool("Lokal", "Aus", true));
    EXPECT_TRUE(ini.ReadBool("Lokal", "Wort", false));
    // Quotes are stripped but protect the blanks inside them, while the unquoted LANIP value lost
    // its surrounding blanks.
    EXPECT_EQ(ini.ReadString("Lokal", "Zitat", ""), "  x  ");
    EXPECT_FALSE(ini.ValueExists("Anderes", "LANIP"));
}

TEST_F(IniFile, UnchangedValuesDoNotRewriteTheFile)
{
    // The blanks around the equals sign, the CRLF ends and the comment would make a rewrite in
    // another layout visible.
    const QByteArray original("[Lokal]\r\nLANIP = 10.0.0.5\r\n; bleibt\r\n");
    write("a.ini", original);
    TIniFile ini(path("a.ini"));
    ini.WriteString("LOKAL", "lanip", "10.0.0.5");
    EXPECT_FALSE(ini.Modified());
    ini.UpdateFile();
    EXPECT_EQ(read("a.ini"), original);
}

TEST_F(IniFile, WritingKeepsOtherContentAndLineEnds)
{
    write("a.ini", "[Lokal]\r\nA=1\r\n\r\n[Fremd]\r\nX=y\r\n");
    TIniFile ini(path("a.ini"));
    // A new key goes behind the last entry of its section, before the blank line; a new section
    // goes to the end of the file; a changed key keeps the spelling it has in the file ("A",
    // though "a" is written).
    ini.WriteString("Lokal", "B", "2");
    ini.WriteInteger("Neu", "C", 3);
    ini.WriteString("lokal", "a", "eins");
    ini.UpdateFile();
    EXPECT_EQ(read("a.ini"), QByteArray("[Lokal]\r\nA=eins\r\nB=2\r\n\r\n[Fremd]\r\nX=y\r\n[Neu]\r\nC=3\r\n"));
}

TEST_F(IniFile, AnsiFilesStayAnsiAndNewFilesAreUtf8)
{
    // The lone byte F6 followed by "l" is not valid UTF-8, so the text has to be taken as
    // single-byte ANSI, and the ü goes back as the single byte FC.
    write("ansi.ini", "[S]\nOrt=K\xf6ln\n");
    TIniFile ansi(path("ansi.ini"));
    EXPECT_EQ(ansi.ReadString("S", "Ort", ""), QStringLiteral("Köln"));
    ansi.WriteString("S", "Ort", QStringLiteral("Düren"));
    ansi.UpdateFile();
    EXPECT_EQ(read("ansi.ini"), QByteArray("[S]\nOrt=D\xfcren\n"));

    TIniFile fresh(path("neu/utf8.ini"));
    fresh.WriteDate("S", "Tag", QDate(2026, 12, 16));
    fresh.WriteString("S", "Ort", QStringLiteral("Düren"));
    fresh.UpdateFile();
    EXPECT_EQ(read("neu/utf8.ini"), QByteArray("[S]\nTag=16.12.2026\nOrt=D\xc3\xbcren\n"));
}

TEST_F(IniFile, FileNamesResolveWithoutRegardToCase)
{
    // A name differing only in case yields the spelling on disk; a name without a match comes back
    // unchanged.
    write("dir/Sevrano.ini", "");
    EXPECT_EQ(orvik::ResolveFileName(path("dir/sevrano.ini")), path("dir/Sevrano.ini"));
    EXPECT_EQ(orvik::ResolveFileName(path("dir/other.ini")), path("dir/other.ini"));
}

namespace {
// Masks out the owner's bits, so an empty result means that neither the group nor others have
// rights.
QFile::Permissions openToOthers(const QString& file)
{
    return QFileInfo(file).permissions()
        & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther);
}
} // namespace

TEST_F(IniFile, WrittenFilesAreTheOwnersOnly)
{
    for (const char* name : {"neu/neu.ini", "alt.ini"}) {
        if (QByteArray(name) == "alt.ini") {
            write(name, "[Lokal]\nA=1\n");
            // Widened before UpdateFile, so that an existing file has to lose rights it already
            // had.
            QFile(path(name)).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
        }
        TIniFile ini(path(name));
        ini.WriteString("Lokal", "Kennwort", "x");
        ini.UpdateFile();
        EXPECT_EQ(openToOthers(path(name)), QFile::Permissions()) << name;
        EXPECT_EQ(TIniFile(path(name)).ReadString("Lokal", "Kennwort", ""), "x");
    }
}

TEST_F(IniFile, OfASectionThatAppearsTwiceTheReadOneIsWritten)
{
    // Which copy wins is left open here; reading and writing must agree on the same one, or "neu"
    // and "dazu" would not be found again.
    write("d.ini", "[Lokal]\nA=alt\n[Anderes]\nX=1\n[lokal]\nA=zweit\nB=nur-zweit\n");
    TIniFile ini(path("d.ini"));
    ini.WriteString("Lokal", "A", "neu");
    ini.WriteString("Lokal", "C", "dazu");
    EXPECT_EQ(ini.ReadString("Lokal", "A", ""), "neu");
    ini.UpdateFile();
    const TIniFile back(path("d.ini"));
    EXPECT_EQ(back.ReadString("Lokal", "A", ""), "neu");
    EXPECT_EQ(back.ReadString("Lokal", "C", ""), "dazu");
}

TEST_F(IniFile, ErasingASectionRemovesEveryCopyAndKeepsTheOthers)
{
    write("e.ini", "[Weg]\nA=1\n[Bleibt]\nSchüler.Nachname=Name\n[weg]\nB=2\n");
    TIniFile ini(path("e.ini"));
    ini.EraseSection("Weg");
    EXPECT_FALSE(ini.SectionExists("Weg"));
    ini.WriteString("Weg", "C", "neu");
    ini.UpdateFile();
    const TIniFile back(path("e.ini"));
    // A surviving copy of the old section would show up here as A or B beside C.
    EXPECT_EQ(back.ReadSection("Weg"), QStringList{"C"});
    EXPECT_EQ(back.ReadString("Bleibt", QStringLiteral("Schüler.Nachname"), ""), "Name");
}
