/*
 * Lists the choices made in one subject, or the choices of those pupils who took both of two
 * subjects. The constructor fixes the filters and decides whether there is a second subject;
 * FillWahlListe then fetches the matching choices through wahlenIn and leaves the result in
 * wahllist, which the base class declares.
 */
#include "ui/kursplaner/kwfaecherwahllistedlg.h"

#include "planner/kw.h"
#include "planner/kwkurswahl.h"
#include "planner/kwtexte.h"
#include "ui/kursplaner/kwoptdlgtexte.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

namespace orvik {

TKWFaecherWahlListeDlg::TKWFaecherWahlListeDlg(TDM& dm, bool elfer, int sem, TSchwerpunktSet ss, PKennungenSet ps,
                                               KursTypenSet tf, const TKWFachAuswahl& fach2,
                                               const TKWFachAuswahl& fach1, QWidget* parent)
    : TKWGeneralWahlDlg(dm, QStringLiteral("KurswahlenlisteFaecherWahlListe"), parent), m_elfer(elfer), m_sem(sem),
      m_ss(ss), m_ps(ps), m_tf(tf), m_fach1(fach1)
{
    setObjectName(QStringLiteral("KWFaecherWahlListeDlg"));
    setWindowTitle(QStringLiteral("Fächer-Wahl-Liste"));
    folgtKartei = false;
    KarteiCB->hide();
    // A second subject that is empty or equal to the first is dropped, so a call with the same
    // subject twice, as from a diagonal cell of the overview matrix, gives the plain list of one
    // subject.
    if (!fach2.fach.isEmpty() && !(fach2 == fach1))
        m_fach2 = fach2;
    QString fachText = FachKennzArtText(fach1.fach, fach1.kennz, fach1.art);
    if (m_fach2)
        fachText += QLatin1Char('/') + FachKennzArtText(m_fach2->fach, m_fach2->kennz, m_fach2->art);
    QStringList typen;
    for (KursTypen t : tf)
        typen << KursTypText(t);
    auto* g = new QGridLayout;
    FachLabel = new QLabel(fachText, this);
    FachLabel->setObjectName(QStringLiteral("FachLabel"));
    TypenLabel = new QLabel(typen.join(QStringLiteral(" / ")), this);
    TypenLabel->setObjectName(QStringLiteral("TypenLabel"));
    SemLabel = new QLabel(QString::number(sem), this);
    SemLabel->setObjectName(QStringLiteral("SemLabel"));
    g->addWidget(new QLabel(QStringLiteral("Fach:"), this), 0, 0);
    g->addWidget(FachLabel, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("für Typen:"), this), 1, 0);
    g->addWidget(TypenLabel, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("für Semerster:"), this), 2, 0);
    g->addWidget(SemLabel, 2, 1);
    kopf()->addLayout(g);
    kopf()->addStretch();
}

// Both subjects go through the same filters; otherwise the pupils found for them could not be
// compared.
std::vector<TKWKursWahl*> TKWFaecherWahlListeDlg::wahlenIn(const TKWFachAuswahl& f) const
{
    std::vector<TKWKursWahl*> l;
    kw()->fillWahlenInFach(f.fach, f.kennz, f.art, m_tf, m_ps, m_ss, m_sem, m_elfer, l);
    return l;
}

void TKWFaecherWahlListeDlg::FillWahlListe()
{
    const std::vector<TKWKursWahl*> l1 = wahlenIn(m_fach1);
    if (!m_fach2) {
        wahllist = l1;
        return;
    }
    const std::vector<TKWKursWahl*> l2 = wahlenIn(*m_fach2);
    auto enthalten = [this](const TKWKursWahl* w) { return std::find(wahllist.begin(), wahllist.end(), w) != wahllist.end(); };
    for (TKWKursWahl* w1 : l1) {
        // Pairs by pupil: with choices of A and B in the first subject and of B and C in the
        // second, only B's two choices are listed, the first subject's directly before the
        // second's.
        const auto w2 = std::find_if(l2.begin(), l2.end(), [&](const TKWKursWahl* w) { return w->Schueler() == w1->Schueler(); });
        if (w2 == l2.end())
            continue;
        wahllist.push_back(w1);
        // Compared by pointer, so a choice already in the list is not entered a second time as a
        // partner.
        if (!enthalten(*w2))
            wahllist.push_back(*w2);
    }
}

} // namespace orvik
