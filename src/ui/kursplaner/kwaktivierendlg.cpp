#include "ui/kursplaner/kwaktivierendlg.h"

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace orvik {

TKWAktivierenDlg::TKWAktivierenDlg(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("KWAktivierenDlg"));
    setWindowTitle(QStringLiteral("Kursplaner aktivieren"));
    setModal(false);
    auto* l = new QVBoxLayout(this);
    GruppeLabel = new QLabel(this);
    Fortschritt = new QProgressBar(this);
    Fortschritt->setMinimumWidth(320);
    l->addWidget(GruppeLabel);
    l->addWidget(Fortschritt);
}

void TKWAktivierenDlg::Zeigen(const QString& titel)
{
    setWindowTitle(titel);
    show();
    repaint();
}

void TKWAktivierenDlg::NeueGruppe(const QString& titel, int anzahl)
{
    GruppeLabel->setText(titel);
    m_schritt = 0;
    m_anzahl = anzahl;
    m_gezeigt = -1;
    Fortschritt->setRange(0, std::max(anzahl, 1));
    Fortschritt->setValue(0);
    if (isVisible())
        repaint();
}

void TKWAktivierenDlg::NextStep()
{
    ++m_schritt;
    // Repainted at each percent, not at every row.
    const int prozent = m_anzahl > 0 ? m_schritt * 100 / m_anzahl : 100;
    if (prozent == m_gezeigt)
        return;
    m_gezeigt = prozent;
    Fortschritt->setValue(std::min(m_schritt, Fortschritt->maximum()));
    if (isVisible())
        Fortschritt->repaint();
}

void TKWAktivierenDlg::Schliessen() { hide(); }

} // namespace orvik
