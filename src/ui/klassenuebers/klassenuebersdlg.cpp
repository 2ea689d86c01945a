/*
 * Fills a grid with one class's grades for one half-year: row 0 holds the headers, columns 0 and 1
 * the pupil's number and name, and the subjects start at column 2. A change in the pupil table
 * leads to a refill only when the class differs. A fill opens the queries, lays out columns and
 * rows, and only then enters the grades, because each grade finds its cell by the header text and
 * the pupil number. Optional columns for behaviour and absence come last. Font steps and printing
 * work on the grid as it stands.
 */
#include "ui/klassenuebers/klassenuebersdlg.h"

#include "data/abiquery.h"
#include "data/dm.h"
#include "data/infodm.h"
#include "data/klassenuebersabfragen.h"
#include "domain/abitypes.h"
#include "domain/mapfieldsource.h"
#include "platform/dataset/field.h"
#include "platform/ui/errorbox.h"
#include "platform/util/exception.h"
#include "reports/gridrep.h"
#include "ui/reports/tablewidgetgridsource.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

namespace orvik {

namespace {

// Becomes null by itself when the window is deleted, which WA_DeleteOnClose does on closing.
QPointer<TKlassenUebersDlg> g_instanz;

const QString kNr = QStringLiteral("SchuelerNr");

// The header of a course column: the subject, marked for project and
// practical courses.
QString kursKopf(const QString& fach, int art)
{
    // The result is also the search key for a column: spaltenFuellen writes it and notenEintragen
    // looks it up, so both have to build it here.
    if (art == kaProjekt)
        return fach + QStringLiteral("(PJ)");
    if (art == kaFachpraxis)
        return fach + QStringLiteral("(FP)");
    return fach;
}

// A cell as the grid draws it: its background, the text one pixel from
// the left and top edges, never elided (the columns are fitted to it).
class TKlassenUebersZelle : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // Selection wins over the cell's own background, so a red grade shows in the highlight
        // colour while it is selected.
        const bool gewaehlt = option.state & QStyle::State_Selected;
        const QVariant grund = index.data(Qt::BackgroundRole);
        if (gewaehlt)
            p->fillRect(option.rect, option.palette.highlight());
        else if (grund.canConvert<QBrush>())
            p->fillRect(option.rect, grund.value<QBrush>());
        p->save();
        p->setFont(option.font);
        p->setPen(option.palette.color(gewaehlt ? QPalette::HighlightedText : QPalette::Text));
        p->drawText(option.rect.adjusted(1, 1, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                    index.data(Qt::DisplayRole).toString());
        p->restore();
    }
};

bool jahrgInfo(const QString& key)
{
    TInfoDM* info = InfoDM();
    // Without an info module the optional columns are simply left out.
    return info && info->GetJahrgInfoBoolean(key, false);
}

} // namespace

TKlassenUebersDlg* TKlassenUebersDlg::Instanz() { return g_instanz.data(); }

TKlassenUebersDlg* TKlassenUebersDlg::CreateFuerHalbjahr(QWidget* owner, int ahj)
{
    auto* w = new TKlassenUebersDlg(ahj, DM(), owner);
    g_instanz = w;
    w->AfterConstruction();
    // the report of the pupil table at creation
    w->SchuelerGeaendert();
    return w;
}

