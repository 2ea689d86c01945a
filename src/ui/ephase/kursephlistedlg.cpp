/*
 * Collects the options for the course list of the introductory phase and hands them to the report
 * in one call. The constructor builds the controls and copies the matching courses into a
 * three-column list once, so later changes to the course table do not show in an open dialog.
 * Choosing a course or typing a subject code moves on to the data module's tables and updates a
 * label beside the field. ReportErzeugen then reads the controls, and for the subject also the
 * current row of the subject table.
 */
#include "ui/ephase/kursephlistedlg.h"

#include "data/dm.h"
#include "domain/abitypes.h"
#include "platform/dataset/sqldataset.h"
#include "reports/kursephlistereport.h"
#include "ui/ephase/schuelerimfilter.h"
#include "ui/ephase/wahlfilter.h"
#include "ui/ephase/wartetext.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTreeView>
#include <QVBoxLayout>

namespace orvik {

TKursEPhListeDlg::TKursEPhListeDlg(TDM& dm, QWidget* parent) : QDialog(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("KursEPhListeDlg"));
    setWindowTitle(QStringLiteral("Kursliste (Einführungsphase)"));
    auto* layout = new QGridLayout(this);

    auto* fuer = new QGroupBox(QStringLiteral("Ausdruck für"), this);
    auto* fl = new QGridLayout(fuer);
    auto* gruppe = new QButtonGroup(this);
    AlleKurseRB = new QRadioButton(QStringLiteral("&alle Kurse"), fuer);
    KursRB = new QRadioButton(QStringLiteral("&Kurs:"), fuer);
    KlassenverbandAlleRB = new QRadioButton(QStringLiteral("Unterricht im Klassenverband"), fuer);
    KlassenverbandRB = new QRadioButton(QStringLiteral("Klassenverband:"), fuer);
    for (QRadioButton* r : {AlleKurseRB, KursRB, KlassenverbandAlleRB, KlassenverbandRB})
        gruppe->addButton(r);
    AlleKurseRB->setChecked(true);

    // the introductory-phase courses, copied from the year group's courses
    KursCB = new QComboBox(fuer);
    // The column order matters elsewhere: the combo box shows and returns column 0, and
    // kursGewaehlt reads the teacher from column 2.
    auto* model = new QStandardItemModel(0, 3, KursCB);
    model->setHorizontalHeaderLabels({QStringLiteral("Kürzel"), QStringLiteral("Kursart"), QStringLiteral("Lehrkraft")});
    Dataset* kurse = dm.KurseTable();
    // Without a course table the list simply stays empty.
    for (int r = 0; kurse && r < kurse->recordCount(); ++r)
        kurse->withRow(r, [&] {
            // Leaves the lambda for this row only; the loop goes on with the next course.
            if (!kurse->value(QStringLiteral("Elfer")).toBool())
                return;
            // Art is an index into KursArtenText. A value outside 0 to KursArtenCount - 1, such as
            // -1, gives an empty cell instead of a read past the array.
            const int art = kurse->value(QStringLiteral("Art")).toInt();
            model->appendRow({new QStandardItem(kurse->value(QStringLiteral("Kuerzel")).toString()),
                              new QStandardItem(art >= 0 && art < KursArtenCount ? QString::fromUtf8(KursArtenText[art])
                                                                                 : QString()),
                              new QStandardItem(kurse->value(QStringLiteral("LehrerName")).toString())});
        });
    auto* view = new QTreeView(KursCB);
    view->setRootIsDecorated(false);
    KursCB->setModel(model);
    KursCB->setView(view);
    // Setting a filled model selects its first row, so this returns to no choice. It comes before
    // the connect below because kursGewaehlt writes to KursLehrerLabel, which is not created yet.
    KursCB->setCurrentIndex(-1);
    KursLehrerLabel = new QLabel(fuer);
    KlasseEdit = new QLineEdit(fuer);
    FachEdit = new QLineEdit(fuer);
    FachNameLabel = new QLabel(fuer);
    fl->addWidget(AlleKurseRB, 0, 0);
    fl->addWidget(KursRB, 1, 0);
    fl->addWidget(KursCB, 1, 1);
    fl->addWidget(KursLehrerLabel, 1, 2);
    fl->addWidget(KlassenverbandAlleRB, 2, 0);
    fl->addWidget(KlassenverbandRB, 3, 0);
    fl->addWidget(KlasseEdit, 3, 1);
    fl->addWidget(FachEdit, 4, 1);
    fl->addWidget(FachNameLabel, 4, 2);
    layout->addWidget(fuer, 0, 0, 1, 2);
    connect(KursCB, &QComboBox::currentIndexChanged, this, &TKursEPhListeDlg::kursGewaehlt);
    connect(FachEdit, &QLineEdit::textChanged, this, &TKursEPhListeDlg::fachSuchen);

