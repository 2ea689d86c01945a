/*
 * Provides three print dialogs, for choices, topics and grades, and the pupil list that fills
 * their kind of combo box. Each dialog builds its controls in the constructor, and its
 * ReportErzeugen turns their state into the arguments of one report, which runs on the year
 * group's connection with the program's pupil filter. Single pupils and tutors are not passed
 * along from the controls: picking one moves the data module's table, and ReportErzeugen reads the
 * key from the current record of that table. Whatever else moves these tables therefore changes
 * what is printed.
 */
#include "ui/kurslisten/uebersichtdlgs.h"

#include "data/dm.h"
#include "platform/dataset/sqldataset.h"
#include "platform/ui/fortschrittanzeige.h"
#include "reports/leistungsuebersreport.h"
#include "reports/schuelerthemenreport.h"
#include "reports/wahluebersreport.h"
#include "ui/ephase/wahlfilter.h"
#include "ui/ephase/wartetext.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

namespace orvik {

// Copies the names and numbers out of the table first and sorts the copy, so the order of the
// table itself is not touched. A null table gives an empty list.
void SchuelerAuswahlFuellen(TDM& dm, QComboBox* liste)
{
    struct Eintrag {
        QString name, nr;
    };
    std::vector<Eintrag> schueler;
    Dataset* s = dm.SchuelerTable();
    for (int r = 0; s && r < s->recordCount(); ++r)
        s->withRow(r, [&] {
            schueler.push_back({s->value(QStringLiteral("Nachname")).toString() + QStringLiteral(", ")
                                    + s->value(QStringLiteral("Vorname")).toString(),
                                s->value(QStringLiteral("SchuelerNr")).toString()});
        });
    // The comparison follows the language rules of the system, which matters for umlauts. Pupils
    // with equal names keep the order of the table.
    std::stable_sort(schueler.begin(), schueler.end(),
                     [](const Eintrag& a, const Eintrag& b) { return QString::localeAwareCompare(a.name, b.name) < 0; });
    liste->clear();
    for (const Eintrag& e : schueler)
        liste->addItem(e.name, e.nr);
    // A combo box selects its first entry when it is filled; this takes the selection back, so no
    // pupil appears chosen before the user picks one.
    liste->setCurrentIndex(-1);
}

// ---------------------------------------------------------------- choices

TWahlUebersDlg::TWahlUebersDlg(TDM& dm, int aktSem, QWidget* parent) : QDialog(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("WahlUebersDlg"));
    setWindowTitle(QStringLiteral("Wahlübersicht drucken"));
    auto* layout = new QGridLayout(this);
    auto* sem = new QGroupBox(QStringLiteral("Zusammenstellung für"), this);
    auto* sl = new QVBoxLayout(sem);
    SemButtons = new QButtonGroup(this);
    const char* const items[] = {"EPh.1", "EPh.2", "Semester 1", "Semester 2", "Semester 3", "Semester 4"};
    for (int i = 0; i < 6; ++i) {
        auto* r = new QRadioButton(QLatin1String(items[i]), sem);
        // The ids 0 to 5 are what ReportErzeugen calculates with, so the order of the items must
        // not change.
        SemButtons->addButton(r, i);
        sl->addWidget(r);
    }
    // Out-of-range half-years are clamped, as button() would return null for them and the call
    // would crash.
    SemButtons->button(std::clamp(aktSem, 0, 5))->setChecked(true);
    layout->addWidget(sem, 0, 0, 2, 1);
    layout->addWidget(Auswahl.Arten(this), 0, 1);
    layout->addWidget(Auswahl.Funktionen(this), 1, 1);
    ReportButton = new QPushButton(QStringLiteral("&Report erzeugen"), this);
    layout->addWidget(ReportButton, 2, 1);
    connect(ReportButton, &QPushButton::clicked, this, &TWahlUebersDlg::ReportErzeugen);
}

void TWahlUebersDlg::ReportErzeugen()
{
    const int i = SemButtons->checkedId();
    // The first two ids are the EPh half-years, the other four the semesters. The report counts
    // both from 1: id 1 gives EPh and 2, id 2 gives semester 1, and id 5 gives semester 4.
    const bool elfer = i <= 1;
    TWahlUebersReport report(m_dm.context().connectionJahrgangDB(), ProgrammFilter());
    report.DruckeListe(elfer, elfer ? i + 1 : i - 1, KursArtenFilter(Auswahl.Projekt, Auswahl.Fachpraxis),
                       FunktionenFilter(Auswahl.Still, Auswahl.Huckepack, Auswahl.Sporttheorie, Auswahl.Wahlfach,
                                        Auswahl.Wahlpflichtfach));
}

