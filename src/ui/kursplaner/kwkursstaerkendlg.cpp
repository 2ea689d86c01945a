/*
 * Shows average course sizes in a fixed, read-only table of three rows by four columns. The
 * numbers are computed once, while the constructor runs, so an open dialog does not follow later
 * changes in the planner.
 */
#include "ui/kursplaner/kwkursstaerkendlg.h"

#include "domain/abitypes.h"
#include "planner/kw.h"
#include "ui/kursplaner/kwkartenhilfen.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace orvik {

TKWKursstaerkenDlg::TKWKursstaerkenDlg(TDM& dm, TKW& kw, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("KWKursstaerkenDlg"));
    setWindowTitle(QStringLiteral("durchschn. Kursstärken"));
    auto* haupt = new QVBoxLayout(this);
    haupt->addWidget(new QLabel(QStringLiteral("durchschnittliche Kursstärken:"), this));
    Grid = new QTableWidget(3, 4, this);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->horizontalHeader()->hide();
    Grid->verticalHeader()->hide();
    auto setze = [this](int row, int col, const QString& text) { Grid->setItem(row, col, new QTableWidgetItem(text)); };
    setze(0, 1, QStringLiteral("EPh"));
    setze(0, 2, QStringLiteral("QPh1"));
    setze(0, 3, QStringLiteral("QPh2"));
    setze(1, 0, KWKursTypText(dm, ktLK));
    setze(2, 0, KWKursTypText(dm, ktGK));
    // CalcKursstaerken hands back its five averages through these reference arguments. The entry
    // phase has one figure, ePh, which goes into the ktGK row; its cell in the ktLK row stays
    // blank.
    double lk12 = 0, lk13 = 0, gk12 = 0, gk13 = 0, ePh = 0;
    kw.CalcKursstaerken(lk12, lk13, gk12, gk13, ePh);
    // Two decimals, padded to a width of five: 9.5 gives " 9.50" and 18.25 gives "18.25".
    auto zahl = [](double d) { return QString::asprintf("%5.2f", d); };
    setze(1, 1, QString());
    setze(1, 2, zahl(lk12));
    setze(1, 3, zahl(lk13));
    setze(2, 1, zahl(ePh));
    setze(2, 2, zahl(gk12));
    setze(2, 3, zahl(gk13));
    haupt->addWidget(Grid);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    haupt->addWidget(ok, 0, Qt::AlignRight);
}

} // namespace orvik
