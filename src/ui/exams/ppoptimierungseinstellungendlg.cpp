/*
 * Lets the user edit the plan's optimisation weights and search depth in text fields with up-down
 * buttons. One table in the constructor drives it: each row yields a label, an edit, an up-down
 * and an entry in m_werte that ties the edit to its value in the plan. The plan's values reach the
 * edits when the dialog is built and at its first show, the defaults on request, and only accept
 * writes back. The dialog holds a reference and raw pointers into the plan, so the plan must
 * outlive it.
 */
#include "ui/exams/ppoptimierungseinstellungendlg.h"

#include "exams/pplan.h"
#include "platform/ui/errorbox.h"
#include "platform/util/exception.h"
#include "ui/exams/ppupdown.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvik {

TPPOptimierungsEinstellungenDlg::TPPOptimierungsEinstellungenDlg(TPPlan& plan, QWidget* parent)
    : QDialog(parent), m_plan(plan)
{
    setWindowTitle(QStringLiteral("Optimierungseinstellungen"));
    using S = TPPStandardWertungen;
    // One row per setting. gruppe has to match a title in the group loop below, since an unknown
    // key would give a null grid. feld is null for BackTrackTiefe, which goes through m_plan
    // instead.
    struct Def {
        const char* gruppe;
        const char* label;
        const char* name;
        qint32* feld;
        qint32 standard;
        int min, max, step;
    };
    // Weights step by 10 and stay on one side of zero, except LehrerMehrPruefungenAmTag, which
    // spans -5000 to 5000. The two rows labelled "mehr als" can be told apart only by name.
    const Def defs[] = {
        {"Begünstigungen", "für Prüfungsplatz:", "PlanPositionBeguenstigung", &plan.Wertung_PlanPositionBeguenstigung, S::PlanPositionBeguenstigung, 0, 5000, 10},
        {"Begünstigungen", "für Schüler:", "SchuelerBeguenstigung", &plan.Wertung_SchuelerBeguenstigung, S::SchuelerBeguenstigung, 0, 5000, 10},
        {"Begünstigungen", "für Lehrer:", "LehrerBeguenstigung", &plan.Wertung_LehrerBeguenstigung, S::LehrerBeguenstigung, 0, 5000, 10},
        {"Schüler", "Prüfung am gleichen Tag:", "SchuelerPruefungAmGleichenTag", &plan.Wertung_SchuelerPruefungAmGleichenTag, S::SchuelerPruefungAmGleichenTag, -5000, 0, 10},
        {"Schüler", "1 Tag Entfernung zwischen \r\nden Prüfungen eines Schülers", "SchuelerPruefungsEntfernung", &plan.Wertung_SchuelerPruefungsEntfernung, S::SchuelerPruefungsEntfernung, 0, 5000, 10},
        {"Lehrer", "Raumwechsel:", "LehrerRaumWechsel", &plan.Wertung_LehrerRaumWechsel, S::LehrerRaumWechsel, -5000, 0, 10},
        {"Lehrer", "Prüfungen hintereinander", "LehrerMehrPruefungenHintereinander", &plan.Wertung_LehrerMehrPruefungenHintereinander, S::LehrerMehrPruefungenHintereinander, -5000, 0, 10},
        {"Lehrer", "Prüfungen am Tag", "LehrerMehrPruefungenAmTag", &plan.Wertung_LehrerMehrPruefungenAmTag, S::LehrerMehrPruefungenAmTag, -5000, 5000, 10},
        {"Lehrer", "Anschlußprüfung:", "LehrerPruefungenHintereinander", &plan.Wertung_LehrerPruefungenHintereinander, S::LehrerPruefungenHintereinander, 0, 5000, 10},
        {"weitere Einstellungen", "Prüfungs-Umsetzung:", "UmsetzungsTiefe", &plan.Wertung_UmsetzungsTiefe, S::UmsetzungsTiefe, -5000, 0, 10},
        {"Lehrer", "mehr als", "LehrerAnzPruefungenHintereinander", &plan.Wertung_LehrerAnzPruefungenHintereinander, S::LehrerAnzPruefungenHintereinander, 1, 10, 1},
        {"Lehrer", "mehr als", "LehrerAnzPruefungenAmTag", &plan.Wertung_LehrerAnzPruefungenAmTag, S::LehrerAnzPruefungenAmTag, 1, 10, 1},
        {"Optimierung", "Optimierungsschritte:", "BackTrackTiefe", nullptr, S::BackTrackTiefe, 1, 5, 1},
    };
    auto* layout = new QVBoxLayout(this);
    QHash<QString, QGridLayout*> gruppen;
    for (const char* g : {"Begünstigungen", "Schüler", "Lehrer", "Optimierung", "weitere Einstellungen"}) {
        auto* box = new QGroupBox(QString::fromUtf8(g), this);
        gruppen.insert(QString::fromUtf8(g), new QGridLayout(box));
        layout->addWidget(box);
    }
    for (const Def& d : defs) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(d.name));
        QGridLayout* g = gruppen.value(QString::fromUtf8(d.gruppe));
        // Read before anything is added, so label, edit and up-down share one new row. An empty
        // QGridLayout already reports 1, so the first setting sits in row 1.
        const int row = g->rowCount();
        g->addWidget(new QLabel(QString::fromUtf8(d.label), this), row, 0);
        g->addWidget(e, row, 1);
        g->addWidget(new TPPUpDown(e, d.min, d.max, d.step, this), row, 2);
        m_werte.append({QLatin1String(d.name), d.feld, d.standard, e});
    }
    auto* unten = new QHBoxLayout;
    auto* standard = new QPushButton(QStringLiteral("&Standard-Einstellungen"), this);
    auto* knoepfe = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    unten->addWidget(standard);
    unten->addWidget(knoepfe);
    layout->addLayout(unten);
    connect(standard, &QPushButton::clicked, this, &TPPOptimierungsEinstellungenDlg::StandardEinstellungen);
    connect(knoepfe, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(knoepfe, &QDialogButtonBox::rejected, this, &QDialog::reject);
    zeigeWerte();
}

// Finds an edit by the name given in the table, for example "BackTrackTiefe"; an unknown name
// gives null.
QLineEdit* TPPOptimierungsEinstellungenDlg::Edit(const QString& name) const
{
    for (const Wert& w : m_werte)
        if (w.name == name)
            return w.edit;
    return nullptr;
}

void TPPOptimierungsEinstellungenDlg::zeigeWerte()
{
    for (const Wert& w : m_werte)
        w.edit->setText(QString::number(w.feld ? *w.feld : m_plan.BackTrackTiefe));
}

// The first show reads the plan again and so picks up changes made since construction. Later shows
// leave the edits alone, so typed text survives hiding and showing.
void TPPOptimierungsEinstellungenDlg::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (showfirsttime)
        zeigeWerte();
    showfirsttime = false;
}

void TPPOptimierungsEinstellungenDlg::StandardEinstellungen()
{
    for (const Wert& w : m_werte)
        w.edit->setText(QString::number(w.standard));
}

void TPPOptimierungsEinstellungenDlg::accept()
{
    try {
        for (const Wert& w : m_werte) {
            const int v = TPPUpDown::AlsZahl(w.edit);
            // Null stands for the search depth, which is stored through a quint8 cast; its up-down
            // range of 1 to 5 fits.
            if (w.feld)
                *w.feld = v;
            else
                m_plan.BackTrackTiefe = quint8(v);
        }
    } catch (const Exception& e) {
        ShowErrorBox(this, e.message());
        return;
    }
    QDialog::accept();
}

} // namespace orvik
