// Query files and pupil filters from outside: a file nested far deeper than
// any the program writes is refused in German and changes nothing.
#include "data/queryfile.h"
#include "data/schuelerfilter.h"
#include "data/sfcomparison.h"
#include "data/sfjunction.h"
#include "platform/util/exception.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace orvik;

namespace {

// `depth` elements inside one another under the document element, after `first`.
QByteArray nested(const QByteArray& root, const QByteArray& element, int depth, const QByteArray& first = {})
{
    // With depth 2 and element E the result is root, E, E, so the document is depth + 1 levels
    // deep. The version attribute is what the query file test reads back as version 1.
    QByteArray open = "<" + element + ">", close = "</" + element + ">";
    return "<" + root + " version=\"1\">" + first + open.repeated(depth) + close.repeated(depth) + "</" + root + ">";
}

// Runs fn and returns the message of the Exception it throws. An empty result means that nothing
// was refused; exceptions of other types pass through to the test.
QString refusal(const std::function<void()>& fn)
{
    try {
        fn();
    } catch (const Exception& e) {
        return e.message();
    }
    return {};
}

QString writeTemp(const QTemporaryDir& dir, const QString& name, const QByteArray& data)
{
    const QString file = dir.filePath(name);
    // The local QFile is closed when the function returns, so the data is on disk before the
    // caller opens the file by its name.
    QFile f(file);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
    return file;
}

// Counts the steps down the first children until an operator without children is reached. Null and
// a single leaf both give 0, and three nested ANDs give 2.
int depthOf(const TSFOperator* op)
{
    int d = 0;
    for (; op && op->childCount() > 0; op = op->getChild(0))
        ++d;
    return d;
}

// Each nested pair in these tests takes 17 bytes, for instance <Felder></Felder>, so 60000 of them
// make 1,020,000 bytes and pass the size checks.
const int kHostileDepth = 60000;

TEST(HostileQueryFile, ANestedMegabyteIsRefusedInGerman)
{
    const QByteArray xml = nested("SevranoAbfrage", "Felder", kHostileDepth);
    ASSERT_GT(xml.size(), 1000000);
    QTemporaryDir dir;
    const QString file = writeTemp(dir, QStringLiteral("tief.xml"), xml);
    // Parsing from memory and reading from disk must refuse with the same text.
    for (const auto& load : std::vector<std::function<void()>>{[&] { TQueryFile::parse(xml); },
                                                               [&] { TQueryFile::read(file); }}) {
        const QString m = refusal(load);
        EXPECT_EQ(m, QStringLiteral("Die Abfrage-Datei ist zu tief verschachtelt (mehr als 200 Ebenen) und wird "
                                    "nicht gelesen. Die Datei ist beschädigt oder stammt nicht aus dem Programm."));
    }
    // one level less than the limit is read
    const QByteArray kind = "<AbfrageTyp>0</AbfrageTyp>";
    // The document element is a level too, so MaxDepth - 1 nested elements reach exactly MaxDepth
    // and are read, while one more is refused below. The element in kind is a sibling ahead of
    // them and adds no depth.
    const TQueryFileContent c = TQueryFile::parse(nested("SevranoAbfrage", "Notiz", SFXmlNode::MaxDepth - 1, kind));
    EXPECT_EQ(c.version, 1);
    EXPECT_FALSE(refusal([&] { TQueryFile::parse(nested("SevranoAbfrage", "Notiz", SFXmlNode::MaxDepth, kind)); })
                     .isEmpty());
}

TEST(HostilePupilFilter, ANestedMegabyteIsRefusedAndTheFilterStaysAsItWas)
{
    TSchuelerFilter f(QStringLiteral("F"), QStringLiteral("D"));
    auto cmp = std::make_unique<TSFComparison>();
    cmp->FieldName = QStringLiteral("Klasse");
    f.setRoot(std::move(cmp));
    // Snapshot of a filter that has content; an import that cleared or half replaced the tree
    // before refusing would show up in the comparison after both attempts.
    const QString before = f.generateXMLContent();
    const QByteArray xml = nested("SchuelerFilter", "TSFAND", kHostileDepth);
    ASSERT_GT(xml.size(), 800000);
    QTemporaryDir dir;
    const QString file = writeTemp(dir, QStringLiteral("tief.sfl"), xml);
    const QString expected = QStringLiteral("Der Schüler-Filter ist zu tief verschachtelt (mehr als 200 Ebenen) und "
                                            "wird nicht gelesen. Die Datei ist beschädigt oder stammt nicht aus dem "
                                            "Programm.");
    EXPECT_EQ(refusal([&] { f.setXMLContent(QString::fromLatin1(xml)); }), expected);
    EXPECT_EQ(refusal([&] { f.ImportFromXML(file); }), expected);
    EXPECT_EQ(f.generateXMLContent(), before);

    // the deepest filter that is read writes and reads back the same
    const int legal = SFXmlNode::MaxDepth - 2; // the document element and the innermost AND count too
    // With a limit of 200, legal is 198: 199 nested ANDs plus the document element make 200
    // levels, and 199 ANDs have 198 steps between them, which is what depthOf returns.
    f.setXMLContent(QString::fromLatin1(nested("SchuelerFilter", "TSFAND", legal + 1)));
    EXPECT_EQ(depthOf(f.Root()), legal);
    const QString deep = f.generateXMLContent();
    TSchuelerFilter back(QStringLiteral("F"), QStringLiteral("D"));
    back.setXMLContent(deep);
    // Comparing the generated text covers the whole tree, and it also shows that the writer adds
    // no level that would push the filter over the limit.
    EXPECT_EQ(back.generateXMLContent(), deep);
}

} // namespace
