/*
 * Builds a modal dialog around a catalogue dataset and reports the choice through that dataset's
 * current row. No copy of the choice is kept, so a caller has to read Eintrag and Kurzform before
 * the dataset moves or closes.
 */
#include "ui/konferenz/verhaltenlookupdlg.h"

#include "platform/dataset/dataset.h"
#include "platform/ui/abidbgrid.h"
#include "platform/ui/modalresult.h"

#include <QAbstractItemView>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvik {

TVerhaltenLookupDlg::TVerhaltenLookupDlg(Dataset* katalog, const QString& caption, const QString& prompt, QWidget* parent)
    : QDialog(parent), m_katalog(katalog)
{
    setWindowTitle(caption);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    auto* layout = new QVBoxLayout(this);
    Prompt = new QLabel(prompt, this);
    layout->addWidget(Prompt);
    Grid = new TAbiDBGrid(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setDataset(katalog, {QStringLiteral("Eintrag"), QStringLiteral("Kurzform")});
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setColumnWidth(0, 420);
    Grid->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(Grid, 1);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("Abbrechen"), this);
    knoepfe->addWidget(OKBtn);
    knoepfe->addWidget(CancelBtn);
    layout->addLayout(knoepfe);
    connect(OKBtn, &QPushButton::clicked, this, [this] { done(mrOk); });
    // Escape ends a QDialog with Rejected rather than through this button, so a caller should test
    // for mrOk and not for one particular cancel code.
    connect(CancelBtn, &QPushButton::clicked, this, [this] { done(mrAbort); });
    connect(Grid, &QAbstractItemView::doubleClicked, OKBtn, &QPushButton::click);
    // Opens on the catalogue's current record. Record numbers start at 1 and model rows at 0, so
    // record 3 selects row 2.
    if (m_katalog && m_katalog->isActive() && !m_katalog->isEmpty())
        Grid->setCurrentIndex(Grid->model()->index(m_katalog->recNo() - 1, 0));
    resize(560, 360);
    setFixedSize(size());
}

QString TVerhaltenLookupDlg::wert(const char* feld) const
{
    // A null, closed or empty catalogue gives an empty string, so both getters can be called
    // without a chosen entry.
    if (!m_katalog || !m_katalog->isActive() || m_katalog->isEmpty())
        return {};
    return m_katalog->value(QString::fromLatin1(feld)).toString();
}

QString TVerhaltenLookupDlg::Eintrag() const { return wert("Eintrag"); }
QString TVerhaltenLookupDlg::Kurzform() const { return wert("Kurzform"); }

} // namespace orvik
