/*
 * Edits the subject catalogue in a grid directly on the shared subject table. The catalogue model
 * asks the dialog which ticks to hide and how to colour cells, and the dialog answers from the
 * row's category, the school kind and the six regulations. Edits are not posted at once: a change
 * of row, a sort, the alignment or OK does that. Field changes arrive in feldGeaendert, which
 * remembers whether the planner must be refreshed on OK and shows the hint that an alignment is
 * due.
 */
#include "ui/kataloge/faecherdlg.h"

#include "data/dm.h"
#include "data/sortkeyangleichung.h"
#include "domain/abitypes.h"
#include "platform/dataset/dataset.h"
#include "platform/dataset/field.h"
#include "platform/dataset/sqldataset.h"
#include "platform/ui/fortschrittanzeige.h"
#include "platform/util/exception.h"
#include "ui/exams/datennavigator.h"
#include "ui/kataloge/katalogmodell.h"
#include "ui/main/kopfform.h"

#include <QApplication>
#include <QColor>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

namespace orvik {

namespace {

using Art = TKatalogModell::Art;

// Runs parallel to Jahre: the same index gives the regulation and the year that ends the names of
// its GNiv and ENiv columns. A new entry must go into both, and the loop in NiveauFarbe counts to
// 6.
const GeltendeVOGO Verordnungen[] = {VOGO2002, VOGO2005, VOGO2007, VOGO2008, VOGO2012, VOGO2016};
const char* const Jahre[] = {"2002", "2005", "2007", "2008", "2012", "2016"};

// The range is checked before the cast to the enum, so -1 for a missing category belongs to no
// set.
bool imSet(int kategorie, FachKategorienSet set)
{
    return kategorie >= 0 && kategorie < FachKategorienCount && set.contains(FachKategorien(kategorie));
}

// A combo box of fixed entries; the stored value is the entry's text or,
// with values, its value.
class TAuswahlDelegate : public QStyledItemDelegate {
public:
    // With an empty werte list the text itself is stored; otherwise werte needs one value for each
    // text, as both are read with the same index. If schreiben is set, it receives the chosen
    // value and the model is left alone.
    TAuswahlDelegate(QStringList texte, QVariantList werte, std::function<void(const QVariant&)> schreiben, QObject* parent)
        : QStyledItemDelegate(parent), m_texte(std::move(texte)), m_werte(std::move(werte)), m_schreiben(std::move(schreiben)) {}
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        auto* c = new QComboBox(parent);
        for (int i = 0; i < m_texte.size(); ++i)
            c->addItem(m_texte[i], m_werte.isEmpty() ? QVariant(m_texte[i]) : m_werte[i]);
        return c;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        auto* c = static_cast<QComboBox*>(editor);
        // A cell text that is not in the list gives -1 from findText, so the editor opens on the
        // first entry.
        c->setCurrentIndex(std::max(0, c->findText(index.data(Qt::DisplayRole).toString())));
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        auto* c = static_cast<QComboBox*>(editor);
        // Used where the cell shows a looked-up text but another field has to take the value.
        if (m_schreiben)
            m_schreiben(c->currentData());
        else
            model->setData(index, c->currentData(), Qt::EditRole);
    }

private:
    QStringList m_texte;
    QVariantList m_werte;
    std::function<void(const QVariant&)> m_schreiben;
};

// A header whose two level columns carry the group title "Prüfungsfach"
// above their own titles.
class TGruppenKopf : public QHeaderView {
public:
    TGruppenKopf(int von, int bis, QString titel, QWidget* parent)
        : QHeaderView(Qt::Horizontal, parent), m_von(von), m_bis(bis), m_titel(std::move(titel)) {}

protected:
    // The base class paints the section's own title in the lower two thirds, and the top third
    // carries the group title. With a height of 90 the strip is 30 high. Sections outside the
    // group are painted as usual.
    void paintSection(QPainter* p, const QRect& rect, int section) const override
    {
        if (section < m_von || section > m_bis) {
            QHeaderView::paintSection(p, rect, section);
            return;
        }
        const int h = rect.height() / 3;
        QRect unten = rect.adjusted(0, h, 0, 0);
        p->save();
        QHeaderView::paintSection(p, unten, section);
        p->restore();
        // Spans the whole group, from the left edge of the first section to the right edge of the
        // last. This relies on the group's sections standing next to each other in that order.
        int x0 = sectionViewportPosition(m_von);
        int x1 = sectionViewportPosition(m_bis) + sectionSize(m_bis);
        QRect oben(x0, rect.top(), x1 - x0, h);
        p->save();
        // Qt paints one section at a time, so the group title is drawn in full each time and
        // clipped to the current section. The pieces join into one centred title.
        p->setClipRect(rect.intersected(QRect(rect.left(), rect.top(), rect.width(), h)));
        p->fillRect(oben, palette().button());
        p->drawRect(oben.adjusted(0, 0, -1, -1));
        p->drawText(oben, Qt::AlignCenter, m_titel);
        p->restore();
    }

private:
    int m_von, m_bis;
    QString m_titel;
};

} // namespace

