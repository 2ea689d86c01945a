/*
 * Builds the card tab with the pupil's information text, check error, next exam and three
 * conditions met without further exams, each widget bound to a field of the pupil dataset. The
 * constructor creates the widgets once and leaves two panels hidden. SchuelerGeaendert then
 * decides what is visible and which condition texts apply: a null field means the whole record is
 * to be evaluated, a named field only the part that depends on it. The values themselves travel
 * through the field bindings, not through this class.
 */
#include "ui/kartei/infosseite.h"

#include "data/dm.h"
#include "platform/dataset/sqldataset.h"
#include "platform/ui/datasetfieldbinding.h"
#include "platform/ui/dbsetcheckbox.h"
#include "platform/ui/exdbtext.h"
#include "platform/util/exception.h"
#include "ui/kartei/karteiedit.h"
#include "ui/kartei/karteihilfen.h"
#include "ui/kartei/karteimemo.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace orvik {

TInfosSeite::TInfosSeite(TDM& dm, QWidget* parent) : TKarteiSeite(parent), FDM(dm)
{
    setObjectName(QStringLiteral("tsInfos"));
    Dataset* s = dm.SchuelerTable();
    auto* haupt = new QVBoxLayout(this);
    haupt->addWidget(new QLabel(QStringLiteral("Informationen und Hinweise:"), this));
    haupt->addWidget(new TKarteiMemo(s, QStringLiteral("InfoText"), this), 2);
    // the check's error text and code, shown for a negatively checked pupil
    panelFehler = new QWidget(this);
    panelFehler->setObjectName(QStringLiteral("panelFehler"));
    auto* pf = new QVBoxLayout(panelFehler);
    pf->setContentsMargins(0, 0, 0, 0);
    auto* fehler = new TKarteiMemo(s, QStringLiteral("Fehlertext"), panelFehler);
    fehler->setReadOnly(true);
    pf->addWidget(fehler, 1);
    auto* code = new TExDBText(panelFehler);
    code->setObjectName(QStringLiteral("FehlercodeText"));
    code->setField(new DatasetFieldBinding(s, QStringLiteral("FehlercodeText"), code));
    pf->addWidget(code);
    haupt->addWidget(panelFehler, 1);
    // Stays hidden until SchuelerGeaendert has read the check result.
    panelFehler->hide();

    panelNaechstePruefung = new QWidget(this);
    panelNaechstePruefung->setObjectName(QStringLiteral("panelNaechstePruefung"));
    auto* np = new QFormLayout(panelNaechstePruefung);
    np->addRow(QStringLiteral("nächste Prüfung:"), new TKarteiEdit(s, QStringLiteral("NaechstePruefung"), panelNaechstePruefung));
    np->addRow(QStringLiteral("Mindestpunkzahl:"), new TKarteiEdit(s, QStringLiteral("Mindestpunktzahl"), panelNaechstePruefung));
    // Date and time are two edits on the same field; each shows and replaces its own part and
    // takes the other part from the stored value.
    auto* datum = new TKarteiEdit(s, QStringLiteral("NaechstePruefungTermin"), panelNaechstePruefung);
    datum->setTeil(TKarteiEdit::NurDatum);
    auto* zeit = new TKarteiEdit(s, QStringLiteral("NaechstePruefungTermin"), panelNaechstePruefung);
    // TKarteiEdit names itself after its field, so without this both edits would carry the same
    // object name.
    zeit->setObjectName(QStringLiteral("NaechstePruefungZeit"));
    zeit->setTeil(TKarteiEdit::NurZeit);
    auto* termin = new QHBoxLayout;
    termin->addWidget(datum);
    termin->addWidget(zeit);
    np->addRow(QStringLiteral("Zeitpunkt:"), termin);
    haupt->addWidget(panelNaechstePruefung);
    panelNaechstePruefung->hide();

    gbOWP = new QGroupBox(QStringLiteral("Ohne weitere Prüfungen erfüllte Abi-Bedingungen"), this);
    auto* g = new QVBoxLayout(gbOWP);
    // Each box stands for one binary digit of the shared field: i = 0, 1, 2 gives the values 1, 2,
    // 4 and the names cbOWP1, cbOWP2, cbOWP4. The order of owp therefore must not change, or
    // stored values would light up other boxes.
    for (int i = 0; i < 3; ++i) {
        owp[i] = new TDBSetCheckBox(gbOWP);
        owp[i]->setObjectName(QStringLiteral("cbOWP%1").arg(1 << i));
        owp[i]->setField(new DatasetFieldBinding(s, QStringLiteral("OWPErfuellteBedingungen"), owp[i]));
        owp[i]->setStellenWert(1 << i);
        g->addWidget(owp[i]);
    }
    // This text is the same under every regulation, so SchuelerGeaendert sets only the first two.
    owp[2]->setText(QStringLiteral("100 Punkte in Block III"));
    haupt->addWidget(gbOWP);
}

void TInfosSeite::SchuelerGeaendert(const Field* field)
{
    Dataset* s = FDM.SchuelerTable();
    if (!s->isActive() || s->isEmpty())
        return;
    // Ueberprueft has three states: null and true both hide the error panel, only an explicit
    // false shows it.
    if (!field || field->name() == QLatin1String("Ueberprueft")) {
        const QVariant u = s->value(QStringLiteral("Ueberprueft"));
        panelFehler->setVisible(!u.isNull() && !u.toBool());
    }
    // Evaluated for the whole record only, so emptying the exam field while editing does not make
    // the panel vanish under the user.
    if (!field)
        panelNaechstePruefung->setVisible(FDM.context().AktZeitpunkt() == zpFreiwilligeP
                                          && !s->value(QStringLiteral("NaechstePruefung")).toString().isEmpty());
    // From here on only the condition texts are left, and they depend on VOGO alone.
    if (field && field->name() != QLatin1String("VOGO"))
        return;
    GeltendeVOGO v = VOGO2016;
    try {
        // Can throw; the boxes then keep the texts they had before.
        v = KarteiVOGO(*s);
    } catch (const Exception&) {
        return; // the card reports the missing regulation
    }
    if (v == VOGO2002) {
        owp[0]->setText(QStringLiteral("25 Punkte in einem LF"));
        owp[1]->setText(QStringLiteral("25 Punkte in einem weiteren PF"));
    } else if (v == VOGO2005) {
        owp[0]->setText(QStringLiteral("20 Punkte im 1. oder 2. PF"));
        owp[1]->setText(QStringLiteral("20 Punkte in einem weiteren PF"));
    } else if (v == VOGO2007 || v == VOGO2008) {
        owp[0]->setText(QStringLiteral("20 Punkte im 1. oder 2. PF"));
        // Takes VOGO2016 and any regulation not named above.
        owp[1]->setText(QStringLiteral("20 Punkte in zwei weiteren PF"));
    } else {
        owp[0]->setText(QStringLiteral("20 Punkte im 1./2. oder 3. PF"));
        owp[1]->setText(QStringLiteral("20 Punkte in zwei weiteren PF"));
    }
}

} // namespace orvik
