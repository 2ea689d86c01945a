#include "ui/klassenuebers/klassenuebersdlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace orvik {

namespace {
QPointer<TKlassenUebersDlg> g_instanz;
} // namespace

TKlassenUebersDlg* TKlassenUebersDlg::Instanz() { return g_instanz.data(); }

TKlassenUebersDlg* TKlassenUebersDlg::CreateFuerHalbjahr(QWidget* owner, int ahj)
{
    auto* w = new TKlassenUebersDlg(ahj, owner);
    w->AfterConstruction();
    g_instanz = w;
    return w;
}

TKlassenUebersDlg::TKlassenUebersDlg(int ahj, QWidget* parent)
    : TGeneralDlg(parent)
    , m_hj(ahj)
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
    HJLabel = new QLabel(QString::number(m_hj) + QStringLiteral(". Halbjahr"), this);
    HJLabel->setObjectName(QStringLiteral("HJLabel"));
    kopf->addWidget(HJLabel);
    kopf->addStretch();
    layout->addLayout(kopf);
    Grid = new QTableWidget(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    layout->addWidget(Grid, 1);
}

TKlassenUebersDlg::~TKlassenUebersDlg() = default;

} // namespace orvik