TKlassenUebersDlg::TKlassenUebersDlg(int ahj, TDM* dm, QWidget* parent)
    : TGeneralDlg(parent)
    , m_hj(ahj)
    , m_dm(dm)
{
    setObjectName(QStringLiteral("KlassenUebersDlg"));
    setWindowTitle(QStringLiteral("Notenübersicht einer Klasse"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    auto* kopf = new QHBoxLayout;
    kopf->addWidget(new QLabel(QStringLiteral("Notenübersicht für Klasse:"), this));
    KlasseLabel = new QLabel(this);
    KlasseLabel->setObjectName(QStringLiteral("KlasseLabel"));
    kopf->addWidget(KlasseLabel);
    kopf->addSpacing(20);
    HJLabel = new QLabel(QString::number(m_hj) + QStringLiteral(". Halbjahr"), this);
    HJLabel->setObjectName(QStringLiteral("HJLabel"));
    kopf->addWidget(HJLabel);
    kopf->addStretch();
    const auto knopf = [this, kopf](const QString& name, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        kopf->addWidget(b);
        return b;
    };
    DruckenButton = knopf(QStringLiteral("DruckenButton"), QStringLiteral("&Drucken"));
    SchriftPlusButton = knopf(QStringLiteral("SchriftPlusButton"), QStringLiteral("Schrift +"));
    SchriftMinusButton = knopf(QStringLiteral("SchriftMinusButton"), QStringLiteral("Schrift -"));
    SchriftResetButton = knopf(QStringLiteral("SchriftResetButton"), QStringLiteral("Schrift zurücksetzen"));
    AktualisierenButton = knopf(QStringLiteral("AktualisierenButton"), QStringLiteral("aktualisieren"));
    layout->addLayout(kopf);

    Grid = new QTableWidget(2, 3, this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->horizontalHeader()->hide();
    Grid->verticalHeader()->hide();
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setItemDelegate(new TKlassenUebersZelle(Grid));
    layout->addWidget(Grid, 1);
    // pointSize() is -1 for a font set in pixels, and then 8 is the base size.
    fDefaultFontSize = Grid->font().pointSize() > 0 ? Grid->font().pointSize() : 8;
    fActualFontSize = fDefaultFontSize;
    fDefaultHeight = Grid->verticalHeader()->defaultSectionSize();

    connect(DruckenButton, &QPushButton::clicked, this, &TKlassenUebersDlg::DruckenClick);
    connect(SchriftPlusButton, &QPushButton::clicked, this, [this] { SchriftSchritt(2); });
    connect(SchriftMinusButton, &QPushButton::clicked, this, [this] { SchriftSchritt(-2); });
    connect(SchriftResetButton, &QPushButton::clicked, this, &TKlassenUebersDlg::SchriftResetClick);
    connect(AktualisierenButton, &QPushButton::clicked, this, &TKlassenUebersDlg::Fuellen);
    if (m_dm) {
        // Exists only together with m_dm, which is why Fuellen checks m_dm before fuellen uses the
        // queries.
        m_abfragen = new TKlassenUebersAbfragen(m_dm->context().connectionJahrgangDB(), this);
        connect(m_dm->SchuelerTable(), &Dataset::dataChange, this, [this](Field*) { SchuelerGeaendert(); });
    }
    resize(900, 500);
}

TKlassenUebersDlg::~TKlassenUebersDlg() = default;

// Row 1 maps to index 0. The header row and rows past the last pupil give -1.
int TKlassenUebersDlg::ZeilenVOGO(int row) const { return m_vogo.value(row - 1, -1); }

void TKlassenUebersDlg::FitGrid(TfsValue v)
{
    TGeneralDlg::FitGrid(v);
    GridAnpassen(Grid);
    // Lets the grid repaint before returning. Other waiting events, clicks among them, can also
    // run inside this call.
    QCoreApplication::processEvents();
}

void TKlassenUebersDlg::SchriftSchritt(int schritt)
{
    // Only the sign of the step counts, so 2 and -2 each move by one fsUp or fsDown.
    FitGrid(schritt > 0 ? fsUp : fsDown);
    FitGrid(fsRefresh);
}

void TKlassenUebersDlg::SchriftResetClick()
{
    if (fActualFontSize != fDefaultFontSize)
        FitGrid(fsReset);
    FitGrid(fsRefresh);
}

void TKlassenUebersDlg::SchuelerGeaendert()
{
    if (!m_dm)
        return;
    Dataset* s = m_dm->SchuelerTable();
    if (!s->isActive() || s->isEmpty())
        return;
    // Moving between pupils of one class costs no refill. m_aktKlasse starts out empty, so the
    // first pupil with a class triggers the first fill.
    if (s->value(QStringLiteral("Klasse11")).toString() != m_aktKlasse)
        Fuellen();
}

void TKlassenUebersDlg::Fuellen()
{
    if (!m_dm || !m_dm->SchuelerTable()->isActive())
        return;
    try {
        fuellen(m_dm->SchuelerTable()->value(QStringLiteral("Klasse11")).toString());
    } catch (const Exception& e) {
        ShowErrorBox(this, e.message());
    }
    FitGrid(fsRefresh);
}

void TKlassenUebersDlg::fuellen(const QString& klasse)
{
    // Set before the queries run, so a failed fill is not repeated at each pupil change within the
    // class. The refresh button calls Fuellen directly and does not compare.
    m_aktKlasse = klasse;
    KlasseLabel->setText(klasse);
    Grid->clearContents();
    m_vogo.clear();
    // Two rows and three columns are the smallest layout. They remain, with a blank row or column,
    // when there are no pupils or subjects.
    Grid->setRowCount(2);
    Grid->setColumnCount(3);
    setzeZelle(0, 0, QStringLiteral("Schüler-Nr."));
    setzeZelle(0, 1, QStringLiteral("Name"));
    fixeZellenFaerben();
    m_abfragen->Oeffnen(klasse, m_hj);
    const bool ab2019 = m_dm->context().istJahrgang2019Ab2018();
    spaltenFuellen();
    zeilenFuellen();
    // Repeated after each layout step, because setzeZelle puts in a new item without the fixed
    // colour and new cells have no item at all.
    fixeZellenFaerben();
    notenEintragen(*m_abfragen->Klasse, false, ab2019);
    notenEintragen(*m_abfragen->Kurs, true, ab2019);
    const QString n = QString::number(m_hj);
    // The half-year completes the field name: for 2 the fields are ArbeitsV112KF and SozialV112KF.
    if (jahrgInfo(QStringLiteral("Verhalten11")))
        zusatzSpalten(QStringLiteral("ArbeitsV"), QStringLiteral("ArbeitsV11%1KF").arg(n), QStringLiteral("SozialV"),
                      QStringLiteral("SozialV11%1KF").arg(n));
    if (jahrgInfo(QStringLiteral("Fehlen11")))
        zusatzSpalten(QStringLiteral("versäumt"), QStringLiteral("Versaeumt11%1").arg(n), QStringLiteral("entsch."),
                      QStringLiteral("Entschuldigt11%1").arg(n));
    fixeZellenFaerben();
}

void TKlassenUebersDlg::spaltenFuellen()
{
    Dataset& a = *m_abfragen->KlSpalten;
    Dataset& b = *m_abfragen->KursSpalten;
    a.first();
    b.first();
    QString letzter;
    int spalte = 2;
    while (!a.eof() || !b.eof()) {
        QString kopf;
        // Merges two lists that must already be sorted by SortKey in the order of
        // VergleicheKennung. The course entry is taken when the class list is used up or its key
        // is not smaller, so on equal keys the course comes first.
        if (a.eof()
            || (!b.eof()
                && VergleicheKennung(a.value(QStringLiteral("SortKey")).toString(), b.value(QStringLiteral("SortKey")).toString())
                       >= 0)) {
            kopf = kursKopf(b.value(QStringLiteral("Fach")).toString(), b.value(QStringLiteral("Art")).toInt());
            b.next();
        } else {
            kopf = a.value(QStringLiteral("Fach")).toString();
            a.next();
        }
        // Only neighbouring repeats collapse: D, D, E gives two columns. An empty first header is
        // skipped as well.
        if (kopf == letzter)
            continue;
        letzter = kopf;
        setzeZelle(0, spalte, kopf);
        ++spalte;
        Grid->setColumnCount(spalte + 1);
    }
    // The loop always keeps one spare column for the next header, and this drops it. With two
    // subjects the count goes from 3 to 4 to 5 and ends at 4.
    if (Grid->columnCount() > 3)
        Grid->setColumnCount(Grid->columnCount() - 1);
}

void TKlassenUebersDlg::zeilenFuellen()
{
    Dataset& p = *m_abfragen->Pers;
    int zeile = 1;
    for (p.first(); !p.eof(); p.next()) {
        const TMapFieldSource quelle({{kNr, p.value(kNr)}, {QStringLiteral("VOGO"), p.value(QStringLiteral("VOGO"))}});
        setzeZelle(zeile, 0, p.value(kNr).toString());
        setzeZelle(zeile, 1, p.value(QStringLiteral("Vorname")).toString() + u' ' + p.value(QStringLiteral("Nachname")).toString());
        // Appended once per row, so that index row - 1 in m_vogo stays in step with the grid.
        m_vogo << int(GeltendeVOGOVonSchueler(quelle));
        ++zeile;
        Grid->setRowCount(zeile + 1);
    }
    if (Grid->rowCount() > 2)
        Grid->setRowCount(Grid->rowCount() - 1);
}

void TKlassenUebersDlg::notenEintragen(Dataset& noten, bool mitArt, bool ab2019)
{
    for (noten.first(); !noten.eof(); noten.next()) {
        const QString nr = noten.value(kNr).toString();
        const int zeile = zeileVon(nr);
        // A grade without a pupil row ends the whole fill, and Fuellen shows the message. A grade
        // without a column is just passed over.
        if (zeile < 0)
            throw Exception(QStringLiteral("Schüler mit Nummer ") + nr + QStringLiteral(" konnte nicht gefunden werden"));
        const QString fach = noten.value(QStringLiteral("Fach")).toString();
        const int spalte = spalteVon(mitArt ? kursKopf(fach, noten.value(QStringLiteral("Art")).toInt()) : fach);
        if (spalte < 0)
            continue;
        const int r = ZeilenVOGO(zeile);
        const int wert = noten.value(QStringLiteral("Leistung")).toInt();
        // A 5 becomes "05" under VOGO2002, and under VOGO2016 if ab2019 is set; otherwise it stays
        // "5".
        const bool zweistellig = r == VOGO2002 || (r == VOGO2016 && ab2019);
        const QString note = zweistellig ? QStringLiteral("%1").arg(wert, 2, 10, QLatin1Char('0')) : QString::number(wert);
        const QTableWidgetItem* alt = Grid->item(zeile, spalte);
        // Further grades for the same cell are joined, such as "05/11". The old text is read
        // before setzeZelle replaces the item, since alt is deleted by that.
        setzeZelle(zeile, spalte, alt && !alt->text().isEmpty() ? alt->text() + u'/' + note : note);
    }
}

void TKlassenUebersDlg::zusatzSpalten(const QString& titel1, const QString& feld1, const QString& titel2,
                                      const QString& feld2)
{
    const int erste = Grid->columnCount();
    Grid->setColumnCount(erste + 2);
    setzeZelle(0, erste, titel1);
    setzeZelle(0, erste + 1, titel2);
    Dataset& p = *m_abfragen->Pers;
    int zeile = 1;
    // No lookup by number here: the rows match because zeilenFuellen walked the same dataset in
    // the same order, starting at row 1.
    for (p.first(); !p.eof(); p.next(), ++zeile) {
        setzeZelle(zeile, erste, p.value(feld1).toString());
        setzeZelle(zeile, erste + 1, p.value(feld2).toString());
    }
}

void TKlassenUebersDlg::setzeZelle(int row, int col, const QString& text)
{
    auto* it = new QTableWidgetItem(text);
    // a plain subject column shows a failing single grade in red
    if (row > 0 && col > 1) {
        // The header has to be in place before the grades. Its length of two tells a plain subject
        // from a marked course, and joined grades fail toInt, so neither turns red. With ab2019 a
        // "04" is red and "05" is not; otherwise 5 and 6 are red.
        const QTableWidgetItem* kopf = Grid->item(0, col);
        bool ok = false;
        const int v = text.toInt(&ok);
        const bool ab2019 = m_dm && m_dm->context().istJahrgang2019Ab2018();
        if (ok && kopf && kopf->text().size() == 2 && (ab2019 ? (v > 0 && v < 5) : (v >= 5 && v <= 6)))
            it->setBackground(Qt::red);
    }
    // The grid takes ownership of the item and deletes the one it replaces.
    Grid->setItem(row, col, it);
}

void TKlassenUebersDlg::fixeZellenFaerben()
{
    const QBrush fest = palette().button();
    for (int r = 0; r < Grid->rowCount(); ++r)
        for (int c = 0; c < Grid->columnCount(); ++c)
            if (r == 0 || c < 2) {
                if (!Grid->item(r, c))
                    Grid->setItem(r, c, new QTableWidgetItem);
                Grid->item(r, c)->setBackground(fest);
            }
}

int TKlassenUebersDlg::zeileVon(const QString& schuelerNr) const
{
    for (int r = 1; r < Grid->rowCount(); ++r)
        if (const QTableWidgetItem* it = Grid->item(r, 0); it && it->text() == schuelerNr)
            return r;
    return -1;
}

int TKlassenUebersDlg::spalteVon(const QString& kopf) const
{
    // Starts behind the number and name columns, so their titles cannot match a subject.
    for (int c = 2; c < Grid->columnCount(); ++c)
        if (const QTableWidgetItem* it = Grid->item(0, c); it && it->text() == kopf)
            return c;
    return -1;
}

void TKlassenUebersDlg::DruckenClick()
{
    try {
        TGridRep rep(this);
        rep.setObjectName(QStringLiteral("KlassenUebersDruck"));
        rep.SetReportID(QStringLiteral("StandardVorlageQuer"));
        // Uses the class the grid was filled for, which need not be read again from the current
        // pupil.
        rep.Titel = QStringLiteral("Notenübersicht der Klasse %1, %2. Halbjahr").arg(m_aktKlasse).arg(m_hj);
        rep.Orientation = TDataReport::poLandscape;
        rep.linkerRand = 5;
        rep.Ueberschriften = true;
        rep.horzTrenn = false;
        rep.vertTrenn = false;
        const TTableWidgetGridSource quelle(*Grid, 1);
        // The report keeps only a pointer, so quelle must live until Print returns.
        rep.Grid = &quelle;
        rep.Print();
    } catch (const Exception& e) {
        ShowErrorBox(this, e.message());
    }
}

} // namespace orvik
