/*
 * Two dialogs that gather print options and hand them to a report built on the connection from
 * connectionJahrgangDB. The first keeps the picked group in no member: the picker moves the
 * current record of PGRTable, and both the labels and the report read the group back from there.
 * Anything else that moves this record while the dialog is open therefore changes what is shown
 * and printed. The second fills its name fields from TInfoDM and stores them there again before
 * each print.
 */
#include "ui/pgr/pgrlistendlgs.h"

#include "data/dm.h"
#include "data/infodm.h"
#include "platform/dataset/sqldataset.h"
#include "reports/pgranzlistereport.h"
#include "reports/pgrlistereport.h"
#include "ui/ephase/wartetext.h"
#include "ui/kurslisten/listenhilfen.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace orvik {

TPGRListeDlg::TPGRListeDlg(TDM& dm, QWidget* parent) : QDialog(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("PGRListeDlg"));
    setWindowTitle(QStringLiteral("Schülerlisten (prüfungsgruppenweise)"));
    auto* layout = new QGridLayout(this);
    auto* text = new QLabel(QStringLiteral("Ausdruck aller Semesternoten in der angegebenen Prüfungsgruppe sowie der "
                                           "Klausur-Noten und der mdl. Prüfungsergebnisse"),
                            this);
    text->setWordWrap(true);
    layout->addWidget(text, 0, 0, 1, 2);

    auto* fuer = new QGroupBox(QStringLiteral("Ausdruck für"), this);
    auto* fl = new QGridLayout(fuer);
    AlleRB = new QRadioButton(QStringLiteral("&alle Prüfungsgruppen"), fuer);
    GruppeRB = new QRadioButton(QStringLiteral("&Prüfungsgruppe:"), fuer);
    auto* wer = new QButtonGroup(this);
    wer->addButton(AlleRB);
    wer->addButton(GruppeRB);
    AlleRB->setChecked(true);
    GruppeCB = new QComboBox(fuer);
    Dataset* pgr = m_dm.dataset(QStringLiteral("PGRTable"));
    // Without a PGRTable dataset the condition ends the loop at once and the picker stays empty.
    for (int r = 0; pgr && r < pgr->recordCount(); ++r)
        pgr->withRow(r, [&] { GruppeCB->addItem(pgr->value(QStringLiteral("Kuerzel")).toString()); });
    // A combo box selects its first item by itself when it is filled. The reset leaves it blank,
    // in keeping with "alle Prüfungsgruppen" as the preset choice.
    GruppeCB->setCurrentIndex(-1);
    GruppeLabel = new QLabel(fuer);
    PrueferLabel = new QLabel(fuer);
    fl->addWidget(AlleRB, 0, 0);
    fl->addWidget(GruppeRB, 1, 0);
    fl->addWidget(GruppeCB, 1, 1);
    fl->addWidget(GruppeLabel, 2, 0);
    fl->addWidget(PrueferLabel, 2, 1);
    layout->addWidget(fuer, 1, 0, 1, 2);
    // activated comes only from a choice by the user, not from setCurrentIndex. Checking GruppeRB
    // may already run gruppeZeigen through toggled, still on the old record, so it is called again
    // once locate has moved to the picked group.
    connect(GruppeCB, &QComboBox::activated, this, [this](int i) {
        GruppeRB->setChecked(true);
        m_dm.dataset(QStringLiteral("PGRTable"))->locate(QStringLiteral("Kuerzel"), GruppeCB->itemText(i));
        gruppeZeigen();
    });
    // toggled is sent for switching on and for switching off, so going back to all groups hides
    // the labels again.
    connect(GruppeRB, &QRadioButton::toggled, this, &TPGRListeDlg::gruppeZeigen);
    GruppeCB->installEventFilter(this);

    NurLKP4CB = Kaestchen(QStringLiteral("&nur eNiv.-Kurse und P4"), false);
    ErsatzCB = Kaestchen(QStringLiteral("auch P-&Ersatzkurse"), false);
    NurLKP4CB->setParent(this);
    ErsatzCB->setParent(this);
    layout->addWidget(NurLKP4CB, 2, 0);
    layout->addWidget(ErsatzCB, 2, 1);
    AbiturSpaltenRB = new QRadioButton(QStringLiteral("Leistungen im Abitur (Klausur / Praxis, mdl. Prüfung?, mdl. Note)"));
    KlausurSpaltenRB = new QRadioButton(QStringLiteral("leere Spalten für Klausurnoten (3. und 4. Hj.)"));
    AbiturSpaltenRB->setChecked(true);
    layout->addWidget(Gruppe(this, QStringLiteral("rechte Spalten"), {AbiturSpaltenRB, KlausurSpaltenRB}), 3, 0, 1, 2);
    // The helper ends with this constructor. Only the pointers to its Box and Memo are kept, and
    // ReportErzeugen later reads the text through InfoGB.
    TListenInfoText info(this);
    InfoGB = info.Box;
    InfoMemo = info.Memo;
    layout->addWidget(InfoGB, 4, 0, 1, 2);
    WarteLabel = new QLabel(QStringLiteral("Bitte warten... Die Zusammenstellung dieser Liste kann etwas dauern."), this);
    WarteLabel->hide();
    layout->addWidget(WarteLabel, 5, 0);
    ReportButton = new QPushButton(QStringLiteral("&Report erzeugen"), this);
    layout->addWidget(ReportButton, 5, 1);
    connect(ReportButton, &QPushButton::clicked, this, &TPGRListeDlg::ReportErzeugen);
    // No toggled signal has come yet, because GruppeRB was never checked. This call brings the
    // labels to their hidden starting state.
    gruppeZeigen();
}

