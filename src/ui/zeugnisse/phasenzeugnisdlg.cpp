/*
 * Print dialogs for the certificates of the single school phases, all built on TZeugnisDruckDlg in
 * the same way. Each constructor adds its controls to Inhalt in display order and, where there is
 * a choice of term, presets it from aktZP. Drucke then stores the place and date text if the
 * dialog has one, creates a report object on the year group's database with the pupil filter, and
 * passes the chosen options on. Radio groups count from 0 while the reports take terms from 1,
 * hence the repeated + 1.
 */
#include "ui/zeugnisse/phasenzeugnisdlg.h"

#include "data/globaldm.h"
#include "domain/abitypes.h"
#include "platform/ui/fehlerbericht.h"
#include "platform/ui/fortschrittanzeige.h"
#include "reports/qphabgzeugnreport.h"
#include "reports/reportenvironment.h"
#include "reports/semzeugnisreport.h"
#include "reports/vorstufzeugnreport.h"
#include "reports/zeugnentwurfreport.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace orvik {

namespace {

// The returned function keeps a reference to the data module, so it must not be used after the
// module is gone. The reports here are local to Drucke, which satisfies that.
std::function<bool(const QString&)> filterVon(TGlobalDM& g)
{
    return [&g](const QString& nr) { return g.IsSchuelerInFilter(nr); };
}

// Creates the edit field already filled with the text saved under the key, and appends it to the
// given layout, so the place of the call decides its position in the dialog.
QLineEdit* ortUndDatum(QVBoxLayout* l, QWidget* parent, const QString& key)
{
    auto* e = new QLineEdit(GespeichertesOrtUndDatum(key), parent);
    e->setObjectName(QStringLiteral("OrtUndDatumEdit"));
    auto* f = new QFormLayout;
    f->addRow(QStringLiteral("Ort und Datum:"), e);
    l->addLayout(f);
    return e;
}

// Counterpart to the loading in ortUndDatum: a dialog has to use the same key in both places to
// find its text again.
void merke(const QString& key, const QString& text) { TReportEnvironment::Current().SetJahrgInfoString(key, text); }

// The position matters, not the wording: entry 0 has to stay the first semester because callers
// derive the number from the index.
QStringList semester()
{
    return {QStringLiteral("Semester 1"), QStringLiteral("Semester 2"), QStringLiteral("Semester 3"),
            QStringLiteral("Semester 4")};
}

} // namespace

// Returns the index of the entry to preselect, not the semester number: zpSem3 gives 2, which is
// the entry "Semester 3". The first test covers every value up to and including zp13erKurse and so
// depends on the numeric order of these constants; whatever matches none of the tests gives the
// last entry.
int SemesterVorgabe(int aktZP)
{
    if (aktZP <= zp13erKurse)
        return 0;
    if (aktZP == zpSem2)
        return 1;
    if (aktZP == zpSem3)
        return 2;
    return 3;
}

// ---- provisional certificate

TZeugnEntwurfDlg::TZeugnEntwurfDlg(TGlobalDM& global, Dataset* schueler, QWidget* parent)
    : TZeugnisDruckDlg(global, schueler, QStringLiteral("Zeugnis-Vorentwurf / Meldung zum Abitur"), parent)
{
    setObjectName(QStringLiteral("ZeugnEntwurfDlg"));
    Inhalt->addWidget(new QLabel(QStringLiteral("Ausdruck eines Zeugnisvorentwurfes / Meldung zum Abitur"), this));
    // The selection takes the pupil table from the base class member, not from the constructor's
    // parameter.
    Auswahl = std::make_unique<TSchuelerAuswahl>(m_schueler, QStringLiteral("&alle Schüler im Filter"),
                                                 QStringLiteral("&Schüler:"), this);
    Inhalt->addWidget(Auswahl->Box);
    WaitLabel->setText(QStringLiteral("Bitte warten... Die Liste wird erstellt"));
}

void TZeugnEntwurfDlg::Drucke()
{
    // Declared before the report object, so the collector is still there when the report is
    // destroyed.
    TFehlerBerichtSammler fehler(FehlerBericht());
    TZeugnEntwurfReport rep(Global().connectionJahrgangDB(), filterVon(Global()), this);
    rep.DruckeReport(Auswahl->SchuelerNr(), fehler);
}

// ---- preparatory course

