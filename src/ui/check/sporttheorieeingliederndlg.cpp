/*
 * Lets the user choose a half-year and has TSportTheorieEingliederung merge the sport marks for
 * it. The constructor builds the widgets and preselects the half-year from the check module's
 * current one. BitBtn1Click then does the work: it collects errors, runs the merge and, if
 * something was written, refreshes the pupil data, recommends a new check and opens the window
 * showing the check state. The dialog ends as accepted after a run without an exception and as
 * rejected after a failure.
 */
#include "ui/check/sporttheorieeingliederndlg.h"

#include "check/checkdm.h"
#include "data/dm.h"
#include "data/sporttheorieeingliederung.h"
#include "platform/ui/errorbox.h"
#include "platform/ui/fortschrittanzeige.h"
#include "platform/ui/messagedlgdefaultbutton.h"
#include "platform/ui/zeqbuttontimes.h"
#include "platform/util/exception.h"
#include "ui/check/okknopf.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace orvik {

namespace {

// Kept as UTF-8 bytes because of the umlauts, so it has to be turned into a QString with fromUtf8.
const char* const kInfo = "Mit Hilfe dieser Funktion können Sie bei Schülern,\r\n"
                          "die Sport als Prüfungsfach gewählt haben, Theorie- und Praxisnote zu einer\r\n"
                          "gemeinsamen Note verbinden.\r\n"
                          "Diese gemeinsame Note wird als Praxiskurs-Note gesetzt.\r\n"
                          "Deshalb sollten Sie diese Funktion für jedes Semester nur einmal durchführen.";

const char* const kUeberpruefen = "Sie haben Schüler-Daten verändert, die eine erneute Überprüfung nötig machen "
                                  "könnten.\n\rDeshalb sollten Sie eine Überprüfung aller nicht-überprüften Schüler "
                                  "durchführen";

// The half-year of the qualification phase that a current half-year selects (0: none).
int semesterVon(AktSemester s)
{
    // For example as131 gives 3, the id of the third radio button.
    switch (s) {
    case as121: return 1;
    case as122: return 2;
    case as131: return 3;
    case as132: return 4;
    default: return 0;
    }
}

} // namespace

TSportTheorieEingliedernDlg::TSportTheorieEingliedernDlg(TDM& dm, TCheckDM& check, QWidget* parent)
    : QDialog(parent)
    , m_dm(dm)
    , m_check(check)
    , m_eingliederung(std::make_unique<TSportTheorieEingliederung>(dm))
{
    setObjectName(QStringLiteral("SportTheorieEingliedernDlg"));
    setWindowTitle(QStringLiteral("Sporttheorie-Note eingliedern"));
    // Assigned at construction, so a caller can replace it afterwards and receive the text without
    // a box appearing.
    meldung = [this](const QString& t) {
        MessageDlgDefaultButton(t, mtInformation, QMessageBox::Ok, 0, 0, this, QString(), true);
    };
    auto* layout = new QVBoxLayout(this);
    InfoLabel = new QLabel(QString::fromUtf8(kInfo), this);
    InfoLabel->setObjectName(QStringLiteral("InfoLabel"));
    layout->addWidget(InfoLabel);
    auto* mitte = new QHBoxLayout;
    SemesterRG = new QGroupBox(QStringLiteral("für Semester"), this);
    SemesterRG->setObjectName(QStringLiteral("SemesterRG"));
    SemesterGruppe = new QButtonGroup(this);
    auto* rl = new QVBoxLayout(SemesterRG);
    for (int i = 1; i <= 4; ++i) {
        auto* r = new QRadioButton(QStringLiteral("Semester %1").arg(i), SemesterRG);
        r->setObjectName(QStringLiteral("Semester%1").arg(i));
        // The button id equals the half-year number, which lets Semester() return the checked id
        // without a lookup.
        SemesterGruppe->addButton(r, i);
        rl->addWidget(r);
    }
    mitte->addWidget(SemesterRG);
    OnlyFilteredSchueler = new QCheckBox(QStringLiteral("nur für Schüler im aktuellen Schüler-Filter"), this);
    OnlyFilteredSchueler->setObjectName(QStringLiteral("OnlyFilteredSchueler"));
    OnlyFilteredSchueler->setChecked(true);
    mitte->addWidget(OnlyFilteredSchueler, 1, Qt::AlignTop);
    layout->addLayout(mitte);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    BitBtn1 = OKKnopf(this);
    BitBtn2 = new TZeqButtonTimes(this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setCancel(true);
    knoepfe->addWidget(BitBtn1);
    knoepfe->addWidget(BitBtn2);
    layout->addLayout(knoepfe);
    connect(BitBtn1, &QPushButton::clicked, this, &TSportTheorieEingliedernDlg::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);

    // the semester of the current time point; none before the qualification phase
    if (QAbstractButton* b = SemesterGruppe->button(semesterVon(m_check.AktSem())))
        b->setChecked(true);
}

// Defined here, where TSportTheorieEingliederung is a complete type. The header only declares it,
// and the unique_ptr needs the full type to delete it.
TSportTheorieEingliedernDlg::~TSportTheorieEingliedernDlg() = default;

// checkedId() is -1 when no button is checked, and max turns that into 0.
int TSportTheorieEingliedernDlg::Semester() const { return std::max(0, SemesterGruppe->checkedId()); }

void TSportTheorieEingliedernDlg::BitBtn1Click()
{
    TFehlerBerichtSammler programmListe;
    // Uses the caller's collector if one is set, otherwise the local one. The cast gives both
    // branches the same type, so the reference binds to the object itself and not to a copy. The
    // local collector is declared first and lasts until the handler ends.
    TFehlerSammler& bericht = Fehlerliste ? *Fehlerliste : static_cast<TFehlerSammler&>(programmListe);
    int geschrieben = 0;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        // Returns how many marks were written, which decides below whether any follow-up is
        // needed.
        geschrieben = m_eingliederung->Eingliedern(Semester(), OnlyFilteredSchueler->isChecked(), bericht);
    } catch (const Exception& e) {
        // Override cursors stack, so each one set needs exactly one restore. It happens before the
        // error box so that the box doesn't show the wait cursor.
        QApplication::restoreOverrideCursor();
        ShowErrorBox(this, e.message());
        reject();
        return;
    }
    QApplication::restoreOverrideCursor();
    // If nothing was written, the dialog closes without a message. Otherwise the pupil data is
    // refreshed first, so that the window opened last works on the new marks.
    if (geschrieben > 0) {
        m_dm.context().AktualisiereSchuelerData();
        meldung(QString::fromUtf8(kUeberpruefen));
        m_check.ShowCheckUebers();
    }
    accept();
}

} // namespace orvik