    // Puts the given widgets into a titled group box, one below the other. The widgets are created
    // without a parent and get the box as theirs here, so the box deletes them. Sharing a parent
    // also makes the two sort buttons exclude each other without a button group.
    auto box = [this](const QString& titel, std::initializer_list<QWidget*> inhalt) {
        auto* g = new QGroupBox(titel, this);
        auto* l = new QVBoxLayout(g);
        for (QWidget* w : inhalt) {
            w->setParent(g);
            l->addWidget(w);
        }
        return g;
    };
    Sem1CB = new QCheckBox(QStringLiteral("Sem &1"));
    Sem2CB = new QCheckBox(QStringLiteral("Sem &2"));
    Sem1CB->setChecked(true);
    Sem2CB->setChecked(true);
    ProjektCB = new QCheckBox(QStringLiteral("&Projektkurse"));
    FachpraxisCB = new QCheckBox(QStringLiteral("&Fachpraxiskurse"));
    FachpraxisCB->setChecked(true);
    StillCB = new QCheckBox(QStringLiteral("stille Kurse"));
    HuckepackCB = new QCheckBox(QStringLiteral("Huckepack"));
    SporttheorieCB = new QCheckBox(QStringLiteral("Sporttheorie"));
    WahlfachCB = new QCheckBox(QStringLiteral("Wahlfach"));
    WahlpflichtfachCB = new QCheckBox(QStringLiteral("Wahlpflichtfach"));
    for (QCheckBox* c : {SporttheorieCB, WahlfachCB, WahlpflichtfachCB})
        c->setChecked(true);
    NachKuerzelRB = new QRadioButton(QStringLiteral("nach Kurskürzel"));
    NachLehrerRB = new QRadioButton(QStringLiteral("nach Lehrername"));
    NachKuerzelRB->setChecked(true);
    layout->addWidget(box(QStringLiteral("im Semester"), {Sem1CB, Sem2CB}), 1, 0);
    layout->addWidget(box(QStringLiteral("Kursarten"), {ProjektCB, FachpraxisCB}), 2, 0);
    layout->addWidget(box(QStringLiteral("Funktionen"), {StillCB, HuckepackCB, SporttheorieCB, WahlfachCB, WahlpflichtfachCB}), 1, 1, 2, 1);
    layout->addWidget(box(QStringLiteral("sortiert"), {NachKuerzelRB, NachLehrerRB}), 3, 0);

    InfoGB = new QGroupBox(QStringLiteral("Informationstext"), this);
    InfoGB->setCheckable(true);
    // An unchecked group box disables its contents, so the memo can be edited only after the box
    // is ticked.
    InfoGB->setChecked(false);
    auto* il = new QVBoxLayout(InfoGB);
    InfoMemo = new QPlainTextEdit(InfoGB);
    il->addWidget(InfoMemo);
    layout->addWidget(InfoGB, 3, 1);

    WarteLabel = new QLabel(QStringLiteral("Bitte warten ..."), this);
    WarteLabel->hide();
    layout->addWidget(WarteLabel, 4, 0);
    ReportButton = new QPushButton(QStringLiteral("&Report erzeugen"), this);
    layout->addWidget(ReportButton, 4, 1);
    connect(ReportButton, &QPushButton::clicked, this, &TKursEPhListeDlg::ReportErzeugen);
}

// Runs on each change of the course list, with -1 when nothing is chosen. The course code goes to
// the data module, and the teacher label is refreshed or cleared.
void TKursEPhListeDlg::kursGewaehlt(int index)
{
    const QString kuerzel = index >= 0 ? KursCB->itemText(index) : QString();
    if (!kuerzel.isEmpty())
        m_dm.GotoKurs(kuerzel);
    // The cast holds because the constructor installed a QStandardItemModel.
    auto* model = static_cast<QStandardItemModel*>(KursCB->model());
    KursLehrerLabel->setText(index >= 0 ? model->item(index, 2)->text() : QString());
}

// Looks up the typed subject code after each change of the text. A hit leaves the subject table on
// the row found and shows its name; an empty or unknown code clears the label. ReportErzeugen
// depends on both results.
void TKursEPhListeDlg::fachSuchen(const QString& text)
{
    Dataset* faecher = m_dm.FaecherTable();
    // The test for empty text comes first, so clearing the field does not start a search.
    const bool gefunden = !text.isEmpty() && faecher->locate(QStringLiteral("Kuerzel"), text);
    FachNameLabel->setText(gefunden ? faecher->value(QStringLiteral("Name")).toString() : QString());
}

void TKursEPhListeDlg::ReportErzeugen()
{
    TWarteText warten(WarteLabel);
    // True for both class modes. It tells the report whether filter1 is meant as a class or as a
    // course.
    const bool klasse = KlassenverbandAlleRB->isChecked() || KlassenverbandRB->isChecked();
    QString filter1, filter2;
    // With KursRB chosen but no course selected, filter1 stays empty, just as for all courses.
    if (KursRB->isChecked() && KursCB->currentIndex() >= 0)
        filter1 = KursCB->currentText();
    if (KlassenverbandRB->isChecked()) {
        filter1 = KlasseEdit->text().trimmed();
        // A filled label means that fachSuchen found the subject, and the table's current row
        // supplies its code. Otherwise filter2 stays empty and no subject is passed on.
        if (!FachNameLabel->text().isEmpty())
            filter2 = m_dm.FaecherTable()->value(QStringLiteral("Kuerzel")).toString();
    }
    // Holds the ticked semesters as numbers: with only the second box ticked it is {2}, with
    // neither it is empty.
    QSet<int> sem;
    if (Sem1CB->isChecked())
        sem << 1;
    if (Sem2CB->isChecked())
        sem << 2;
    const QSet<int> ka = KursArtenFilter(ProjektCB, FachpraxisCB);
    const QSet<int> wf = FunktionenFilter(StillCB, HuckepackCB, SporttheorieCB, WahlfachCB, WahlpflichtfachCB);
    TKursEPhListeReport report(m_dm.context().connectionJahrgangDB(), SchuelerImFilter(m_dm.context()));
    // Text in the memo is kept while its box is unticked, but the report then gets an empty
    // string.
    report.DruckeListe(klasse, filter1, InfoGB->isChecked() ? InfoMemo->toPlainText() : QString(),
                       NachLehrerRB->isChecked() ? TKursEPhListeReport::nachLehrername
                                                 : TKursEPhListeReport::nachKurskuerzel,
                       wf, ka, sem, filter2);
}

} // namespace orvik