// ---------------------------------------------------------------- topics

TSchuelerThemenDlg::TSchuelerThemenDlg(TDM& dm, QWidget* parent) : QDialog(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("SchuelerThemenDlg"));
    setWindowTitle(QStringLiteral("Schüler-Themen-Übersicht"));
    auto* layout = new QGridLayout(this);
    auto* fuer = new QGroupBox(QStringLiteral("Ausdruck für"), this);
    auto* fl = new QGridLayout(fuer);
    AlleRB = new QRadioButton(QStringLiteral("alle Schüler"), fuer);
    ZugelasseneRB = new QRadioButton(QStringLiteral("alle zugelassenen Schüler"), fuer);
    SchuelerRB = new QRadioButton(QStringLiteral("&Schüler:"), fuer);
    auto* wer = new QButtonGroup(this);
    for (QRadioButton* r : {AlleRB, ZugelasseneRB, SchuelerRB})
        wer->addButton(r);
    AlleRB->setChecked(true);
    SchuelerCB = new QComboBox(fuer);
    SchuelerAuswahlFuellen(dm, SchuelerCB);
    // activated is sent only when the user picks an entry, so filling the list moves no table. A
    // pick also switches the radio button over, because the pupil counts in ReportErzeugen only
    // when that button is set.
    connect(SchuelerCB, &QComboBox::activated, this, [this](int i) {
        SchuelerRB->setChecked(true);
        m_dm.GotoSchueler(SchuelerCB->itemData(i).toString());
    });
    fl->addWidget(AlleRB, 0, 0);
    fl->addWidget(ZugelasseneRB, 1, 0);
    fl->addWidget(SchuelerRB, 2, 0);
    fl->addWidget(SchuelerCB, 2, 1);
    layout->addWidget(fuer, 0, 0, 1, 2);
    Fortschritt = new QProgressBar(this);
    Fortschritt->hide();
    layout->addWidget(Fortschritt, 1, 0);
    ReportButton = new QPushButton(QStringLiteral("&Report erzeugen"), this);
    layout->addWidget(ReportButton, 1, 1);
    connect(ReportButton, &QPushButton::clicked, this, &TSchuelerThemenDlg::ReportErzeugen);
}

void TSchuelerThemenDlg::ReportErzeugen()
{
    TSchuelerThemenReport::Filter filter = TSchuelerThemenReport::alleSchueler;
    QString nr;
    if (ZugelasseneRB->isChecked())
        filter = TSchuelerThemenReport::zugelasseneSchueler;
    if (SchuelerRB->isChecked()) {
        filter = TSchuelerThemenReport::einSchueler;
        // The number comes from the table's current record, not from the combo box. If the radio
        // button is set by hand without a pick, the pupil on which the table stands is used; an
        // empty table gives an empty number.
        nr = m_dm.SchuelerTable()->isEmpty() ? QString() : m_dm.SchuelerTable()->value(QStringLiteral("SchuelerNr")).toString();
    }
    // The destructor hides the progress bar on every way out, also when the report throws. It is
    // declared before balken, so balken is destroyed first and the widget is hidden after that.
    struct Verbergen {
        QProgressBar* b;
        ~Verbergen() { b->hide(); }
    } verbergen{Fortschritt};
    Fortschritt->show();
    TFortschrittBalken balken(nullptr, Fortschritt);
    TFehlerBerichtSammler programmListe;
    TSchuelerThemenReport report(m_dm.context().connectionJahrgangDB(), ProgrammFilter());
    // A collector set from outside has precedence; programmListe is only the substitute and lives
    // until the method returns.
    report.DruckeReport(filter, nr, &balken, Fehlerliste ? Fehlerliste : &programmListe);
}

// ---------------------------------------------------------------- grades