TVorkursZeugnisDlg::TVorkursZeugnisDlg(TGlobalDM& global, Dataset* schueler, int aktZP, QWidget* parent)
    : TZeugnisDruckDlg(global, schueler, QStringLiteral("Vorkurszeugnis drucken"), parent), m_aktZP(aktZP)
{
    setObjectName(QStringLiteral("VorkursZeugnisDlg"));
    SemesterRG = NeueRadioGruppe("SemesterRG", QStringLiteral("Ausdruck von"),
        QStringList{QStringLiteral("Vorkurs, Halbjahr 1"), QStringLiteral("Vorkurs, Halbjahr 2")}, this);
    // Only a value beyond zpVorkurse selects the second half-year; zpVorkurse itself still gives
    // the first.
    SemesterRG->setItemIndex(aktZP > zpVorkurse ? 1 : 0);
    Inhalt->addWidget(SemesterRG);
    OrtUndDatumEdit = ortUndDatum(Inhalt, this, QStringLiteral("VorkursZeugnisDatum"));
    Auswahl = std::make_unique<TSchuelerAuswahl>(m_schueler, QStringLiteral("&alle Personen im Filter"),
                                                 QStringLiteral("&Person:"), this);
    Inhalt->addWidget(Auswahl->Box);
}

void TVorkursZeugnisDlg::Drucke()
{
    // Saved before the report runs, so the text is kept even if printing fails.
    merke(QStringLiteral("VorkursZeugnisDatum"), OrtUndDatumEdit->text());
    TVorkursZeugnReport rep(Global().connectionJahrgangDB(), filterVon(Global()), m_aktZP,
                            Global().istJahrgang2019Ab2018(), this);
    // The second entry has index 1 and is passed as half-year 2.
    rep.DruckeListe(SemesterRG->itemIndex() + 1, OrtUndDatumEdit->text(), Auswahl->SchuelerNr());
}

// ---- introductory-phase study book

TStudiBuchDlg::TStudiBuchDlg(TGlobalDM& global, Dataset* schueler, int aktZP, QWidget* parent)
    : TZeugnisDruckDlg(global, schueler, QStringLiteral("Studienbuchseiten drucken"), parent), m_aktZP(aktZP)
{
    setObjectName(QStringLiteral("StudiBuchDlg"));
    SemesterRG = NeueRadioGruppe("SemesterRG", QStringLiteral("Ausdruck von"),
        QStringList{QStringLiteral("EPhase, Halbjahr 1"), QStringLiteral("EPhase, Halbjahr 2")}, this);
    // The same rule as in the preparatory course dialog with another boundary:
    // zpKursverteilungFertig itself still means the first half-year.
    SemesterRG->setItemIndex(aktZP > zpKursverteilungFertig ? 1 : 0);
    Inhalt->addWidget(SemesterRG);
    Auswahl = std::make_unique<TSchuelerAuswahl>(m_schueler, QStringLiteral("&alle Personen im Filter"),
                                                 QStringLiteral("&Person:"), this);
    Inhalt->addWidget(Auswahl->Box);
    // Drucke tests for index 0, so "Klasse" has to remain the first entry.
    Sortiert = NeueRadioGruppe("Sortiert", QStringLiteral("sortiert nach"),
                                              QStringList{QStringLiteral("Klasse"), QStringLiteral("Name")}, this);
    Inhalt->addWidget(Sortiert);
    Verfuegung = new QCheckBox(QStringLiteral("Verfügungsunterricht angeben"), this);
    Inhalt->addWidget(Verfuegung);
    // Here Drucke tests for index 1, so "Abgangszeugnis" has to remain the second entry.
    rgZeugnisart = NeueRadioGruppe("rgZeugnisart", QStringLiteral("Zeugnisart"), QStringList{QStringLiteral("Studienbuch"), QStringLiteral("Abgangszeugnis")}, this);
    Inhalt->addWidget(rgZeugnisart);
    OrtUndDatumEdit = ortUndDatum(Inhalt, this, QStringLiteral("VorstufeZeugnDatum"));
}

void TStudiBuchDlg::Drucke()
{
    merke(QStringLiteral("VorstufeZeugnDatum"), OrtUndDatumEdit->text());
    TVorstufZeugnReport rep(Global().connectionJahrgangDB(), filterVon(Global()), m_aktZP,
                            Global().istJahrgang2019Ab2018(), this);
    // Example: sorting by "Name", "EPhase, Halbjahr 2" and "Abgangszeugnis" pass false for the
    // sorting, 2 for the half-year and true as the last argument.
    rep.DruckeListe(Verfuegung->isChecked(), Sortiert->itemIndex() == 0, SemesterRG->itemIndex() + 1,
                    OrtUndDatumEdit->text(), QString(), Auswahl->SchuelerNr(), 0, rgZeugnisart->itemIndex() == 1);
}

// ---- qualification-phase study book