const char* const TFaecherDlg::HinweisText =
    "Sie haben Daten geändert, die die Position von Kursen im Abitur-Zeugnis betreffen könnten.\n"
    "Sie sollten daher nach Beendigung aller Korrekturen eine Angleichung (s.o.) durchführen.";

// A tick is hidden where the category leaves nothing to decide: the level is allowed under all six
// regulations or excluded under all six. If they differ, for instance five allow it and one does
// not, the tick stays visible. A missing category (-1) is in none of the sets, so its tick is
// shown too.
bool TFaecherDlg::HakenVerborgen(int kategorie, int schulart, bool leistungsfach)
{
    const auto s = SchulArten(schulart);
    bool immer = true, nie = true;
    for (GeltendeVOGO v : Verordnungen) {
        immer = immer && imSet(kategorie, leistungsfach ? KatENivErlaubt(v, s) : KatGNivErlaubt(v, s));
        nie = nie && imSet(kategorie, leistungsfach ? KatENivNie(v, s) : KatGNivNie(v, s));
    }
    return immer || nie;
}

QVariant TFaecherDlg::NiveauFarbe(int kategorie, int schulart, const QString& feld)
{
    const bool g = feld.startsWith(QLatin1String("GNiv"));
    if (!g && !feld.startsWith(QLatin1String("ENiv")))
        return {};
    // "GNiv2007" gives "2007", which stands at index 2 and so selects VOGO2007.
    const QString jahr = feld.mid(4);
    for (int i = 0; i < 6; ++i) {
        if (jahr != QLatin1String(Jahre[i]))
            continue;
        // Light green marks an allowed level, pink an excluded one. The allowed set is asked
        // first; a category in neither set falls through to the empty value, meaning no colour of
        // its own.
        const auto s = SchulArten(schulart);
        if (imSet(kategorie, g ? KatGNivErlaubt(Verordnungen[i], s) : KatENivErlaubt(Verordnungen[i], s)))
            return QColor(204, 254, 204);
        if (imSet(kategorie, g ? KatGNivNie(Verordnungen[i], s) : KatENivNie(Verordnungen[i], s)))
            return QColor(252, 154, 204);
    }
    return {};
}

