// The older editor's ".abf" files: hand-built vectors of the typed values
// and component blocks, version and truncation failures, round trips.
#include "data/abffile.h"
#include "platform/util/exception.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using namespace orvik;

namespace {

// Adjacent literals such as "05" "00000000000000" "80ff3f" join into one digit string before
// decoding, so the gaps merely set the parts of a value apart.
QByteArray hex(const char* text) { return QByteArray::fromHex(text); }

// Returns the message of the failed read, or an empty string when the read succeeds. The caller
// passes c in, so it can check afterwards what the reader had already stored.
QString failure(const QByteArray& bytes, TAbfContent& c)
{
    try {
        TAbfFile::fromBytes(bytes, c);
    } catch (const Exception& e) {
        return e.message();
    }
    return {};
}

TAbfContent sample()
{
    TAbfContent c;
    c.title = QStringLiteral("Schüler je Kurs");
    // 300 characters are more than a one-byte length can hold, so the subtitle needs the string
    // form with the four-byte length.
    c.subtitle = QString(300, u'x');
    c.widthMode = 1;
    c.orientation = 1;
    c.headings = false;
    c.headingFont.bold = true;
    c.headingFont.height = 14;
    c.dataFont.name = QStringLiteral("Liberation Sans");
    c.dataFont.italic = true;
    c.dataFont.color = 0x00ff00;
    c.horizontalRule = true;
    c.leftMargin = QStringLiteral("12");
    c.kind = qkMehrschritt;
    c.description = {QStringLiteral("a b"), QStringLiteral("c")};
    c.subSql[0] = {QStringLiteral("SELECT KursID FROM kurswahl")};
    c.total = {QStringLiteral("SELECT * FROM &_Tab1")};
    TAbfField kurs;
    kurs.field = TQueryField::data(QStringLiteral("KursID"), 3, 0);
    kurs.displayLabel = QStringLiteral("Kurs");
    kurs.width = 40000;
    kurs.alignment = 1;
    TAbfField note;
    note.field = TQueryField::data(QStringLiteral("Schnitt"), 6, 0, 2);
    note.visible = false;
    note.alignment = 2;
    TAbfField art;
    art.field = TQueryField::lookupColumn(QStringLiteral("Art"), QStringLiteral("KursArt"), QStringLiteral("kursarttable"));
    c.fields = {kurs, note, art};
    return c;
}

} // namespace

TEST(AbfFile, TypedValuesAsHandBuiltBytes)
{
    struct Case {
        std::function<void(TAbfStreamWriter&)> write;
        QByteArray bytes;
        QVariant value;
    };
    // Integers take the smallest form that holds them, low byte first: -128 fits one byte, -129
    // needs two (7f ff), 40000 exceeds 32767 and needs four. Text that is not plain ASCII takes
    // the shorter encoding: "für" is 4 bytes in UTF-8 against 6 in UTF-16 and gets type 14, "ä" is
    // 2 bytes in both and stays with type 12.
    const QList<Case> cases{
        {[](auto& w) { w.writeExtended(1.0); }, hex("05" "00000000000000" "80ff3f"), 1.0},
        {[](auto& w) { w.writeExtended(-2.5); }, hex("05" "00000000000000" "a000c0"), -2.5},
        {[](auto& w) { w.writeInteger(5); }, hex("0205"), 5},
        {[](auto& w) { w.writeInteger(-128); }, hex("0280"), -128},
        {[](auto& w) { w.writeInteger(-129); }, hex("037fff"), -129},
        {[](auto& w) { w.writeInteger(32767); }, hex("03ff7f"), 32767},
        {[](auto& w) { w.writeInteger(40000); }, hex("04409c0000"), 40000},
        {[](auto& w) { w.writeBoolean(false); }, hex("08"), false},
        {[](auto& w) { w.writeBoolean(true); }, hex("09"), true},
        {[](auto& w) { w.writeString(QStringLiteral("abc")); }, hex("0603616263"), QStringLiteral("abc")},
        {[](auto& w) { w.writeString(QString()); }, hex("1200000000"), QString()},
        {[](auto& w) { w.writeString(QStringLiteral("ä")); }, hex("1201000000e400"), QStringLiteral("ä")},
        {[](auto& w) { w.writeString(QStringLiteral("für")); }, hex("140400000066c3bc72"), QStringLiteral("für")},
        {[](auto& w) { w.writeString(QString(256, u'a')); }, hex("0c00010000") + QByteArray(256, 'a'), QString(256, u'a')},
        {[](auto& w) { w.writeIdent(QStringLiteral("fkData")); }, hex("0706") + "fkData", QStringLiteral("fkData")},
    };
    for (const Case& c : cases) {
        TAbfStreamWriter w;
        c.write(w);
        EXPECT_EQ(w.bytes().toHex(), c.bytes.toHex()) << c.value.toString().left(20).toStdString();
        TAbfStreamReader r(c.bytes);
        EXPECT_EQ(r.readValue(), c.value) << c.value.toString().left(20).toStdString();
        // The value must use up its bytes exactly; a byte left over would be taken for the type of
        // the next value.
        EXPECT_TRUE(r.atEnd());
        // one byte short fails with a clear message
        if (c.bytes.size() > 1) {
            // The one-byte booleans are left out by the size check, as nothing would remain of
            // them after the cut.
            TAbfStreamReader cut(c.bytes.chopped(1));
            EXPECT_THROW(cut.readValue(), Exception);
        }
    }
    EXPECT_EQ(TAbfStreamWriter::extendedBytes(1.0), hex("00000000000000" "80ff3f"));
    // Exact equality is right here: the 64-bit mantissa of the extended format holds the 53 bits
    // of a double without rounding.
    EXPECT_EQ(TAbfStreamReader::fromExtendedBytes(TAbfStreamWriter::extendedBytes(0.1)), 0.1);

    TAbfStreamWriter w;
    w.beginComponent(QStringLiteral("TX"), QStringLiteral("a"));
    w.writePropertyName(QStringLiteral("P"));
    w.writeInteger(1);
    w.writePropertyName(QStringLiteral("S"));
    w.writeSet({QStringLiteral("fsBold")});
    w.endComponent();
    // The length 26 is given because the text contains zero bytes, at which a plain C string would
    // end. The literal is split before "a" and "fsBold", since these letters are hex digits and
    // would be drawn into the escape in front of them.
    EXPECT_EQ(w.bytes(), QByteArray("TPF0\x02TX\x01" "a\x01P\x02\x01\x01S\x0b\x06" "fsBold\x00\x00\x00", 26));
    TAbfStreamReader r(w.bytes());
    QString name;
    EXPECT_EQ(r.beginComponent(&name), QStringLiteral("TX"));
    EXPECT_EQ(name, QStringLiteral("a"));
    EXPECT_EQ(r.nextPropertyName(), QStringLiteral("P"));
    EXPECT_EQ(r.readInteger(), 1);
    EXPECT_EQ(r.nextPropertyName(), QStringLiteral("S"));
    EXPECT_EQ(r.readSet(), QStringList{QStringLiteral("fsBold")});
    // An empty name marks the end of the properties; this call also consumes the closing bytes, so
    // the reader stands at the end afterwards.
    EXPECT_EQ(r.nextPropertyName(), QString());
    EXPECT_TRUE(r.atEnd());
    TAbfStreamReader wrongType(hex("0603616263"));
    EXPECT_THROW(wrongType.readInteger(), Exception);
}

