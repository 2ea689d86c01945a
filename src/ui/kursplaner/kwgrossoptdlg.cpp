/*
 * Builds the button surface shared by the windows that optimise a whole part of the course years:
 * a row of procedure boxes, a row of course tools and a closing row, appended in that order to the
 * layout of the base dialog. The buttons hold no logic; each passes its click to an inherited
 * action or straight to the plan. Which years an action covers is left to the descendant through
 * GetOptJahrgSet, which OptJahrgSet forwards to.
 */
#include "ui/kursplaner/kwgrossoptdlg.h"

#include "planner/kw.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvik {

TKWGrossOptDlg::TKWGrossOptDlg(TDM& dm, QWidget* parent) : TKWGeneralOptDlg(dm, parent)
{
    // Both row layouts are created here, so a descendant's constructor can already add to them
    // through verfahren() and werkzeuge().
    m_verfahren = new QHBoxLayout;
    inhalt()->addLayout(m_verfahren);
    // Returns the inner layout rather than the box, since that is what knopf fills; the box itself
    // belongs to the window.
    auto box = [this](const QString& titel, const QString& name) {
        auto* g = new QGroupBox(titel, this);
        g->setObjectName(name);
        auto* l = new QVBoxLayout(g);
        m_verfahren->addWidget(g);
        return l;
    };
    QVBoxLayout* v1 = box(QStringLiteral("Verfahren I"), QStringLiteral("Verfahren1"));
    knopf(v1, QStringLiteral("Schnell-Optimierung"), QStringLiteral("SOptButton"), [this] { RunSOpt(); });
    // Several actions are offered in more than one box with the same handler, so the numbered
    // object names are what tells these buttons apart.
    knopf(v1, QStringLiteral("Umfeld-Suche"), QStringLiteral("HillButton1"), [this] { RunHillClimbing(); });
    knopf(v1, QStringLiteral("Wahlen freisetzen"), QStringLiteral("WahlenFreiButton1"), [this] { WahlenFreisetzen(); });
    QVBoxLayout* v2 = box(QStringLiteral("Verfahren II"), QStringLiteral("Verfahren2"));
    // kw() is evaluated at the click and not captured, so the button acts on the plan that is
    // current then.
    knopf(v2, QStringLiteral("gesetzte Kurse arretieren"), QStringLiteral("ArretierButton"), [this] { kw().ArretierKurse(); },
          true);
    knopf(v2, QStringLiteral("Anfangs-Kursverteilung"), QStringLiteral("GreedyButton"), [this] { RunKursGreedy(); });
    knopf(v2, QStringLiteral("Umfeld-Suche"), QStringLiteral("HillButton2"), [this] { RunHillClimbing(); });
    knopf(v2, QStringLiteral("Wahlen freisetzen"), QStringLiteral("WahlenFreiButton2"), [this] { WahlenFreisetzen(); });
    QVBoxLayout* z = box(QStringLiteral("Kurszuteilung"), QStringLiteral("Zuteilung"));
    knopf(z, QStringLiteral("eindeutige Kurse zuordnen"), QStringLiteral("EindeutigButton"), [this] { kw().EindeutigeZuordnung(); });
    knopf(z, QStringLiteral("schnelle Kurszuteilung"), QStringLiteral("EinfachButton"), [this] { RunEinfacheVerteilung(); });
    knopf(z, QStringLiteral("ausführliche Kurszuteilung"), QStringLiteral("DetailButton"), [this] { RunDetailedZuteilung(); });
    knopf(z, QStringLiteral("dynamische Kurszuteilung"), QStringLiteral("DynamButton"), [this] { RunDynamischeZuteilung(); });
    knopf(z, QStringLiteral("Wahlen freisetzen"), QStringLiteral("WahlenFreiButton3"), [this] { WahlenFreisetzen(); });

    m_werkzeuge = new QHBoxLayout;
    inhalt()->addLayout(m_werkzeuge);
    knopf(m_werkzeuge, QStringLiteral("Kurse freisetzen"), QStringLiteral("KurseFreiButton"), [this] { KurseFreisetzen(); });
    knopf(m_werkzeuge, QStringLiteral("alle Kurse lösen"), QStringLiteral("LoesenButton"), [this] { kw().LoeseKurse(); });
    knopf(m_werkzeuge, QStringLiteral("als Anfang definieren"), QStringLiteral("TakeAsAnfButton"), [this] { kw().TakeAsAnf(); },
          true);
    knopf(m_werkzeuge, QStringLiteral("auf Anfang setzen"), QStringLiteral("PutOnAnfButton"), [this] { kw().PutOnAnf(); });
    auto* schliessen = new QPushButton(QStringLiteral("&Schließen"), this);
    schliessen->setObjectName(QStringLiteral("SchliessenButton"));
    connect(schliessen, &QPushButton::clicked, this, &QWidget::close);
    auto* unten = new QHBoxLayout;
    unten->addStretch();
    unten->addWidget(schliessen);
    inhalt()->addLayout(unten);
}

} // namespace orvik