TFaecherDlg::TFaecherDlg(TDM& dm, QWidget* parent) : QDialog(parent), m_dm(dm), m_faecher(dm.FaecherTable())
{
    setObjectName(QStringLiteral("FaecherDlg"));
    setWindowTitle(QStringLiteral("Fächer-Katalog bearbeiten"));
    auto* layout = new QVBoxLayout(this);
    auto* oben = new QHBoxLayout;
    Navigator = new TDatenNavigator(m_faecher, this);
    oben->addWidget(Navigator);
    oben->addStretch();
    AngleichungBtn = new QPushButton(QStringLiteral("&Angleichung der Kurs-Sortierung"), this);
    AngleichungBtn->setObjectName(QStringLiteral("AngleichungBtn"));
    oben->addWidget(AngleichungBtn);
    layout->addLayout(oben);

    // Creates DBGrid1, so it has to run before the grid is added to the layout.
    gitterBauen();
    layout->addWidget(DBGrid1, 1);

    Hinweis = new QLabel(QString::fromUtf8(HinweisText), this);
    Hinweis->setObjectName(QStringLiteral("Hinweis"));
    Hinweis->setStyleSheet(QStringLiteral("color: green;"));
    Hinweis->hide();
    layout->addWidget(Hinweis);
    auto* unten = new QHBoxLayout;
    unten->addStretch();
    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setDefault(true);
    HilfeBtn = new QPushButton(QStringLiteral("Hilfe"), this);
    HilfeBtn->setObjectName(QStringLiteral("HilfeBtn"));
    unten->addWidget(OKBtn);
    unten->addWidget(HilfeBtn);
    layout->addLayout(unten);

    // Remembered because kategorie() needs it for each cell it judges; -1 means the table has no
    // such field.
    m_katIndex = m_faecher->findField(QStringLiteral("Kategorie")) ? m_faecher->findField(QStringLiteral("Kategorie"))->index() : -1;
    // Listens to the dataset itself, so edits in the grid and the category written by the delegate
    // are both noticed.
    connect(m_faecher, &Dataset::dataChange, this, &TFaecherDlg::feldGeaendert);
    connect(AngleichungBtn, &QPushButton::clicked, this, &TFaecherDlg::AngleichungBtnClick);
    connect(OKBtn, &QPushButton::clicked, this, &TFaecherDlg::OKBtnClick);
    connect(HilfeBtn, &QPushButton::clicked, this, [this] {
        if (Hilfe)
            Hilfe(QStringLiteral("Sevrano.chm"), 0);
    });
    resize(900, 560);
}

