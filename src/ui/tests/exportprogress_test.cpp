// The progress window of a pupil export, through its widgets, driven the
// way the mapper drives it.
#include "kolvisfixture.h"

#include "ui/kolvisexport/exportprogressform.h"

#include "exchange/kolvisexport/kolvisxmlmapper.h"

#include "platform/ui/errorbox.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>

#include <gtest/gtest.h>

namespace orvik {
namespace {

// Opens two top-level windows, so the tests can see that an export locks the other window as well
// as its parent. The callback given to InstalliereExportFenster supplies that parent.
class ExportProgressTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        haupt.setWindowTitle(QStringLiteral("Hauptfenster"));
        haupt.resize(640, 480);
        haupt.show();
        andere.show();
        InstalliereExportFenster([this] { return &haupt; });
    }
    // The installed callback captures this fixture, so it has to be removed before the fixture is
    // destroyed.
    void TearDown() override { SetExportOberflaeche(nullptr); }

    // Returns null if the session has no window or one of another type, which is why the tests
    // assert the result before using it.
    static TExportProgressForm* form(const TExportFortschrittSitzung& s)
    {
        return dynamic_cast<TExportProgressForm*>(s.Fenster());
    }
    static void bildschirmfoto(QWidget& w, const QString& name)
    {
        const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
        QDir().mkpath(dir);
        EXPECT_TRUE(w.grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"), "PNG"));
    }

    QWidget haupt;
    QWidget andere;
};

TEST_F(ExportProgressTest, ImportWithProgressTextShowsPositionAndCaption)
{
    // A QPointer becomes null when its object is deleted, so the window's end can be checked after
    // the block.
    QPointer<TExportProgressForm> f;
    {
        // The session's lifetime is the lock: its constructor creates the window and disables the
        // others, and leaving the block undoes both.
        TExportFortschrittSitzung sitzung(true);
        f = form(sitzung);
        ASSERT_TRUE(f);
        EXPECT_EQ(AktuellerExportFortschritt(), f.data());
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Daten werden exportiert..."));
        EXPECT_EQ(f->ActionStr(), QStringLiteral("Exportiere"));
        EXPECT_EQ(f->lblStatus->text(), QStringLiteral("Vorbereiten..."));
        EXPECT_FALSE(haupt.isEnabled());
        EXPECT_FALSE(andere.isEnabled());
        EXPECT_TRUE(f->isEnabled());

        // The window starts with export captions. Changing the kind switches title and action
        // word, and the status line uses the new word from then on.
        f->SetImportExportArt(ieaImportProgress);
        f->Zeigen();
        f->SetMax(3);
        EXPECT_EQ(f->lblStatus->text(), QStringLiteral("Importiere 0 / 3"));
        f->Progress2(0, QString::fromUtf8("Gärtner, Anna"), QString());
        EXPECT_TRUE(f->isVisible());
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Daten werden importiert..."));
        EXPECT_EQ(f->lblStatus->text(), QString::fromUtf8("Importiere 0 / 3 - Gärtner, Anna"));
        // With a progress text the bar stays hidden and the request to wait is shown instead. The
        // bar's value is still kept up to date, as the check for 1 further down shows.
        EXPECT_FALSE(f->ProgressBar->isVisible());
        EXPECT_TRUE(f->lblBitteWarten->isVisible());
        bildschirmfoto(*f, QStringLiteral("exportprogress_import"));

        // close returns false when the window ignores the close event.
        EXPECT_FALSE(f->close()) << "the user cannot close it";
        EXPECT_TRUE(f->isVisible());
        // The third argument is added in square brackets. It was empty in the call before, which
        // left no brackets behind.
        f->Progress2(1, QStringLiteral("Bauer, Ben"), QStringLiteral("5a"));
        EXPECT_EQ(f->Msg(), QStringLiteral("Bauer, Ben [5a]"));
        EXPECT_EQ(f->Count(), 1);
        EXPECT_EQ(f->ProgressBar->value(), 1);
    }
    // The session has ended: the window is deleted, nothing is registered as current, and both
    // windows accept input again.
    EXPECT_TRUE(f.isNull());
    EXPECT_EQ(AktuellerExportFortschritt(), nullptr);
    EXPECT_TRUE(haupt.isEnabled());
    EXPECT_TRUE(andere.isEnabled());
}

// The pointer is hidden for as long as a TMauszeigerVerborgen exists. A request for the standard
// pointer in between must not bring it back, and the end of the block must leave no override
// cursor on the application's stack.
TEST_F(ExportProgressTest, ImportWithoutProgressTextKeepsTheCountAndHidesThePointer)
{
    TExportFortschrittSitzung sitzung(true);
    TExportProgressForm* f = form(sitzung);
    ASSERT_TRUE(f);
    f->SetImportExportArt(ieaImportNoProgress);
    f->Zeigen();
    f->SetMax(5);
    {
        const TMauszeigerVerborgen zeiger(true);
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::BlankCursor);
        ExportOberflaeche().StandardMauszeiger();
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::BlankCursor) << "the parse keeps it hidden";
        EXPECT_EQ(f->lblStatus->text(), QStringLiteral("Importiere 0 / 5"));
        EXPECT_FALSE(f->ProgressBar->isVisible());
        EXPECT_TRUE(f->lblBitteWarten->isVisible());
        bildschirmfoto(*f, QStringLiteral("exportprogress_ohnetext"));
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(ExportProgressTest, KindsCaptionsAndStatusTexts)
{
    // Created directly, without a session and never shown. That is why the checks use isVisibleTo,
    // which tells whether a child would be visible if the form were.
    TExportProgressForm f(&haupt, false);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Daten werden importiert..."));
    EXPECT_EQ(f.ActionStr(), QStringLiteral("Importiere"));
    struct Art {
        TImportExportArt art;
        const char* titel;
        const char* aktion;
    };
    // Starts and ends with different kinds, so each pass really has to change the captions. The
    // last one leaves the form on export, which the status checks further down build on.
    for (const Art& a : {Art{ieaImportNoProgress, "Daten werden importiert...", "Importiere"},
                         Art{ieaExportNoProgress, "Daten werden exportiert...", "Exportiere"},
                         Art{ieaImportProgress, "Daten werden importiert...", "Importiere"},
                         Art{ieaExportProgress, "Daten werden exportiert...", "Exportiere"}}) {
        f.SetImportExportArt(a.art);
        EXPECT_EQ(f.ImportExportArt(), a.art);
        EXPECT_EQ(f.windowTitle(), QLatin1String(a.titel));
        EXPECT_EQ(f.ActionStr(), QLatin1String(a.aktion));
        EXPECT_FALSE(f.ProgressBar->isVisibleTo(&f));
        EXPECT_TRUE(f.lblBitteWarten->isVisibleTo(&f));
    }
    struct Text {
        int count, max;
        const char* msg;
        const char* text;
    };
    // The position is left out in just one case: count and maximum are both 0 and there is a text.
    // "Lesen" then stands alone, while a count of 2 with maximum 0 gives "Exportiere 2 / 0 -
    // Lesen".
    for (const Text& t : {Text{0, 0, "", "Exportiere 0 / 0"}, Text{0, 0, "Lesen", "Lesen"},
                          Text{2, 0, "Lesen", "Exportiere 2 / 0 - Lesen"}, Text{0, 4, "x", "Exportiere 0 / 4 - x"},
                          Text{3, 4, "", "Exportiere 3 / 4"}})
        EXPECT_EQ(TExportProgressForm::StatusText(QStringLiteral("Exportiere"), t.count, t.max, QLatin1String(t.msg)),
                  QLatin1String(t.text));
    // No maximum has been set on this form, so the same rule applies through Progress.
    f.Progress(0, QStringLiteral("Lesen"));
    EXPECT_EQ(f.lblStatus->text(), QStringLiteral("Lesen")) << "no position yet: the text alone";
}

TEST_F(ExportProgressTest, ErrorBoxOverTheParent)
{
    QStringList texte;
    QWidget* eltern = nullptr;
    // The presenter writes to local variables, so the previous one is restored right after the
    // call and before the checks.
    const ErrorBoxPresenter vorher = SetErrorBoxPresenter([&](QWidget* p, const QString& t) {
        eltern = p;
        texte << t;
    });
    ExportOberflaeche().Fehlermeldung(QStringLiteral("Beim Schreiben"));
    SetErrorBoxPresenter(vorher);
    EXPECT_EQ(texte, QStringList{QStringLiteral("Beim Schreiben")});
    // The parent comes from the callback installed in SetUp, not from the caller of Fehlermeldung.
    EXPECT_EQ(eltern, &haupt);
}

// The mapper's export on a KolViS database with the real window: what the
// window shows at the first pending events and at each repaint of its status.
class ExportProgressDbTest : public test::KolvisFixture {
protected:
    // Three pupils are created, each with the same id in person and schueler. Error boxes are
    // collected in boxen instead of being opened, since a modal box would stop the test.
    void SetUp() override
    {
        KolvisFixture::SetUp();
        exec(QStringLiteral("INSERT INTO person (id, Rufname, Nachname) VALUES (1, 'Anna', 'Arndt'), (2, 'Ben', 'Bauer'), "
                            "(3, 'Cem', 'Celik')"));
        exec(QStringLiteral("INSERT INTO schueler (id) VALUES (1), (2), (3)"));
        haupt.show();
        InstalliereExportFenster([this] { return &haupt; });
        TKolViSXMLMapper::SetSchemaDatei(QStringLiteral(ORVIK_KOLVIS_XSD_TEST));
        vorher = SetErrorBoxPresenter([this](QWidget*, const QString& t) { boxen << t; });
    }
    void TearDown() override
    {
        SetErrorBoxPresenter(vorher);
        // An error box that no test expected fails the test here, with its text in the message.
        EXPECT_TRUE(boxen.isEmpty()) << boxen.join(QLatin1Char('\n')).toStdString();
        SetExportOberflaeche(nullptr);
        TKolViSXMLMapper::SetSchemaDatei(QString());
        KolvisFixture::TearDown();
    }
    // Runs one export and records what the window shows. The timer fires when the export first
    // handles pending events; it notes the state in gesehen and then attaches the filter that
    // records each later paint of the status line.
    void schreibe(const QList<TtiOID>& ids, TImportExportArt art)
    {
        // bound to the window, so that no timer outlives the test
        QTimer::singleShot(0, &haupt, [this] {
            // The cast gives null if no window is registered, and then nothing is recorded.
            if (auto* f = dynamic_cast<TExportProgressForm*>(AktuellerExportFortschritt())) {
                gesehen << zustand(*f);
                f->lblStatus->installEventFilter(&gemalt);
                gemalt.zustand = [this, f] { return zustand(*f); };
            }
        });
        QString meldung;
        TKolViSXMLMapper::Write(ids, art, true, meldung, dir.filePath(QStringLiteral("export.xml")));
        EXPECT_FALSE(meldung.isEmpty());
        // The callback holds a bare pointer to the window, which ends with the export, so it is
        // cleared before anything can call it again.
        gemalt.zustand = nullptr;
    }
    // Packs the state into one comparable line: status text, window visible, bar visible, main
    // window enabled, pointer blank. "Vorbereiten...|1|0|0|0" is a visible window without a bar,
    // over a locked main window, with a normal pointer.
    QString zustand(TExportProgressForm& f)
    {
        const QCursor* c = QApplication::overrideCursor();
        // the screenshot at the next pending events, not inside a paint
        if (f.isVisible() && !fotoBestellt && f.lblStatus->text().contains(QStringLiteral(" - "))) {
            // Set before the timer is started, so that further paints do not order a second
            // picture.
            fotoBestellt = true;
            // The window may be gone by the time the timer fires, and the QPointer then skips the
            // picture.
            QPointer<TExportProgressForm> p(&f);
            QTimer::singleShot(0, &haupt, [this, p] {
                if (p)
                    foto = p->grab();
            });
        }
        return QStringLiteral("%1|%2|%3|%4|%5")
            .arg(f.lblStatus->text())
            .arg(f.isVisible())
            .arg(f.ProgressBar->isVisible())
            .arg(haupt.isEnabled())
            .arg(c && c->shape() == Qt::BlankCursor);
    }

