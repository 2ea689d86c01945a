/*
 * Collects the problems of one operation in a table and shows them in a window. A run starts with
 * NewBericht, which sets headings and column count, continues with one AddFehler per problem and
 * ends with AktiviereBeiFehler, which hides the window if fehlergemacht is still false. The print
 * hook is stored outside the window, so it can be installed before or after the window is created.
 */
#include "fehlerbericht.h"

#include <QLayout>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTime>
#include <QVBoxLayout>

namespace orvik {

namespace {
TFehlerBericht* g_fehlerBericht = nullptr;

TFehlerBericht::PrintHook& printHook()
{
    static TFehlerBericht::PrintHook h;
    return h;
}
}

TFehlerBericht* FehlerBericht() { return g_fehlerBericht; }

TFehlerBericht::TFehlerBericht(QWidget* parent)
    : TGeneralDlg(parent), log(QString::fromLatin1(LoggerNames::Fehlerbericht))
{
    FDockable = true;
    setObjectName(QStringLiteral("FehlerBericht"));
    setWindowTitle(QStringLiteral("Fehler-Bericht"));
    setWindowFlag(Qt::Window);
    resize(649, 349);

    Label1 = new QLabel(QStringLiteral("Es traten Probleme bei der folgenden Operation auf:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    ProblemLabel = new QLabel(QStringLiteral("Problem"), this);
    ProblemLabel->setObjectName(QStringLiteral("ProblemLabel"));
    QFont bold = ProblemLabel->font();
    bold.setBold(true);
    ProblemLabel->setFont(bold);
    LastCheckLabel = new QLabel(QStringLiteral("Bericht von:"), this);
    LastCheckLabel->setObjectName(QStringLiteral("LastCheckLabel"));
    Grid = new QTableWidget(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->horizontalHeader()->setVisible(false);
    Grid->verticalHeader()->setVisible(false);
    Grid->horizontalHeader()->setDefaultSectionSize(40);
    Grid->verticalHeader()->setDefaultSectionSize(16);
    PrintButton = new QPushButton(QStringLiteral("&Drucken"), this);
    PrintButton->setObjectName(QStringLiteral("PrintButton"));
    // Picks up a hook installed before this window existed; SetPrintHook updates the button for
    // later changes.
    PrintButton->setEnabled(bool(printHook()));
    connect(PrintButton, &QPushButton::clicked, this, &TFehlerBericht::PrintButtonClick);
    BitBtn1 = new QPushButton(QStringLiteral("Schließen"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    connect(BitBtn1, &QPushButton::clicked, this, &QWidget::close);

    auto* top = new QVBoxLayout(this);
    top->addWidget(Label1);
    top->addWidget(ProblemLabel);
    top->addWidget(LastCheckLabel);
    top->addWidget(Grid, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(PrintButton);
    buttons->addWidget(BitBtn1);
    top->addLayout(buttons);
    // The first window becomes the global one and a further one does not displace it; the
    // destructor clears the pointer only if it is its own.
    if (!g_fehlerBericht)
        g_fehlerBericht = this;
}

void TFehlerBericht::SetPrintHook(PrintHook hook)
{
    printHook() = std::move(hook);
    if (g_fehlerBericht)
        g_fehlerBericht->PrintButton->setEnabled(bool(printHook()));
}

void TFehlerBericht::PrintButtonClick()
{
    if (printHook())
        printHook()(*this);
}

TFehlerBericht::~TFehlerBericht()
{
    if (g_fehlerBericht == this)
        g_fehlerBericht = nullptr;
}

// The cast yields null for a null window or one of another class, so such a call clears the global
// reference.
void TFehlerBericht::setFormVar(TFormBase* window) { g_fehlerBericht = qobject_cast<TFehlerBericht*>(window); }

void TFehlerBericht::NewBericht(const QString& operation, const QStringList& ueberschriften)
{
    fehlergemacht = false;
    LastCheckLabel->setText(QStringLiteral("Bericht von: ")
                            + QTime::currentTime().toString(QStringLiteral("hh:mm:ss")));
    FOperation = operation;
    ProblemLabel->setText(operation);
    Grid->clear();
    // clear() removes the items but keeps the table's size, so the old rows are cut off here,
    // leaving row 0 for the headings.
    Grid->setRowCount(1);
    Grid->setColumnCount(int(ueberschriften.size()));
    for (int c = 0; c < ueberschriften.size(); ++c) {
        auto* it = new QTableWidgetItem(ueberschriften[c]);
        QFont f = it->font();
        f.setBold(true);
        it->setFont(f);
        Grid->setItem(0, c, it);
    }
}

void TFehlerBericht::AddFehler(const QStringList& beschr)
{
    const int cols = Grid->columnCount();
    // Texts beyond the last heading are dropped, and missing ones leave their cells empty.
    const int n = std::min(cols, int(beschr.size()));
    // With MaxRows at 300 the table holds the headings and 299 problems. The next problem
    // overwrites row 299 with "...", so the text of the 299th is lost from the table too; the log
    // below still receives each problem while warnings are enabled.
    if (Grid->rowCount() >= MaxRows) {
        for (int c = 0; c < cols; ++c)
            Grid->setItem(MaxRows - 1, c, new QTableWidgetItem(QStringLiteral("...")));
    } else {
        const int row = Grid->rowCount();
        Grid->setRowCount(row + 1);
        for (int c = 0; c < n; ++c)
            Grid->setItem(row, c, new QTableWidgetItem(beschr[c]));
    }
    if (log.isWarnEnabled()) {
        QStringList pairs;
        for (int c = 0; c < n; ++c) {
            const QTableWidgetItem* head = Grid->item(0, c);
            // Headings Nr and Text with the values 7 and leer are logged as "Nr: 7, Text: leer".
            pairs << (head ? head->text() : QString()) + QStringLiteral(": ") + beschr[c];
        }
        TNdcScope ndc(FOperation);
        log.warn(pairs.join(QStringLiteral(", ")));
    }
    fehlergemacht = true;
}

// Shares the width among the columns in proportion to their longest text in characters, headings
// not counted. With longest texts of 10 and 30 in a grid 409 wide, 409 - 2 * 2 - 5 = 400 is split
// into 100 and 300.
void TFehlerBericht::fitColumns()
{
    const int cols = Grid->columnCount();
    if (cols == 0)
        return;
    QList<int> longest(cols, 0);
    int sum = 0;
    for (int c = 0; c < cols; ++c) {
        for (int r = 1; r < Grid->rowCount(); ++r)
            if (const QTableWidgetItem* it = Grid->item(r, c))
                longest[c] = std::max(longest[c], int(it->text().size()));
        sum += longest[c];
    }
    const int available = Grid->width() - 2 * cols - 5;
    for (int c = 0; c < cols; ++c) {
        // Without any problem text the columns share the width equally.
        const int w = sum > 0 ? int(double(longest[c]) / sum * available) : available / cols;
        // A column without text would come out at 0 and a very narrow grid could give negative
        // widths, hence the minimum of 1.
        Grid->setColumnWidth(c, std::max(w, 1));
    }
}

void TFehlerBericht::AktiviereBeiFehler(bool AModal)
{
    if (!fehlergemacht) {
        hide();
        return;
    }
    // fitColumns reads the grid's width, which is up to date only after the layout has been
    // applied.
    if (layout())
        layout()->activate();
    fitColumns();
    setWindowState(windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
    move(0, 0);
    if (AModal) {
        setWindowModality(Qt::ApplicationModal);
        show();
        raise();
        activateWindow();
        // This local loop holds the caller until FormClose emits closed, while events are still
        // handled.
        QEventLoop loop;
        QObject::connect(this, &TFehlerBericht::closed, &loop, &QEventLoop::quit);
        QObject::connect(this, &QObject::destroyed, &loop, &QEventLoop::quit);
        loop.exec();
        setWindowModality(Qt::NonModal);
    } else {
        Show();
        raise();
        activateWindow();
    }
}

void TFehlerBericht::FormClose()
{
    // Hiding alone would not end the loop of a modal call; the signal does.
    hide();
    emit closed();
}

} // namespace orvik