TEST(AbfFile, WriteThenReadKeepsEverything)
{
    for (const TAbfContent& c : {TAbfContent(), sample()}) {
        TAbfContent back;
        // The old title must give way to the stored one, even where the stored content is a
        // default-constructed one.
        back.title = QStringLiteral("alt");
        TAbfFile::fromBytes(TAbfFile::toBytes(c), back);
        EXPECT_EQ(back, c);
    }
    // n = 0 columns is stored as such
    const QByteArray empty = TAbfFile::toBytes(TAbfContent());
    EXPECT_TRUE(empty.endsWith(hex("0200")));
    EXPECT_TRUE(empty.startsWith(hex("05" "00000000000000" "80ff3f")));

    QTemporaryDir tmp;
    const QString file = tmp.filePath(QStringLiteral("liste.abf"));
    TAbfFile::save(file, sample());
    TAbfContent loaded;
    TAbfFile::load(file, loaded);
    EXPECT_EQ(loaded, sample());
    EXPECT_THROW(TAbfFile::load(tmp.filePath(QStringLiteral("fehlt.abf")), loaded), Exception);
}

TEST(AbfFile, OtherVersionsAndTruncatedFilesFail)
{
    // Starts out filled, so that the comparison below shows that the version is checked before a
    // field is assigned. A truncated file differs: the fields read up to the cut stay set.
    TAbfContent c = sample();
    QByteArray two = TAbfFile::toBytes(TAbfContent());
    // The version takes the first 11 bytes, one for the type and ten for the number. 2.0 has the
    // mantissa of 1.0 and an exponent one higher, 4000 instead of 3fff.
    two.replace(0, 11, hex("05" "00000000000000" "800040")); // 2.0
    EXPECT_EQ(failure(two, c), QStringLiteral("Falsche File-Version"));
    EXPECT_EQ(c, sample()); // nothing changed

    const QByteArray whole = TAbfFile::toBytes(sample());
    // The shortest cut still leaves the title whole: 11 bytes of version plus 21 for the title
    // (type, four-byte length, 16 bytes of UTF-8) make 32 of the 40.
    for (qsizetype cut : {qsizetype(40), whole.size() / 2, whole.size() - 1}) {
        TAbfContent partly;
        const QString m = failure(whole.left(cut), partly);
        EXPECT_TRUE(m.startsWith(QStringLiteral("Die Abfrage-Datei ist beschädigt oder unvollständig"))) << m.toStdString();
        EXPECT_EQ(partly.title, sample().title); // read before the failure
    }
    QByteArray foreignClass = TAbfFile::toBytes(sample());
    // Both names have 13 characters, so the stored length still fits and the read fails on the
    // class name itself.
    foreignClass.replace("TIntegerField", "TIntegerFeld!");
    TAbfContent other;
    EXPECT_TRUE(failure(foreignClass, other).contains(QStringLiteral("TIntegerFeld!")));
}