// the subject grid with its columns, colours and header menu
void TFaecherDlg::gitterBauen()
{
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    m_modell = new TKatalogModell(m_faecher, DBGrid1);
    // Keeps an edited row pending, so that several cells can be changed before the row is posted.
    m_modell->setAutoPost(false);
    struct Spalte {
        const char* feld;
        QString titel;
        int breite;
        Art art;
    };
    // The positions matter: the group header takes columns 5 and 6, the combo boxes sit on 2 and
    // 4, and the level columns start at 8. Inserting a column means adjusting those numbers.
    QList<Spalte> spalten = {{"Kuerzel", QStringLiteral("Kürzel"), 9, Art::Text},
                             {"Name", QStringLiteral("Name"), 25, Art::Text},
                             {"Aufgabenfeld", QStringLiteral("Aufgaben-\nfeld"), 10, Art::Text},
                             {"ZeugnisPos", QStringLiteral("Zeugnis-\nPosition"), 8, Art::Text},
                             {"KategorieText", QStringLiteral("Kategorie"), 20, Art::Text},
                             {"Leistungsfach", QStringLiteral("e-Niveau"), 10, Art::Haken},
                             {"Pruefungsfach", QStringLiteral("g-Niveau"), 9, Art::Haken},
                             {"EpochalEPh", QStringLiteral("EPhase\nepochal"), 6, Art::Haken}};
    // Adds two columns per year, twelve in all, at positions 8 to 19. They carry no feld, so the
    // title serves as field name as well.
    for (const char* j : Jahre) {
        spalten.append({nullptr, QStringLiteral("GNiv") + QLatin1String(j), 9, Art::Haken});
        spalten.append({nullptr, QStringLiteral("ENiv") + QLatin1String(j), 9, Art::Haken});
    }
    QStringList felder;
    for (const Spalte& s : spalten) {
        const QString f = s.feld ? QString::fromLatin1(s.feld) : s.titel;
        felder << f;
        m_modell->setArt(f, s.art);
        m_modell->setTitel(f, s.titel);
    }
    m_modell->setColumns(felder);
    m_modell->zelleVerborgen = [this](int row, const QString& f) { return verborgen(row, f); };
    m_modell->hintergrund = [this](int row, const QString& f) { return farbe(row, f); };
    auto* kopf = new TGruppenKopf(5, 6, QStringLiteral("Prüfungsfach"), DBGrid1);
    // A header made by hand is not clickable by default, unlike the one QTableView creates;
    // without this no sectionClicked would arrive for sorting.
    kopf->setSectionsClickable(true);
    DBGrid1->setHorizontalHeader(kopf);
    DBGrid1->setModel(m_modell);
    // Room for three lines of text: one for the group title and two for column titles with a line
    // break.
    kopf->setMinimumHeight(fontMetrics().height() * 3 + 8);
    const int zeichen = DBGrid1->fontMetrics().averageCharWidth();
    // Comes after setModel, because the header has no sections to size or hide before that.
    for (int i = 0; i < spalten.size(); ++i) {
        DBGrid1->setColumnWidth(i, spalten[i].breite * zeichen + 12);
        // the calculated levels are there for the user to add
        DBGrid1->setColumnHidden(i, i >= 8);
    }
    kopf->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(kopf, &QHeaderView::customContextMenuRequested, this, [this, felder](const QPoint& pos) {
        QMenu menu(this);
        for (int i = 8; i < felder.size(); ++i) {
            QAction* a = menu.addAction(felder[i]);
            a->setCheckable(true);
            a->setChecked(!DBGrid1->isColumnHidden(i));
            // Connected after setChecked, so setting the initial tick does not itself switch the
            // column.
            connect(a, &QAction::toggled, this, [this, i](bool an) { DBGrid1->setColumnHidden(i, !an); });
        }
        menu.exec(DBGrid1->horizontalHeader()->mapToGlobal(pos));
    });
    connect(kopf, &QHeaderView::sectionClicked, this, &TFaecherDlg::SpalteSortieren);
    // Column 2 is Aufgabenfeld. No values and no writer are given, so the letter itself goes
    // through the model.
    DBGrid1->setItemDelegateForColumn(2, new TAuswahlDelegate({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("S")},
                                                              {}, {}, DBGrid1));
    // Without the lookup table column 4 simply gets no combo box.
    if (Dataset* kat = m_dm.context().GlobalLookupTable(QStringLiteral("FachKategorienTable"))) {
        QStringList texte;
        QVariantList werte;
        for (kat->first(); !kat->eof(); kat->next()) {
            texte << kat->value(QStringLiteral("Bezeichnung")).toString();
            werte << kat->value(QStringLiteral("ID"));
        }
        // The cell shows KategorieText, but the chosen ID has to go into Kategorie. The row stays
        // in edit state afterwards and is posted like other edits. Errors are caught here, since
        // exceptions must not run through Qt's event handling.
        DBGrid1->setItemDelegateForColumn(4, new TAuswahlDelegate(texte, werte, [this](const QVariant& id) {
            try {
                m_faecher->edit();
                m_faecher->setValue(QStringLiteral("Kategorie"), id);
            } catch (const Exception& e) {
                TKopfForm::ApplicationEvents1Exception(e.message());
            }
        }, DBGrid1));
    }
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& cur) {
        // Model rows count from 0 and record numbers from 1, so row 0 is record 1. If the dataset
        // already stands on the record it is not moved, which keeps a pending edit open.
        try {
            // leaving an edited row posts it; a refusal is shown
            if (cur.isValid() && m_faecher->recNo() != cur.row() + 1)
                m_faecher->setRecNo(cur.row() + 1);
        } catch (const Exception& e) {
            TKopfForm::ApplicationEvents1Exception(e.message());
        }
    });
    connect(m_modell, &DatasetModel::errorOccurred, this, [](const QString& m) { TKopfForm::ApplicationEvents1Exception(m); });
}

TFaecherDlg::~TFaecherDlg() = default;

// Gives -1 for an empty category and for a table without the field; the checks built on imSet
// treat that as no category.
int TFaecherDlg::kategorie(int row) const
{
    if (m_katIndex < 0)
        return -1;
    const QVariant v = m_faecher->valueAt(row, m_katIndex);
    return v.isNull() ? -1 : v.toInt();
}

// Concerns the two tick columns alone; other fields are shown whatever the category.
bool TFaecherDlg::verborgen(int row, const QString& feld) const
{
    const bool lf = feld == QLatin1String("Leistungsfach");
    if (!lf && feld != QLatin1String("Pruefungsfach"))
        return false;
    return HakenVerborgen(kategorie(row), m_dm.context().GetSchulart(), lf);
}

