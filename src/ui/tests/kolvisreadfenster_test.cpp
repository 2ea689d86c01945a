// The two questions of reading an exchange file, through their widgets.

#include "ui/kolvisread/jahrgangsdatenvorhandenform.h"
#include "ui/kolvisread/schuelervorhandenform.h"

#include "datamodel/jahrgangsdaten.h"
#include "datamodel/schueler.h"
#include "exchange/kolvisxml.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace orvik {
namespace {

// Takes any widget, so both forms can use it. A picture that cannot be saved fails the test but
// does not stop it.
void bildschirmfoto(QWidget& w, const QString& name)
{
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
    QDir().mkpath(dir);
    EXPECT_TRUE(w.grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"), "PNG"));
}

// Gathers the texts of all labels, nested ones included, so a test can look for a sentence without
// knowing which label carries it.
QStringList texte(const QWidget& w)
{
    QStringList t;
    for (const QLabel* l : w.findChildren<QLabel*>())
        t << l->text();
    return t;
}

// Supplies the two sides that the forms compare, built in memory without a database: a stored
// pupil and a pupil element of an exchange document. Both carry the same ident number but differ
// in surname, first name and birthday, so a form that mixed up its sides would show the wrong
// text. The tests open a form on them, press a button or close the window, and read Antwort()
// afterwards.
class KolvisReadFensterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        schueler.SetObjectState(posClean);
        schueler.SetNachname(QStringLiteral("Gärtner"));
        schueler.SetRufname(QStringLiteral("Anna"));
        schueler.SetIdentNummer(QStringLiteral("1000123451234567"));
        schueler.SetGeburtsdatum(QDate(2008, 2, 3).startOfDay());
        // The order is fixed: the root is created in doc, and the element is added to that root
        // before its fields can be set.
        root = Newkolvis(doc);
        element = root.Add();
        element.Person().SetNachname(QStringLiteral("Gaertner"));
        element.Person().SetRufname(QStringLiteral("Anne"));
        // One day later than the stored birthday, so the date too tells the sides apart.
        element.Person().SetGeburtsdatum(QDate(2008, 2, 4));
        element.SetIdentnummer(QStringLiteral("1000123451234567"));
    }

    TSchueler schueler;
    // Declared before root and element, so it is destroyed after them.
    XmlDocument doc;
    TXMLKolViS root;
    TXMLSchueler element;
};

TEST_F(KolvisReadFensterTest, PupilExistsShowsBothSidesAndFiveWays)
{
    // Pairs each button with its answer. The button is a pointer to member because every round
    // builds a new form; f.*fall.knopf then picks the button of that form.
    const struct {
        QPushButton* TSchuelerVorhandenForm::*knopf;
        TVorhandenBehandlung antwort;
    } faelle[] = {{&TSchuelerVorhandenForm::btnUeberschreiben, vbUeberschreiben},
                  {&TSchuelerVorhandenForm::btnNurJahrgangsdaten, vbNurJahrgangsdaten},
                  {&TSchuelerVorhandenForm::btnNeuerSchueler, vbNeuerSchueler},
                  {&TSchuelerVorhandenForm::btnUeberspringen, vbUeberspringen},
                  {&TSchuelerVorhandenForm::btnAbbrechen, vbAbort}};
    for (const auto& fall : faelle) {
        // A fresh form for each case, so an answer cannot be left over from the round before.
        TSchuelerVorhandenForm f(nullptr, schueler, element);
        f.show();
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Schueler(in) bereits vorhanden"));
        EXPECT_EQ(f.edVorhanden[0]->text(), QStringLiteral("Gärtner"));
        EXPECT_EQ(f.edVorhanden[1]->text(), QStringLiteral("Anna"));
        EXPECT_EQ(f.edImport[0]->text(), QStringLiteral("Gaertner"));
        EXPECT_EQ(f.edImport[1]->text(), QStringLiteral("Anne"));
        EXPECT_EQ(f.edImport[2]->text(), QStringLiteral("1000123451234567"));
        // The date appears in the short format of the current locale, so the expected text is
        // built the same way instead of being spelled out.
        EXPECT_EQ(f.edImport[3]->text(), QLocale().toString(QDate(2008, 2, 4), QLocale::ShortFormat));
        EXPECT_TRUE(f.edVorhanden[0]->isReadOnly());
        // In a Qt dialog, Enter presses a default or auto-default button. With neither set, a
        // stray Enter cannot decide what happens to the pupil.
        for (QPushButton* b : f.findChildren<QPushButton*>())
            EXPECT_FALSE(b->isDefault() || b->autoDefault()) << b->text().toStdString();
        // The wording, the button count and the picture are the same for every case, so the first
        // round is enough.
        if (fall.antwort == vbUeberschreiben) {
            EXPECT_TRUE(texte(f).contains(QStringLiteral(
                "Der laufende Importvorgang wird abgebrochen. Es werden keine weiteren Daten importiert.")));
            EXPECT_EQ(f.findChildren<QPushButton*>().size(), 5);
            bildschirmfoto(f, QStringLiteral("schuelervorhanden"));
        }
        QTest::mouseClick(f.*fall.knopf, Qt::LeftButton);
        EXPECT_FALSE(f.isVisible());
        // The answer is read after the window has gone; it must survive the hiding.
        EXPECT_EQ(f.Antwort(), fall.antwort);
    }
    // Escape and the system menu answer the abort
    TSchuelerVorhandenForm esc(nullptr, schueler, element);
    esc.show();
    // Leaving without pressing a button, by key here and by close() below, counts as abort and not
    // as skipping this pupil.
    QTest::keyClick(&esc, Qt::Key_Escape);
    EXPECT_FALSE(esc.isVisible());
    EXPECT_EQ(esc.Antwort(), vbAbort);
    TSchuelerVorhandenForm zu(nullptr, schueler, element);
    zu.show();
    zu.close();
    EXPECT_EQ(zu.Antwort(), vbAbort);
}

