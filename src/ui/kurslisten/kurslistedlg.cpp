/*
 * Collects the choices for the course-wise pupil lists and hands them to TKursListeReport. The
 * course list is filled whenever the dialog is shown and emptied when it is hidden. Choosing a
 * course moves the data module to it through kursGewaehlt, and ReportErzeugen later reads the
 * course from the current record of KurseTable, not from the combo box. The check boxes are turned
 * into sets and filters only when the report is made, so their state at that moment counts.
 */
#include "ui/kurslisten/kurslistedlg.h"

#include "data/dm.h"
#include "domain/abitypes.h"
#include "platform/dataset/sqldataset.h"
#include "reports/kurslistereport.h"
#include "ui/ephase/wahlfilter.h"
#include "ui/ephase/wartetext.h"

#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTreeView>

#include <vector>

namespace orvik {

TKursListeDlg::TKursListeDlg(TDM& dm, QWidget* parent) : QDialog(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("KursListeDlg"));
    setWindowTitle(QStringLiteral("Schülerlisten (kursweise)"));
    auto* layout = new QGridLayout(this);

    auto* fuer = new QGroupBox(QStringLiteral("Ausdruck für"), this);
    auto* fl = new QGridLayout(fuer);
    AlleKurseRB = new QRadioButton(QStringLiteral("&alle Kurse"), fuer);
    KursRB = new QRadioButton(QStringLiteral("&Kurs:"), fuer);
    auto* gruppe = new QButtonGroup(this);
    gruppe->addButton(AlleKurseRB);
    gruppe->addButton(KursRB);
    AlleKurseRB->setChecked(true);
    KursCB = new QComboBox(fuer);
    // The column order is fixed: kursGewaehlt reads code, kind and teacher by the indexes 0, 1 and
    // 2, and showEvent appends them in that order. The tree view makes all three columns visible
    // in the drop-down list.
    auto* model = new QStandardItemModel(0, 3, KursCB);
    model->setHorizontalHeaderLabels({QStringLiteral("Kürzel"), QStringLiteral("Kursart"), QStringLiteral("Lehrkraft")});
    auto* view = new QTreeView(KursCB);
    view->setRootIsDecorated(false);
    KursCB->setModel(model);
    KursCB->setView(view);
    KursInfoLabel = new QLabel(fuer);
    fl->addWidget(AlleKurseRB, 0, 0);
    fl->addWidget(KursRB, 1, 0);
    fl->addWidget(KursCB, 1, 1);
    fl->addWidget(KursInfoLabel, 1, 2);
    layout->addWidget(fuer, 0, 0, 1, 3);
    connect(KursCB, &QComboBox::currentIndexChanged, this, &TKursListeDlg::kursGewaehlt);

    LKCB = Kaestchen(QStringLiteral("1. u. 2. Leistungskurs (P½)"), true);
    P3CB = Kaestchen(QStringLiteral("3. Prüfungskurs (P3)"), true);
    P4CB = Kaestchen(QStringLiteral("4. Prüfungskurs (P4)"), true);
    P5CB = Kaestchen(QStringLiteral("5. Prüfungskurs (P5)"), true);
    PErsatzCB = Kaestchen(QStringLiteral("P-Ersatzkurs"), true);
    AndereCB = Kaestchen(QStringLiteral("anderen Kursen"), true);
    layout->addWidget(Gruppe(this, QStringLiteral("nur für Schüler mit"), {LKCB, P3CB, P4CB, P5CB, PErsatzCB, AndereCB}), 1, 0, 2, 1);
    for (int h = 0; h < 4; ++h)
        SemCB[h] = Kaestchen(QStringLiteral("Sem &%1").arg(h + 1), true);
    layout->addWidget(Gruppe(this, QStringLiteral("im Semester"), {SemCB[0], SemCB[1], SemCB[2], SemCB[3]}), 1, 1);
    layout->addWidget(Auswahl.Arten(this), 2, 1);
    layout->addWidget(Auswahl.Funktionen(this), 1, 2, 2, 1);
    NachKuerzelRB = new QRadioButton(QStringLiteral("nach Kurskürzel"));
    NachLehrerRB = new QRadioButton(QStringLiteral("nach Lehrername"));
    NachKuerzelRB->setChecked(true);
    layout->addWidget(Gruppe(this, QStringLiteral("sortiert"), {NachKuerzelRB, NachLehrerRB}), 3, 0);
    KursthemenCB = Kaestchen(QStringLiteral("Kursthemen andrucken"), true);
    KursthemenCB->setParent(this);
    layout->addWidget(KursthemenCB, 3, 1);
    layout->addWidget(Info.Box, 4, 0, 1, 3);

