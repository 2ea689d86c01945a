// Loading and exporting a person's photo through the context's hooks.
#include "kolvisfixture.h"

#include "datamodel/applicationdata.h"
#include "datamodel/person.h"
#include "platform/image/jpegcodec.h"
#include "platform/image/rgbimage.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace orvik::test {

namespace {

// Runs LoadFoto and ExportFoto without a window, because the global FotoHooks() are filled with
// lambdas. These collect the message texts in boxen, count the compression requests in dialoge and
// answer from antwort and bestaetigen. A test sets those two flags, calls the context and then
// compares the texts, the person's Bild() and the files in the temporary directory. SetUp logs in
// but leaves ConnectBenutzer to the tests, since the first one needs the state before it.
class FotoTest : public KolvisFixture {
protected:
    void SetUp() override
    {
        KolvisFixture::SetUp();
        anmelden(QStringLiteral("Verwaltung"), QStringLiteral("geheim"));
        FotoHooks() = {};
        FotoHooks().Warnung = [this](const QString& t) { boxen << t; };
        FotoHooks().Fehler = [this](const QString& t) { boxen << t; };
        FotoHooks().Frage = [this](const QString& t) {
            boxen << t;
            return antwort;
        };
        // Whatever the source is, the result is a 2 x 2 picture, so a test can tell by the picture
        // size that the compressed data was taken over. Only Bestaetigt varies.
        FotoHooks().Komprimieren = [this](const QByteArray& quelle, bool) {
            ++dialoge;
            TFotoKompression k;
            k.Bestaetigt = bestaetigen;
            k.JPEGImage = EncodeJpeg(RgbImage(2, 2), 50);
            k.OldFileSize = quelle.size();
            return k;
        };
        person.SetObjectState(posLoading);
        person.Bild().SetObjectState(posLoading);
    }
    void TearDown() override
    {
        // The lambdas capture this, and the hooks outlive the fixture object, so they have to be
        // emptied before it is destroyed.
        FotoHooks() = {};
        KolvisFixture::TearDown();
    }
    // A JPEG file padded with a comment-free tail to the size.
    QString jpegDatei(const QString& name, qint64 groesse)
    {
        QByteArray b = EncodeJpeg(RgbImage(16, 16), 90);
        // The size must be at least that of the encoded picture, otherwise there is nothing to pad
        // and the file misses the requested length.
        b.append(QByteArray(groesse - b.size(), '\0'));
        const QString pfad = dir.filePath(name);
        QFile f(pfad);
        f.open(QIODevice::WriteOnly);
        f.write(b);
        return pfad;
    }

    QTemporaryDir dir;
    QStringList boxen;
    bool antwort = false;
    bool bestaetigen = false;
    int dialoge = 0;
    TPerson person;
};

TEST_F(FotoTest, RightSizeAndTypeDecideTheWay)
{
    // 199 * 1024 bytes stay just below the limit, and the upper-case ending shows that case does
    // not matter for the type.
    const QString klein = jpegDatei(QStringLiteral("klein.JPG"), 199 * 1024);
    ApplicationData().LoadFoto(klein, person);
    EXPECT_EQ(boxen, QStringList{QStringLiteral("Sie haben keine Berechtigung zum Ändern des Bildes.")});
    ASSERT_EQ(ApplicationData().ConnectBenutzer(), 1);
    boxen.clear();

    int angezeigt = 0;
    ApplicationData().LoadFoto(klein, person, [&](const std::optional<TGrafik>& g) { angezeigt += g ? 1 : 0; });
    EXPECT_EQ(dialoge, 0);
    EXPECT_EQ(person.Bild().Bildtyp, btJPG);
    EXPECT_EQ(person.Bild().Data()->Bytes().size(), 199 * 1024);
    EXPECT_EQ(angezeigt, 1);

    // 200 * 1024 bytes is the limit itself and already leads to the compression hook.
    const QString gross = jpegDatei(QStringLiteral("gross.jpeg"), 200 * 1024);
    bestaetigen = true;
    ApplicationData().LoadFoto(gross, person);
    EXPECT_EQ(dialoge, 1);
    EXPECT_EQ(person.Bild().Data()->Size(), QSize(2, 2));

    bestaetigen = false;
    // The person still holds the 2 x 2 picture here. Declining the compression removes that one
    // too instead of keeping it.
    ApplicationData().LoadFoto(gross, person);
    EXPECT_EQ(dialoge, 2);
    EXPECT_EQ(boxen.value(0), QStringLiteral("Ihre Ausgewählte Datei hat eine Größe von 200 Kilobyte.\r\nIhr Bild darf die Grenze von 200 "
                                             "Kilobyte jedoch nicht überschreiten.\r\nDas gewählte Bild wird wieder entfernt."));
    EXPECT_FALSE(person.Bild().Data().has_value());
    EXPECT_EQ(person.Bild().Bildtyp, btLeer);

    boxen.clear();
    // No file of this name is written, yet the expected message is about the format.
    ApplicationData().LoadFoto(dir.filePath(QStringLiteral("bild.png")), person);
    EXPECT_EQ(boxen, QStringList{QStringLiteral("Unbekanntes Grafikformat.")});
}

TEST_F(FotoTest, ExportAsksBeforeOverwriting)
{
    ASSERT_EQ(ApplicationData().ConnectBenutzer(), 1);
    ApplicationData().LoadFoto(jpegDatei(QStringLiteral("a.jpg"), 4096), person);
    // The target is given without an ending; the export adds .jpg itself.
    const QString ziel = dir.filePath(QStringLiteral("export"));
    ApplicationData().ExportFoto(ziel, person);
    EXPECT_TRUE(boxen.isEmpty());
    QFile f(ziel + QStringLiteral(".jpg"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), person.Bild().Data()->Bytes());
    f.close();

    // Cutting the file to 10 bytes makes a kept file distinguishable from a rewritten one, which
    // has 4096 again.
    QFile::resize(ziel + QStringLiteral(".jpg"), 10);
    ApplicationData().ExportFoto(ziel, person);
    ASSERT_EQ(boxen.size(), 1);
    EXPECT_TRUE(boxen[0].contains(QStringLiteral("existiert bereits. Wollen Sie die Datei überschreiben?")));
    EXPECT_EQ(QFileInfo(ziel + QStringLiteral(".jpg")).size(), 10) << "declined";
    antwort = true;
    ApplicationData().ExportFoto(ziel, person);
    EXPECT_EQ(QFileInfo(ziel + QStringLiteral(".jpg")).size(), 4096);
}

} // namespace

} // namespace orvik::test
