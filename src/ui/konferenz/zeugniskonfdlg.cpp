/*
 * Shows the current pupil's marks in a grid, highlights the weak ones and writes a warning into
 * the pupil's record on request. ZeigeSchueler first decides which of the two limits applies and
 * then refills the grid; each row goes through zeile to LeistGridDrawCell, which reads that choice
 * back from the visibility of the check boxes. Changing a limit runs the same cell function over
 * the existing rows. The warning buttons end in warnen, which writes the field that FormCreate
 * binds to BemerkungAuto.
 */
#include "ui/konferenz/zeugniskonfdlg.h"

#include "data/dm.h"
#include "platform/dataset/sqldataset.h"
#include "ui/kartei/feldverknuepfung.h"
#include "ui/kartei/karteihilfen.h"
#include "ui/konferenz/konfzeilenmischer.h"

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace orvik {

namespace {

QPlainTextEdit* standardText(QVBoxLayout* l, QWidget* parent, const QString& titel, const QString& name, const QString& text)
{
    l->addWidget(new QLabel(titel, parent));
    auto* m = new QPlainTextEdit(text, parent);
    m->setObjectName(name);
    m->setMaximumHeight(70);
    l->addWidget(m);
    return m;
}

QSpinBox* grenze(const QString& name, int wert, QWidget* parent)
{
    auto* s = new QSpinBox(parent);
    s->setObjectName(name);
    s->setRange(0, 15);
    s->setValue(wert);
    return s;
}

} // namespace

TZeugnisKonfDlg::TZeugnisKonfDlg(TDM& dm, const TKlassenKonfEinstellungen& einstellungen, QWidget* parent)
    : TKlassenKonfDlg(dm, einstellungen, parent)
{
    setObjectName(QStringLiteral("ZeugnisKonfDlg"));
    setWindowTitle(QStringLiteral("Zeugniskonferenz EPh.1"));
    WarnungText = standardText(KlassenSeiteLayout(), KlassenAuswahlSheet, QStringLiteral("Standardtext für Versetzung-Warnung:"),
                               QStringLiteral("WarnungText"), QStringLiteral("Die Versetzung ist gefährdet."));
    WiederholerWarnungText = standardText(
        KlassenSeiteLayout(), KlassenAuswahlSheet, QStringLiteral("Standardtext für Versetzungs-Warnung bei Wiederholer:"),
        QStringLiteral("WiederholerWarnungText"),
        QStringLiteral("Die Versetzung ist gefährdet. Im Falle einer Nicht-Versetzung muss die Schule verlassen werden."));
    KlassenSeiteLayout()->addStretch();

    LeistGrid = new QTableWidget(0, 4, NotenUebersichtSheet);
    LeistGrid->setObjectName(QStringLiteral("LeistGrid"));
    LeistGrid->setHorizontalHeaderLabels(
        {QStringLiteral("Fach"), QStringLiteral("EPh.1"), QStringLiteral("Lehrkraft"), QStringLiteral("Info")});
    LeistGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    LeistGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    LeistGrid->verticalHeader()->hide();
    UebersichtLayout()->addWidget(LeistGrid, 3);

    auto* hervor = new QGridLayout;
    NotenfettCB = new QCheckBox(QStringLiteral("Noten fett mit weniger Punkten als:"), NotenUebersichtSheet);
    NotenfettCB->setObjectName(QStringLiteral("NotenfettCB"));
    NotenfettCB->setChecked(true);
    NotenLimit = grenze(QStringLiteral("NotenLimit"), 5, NotenUebersichtSheet);
    ZensfettCB = new QCheckBox(QStringLiteral("Noten fett mit Zensur schlechter als:"), NotenUebersichtSheet);
    ZensfettCB->setObjectName(QStringLiteral("ZensfettCB"));
    ZensfettCB->setChecked(true);
    ZensLimit = grenze(QStringLiteral("ZensLimit"), 4, NotenUebersichtSheet);
    hervor->addWidget(NotenfettCB, 0, 0);
    hervor->addWidget(NotenLimit, 0, 1);
    hervor->addWidget(ZensfettCB, 1, 0);
    hervor->addWidget(ZensLimit, 1, 1);
    UebersichtLayout()->addLayout(hervor);
    // Connected only after the start values are set, so setting those values does not already
    // trigger a pass over the grid.
    for (QCheckBox* c : {NotenfettCB, ZensfettCB})
        connect(c, &QCheckBox::toggled, this, [this] { NotenLimitChange(); });
    for (QSpinBox* s : {NotenLimit, ZensLimit})
        connect(s, &QSpinBox::valueChanged, this, [this] { NotenLimitChange(); });

    auto* bem = new QGroupBox(QStringLiteral("Zeugnis-Bemerkung"), NotenUebersichtSheet);
    auto* bl = new QVBoxLayout(bem);
    bl->addWidget(new QLabel(QStringLiteral("manuelle Bemerkung"), bem));
    Bemerkung = new QPlainTextEdit(bem);
    Bemerkung->setObjectName(QStringLiteral("Bemerkung"));
    bl->addWidget(Bemerkung);
    bl->addWidget(new QLabel(QStringLiteral("automatische Bemerkung von Sevrano"), bem));
    BemerkungAuto = new QPlainTextEdit(bem);
    BemerkungAuto->setObjectName(QStringLiteral("BemerkungAuto"));
    for (QPlainTextEdit* m : {Bemerkung, BemerkungAuto})
        m->setMaximumHeight(70);
    bl->addWidget(BemerkungAuto);
    UebersichtLayout()->addWidget(bem);
    auto* knoepfe = new QHBoxLayout;
    Button1 = new QPushButton(QStringLiteral("Versetzungs-Warnung"), NotenUebersichtSheet);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2 = new QPushButton(QStringLiteral("Versetzungs-Warnung für Wiederholer"), NotenUebersichtSheet);
    Button2->setObjectName(QStringLiteral("Button2"));
    knoepfe->addWidget(Button1);
    knoepfe->addWidget(Button2);
    UebersichtLayout()->addLayout(knoepfe);
    connect(Button1, &QPushButton::clicked, this, [this] { Ausfuehren([this] { Button1Click(); }); });
    connect(Button2, &QPushButton::clicked, this, [this] { Ausfuehren([this] { Button2Click(); }); });
    // KeypadModifier ties the shortcut to the 0 of the number pad; Ctrl with the 0 of the main row
    // is a different key sequence.
    actReset->setShortcut(QKeySequence(Qt::ControlModifier | Qt::KeypadModifier | Qt::Key_0));
    setFormVar(this);
}

TZeugnisKonfDlg::~TZeugnisKonfDlg() { setFormVar(nullptr); }

QPointer<TZeugnisKonfDlg>& TZeugnisKonfDlg::FormVar()
{
    static QPointer<TZeugnisKonfDlg> var;
    return var;
}

// A window passed in must be a TZeugnisKonfDlg, as the static_cast does not check it. Null comes
// from the destructor and clears the pointer only if it still refers to this dialog; if a second
// dialog has registered itself meanwhile, destroying the first one leaves the newer entry alone.
void TZeugnisKonfDlg::setFormVar(TFormBase* window)
{
    if (window || FormVar() == this)
        FormVar() = static_cast<TZeugnisKonfDlg*>(window);
}

void TZeugnisKonfDlg::FormCreate()
{
    TKlassenKonfDlg::FormCreate();
    Dataset* s = dm().SchuelerTable();
    TFeldVerknuepfung::binde(Bemerkung, s, QStringLiteral("VSZeugn1Bem"));
    TFeldVerknuepfung::binde(BemerkungAuto, s, QStringLiteral("VSZeugn1BemAuto"));
}

void TZeugnisKonfDlg::zeile(const QStringList& zellen)
{
    const int r = LeistGrid->rowCount();
    LeistGrid->insertRow(r);
    // QStringList::value returns an empty string past the end, so shorter rows are allowed: class
    // rows pass three cells and the "befr." row two, yet the row always gets its four items.
    for (int c = 0; c < 4; ++c)
        LeistGrid->setItem(r, c, new QTableWidgetItem(zellen.value(c)));
    LeistGridDrawCell(r);
}

void TZeugnisKonfDlg::ZeigeSchueler()
{
    const GeltendeVOGO vogo = KarteiVOGO(*dm().SchuelerTable());
    // True selects the limit for "Zensur" (higher is worse), false the one for points (lower is
    // worse). The range test relies on the order of the GeltendeVOGO values. VOGO2016 falls under
    // "Zensur" only while jahrgang2019Ab2018 is off; with it on, the points pair is shown. This
    // must be settled before the first row is added, because zeile formats each row at once.
    const bool zensur = vogo >= VOGO2005 && vogo <= VOGO2016 && !(vogo == VOGO2016 && einstellungen().jahrgang2019Ab2018);
    ZensfettCB->setVisible(zensur);
    ZensLimit->setVisible(zensur);
    NotenfettCB->setVisible(!zensur);
    NotenLimit->setVisible(!zensur);

    LeistGrid->setRowCount(0);
    TKonfZeilenMischer m(dm());
    Dataset* sld = &m.sld();
    Dataset* l11 = &m.leistg11();
    const QString name = QStringLiteral("Name");
    // The two callbacks take no arguments and read the current record of their own dataset: the
    // first l11, the second sld. Both skip records whose "Von" is not 1. Class rows take the
    // teacher from KlassenLehrkraft and leave "Info" empty, course rows use the fields of the
    // record.
    m.Durchlaufe(
        [&] {
            if (l11->value(QStringLiteral("Von")).toInt() != 1)
                return;
            zeile({m.FachWert(l11->value(QStringLiteral("Fach")).toString(), name).toString(),
                   m.Text(*l11, QStringLiteral("Leistung1")), m.KlassenLehrkraft()});
        },
        [&] {
            if (sld->value(QStringLiteral("Von")).toInt() != 1)
                return;
            const int fkt = sld->value(QStringLiteral("Funktion")).toInt();
            const int art = sld->value(QStringLiteral("Art")).toInt();
            // A mark appears only if both the function and the kind of the course allow it;
            // otherwise the cell gets "---", which LeistGridDrawCell does not take for a number.
            // The range from wfSportTheorie to wfWahlpflichtfach depends on the order of the enum,
            // so a value inserted between them would count as marked too.
            const bool mitNote = (fkt == wfNormal || (fkt >= wfSportTheorie && fkt <= wfWahlpflichtfach))
                                 && (art == kaNormal || art == kaFachpraxis);
            zeile({m.FachWert(sld->value(QStringLiteral("Fach")).toString(), name).toString(),
                   mitNote ? m.Text(*sld, QStringLiteral("Leistung1")) : QStringLiteral("---"),
                   sld->value(QStringLiteral("Kurslehrer")).toString(), sld->value(QStringLiteral("KursAttr")).toString()});
        });
    // The exemption comes from the pupil's record and not from a course, so its row is added after
    // the pass and stands last.
    if (einstellungen().sport11BefreitAnzeigen && dm().SchuelerTable()->value(QStringLiteral("SP11Befreit1")).toBool())
        zeile({QStringLiteral("Sport"), QStringLiteral("befr.")});
}

void TZeugnisKonfDlg::LeistGridDrawCell(int row)
{
    QTableWidgetItem* it = LeistGrid->item(row, 1);
    if (!it)
        return;
    // Only text that is a whole number can be highlighted; "---", "befr." and an empty cell fail
    // the conversion and stay normal.
    bool zahl = false;
    const int v = it->text().trimmed().toInt(&zahl);
    bool hervor = false;
    // Both comparisons are strict: with the start values, 4 points are highlighted and 5 are not,
    // while a "Zensur" of 5 is highlighted and a 4 is not. isHidden is asked instead of isVisible
    // because isVisible is also false while a parent is not shown, which would pick the wrong
    // limit.
    if (zahl)
        hervor = !NotenfettCB->isHidden() ? NotenfettCB->isChecked() && v < NotenLimit->value()
                                          : ZensfettCB->isChecked() && v > ZensLimit->value();
    // Font and colour are set in both cases, so a cell highlighted under an earlier limit returns
    // to normal. The font starts from the grid's own, which keeps its size and family.
    QFont f = LeistGrid->font();
    f.setBold(hervor);
    it->setFont(f);
    it->setForeground(hervor ? QBrush(Qt::red) : QBrush());
}

void TZeugnisKonfDlg::NotenLimitChange()
{
    for (int r = 0; r < LeistGrid->rowCount(); ++r)
        LeistGridDrawCell(r);
    LeistGrid->viewport()->update();
}

void TZeugnisKonfDlg::warnen(const QPlainTextEdit* text)
{
    // The text is taken as it stands in the memo now, including edits made during the conference,
    // and replaces the former content of the field.
    const QString t = text->toPlainText();
    SchuelerSchreiben([&](Dataset& s) { s.setValue(QStringLiteral("VSZeugn1BemAuto"), t); });
    NextSchuelerButton->setFocus();
}

void TZeugnisKonfDlg::Button1Click() { warnen(WarnungText); }
void TZeugnisKonfDlg::Button2Click() { warnen(WiederholerWarnungText); }

void TZeugnisKonfDlg::FitGrid(TfsValue v)
{
    // Each mark cell carries its own copy of the grid font, so the cells are formatted again once
    // the base class has done its part.
    TKlassenKonfDlg::FitGrid(v);
    NotenLimitChange();
}

} // namespace orvik