    WarteLabel = new QLabel(QString::fromUtf8(WarteText), this);
    WarteLabel->hide();
    layout->addWidget(WarteLabel, 5, 0, 1, 2);
    ReportButton = new QPushButton(QStringLiteral("&Report erzeugen"), this);
    layout->addWidget(ReportButton, 5, 2);
    connect(ReportButton, &QPushButton::clicked, this, &TKursListeDlg::ReportErzeugen);
    auto* fr4 = new QAction(QStringLiteral("erzeuge FR4 "), ReportButton);
    ReportButton->setContextMenuPolicy(Qt::ActionsContextMenu);
    ReportButton->addAction(fr4);
    connect(fr4, &QAction::triggered, this, &TKursListeDlg::ReportErzeugen);
}

// The memory copy of the courses of the qualification phase.
void TKursListeDlg::showEvent(QShowEvent* e)
{
    // The cast holds because the constructor gave KursCB this model; another model type there
    // would break all three methods that use it. Removing the old rows first keeps courses from
    // appearing twice if a show event comes without a hide event before it.
    auto* model = static_cast<QStandardItemModel*>(KursCB->model());
    model->removeRows(0, model->rowCount());
    Dataset* kurse = m_dm.KurseTable();
    for (int r = 0; kurse && r < kurse->recordCount(); ++r)
        kurse->withRow(r, [&] {
            if (kurse->value(QStringLiteral("Elfer")).toBool())
                return;
            // The kind is an index into KursArtenText and is checked against both ends; a value
            // outside leaves the column blank instead of reading past the table.
            const int art = kurse->value(QStringLiteral("Art")).toInt();
            model->appendRow({new QStandardItem(kurse->value(QStringLiteral("Kuerzel")).toString()),
                              new QStandardItem(art >= 0 && art < KursArtenCount ? QString::fromUtf8(KursArtenText[art])
                                                                                 : QString()),
                              new QStandardItem(kurse->value(QStringLiteral("LehrerName")).toString())});
        });
    // QComboBox selects the first row inserted into an empty list by itself; -1 leaves no entry
    // selected.
    KursCB->setCurrentIndex(-1);
    QDialog::showEvent(e);
}

void TKursListeDlg::hideEvent(QHideEvent* e)
{
    auto* model = static_cast<QStandardItemModel*>(KursCB->model());
    model->removeRows(0, model->rowCount());
    QDialog::hideEvent(e);
}

void TKursListeDlg::kursGewaehlt(int index)
{
    auto* model = static_cast<QStandardItemModel*>(KursCB->model());
    // Index -1 arrives when the selection is removed, for example when hideEvent empties the
    // model; then there is no item to read and only the label is cleared.
    if (index < 0 || index >= model->rowCount()) {
        KursInfoLabel->clear();
        return;
    }
    // Picking a course implies printing just that one, so the user need not switch the radio
    // button too.
    KursRB->setChecked(true);
    m_dm.GotoKurs(model->item(index, 0)->text());
    KursInfoLabel->setText(model->item(index, 2)->text() + QStringLiteral("  ") + model->item(index, 1)->text());
}

QSet<int> TKursListeDlg::KennungFilter() const
{
    QSet<int> s;
    // Each box stands for the codes of two enumerations, PP3 and pkP3 for example, except P5CB,
    // which has only pkP5. With just P3CB and AndereCB checked the set is PP3, pkP3, PGK and
    // pkOhne; with no box checked it is empty.
    const std::pair<const QCheckBox*, std::vector<int>> zuordnung[] = {
        {LKCB, {PLK1, PLK2, pkP1, pkP2}}, {P3CB, {PP3, pkP3}},          {P4CB, {PP4, pkP4}},
        {P5CB, {pkP5}},                   {PErsatzCB, {PP4Ersatz, pkPErsatz}}, {AndereCB, {PGK, pkOhne}}};
    for (const auto& [cb, kennungen] : zuordnung)
        if (cb->isChecked())
            for (int k : kennungen)
                s << k;
    return s;
}

void TKursListeDlg::ReportErzeugen()
{
    // A named local, so it lives until the method returns and spans the whole making of the
    // report.
    TWarteText warten(WarteLabel);
    QString kurs;
    // The code comes from whichever record of KurseTable is current, so this relies on the
    // GotoKurs call in kursGewaehlt. Without KursRB, or with an empty table, kurs stays empty.
    if (KursRB->isChecked() && !m_dm.KurseTable()->isEmpty())
        kurs = m_dm.KurseTable()->value(QStringLiteral("Kuerzel")).toString();
    QSet<int> sem;
    for (int h = 0; h < 4; ++h)
        if (SemCB[h]->isChecked())
            sem << h + 1;
    TKursListeReport report(m_dm.context().connectionJahrgangDB(), ProgrammFilter());
    report.DruckeListe(kurs, sem, Info.Text(), KursthemenCB->isChecked(),
                       NachLehrerRB->isChecked() ? TKursListeReport::nachLehrername : TKursListeReport::nachKurskuerzel,
                       FunktionenFilter(Auswahl.Still, Auswahl.Huckepack, Auswahl.Sporttheorie, Auswahl.Wahlfach,
                                        Auswahl.Wahlpflichtfach),
                       KursArtenFilter(Auswahl.Projekt, Auswahl.Fachpraxis), KennungFilter());
}

} // namespace orvik
