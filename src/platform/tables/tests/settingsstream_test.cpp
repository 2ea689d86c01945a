/*
 * Fixes the byte format of the settings stream from both sides: the writer must produce exact hex
 * strings, and the reader must give the same values back from them. A value starts with a tag byte
 * that tells its kind and width, and the writer picks the tag by the value. Reading with the wrong
 * method or past the end of the data raises SettingsStreamError with a fixed German message.
 */
#include "platform/tables/settingsstreamreader.h"
#include "platform/tables/settingsstreamwriter.h"

#include <gtest/gtest.h>

using namespace orvik;

TEST(SettingsStream, IntegersTakeTheSmallestTag)
{
    // Tag 02 carries one signed byte, 03 two and 04 four, low byte first. The cases sit at the
    // limits: 127 fits one byte, 128 needs two (80 00), and -129 is 0xFF7F, stored as 7f ff.
    const std::pair<qint32, QByteArray> cases[] = {
        {0, "0200"}, {127, "027f"}, {-128, "0280"}, {128, "038000"}, {-129, "037fff"},
        {32767, "03ff7f"}, {32768, "0400800000"}, {-40000, "04c063ffff"},
    };
    for (const auto& [value, hex] : cases) {
        SettingsStreamWriter w;
        w.writeInteger(value);
        EXPECT_EQ(w.data().toHex(), hex) << value;
        SettingsStreamReader r(w.data());
        EXPECT_EQ(r.readInteger(), value);
    }
}

TEST(SettingsStream, TextsTakeTheirTag)
{
    // ASCII texts take tag 06 with a one-byte length, or 0c with a four-byte length from 256
    // characters on. Otherwise the shorter encoding wins: "Müller" is 7 bytes in UTF-8 (tag 14)
    // against 12 in UTF-16 (tag 12). A tie goes to UTF-16, whose length counts units and not
    // bytes. The empty text uses tag 12 with length 0.
    const std::pair<QString, QByteArray> cases[] = {
        {QString(), "1200000000"},
        {QStringLiteral("C:\\a.dbf"), "0608433a5c612e646266"},
        {QStringLiteral("Müller"), "1407000000" "4dc3bc6c6c6572"},
        {QStringLiteral("ä"), "1201000000e400"},     // 2 UTF-8 bytes for 1 unit: UTF-16
        {QStringLiteral("€"), "1201000000ac20"},
        {QString(QChar(0)), "060100"},               // the character with code 0
        {QString(256, QLatin1Char('x')), "0c00010000" + QByteArray(256, 'x').toHex()},
    };
    for (const auto& [text, hex] : cases) {
        SettingsStreamWriter w;
        w.writeText(text);
        EXPECT_EQ(w.data().toHex(), hex) << text.left(20).toStdString();
        SettingsStreamReader r(w.data());
        EXPECT_EQ(r.readText(), text);
    }
}

TEST(SettingsStream, SevenBitTextsReadInWindows1252)
{
    // Tags 06 and 0c can hold bytes above 0x7F when read, although the writer uses them for ASCII
    // here. The second value shows that readChar() also takes the long form if its length is 1.
    SettingsStreamReader r(QByteArray::fromHex("0603fc80e4" "0c01000000df"));
    EXPECT_EQ(r.readText(), QStringLiteral("ü€ä"));
    EXPECT_EQ(r.readChar(), QChar(0xDF));
}

TEST(SettingsStream, ListsAndBrokenFiles)
{
    SettingsStreamWriter w;
    w.writeListBegin();
    w.writeText(QStringLiteral("a"));
    w.writeListEnd();
    SettingsStreamReader r(w.data());
    r.readListBegin();
    // Asking for the end must not consume anything: the text is still readable afterwards, and the
    // end mark is still there for readListEnd().
    EXPECT_FALSE(r.endOfList());
    EXPECT_EQ(r.readText(), QStringLiteral("a"));
    EXPECT_TRUE(r.endOfList());
    r.readListEnd();

    struct Case {
        QByteArray hex;
        int what; // 0 integer, 1 text, 2 character
        const char* message;
    };
    // The first three hold a complete value of the wrong kind or length; the last three break off
    // early, such as a text that announces five characters and has three.
    const Case cases[] = {
        {"0601", 0, "Ungültiger Eigenschaftswert"}, // a text where an integer belongs
        {"0201", 1, "Ungültiger Eigenschaftswert"},
        {"06026162", 2, "Ungültiger Eigenschaftswert"}, // two characters for one
        {"", 0, "Stream-Lesefehler"},
        {"03ff", 0, "Stream-Lesefehler"},
        {"0605616263", 1, "Stream-Lesefehler"},
    };
    for (const Case& c : cases) {
        SettingsStreamReader rr(QByteArray::fromHex(c.hex));
        try {
            // The casts to void give the branches one common type, as the three methods return
            // different ones.
            c.what == 0 ? (void)rr.readInteger() : c.what == 1 ? (void)rr.readText() : (void)rr.readChar();
            // Reached when the read did not throw.
            ADD_FAILURE() << c.hex.constData();
        } catch (const SettingsStreamError& e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.message)) << c.hex.constData();
        }
    }
}