    // the states at each paint of the status line
    struct Maler : QObject {
        bool eventFilter(QObject*, QEvent* e) override
        {
            // The filter sees the event before the label does, and the callback may already be
            // cleared.
            if (e->type() == QEvent::Paint && zustand)
                texte << zustand();
            // False passes the event on, so the label still paints itself.
            return false;
        }
        std::function<QString()> zustand;
        QStringList texte;
    } gemalt;
    ErrorBoxPresenter vorher;
    QStringList boxen;
    QWidget haupt;
    QStringList gesehen;
    QPixmap foto;
    bool fotoBestellt = false;
    QTemporaryDir dir;
};

TEST_F(ExportProgressDbTest, DirectImportShowsEachPupilWithItsPosition)
{
    schreibe({TtiOID(1), TtiOID(2), TtiOID(3)}, ieaImportProgress);
    // The first pending events come before any pupil is handled, with the window already open and
    // the main window locked.
    EXPECT_EQ(gesehen, QStringList{QStringLiteral("Vorbereiten...|1|0|0|0")});
    const QString alle = gemalt.texte.join(QLatin1Char('\n'));
    // The count gives the pupils already finished: the first is shown at 0 and the third at 2 of
    // 3.
    EXPECT_TRUE(gemalt.texte.contains(QStringLiteral("Importiere 0 / 3 - Arndt, Anna|1|0|0|0"))) << alle.toStdString();
    EXPECT_TRUE(gemalt.texte.contains(QStringLiteral("Importiere 2 / 3 - Celik, Cem|1|0|0|0"))) << alle.toStdString();
    EXPECT_TRUE(haupt.isEnabled());
    EXPECT_EQ(AktuellerExportFortschritt(), nullptr);
    // The picture is taken only once a status with a pupil's name has been seen, so a null picture
    // would mean this never happened.
    ASSERT_FALSE(foto.isNull());
    const QString ordner = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
    QDir().mkpath(ordner);
    EXPECT_TRUE(foto.save(ordner + QStringLiteral("/exportprogress_direktimport.png"), "PNG"));
}

TEST_F(ExportProgressDbTest, WithoutProgressTextTheCountStays)
{
    // Ids 1 and 2 appear twice and are counted twice, which makes the maximum 5.
    schreibe({TtiOID(1), TtiOID(2), TtiOID(3), TtiOID(1), TtiOID(2)}, ieaImportNoProgress);
    EXPECT_EQ(gesehen, QStringList{QStringLiteral("Vorbereiten...|1|0|0|0")});
    ASSERT_FALSE(gemalt.texte.isEmpty());
    // The last paint still shows 0 of 5, because this kind of import does not report single
    // pupils. The next check makes sure that no name was painted at any time.
    EXPECT_EQ(gemalt.texte.last(), QStringLiteral("Importiere 0 / 5|1|0|0|0")) << gemalt.texte.join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(gemalt.texte.join(QLatin1Char('\n')).contains(QStringLiteral(" - ")));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(haupt.isEnabled());
}

TEST_F(ExportProgressDbTest, OnePupilKeepsTheWindowHidden)
{
    schreibe({TtiOID(2)}, ieaImportProgress);
    // For a single pupil the first recorded state already carries the name, but the window is
    // hidden. The main window is locked all the same, and a hidden label receives no paint events.
    EXPECT_EQ(gesehen, QStringList{QStringLiteral("Importiere 0 / 1 - Bauer, Ben|0|0|0|0")});
    EXPECT_TRUE(gemalt.texte.isEmpty()) << "nothing painted";
}

} // namespace
} // namespace orvik