TSemZeugnisDlg::TSemZeugnisDlg(TGlobalDM& global, Dataset* schueler, int aktZP, QWidget* parent)
    : TZeugnisDruckDlg(global, schueler, QStringLiteral("Semesterzeugnis drucken"), parent)
{
    setObjectName(QStringLiteral("SemZeugnisDlg"));
    SemesterRG = NeueRadioGruppe("SemesterRG", QStringLiteral("Ausdruck für"), semester(), this);
    SemesterRG->setItemIndex(SemesterVorgabe(aktZP));
    Inhalt->addWidget(SemesterRG);
    // The text loaded here is provisional; SemesterGewechselt replaces it at the end of the
    // constructor, once the preset semester is known.
    OrtUndDatumEdit = ortUndDatum(Inhalt, this, QString());
    Auswahl = std::make_unique<TSchuelerAuswahl>(m_schueler, QStringLiteral("&alle Schüler im Filter"),
                                                 QStringLiteral("&Schüler:"), this);
    Inhalt->addWidget(Auswahl->Box);
    SortRG = NeueRadioGruppe("SortRG", QStringLiteral("sortiert nach"),
                                            QStringList{QStringLiteral("Tutor"), QStringLiteral("Schüler")}, this);
    Inhalt->addWidget(SortRG);
    connect(SemesterRG, &TRadioGruppe::itemClicked, this, [this] { SemesterGewechselt(); });
    // The preset was made before the signal was connected, so the text for the first semester
    // shown has to be loaded by hand.
    SemesterGewechselt();
}

// Each semester has its own saved text, with the index from 0 in the key: "Semester 3" uses
// SemZeugnDatum2. Changing the semester replaces the field's content, and only Drucke saves it, so
// text that was typed but not printed is not carried along.
void TSemZeugnisDlg::SemesterGewechselt()
{
    OrtUndDatumEdit->setText(GespeichertesOrtUndDatum(QStringLiteral("SemZeugnDatum%1").arg(SemesterRG->itemIndex())));
}

void TSemZeugnisDlg::Drucke()
{
    // Used in both countings: for "Semester 2" h is 1, the key is SemZeugnDatum1 and the report
    // receives 2. The key must keep the index from 0 to match SemesterGewechselt.
    const int h = SemesterRG->itemIndex();
    merke(QStringLiteral("SemZeugnDatum%1").arg(h), OrtUndDatumEdit->text());
    TSemZeugnisReport rep(Global().connectionJahrgangDB(), filterVon(Global()), this);
    // The comparison with 0 is true for sorting by "Tutor", the first entry.
    rep.DruckeListe(h + 1, OrtUndDatumEdit->text(), 0, SortRG->itemIndex() == 0, Auswahl->SchuelerNr());
}

// ---- qualification-phase leaving certificate

TQPhAbgZeugnDlg::TQPhAbgZeugnDlg(TGlobalDM& global, Dataset* schueler, int aktZP, QWidget* parent)
    : TZeugnisDruckDlg(global, schueler, QStringLiteral("Abgangszeugnis QPhase"), parent), m_aktZP(aktZP)
{
    setObjectName(QStringLiteral("QPhAbgZeugnDlg"));
    SemesterRG = NeueRadioGruppe("SemesterRG", QStringLiteral("Ausdruck für"), semester(), this);
    SemesterRG->setItemIndex(SemesterVorgabe(aktZP));
    Inhalt->addWidget(SemesterRG);
    // One key serves all four semesters here, so changing the semester leaves the text as it is.
    OrtUndDatumEdit = ortUndDatum(Inhalt, this, QStringLiteral("QPhAbgZeugnDatum"));
    Auswahl = std::make_unique<TSchuelerAuswahl>(m_schueler, QStringLiteral("&alle Schüler im Filter"),
                                                 QStringLiteral("&Schüler:"), this);
    Inhalt->addWidget(Auswahl->Box);
    Sortiert = NeueRadioGruppe("Sortiert", QStringLiteral("sortiert nach"),
                                              QStringList{QStringLiteral("Klasse"), QStringLiteral("Name")}, this);
    Inhalt->addWidget(Sortiert);
    Verfuegung = new QCheckBox(QStringLiteral("Verfügungsunterricht angeben"), this);
    Inhalt->addWidget(Verfuegung);
}

void TQPhAbgZeugnDlg::Drucke()
{
    merke(QStringLiteral("QPhAbgZeugnDatum"), OrtUndDatumEdit->text());
    // Read once because two arguments below depend on it and must agree: an empty number goes with
    // 0, a chosen pupil's number with -1.
    const QString nr = Auswahl->SchuelerNr();
    TQPhAbgZeugnReport rep(Global().connectionJahrgangDB(), filterVon(Global()), m_aktZP, this);
    // Example: "Semester 2", sorted by "Klasse" and no single pupil pass true for the sorting,
    // then 0, then 2 for the semester.
    rep.DruckeListe(Verfuegung->isChecked(), Sortiert->itemIndex() == 0, nr.isEmpty() ? 0 : -1,
                    SemesterRG->itemIndex() + 1, nr, QString(), OrtUndDatumEdit->text());
}

} // namespace orvik
