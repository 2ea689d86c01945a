/*
 * Offers three mass operations: creating the exam groups, assigning them to the students and
 * setting the tutors. In each dialog OK asks for confirmation, shows the progress and runs a
 * method of TDM inside PGROperation, which makes it one transaction. The dialogs differ in how
 * they end: the one for creating closes in every case, while the other two stay open after a No or
 * an error.
 */
#include "ui/pgr/pgrdlgs.h"

#include "data/dm.h"
#include "domain/abitypes.h"
#include "platform/dataset/sqldataset.h"
#include "platform/dataset/transaction.h"
#include "platform/ui/fortschrittanzeige.h"
#include "platform/ui/messagedlgdefaultbutton.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <vector>

namespace orvik {

namespace {

// Yes and No, No the default.
bool frage(const QString& text, QWidget* parent)
{
    return MessageDlgDefaultButton(text, mtConfirmation, QMessageBox::Yes | QMessageBox::No, 2, 0, parent) == mrYes;
}

QLabel* text(const char* utf8, QWidget* parent)
{
    auto* l = new QLabel(QString::fromUtf8(utf8), parent);
    l->setWordWrap(true);
    return l;
}

QProgressBar* balken(QWidget* parent)
{
    // Starts hidden; OK shows it and Verbergen hides it again.
    auto* b = new QProgressBar(parent);
    b->hide();
    return b;
}

// Connects Cancel alone. OK is handed back through `ok` for the caller to connect, and pressing it
// does not close the dialog by itself. `abbrechen` may be null when the caller has no use for that
// button.
QDialogButtonBox* knoepfe(QDialog* d, QPushButton*& ok, QPushButton** abbrechen)
{
    auto* box = new QDialogButtonBox(d);
    ok = box->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    QPushButton* ab = box->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
    if (abbrechen)
        *abbrechen = ab;
    QObject::connect(ab, &QPushButton::clicked, d, &QDialog::reject);
    return box;
}

// Hides the progress widgets again, also after an error.
struct Verbergen {
    // Not owned; the widgets have to outlive this object, as its destructor calls them.
    std::vector<QWidget*> w;
    ~Verbergen()
    {
        for (QWidget* x : w)
            x->hide();
    }
};

} // namespace

// Runs `arbeit` as a whole or not at all: an exception from it or from the commit rolls everything
// back and is passed on to the caller. Meanwhile errors are collected in `fehlerliste` or, if that
// is null, in a list that lives as long as this call.
void PGROperation(TDM& dm, TFehlerSammler* fehlerliste, const std::function<void()>& arbeit)
{
    TFehlerBerichtSammler programmListe;
    TFehlerSammler* vorher = dm.FehlerBericht();
    dm.setFehlerBericht(fehlerliste ? fehlerliste : &programmListe);
    // Puts the previous collector back on every way out. It is declared after programmListe and so
    // destroyed before it, which keeps `dm` from holding a pointer to a list that is gone.
    struct Zurueck {
        TDM& dm;
        TFehlerSammler* v;
        ~Zurueck() { dm.setFehlerBericht(v); }
    } zurueck{dm, vorher};
    Transaction tx(dm.context().connectionJahrgangDB());
    try {
        arbeit();
        tx.commit();
    } catch (...) {
        // Has to come before the refresh, which would otherwise read the very changes that are
        // being undone. Tables that are not found or not active are passed over.
        tx.rollback();
        // the datasets show again what the server holds
        for (const char* t : {"PGRTable", "KurseTable", "PKurseTable", "SchuelerTable"})
            if (SqlDataset* d = dm.table(QLatin1String(t)); d && d->isActive())
                d->refresh();
        throw;
    }
}

// ---------------------------------------------------------------- create

TPGRErstellenDlg::TPGRErstellenDlg(TDM& dm, QWidget* parent) : QDialog(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("PGRErstellenDlg"));
    setWindowTitle(QStringLiteral("Erstellen der Prüfungsgruppen"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text("Sie können aufgrund der Prüfungskurs-Wahlen für jeden Kurs, dessen Fach eine Person als "
                           "Prüfungsfach gewählt hat, eine Prüfungsgruppe mit der gleichen Lehrkraft erstellen lassen.",
                           this));
    layout->addWidget(text("Diese Operation tangiert auch die Personen, die nicht im aktuellen Filter sind!", this));
    LoeschenCB = new QCheckBox(QStringLiteral("alte Prüfungsgruppen löschen"), this);
    LoeschenCB->setChecked(true);
    layout->addWidget(LoeschenCB);
    InfoLabel = new QLabel(this);
    InfoLabel->hide();
    layout->addWidget(InfoLabel);
    Fortschritt = balken(this);
    layout->addWidget(Fortschritt);
    layout->addWidget(knoepfe(this, OKButton, &AbbrechenButton));
    connect(OKButton, &QPushButton::clicked, this, &TPGRErstellenDlg::OK);
}

void TPGRErstellenDlg::OK()
{
    const bool loeschen = LoeschenCB->isChecked();
    // The wording follows the check box: with it ticked the old groups are deleted, without it the
    // standard entries of the courses are overwritten.
    const QString text = loeschen ? QStringLiteral("Wollen Sie diese Daten wirklich löschen / überschreiben?")
                                  : QStringLiteral("Mit dieser Operation überschreiben Sie alle Standard-PGR-Einträge "
                                                   "der Kurse\n\rFortfahren?");
    // Closes the dialog on every way out, after a No and after an exception as well. Being
    // declared before `verbergen`, it is destroyed after it, so the progress widgets are hidden
    // before accept() runs.
    struct Schliessen {
        QDialog* d;
        ~Schliessen() { d->accept(); }
    } schliessen{this};
    Verbergen verbergen{{Fortschritt, InfoLabel}};
    if (!frage(text, this))
        return;
    Fortschritt->show();
    InfoLabel->show();
    TFortschrittBalken fs(InfoLabel, Fortschritt);
    PGROperation(m_dm, Fehlerliste, [&] { m_dm.PGRZusammenstellung(loeschen, &fs); });
}

// ---------------------------------------------------------------- set groups

TPGRSetzenDlg::TPGRSetzenDlg(TDM& dm, QWidget* parent) : QDialog(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("PGRSetzenDlg"));
    setWindowTitle(QStringLiteral("Setzen der Prüfungsgruppen aller Schüler"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text("Sie können die Prüfungsgruppen aller Schüler anhand der Standard-Prüfungsgruppen der Kurse "
                           "in den jeweiligen Prüfungsfächern ermitteln lassen.",
                           this));
    Fortschritt = balken(this);
    layout->addWidget(Fortschritt);
    layout->addWidget(knoepfe(this, OKButton, nullptr));
    connect(OKButton, &QPushButton::clicked, this, &TPGRSetzenDlg::OK);
}

void TPGRSetzenDlg::OK()
{
    // Set up before the bar is shown, so a No to the question, an error and a normal end all hide
    // it again.
    Verbergen verbergen{{Fortschritt}};
    Fortschritt->show();
    if (!frage(QStringLiteral("Mit dieser Operation überschreiben Sie alle Prüfungsgruppen-Einträge der Schüler\n\r"
                              "Fortfahren?"),
               this))
        return;
    // This dialog has no text label for the progress, hence the null.
    TFortschrittBalken fs(nullptr, Fortschritt);
    PGROperation(m_dm, Fehlerliste, [&] { m_dm.AlleSchuelerPGRSetzen(&fs); });
    // Reached when PGROperation returns normally, that is after the commit. An exception skips it
    // and leaves the dialog open.
    accept();
}

// ---------------------------------------------------------------- tutors

TTutorSetzenDlg::TTutorSetzenDlg(TDM& dm, QWidget* parent) : QDialog(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("TutorSetzenDlg"));
    setWindowTitle(QStringLiteral("Automatisches Setzen des Tutors"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text("Bitte geben Sie an, welcher Leistungskurs zur Setzung des Tutors herangezogen werden soll!", this));
    layout->addWidget(text("Sie können den Kurslehrer eines Kurses im  angegebenen Leistungsfach automatisch als Tutor "
                           "setzen lassen.",
                           this));
    auto* lk = new QGroupBox(QStringLiteral("Leistungskurs"), this);
    auto* ll = new QVBoxLayout(lk);
    // Both buttons share the group box as parent, which makes them exclude each other. The first
    // is ticked at the start, so there is a choice from the beginning.
    LK1RB = new QRadioButton(QStringLiteral("Leistungskurs 1"), lk);
    LK2RB = new QRadioButton(QStringLiteral("Leistungskurs 2"), lk);
    LK1RB->setChecked(true);
    ll->addWidget(LK1RB);
    ll->addWidget(LK2RB);
    layout->addWidget(lk);
    Fortschritt = balken(this);
    layout->addWidget(Fortschritt);
    layout->addWidget(knoepfe(this, OKButton, nullptr));
    connect(OKButton, &QPushButton::clicked, this, &TTutorSetzenDlg::OK);
}

// Tests the second button alone; anything else means PLK1.
int TTutorSetzenDlg::Kennung() const { return LK2RB->isChecked() ? PLK2 : PLK1; }

void TTutorSetzenDlg::OK()
{
    Verbergen verbergen{{Fortschritt}};
    Fortschritt->show();
    if (!frage(QStringLiteral("Mit dieser Operation überschreiben Sie alle Tutor-Einträge der Schüler\n\rFortfahren?"),
               this))
        return;
    TFortschrittBalken fs(nullptr, Fortschritt);
    // Read once before the transaction starts, so the whole run works with the same course.
    const int kennung = Kennung();
    PGROperation(m_dm, Fehlerliste, [&] { m_dm.AlleSchuelerTutorSetzen(kennung, &fs); });
    accept();
}

} // namespace orvik
