/*
 * Shows the pupils of another year group in a table and takes the selected one over. The
 * constructor creates the data part and the widgets, then FormCreate connects the data and binds
 * the table. Selecting a row moves the dataset's record, and the take-over is started without
 * naming a pupil, so the two must stay in step. Messages from the data part come back through
 * Meldung into the memo and the log.
 */
#include "ui/rueckgaenger/rueckgaengerdlg.h"

#include "data/rueckgaengerdaten.h"
#include "platform/dataset/sqldataset.h"
#include "platform/util/exception.h"
#include "ui/kataloge/katalogmodell.h"
#include "ui/main/kopfform.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace orvik {

TRueckgaengerDlg::TRueckgaengerDlg(TDM& dm, Verbinden verbinden, QWidget* parent)
    : QDialog(parent), m_logger(QString::fromLatin1(LoggerNames::Rueckgaenger)), m_verbinden(std::move(verbinden))
{
    setObjectName(QStringLiteral("RueckgaengerDlg"));
    setWindowTitle(QStringLiteral("Jahrgang wechseln"));
    // The callback writes to the Meldungen memo, which is created further down. The data part must
    // therefore not report before FormCreate, the last call of this constructor.
    m_daten = std::make_unique<TRueckgaengerDaten>(dm, [this](const QString& t, bool f) { Meldung(t, f); });
    auto* layout = new QVBoxLayout(this);
    Anweisung = new QLabel(QStringLiteral("Wählen Sie den Schüler bzw. die Schülerin aus, die Sie in den aktuellen Jahrgang "
                                          "übernehmen wollen."),
                           this);
    Anweisung->setWordWrap(true);
    layout->addWidget(Anweisung);
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(DBGrid1, 1);
    auto* knopf = new QHBoxLayout;
    StartButton = new QPushButton(QStringLiteral("Person übernehmen"), this);
    StartButton->setObjectName(QStringLiteral("StartButton"));
    knopf->addWidget(StartButton);
    knopf->addStretch();
    layout->addLayout(knopf);
    layout->addWidget(new QLabel(QStringLiteral("Meldungen:"), this));
    Meldungen = new QPlainTextEdit(this);
    Meldungen->setObjectName(QStringLiteral("Meldungen"));
    Meldungen->setReadOnly(true);
    layout->addWidget(Meldungen, 1);
    auto* unten = new QHBoxLayout;
    btnAblage = new QPushButton(QStringLiteral("Ablage"), this);
    btnAblage->setObjectName(QStringLiteral("btnAblage"));
    SchliessenButton = new QPushButton(QStringLiteral("Schließen"), this);
    SchliessenButton->setObjectName(QStringLiteral("SchliessenButton"));
    HilfeButton = new QPushButton(QStringLiteral("Hilfe"), this);
    HilfeButton->setObjectName(QStringLiteral("HilfeButton"));
    unten->addWidget(btnAblage);
    unten->addStretch();
    unten->addWidget(SchliessenButton);
    unten->addWidget(HilfeButton);
    layout->addLayout(unten);
    // Exceptions of the take-over are caught here and handed to the application's handler, because
    // they must not pass through Qt's signal delivery.
    connect(StartButton, &QPushButton::clicked, this, [this] {
        try {
            StartButtonClick();
        } catch (const Exception& e) {
            TKopfForm::ApplicationEvents1Exception(e.message());
        }
    });
    connect(btnAblage, &QPushButton::clicked, this, &TRueckgaengerDlg::btnAblageClick);
    // Closing counts as accepted; reject() is redirected to accept() too, so Escape gives the same
    // result.
    connect(SchliessenButton, &QPushButton::clicked, this, &QDialog::accept);
    // The help callback is optional; without it the button does nothing.
    connect(HilfeButton, &QPushButton::clicked, this, [this] {
        if (Hilfe)
            Hilfe(QStringLiteral("Sevrano.chm"), 166);
    });
    setFixedSize(620, 560);
    FormCreate();
}

// Defined here because the header only forward-declares TRueckgaengerDaten, and unique_ptr needs
// the complete type to delete it.
TRueckgaengerDlg::~TRueckgaengerDlg() = default;

// Connects first and asks for the table afterwards. Without a table the grid stays without a model
// and the dialog still opens, with nothing to select.
void TRueckgaengerDlg::FormCreate()
{
    if (m_verbinden)
        m_verbinden(*m_daten);
    SqlDataset* alt = m_daten->AltSchuelerTable();
    if (!alt)
        return;
    m_modell = new TKatalogModell(alt, DBGrid1);
    m_modell->setColumns({QStringLiteral("SchuelerNr"), QStringLiteral("Vorname"), QStringLiteral("Nachname"),
                          QStringLiteral("Geburtsdatum")});
    m_modell->setTitel(QStringLiteral("SchuelerNr"), QStringLiteral("Schüler-Nr."));
    DBGrid1->setModel(m_modell);
    // Must come after setModel, which gives the view a new selection model, and before selectRow,
    // so that the first selection is already followed. Rows count from 0 and records from 1: row 2
    // is record 3. The comparison avoids setting a record that is already current.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [alt](const QModelIndex& cur) {
        if (cur.isValid() && alt->recNo() != cur.row() + 1)
            alt->setRecNo(cur.row() + 1);
    });
    // Preselects the first pupil, so a filled list starts with a valid choice.
    if (!alt->isEmpty())
        DBGrid1->selectRow(0);
}

// Passes no pupil: the selection has already placed the table's record. Exceptions go up to the
// click handler in the constructor.
void TRueckgaengerDlg::StartButtonClick()
{
    m_daten->Uebernehmen();
}

// Serves as the data part's message callback. Every message goes to the memo and the log; only the
// memo line gets the "Fehler: " prefix, as the log has its own error level.
void TRueckgaengerDlg::Meldung(const QString& text, bool fehler)
{
    Meldungen->appendPlainText(fehler ? QStringLiteral("Fehler: ") + text : text);
    // Draws at once, since the take-over runs inside the click handler and ordinary paint events
    // wait until it returns.
    Meldungen->repaint();
    if (fehler)
        m_logger.error(text);
    else
        m_logger.info(text);
}

// Does nothing as long as no callback has been set.
void TRueckgaengerDlg::btnAblageClick()
{
    if (AblageZeigen)
        AblageZeigen();
}

} // namespace orvik