// Entering the picker chooses one group.
bool TPGRListeDlg::eventFilter(QObject* o, QEvent* e)
{
    // This covers the Tab key as well as the mouse. The event is still passed on, so the combo box
    // handles its focus as usual.
    if (o == GruppeCB && e->type() == QEvent::FocusIn)
        GruppeRB->setChecked(true);
    return QDialog::eventFilter(o, e);
}

// Shows the group and examiner of the current PGRTable record, not the picker's text. The test is
// the one ReportErzeugen uses, so the labels name the group that would be printed.
void TPGRListeDlg::gruppeZeigen()
{
    const bool eine = GruppeRB->isChecked();
    GruppeLabel->setVisible(eine);
    PrueferLabel->setVisible(eine);
    Dataset* pgr = m_dm.dataset(QStringLiteral("PGRTable"));
    // If this is false both labels are emptied, so no name from an earlier choice is left in them.
    const bool da = eine && pgr && !pgr->isEmpty();
    GruppeLabel->setText(da ? pgr->value(QStringLiteral("Kuerzel")).toString() : QString());
    PrueferLabel->setText(da ? pgr->value(QStringLiteral("PrueferName")).toString() : QString());
}

void TPGRListeDlg::ReportErzeugen()
{
    // A local object, so it lasts until the method returns and spans the whole making of the
    // report.
    TWarteText warten(WarteLabel);
    // Stays empty when all groups are chosen, and also when PGRTable is absent or has no rows.
    QString gruppe;
    Dataset* pgr = m_dm.dataset(QStringLiteral("PGRTable"));
    if (GruppeRB->isChecked() && pgr && !pgr->isEmpty())
        gruppe = pgr->value(QStringLiteral("Kuerzel")).toString();
    TPGRListeReport report(m_dm.context().connectionJahrgangDB(), ProgrammFilter());
    // The entries of the info text become one string with line breaks: "A" and "B" give "A\nB".
    // While the box is inactive the report gets an empty string, whatever the memo holds.
    const QString info = InfoGB->InfoTextAktiv() ? InfoGB->InfoText().join(u'\n') : QString();
    report.DruckeListe(gruppe, NurLKP4CB->isChecked(), KlausurSpaltenRB->isChecked() ? pgrlKlausurSpalten : pgrlAbiturSpalten,
                       info, ErsatzCB->isChecked());
}

// ---------------------------------------------------------------- committees

TPGRAnzListeDlg::TPGRAnzListeDlg(TDM& dm, TInfoDM& info, QWidget* parent) : QDialog(parent), m_dm(dm), m_info(info)
{
    setObjectName(QStringLiteral("PGRAnzListeDlg"));
    setWindowTitle(QStringLiteral("Prüfungsgremien-Liste drucken"));
    auto* layout = new QVBoxLayout(this);
    SchriftlRB = new QRadioButton(QStringLiteral("Prüfungsgremien für die schriftliche Prüfung"));
    MdlRB = new QRadioButton(QStringLiteral("Prüfungsgremien für die mündliche Prüfung"));
    SchriftlRB->setChecked(true);
    layout->addWidget(Gruppe(this, QStringLiteral("Andruck"), {SchriftlRB, MdlRB}));
    auto* kommission = new QGroupBox(QStringLiteral("Prüfungskommission"), this);
    auto* form = new QFormLayout(kommission);
    // The fields start with the stored names, so what was entered for the last print appears
    // again.
    VorsitzEdit = new QLineEdit(m_info.GetJahrgInfoString(QStringLiteral("PruefKommissionVorsitz")), kommission);
    Mitglied2Edit = new QLineEdit(m_info.GetJahrgInfoString(QStringLiteral("PruefKommissionMitglied2")), kommission);
    Mitglied3Edit = new QLineEdit(m_info.GetJahrgInfoString(QStringLiteral("PruefKommissionMitglied3")), kommission);
    form->addRow(QStringLiteral("Vorsitz:"), VorsitzEdit);
    form->addRow(QStringLiteral("2. Mitglied:"), Mitglied2Edit);
    form->addRow(QStringLiteral("3. Mitglied:"), Mitglied3Edit);
    layout->addWidget(kommission);
    WarteLabel = new QLabel(QString::fromUtf8(WarteText), this);
    WarteLabel->hide();
    layout->addWidget(WarteLabel);
    ReportButton = new QPushButton(QStringLiteral("&Report erzeugen"), this);
    layout->addWidget(ReportButton);
    connect(ReportButton, &QPushButton::clicked, this, &TPGRAnzListeDlg::ReportErzeugen);
}

// The names are not handed to the report as arguments, so they are stored before it is created.
// This is also the only place where they are saved: closing the dialog without printing drops the
// changes, and an emptied field is stored as empty.
void TPGRAnzListeDlg::ReportErzeugen()
{
    m_info.SetJahrgInfoString(QStringLiteral("PruefKommissionVorsitz"), VorsitzEdit->text());
    m_info.SetJahrgInfoString(QStringLiteral("PruefKommissionMitglied2"), Mitglied2Edit->text());
    m_info.SetJahrgInfoString(QStringLiteral("PruefKommissionMitglied3"), Mitglied3Edit->text());
    TWarteText warten(WarteLabel);
    TPGRAnzListeReport report(m_dm.context().connectionJahrgangDB());
    report.DruckeListe(MdlRB->isChecked() ? pgMdl : pgSchriftl);
}

} // namespace orvik
