/*
 * Lets the user mark which jgsQPh1 bars carry the first and the second leading course and hands
 * the choice to the planner. The constructor fills both lists, Zuordnung turns the two selections
 * into a table indexed by bar number, and OKClick passes that table to AutomSetPKs before it calls
 * CopyPKs. The list items hold plain pointers to the bars, so the bars must stay alive while the
 * dialog reads them.
 */
#include "ui/kursplaner/kwautompksetzendlg.h"

#include "data/dm.h"
#include "planner/kw.h"
#include "planner/kwleiste.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvik {

TKWAutomPKSetzenDlg::TKWAutomPKSetzenDlg(TDM& dm, QWidget* parent) : QDialog(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("KWAutomPKSetzenDlg"));
    setWindowTitle(QStringLiteral("Automatisches Setzen der Prüfungskurse"));
    auto* haupt = new QVBoxLayout(this);
    haupt->addWidget(new QLabel(QStringLiteral("Bitte geben Sie an, welche Leiste den 1. bzw. 2. Leistungskurs angibt.\n"
                                               "P3, P4 und ggf. der P4-Ersatzkurs (für Sport P4) werden ebenfalls bestimmt."),
                                this));
    auto* g = new QGridLayout;
    LK1 = new QListWidget(this);
    LK1->setObjectName(QStringLiteral("LK1"));
    LK2 = new QListWidget(this);
    LK2->setObjectName(QStringLiteral("LK2"));
    int spalte = 0;
    for (auto [liste, text] : {std::pair{LK1, "Leisten für LK&1:"}, std::pair{LK2, "Leisten für LK&2:"}}) {
        auto* l = new QLabel(QString::fromUtf8(text), this);
        l->setBuddy(liste);
        liste->setSelectionMode(QAbstractItemView::MultiSelection);
        g->addWidget(l, 0, spalte);
        g->addWidget(liste, 1, spalte++);
    }
    haupt->addLayout(g);
    if (dm.aktkw)
        for (TKWLeiste* l : dm.aktkw->leistenliste)
            if (l->jahrg == jgsQPh1)
                for (QListWidget* liste : {LK1, LK2}) {
                    // Both lists get each bar in the same pass, so a row number means the same bar
                    // in LK1 and LK2. Zuordnung relies on this, so neither list may be sorted or
                    // filtered alone.
                    auto* i = new QListWidgetItem(QString::asprintf("Nr. %d (", l->Nummer()) + l->beschr + QLatin1Char(')'), liste);
                    i->setData(Qt::UserRole, QVariant::fromValue<void*>(l));
                }
    auto* knoepfe = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    knoepfe->button(QDialogButtonBox::Ok)->setDefault(true);
    connect(knoepfe, &QDialogButtonBox::accepted, this, [this] {
        OKClick();
        accept();
    });
    connect(knoepfe, &QDialogButtonBox::rejected, this, &QDialog::reject);
    haupt->addWidget(knoepfe);
}

std::vector<quint8> TKWAutomPKSetzenDlg::Zuordnung() const
{
    // Numbers without a listed bar keep the 3.
    std::vector<quint8> z(31, 3);
    for (int i = 0; i < LK1->count(); ++i) {
        const int n = static_cast<TKWLeiste*>(LK1->item(i)->data(Qt::UserRole).value<void*>())->Nummer();
        if (n < 0 || n > 30)
            continue;
        // LK1 wins if a bar is marked in both lists: bar 5 selected in LK1 and LK2 gives z[5] = 0.
        z[std::size_t(n)] = LK1->item(i)->isSelected() ? 0 : LK2->item(i)->isSelected() ? 1 : 3;
    }
    return z;
}

void TKWAutomPKSetzenDlg::OKClick()
{
    const std::vector<quint8> z = Zuordnung();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The destructor restores the cursor on every way out of the method, including an exception
    // from the calls below.
    struct Cursor {
        ~Cursor() { QApplication::restoreOverrideCursor(); }
    } cursor;
    if (m_dm.aktkw)
        m_dm.aktkw->AutomSetPKs(z, 30);
    m_dm.CopyPKs();
}

} // namespace orvik