TLeistungsUebersDlg::TLeistungsUebersDlg(TDM& dm, QWidget* parent) : QDialog(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("LeistungsUebersDlg"));
    setWindowTitle(QStringLiteral("Leistungsübersicht drucken"));
    auto* layout = new QGridLayout(this);
    TutorGB = new QGroupBox(QStringLiteral("Ausdruck für"), this);
    auto* tl = new QGridLayout(TutorGB);
    AlleTutorenRB = new QRadioButton(QStringLiteral("&alle Tutoren"), TutorGB);
    TutorRB = new QRadioButton(QStringLiteral("&Tutor:"), TutorGB);
    auto* wer = new QButtonGroup(this);
    wer->addButton(AlleTutorenRB);
    wer->addButton(TutorRB);
    AlleTutorenRB->setChecked(true);
    TutorSuche = new QLineEdit(TutorGB);
    TutorName = new QLabel(TutorGB);
    tl->addWidget(AlleTutorenRB, 0, 0);
    tl->addWidget(TutorRB, 1, 0);
    tl->addWidget(TutorSuche, 1, 1);
    tl->addWidget(TutorName, 1, 2);
    layout->addWidget(TutorGB, 0, 0, 1, 2);
    // textEdited answers to typing only, so a text set by the program would start no search.
    connect(TutorSuche, &QLineEdit::textEdited, this, &TLeistungsUebersDlg::tutorSuchen);

    NachNameRB = new QRadioButton(QStringLiteral("nach Schülername"));
    NachTutorRB = new QRadioButton(QStringLiteral("nach Tutor"));
    NachTutorRB->setChecked(true);
    // Both radio buttons were created without a parent and get one from Gruppe. Sharing that
    // parent also makes them exclude each other.
    layout->addWidget(Gruppe(this, QStringLiteral("sortiert"), {NachNameRB, NachTutorRB}), 1, 0);
    // The choice of tutor makes sense only when sorting by tutor. The button is already checked
    // before this connect, which fits the group's visible start.
    connect(NachTutorRB, &QRadioButton::toggled, TutorGB, &QWidget::setVisible);
    layout->addWidget(Auswahl.Arten(this), 2, 0);
    layout->addWidget(Auswahl.Funktionen(this), 1, 1, 2, 1);
    layout->addWidget(Info.Box, 3, 0, 1, 2);
    WarteLabel = new QLabel(QString::fromUtf8(WarteText), this);
    WarteLabel->hide();
    layout->addWidget(WarteLabel, 4, 0);
    ReportButton = new QPushButton(QStringLiteral("&Report erzeugen"), this);
    layout->addWidget(ReportButton, 4, 1);
    connect(ReportButton, &QPushButton::clicked, this, &TLeistungsUebersDlg::ReportErzeugen);
}

// Searches while the user types, by the beginning of the Kuerzel and without regard to case: "ab"
// can find "ABC". The hit becomes the current record of the teacher table, from which
// ReportErzeugen takes the tutor. An empty text counts as no hit without a search.
void TLeistungsUebersDlg::tutorSuchen(const QString& text)
{
    Dataset* lehrer = m_dm.LehrerTable();
    const bool gefunden = !text.isEmpty() && lehrer->locate(QStringLiteral("Kuerzel"), text, loCaseInsensitive | loPartialKey);
    if (gefunden)
        TutorRB->setChecked(true);
    // No hit empties the name but leaves the radio buttons as they are.
    TutorName->setText(gefunden ? lehrer->value(QStringLiteral("Darstellname")).toString() : QString());
}

void TLeistungsUebersDlg::ReportErzeugen()
{
    // Lives until the end of the method and thus spans the whole run of the report.
    TWarteText warten(WarteLabel);
    const bool nachTutor = NachTutorRB->isChecked();
    QString tutor;
    // A tutor is passed only when sorting by tutor. TutorRB can still be set while its group is
    // hidden, and that leftover must not narrow a list sorted by name.
    if (nachTutor && TutorRB->isChecked() && !m_dm.LehrerTable()->isEmpty())
        tutor = m_dm.LehrerTable()->value(QStringLiteral("Kuerzel")).toString();
    TLeistungsUebersReport report(m_dm.context().connectionJahrgangDB(), ProgrammFilter());
    report.DruckeListe(nachTutor ? TLeistungsUebersReport::nachTutor : TLeistungsUebersReport::nachSchuelername, tutor,
                       Info.Text(),
                       FunktionenFilter(Auswahl.Still, Auswahl.Huckepack, Auswahl.Sporttheorie, Auswahl.Wahlfach,
                                        Auswahl.Wahlpflichtfach),
                       KursArtenFilter(Auswahl.Projekt, Auswahl.Fachpraxis));
}

} // namespace orvik