TEST_F(KolvisReadFensterTest, YearDataExistShowsTheRecordAndFourWays)
{
    TSchuelerJahrgangsdatenListe liste(&schueler);
    auto* j = new TSchuelerJahrgangsdaten;
    j->SetObjectState(posClean);
    // The form receives only *j, which has no pupil name of its own. The name it shows comes by
    // way of this list, which was created for schueler.
    liste.Add(j);
    j->SetSchulname(QStringLiteral("Gymnasium Hameln"));
    j->SetSchulgliederungbezeichnung(QStringLiteral("Sek I"));
    j->SetGruppenbezeichnung(QStringLiteral("9a"));
    const struct {
        QPushButton* TJahrgangsdatenVorhandenForm::*knopf;
        TJahrgangsdatenBehandlung antwort;
    } faelle[] = {{&TJahrgangsdatenVorhandenForm::btnUebergehen, jdUeberspringen},
                  {&TJahrgangsdatenVorhandenForm::btnZusaetzlich, jdZusaetzlich},
                  {&TJahrgangsdatenVorhandenForm::btnUeberschreiben, jdUeberschreiben},
                  {&TJahrgangsdatenVorhandenForm::btnBelegungen, jdNurBelegungen}};
    for (const auto& fall : faelle) {
        TJahrgangsdatenVorhandenForm f(nullptr, *j);
        f.show();
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Jahrgangsdaten sind bereits vorhanden"));
        // First name, two spaces, surname.
        EXPECT_EQ(f.edSchueler->text(), QStringLiteral("Anna  Gärtner"));
        EXPECT_EQ(f.edSchule->text(), QStringLiteral("Gymnasium Hameln"));
        EXPECT_EQ(f.edSchulgliederung->text(), QStringLiteral("Sek I"));
        EXPECT_EQ(f.edKlasse->text(), QStringLiteral("9a"));
        EXPECT_EQ(f.findChildren<QPushButton*>().size(), 4);
        // Taken in one round only, since the form looks the same in each.
        if (fall.antwort == jdNurBelegungen)
            bildschirmfoto(f, QStringLiteral("jahrgangsdatenvorhanden"));
        QTest::mouseClick(f.*fall.knopf, Qt::LeftButton);
        EXPECT_EQ(f.Antwort(), fall.antwort);
    }
    TJahrgangsdatenVorhandenForm zu(nullptr, *j);
    zu.show();
    zu.close();
    // Closing this window gives the same answer as btnUebergehen. It does not abort the import,
    // unlike the form for an existing pupil.
    EXPECT_EQ(zu.Antwort(), jdUeberspringen);
}

} // namespace
} // namespace orvik