QVariant TFaecherDlg::farbe(int row, const QString& feld) const
{
    return NiveauFarbe(kategorie(row), m_dm.context().GetSchulart(), feld);
}

// A call without a field says nothing about what was edited and is ignored. Kuerzel and Kategorie
// merely mark the planner as outdated, while Aufgabenfeld and ZeugnisPos also affect the
// certificate order and bring up the hint.
void TFaecherDlg::feldGeaendert(Field* f)
{
    if (!f)
        return;
    const QString n = f->name();
    if (n == QLatin1String("Kuerzel") || n == QLatin1String("Kategorie") || n == QLatin1String("Aufgabenfeld")
        || n == QLatin1String("ZeugnisPos"))
        KWUpdateNecessary = true;
    if (n == QLatin1String("Aufgabenfeld") || n == QLatin1String("ZeugnisPos"))
        Hinweis->show();
}

void TFaecherDlg::SpalteSortieren(int column)
{
    Field* f = m_modell->fieldAt(column);
    if (!f)
        return;
    try {
        // The pending row is posted before the order changes. If the post is refused, the error is
        // shown and the old order stays.
        if (m_faecher->isEditing())
            m_faecher->post();
        // a looked-up or calculated column sorts by the stored value behind it
        const QString feld = f->name() == QLatin1String("KategorieText") ? QStringLiteral("Kategorie") : f->name();
        // The level columns cannot be sorted; a click on one posts a pending row and does nothing
        // more.
        if (f->name().startsWith(QLatin1String("GNiv")) || f->name().startsWith(QLatin1String("ENiv")))
            return;
        m_faecher->setIndexFieldNames(feld);
    } catch (const Exception& e) {
        TKopfForm::ApplicationEvents1Exception(e.message());
    }
}

// Posts the open row, runs the alignment on the year's database, reloads the tables and finally
// reports what the alignment found. A refused post stops it before anything is aligned.
void TFaecherDlg::AngleichungBtnClick()
{
    try {
        if (m_faecher->isEditing())
            m_faecher->post();
    } catch (const Exception& e) {
        TKopfForm::ApplicationEvents1Exception(e.message());
        return;
    }
    // Set before the run, so a later OK refreshes the planner even if the alignment fails.
    KWUpdateNecessary = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bool fertig = false;
    // Declared outside the try block because FehlerMelden is called on it at the very end.
    TSortKeyAngleichung angleichung(m_dm.context().connectionJahrgangDB());
    QString fehler;
    try {
        angleichung.Ausfuehren();
        fertig = true;
    } catch (const Exception& e) {
        fehler = e.message();
    }
    QApplication::restoreOverrideCursor();
    // The tables are reloaded after a failure too. An error from reloading is kept only if the
    // alignment itself gave none, so the first cause is what the user sees.
    try {
        m_dm.RefreshAllTables();
    } catch (const Exception& e) {
        if (fehler.isEmpty())
            fehler = e.message();
    }
    if (!fehler.isEmpty()) {
        TKopfForm::ApplicationEvents1Exception(fehler);
        return;
    }
    // Still tested although no error text is present, because an exception with an empty message
    // would also get this far.
    if (fertig) {
        Hinweis->hide();
        TFehlerBerichtSammler bericht;
        // The findings go to the caller's Fehlerliste if one is set, otherwise to the local
        // collector.
        angleichung.FehlerMelden(Fehlerliste ? *Fehlerliste : static_cast<TFehlerSammler&>(bericht));
    }
}

// The row must be posted before the planner is refreshed, so that the refresh can see it. If
// either step fails the dialog stays open, and KWUpdateNecessary keeps its value, so the next OK
// tries again.
void TFaecherDlg::OKBtnClick()
{
    try {
        if (m_faecher->isEditing())
            m_faecher->post();
        if (KWUpdateNecessary)
            m_dm.RefreshKW();
    } catch (const Exception& e) {
        TKopfForm::ApplicationEvents1Exception(e.message());
        return;
    }
    accept();
}

} // namespace orvik
