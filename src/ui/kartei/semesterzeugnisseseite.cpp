/*
 * Lays out one group box for each of three phases, with a row of text memos per half-year, each
 * memo bound to a field of the pupil dataset. The constructor builds the rows through semester(),
 * which also collects the memos for the lookup in memo(). After that two handlers decide only what
 * is visible: the pupil's pre-course flag governs the first box, the current half-year the other
 * two. Both handlers need the panels and rows to exist, so the constructor calls them last.
 */
#include "ui/kartei/semesterzeugnisseseite.h"

#include "data/dm.h"
#include "platform/dataset/sqldataset.h"
#include "ui/kartei/feldverknuepfung.h"
#include "ui/kartei/karteinotenkontext.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace orvik {

// The panel must already have a layout, because the finished row is added to panel->layout(). An
// empty field name is skipped, so a row without a generated text gets one memo and no captions.
QWidget* TSemesterzeugnisseSeite::semester(QGroupBox* panel, int nr, const QString& frei, const QString& generiert)
{
    auto* w = new QWidget(panel);
    auto* l = new QGridLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(new QLabel(QStringLiteral("Semester %1:").arg(nr), w), 0, 0, Qt::AlignTop);
    int spalte = 1;
    for (const QString& feld : {frei, generiert}) {
        if (feld.isEmpty())
            continue;
        if (!generiert.isEmpty())
            l->addWidget(new QLabel(feld == frei ? QStringLiteral("freier Text") : QStringLiteral("generiert"), w), 1, spalte);
        auto* m = new QPlainTextEdit(w);
        // The object name is the key that memo() searches by.
        m->setObjectName(feld);
        m->setMaximumHeight(60);
        TFeldVerknuepfung::binde(m, &schueler(), feld);
        l->addWidget(m, 2, spalte++);
        m_memos << m;
    }
    panel->layout()->addWidget(w);
    return w;
}

TSemesterzeugnisseSeite::TSemesterzeugnisseSeite(TKarteiNotenKontext& kontext, QWidget* parent)
    : TKarteiNotenSeite(kontext, parent)
{
    auto* l = new QVBoxLayout(this);
    l->addWidget(new QLabel(QStringLiteral("Bemerkungen der Semester-Zeugnisse:"), this));
    VorkursPanel = new QGroupBox(QStringLiteral("Vorkurs:"), this);
    EPhasePanel = new QGroupBox(QStringLiteral("EPhase:"), this);
    QPhasePanel = new QGroupBox(QStringLiteral("QPhase:"), this);
    for (QGroupBox* p : {VorkursPanel, EPhasePanel, QPhasePanel}) {
        new QVBoxLayout(p);
        l->addWidget(p);
    }
    for (int i = 1; i <= 2; ++i) {
        VorkursSemester << semester(VorkursPanel, i, QStringLiteral("VorkursZeugn%1Bem").arg(i),
                                    QStringLiteral("VorkursZeugn%1BemAuto").arg(i));
        EPhaseSemester << semester(EPhasePanel, i, QStringLiteral("VSZeugn%1Bem").arg(i),
                                   QStringLiteral("VSZeugn%1BemAuto").arg(i));
    }
    for (int i = 1; i <= 4; ++i)
        QPhaseSemester << semester(QPhasePanel, i, QStringLiteral("SemZeugn%1Bem").arg(i), QString());
    l->addStretch();

    ZeitpunktGeaendert();
    SchuelerGeaendert(nullptr);
}

QPlainTextEdit* TSemesterzeugnisseSeite::memo(const QString& feld) const
{
    for (QPlainTextEdit* m : m_memos)
        if (m->objectName().compare(feld, Qt::CaseInsensitive) == 0)
            return m;
    return nullptr;
}

void TSemesterzeugnisseSeite::SchuelerGeaendert(const Field* field)
{
    if (!zeileOder(field, "VorkursTeilgenommen"))
        return;
    const Dataset& s = schueler();
    // The flag is read only from an active dataset with a row, so without a pupil the box is
    // hidden.
    VorkursPanel->setVisible(s.isActive() && !s.isEmpty() && s.value(QStringLiteral("VorkursTeilgenommen")).toBool());
}

void TSemesterzeugnisseSeite::ZeitpunktGeaendert()
{
    const int sem = kontext().AktSem();
    EPhasePanel->setVisible(sem > asVorbereitung);
    EPhaseSemester[0]->setVisible(sem > asVorbereitung);
    EPhaseSemester[1]->setVisible(sem > as111);
    bool eine = false;
    // Row i appears once the current half-year lies above as112 + i: at as112 + 2 rows 0 and 1
    // show, rows 2 and 3 do not. One visible row is enough to keep the box.
    for (int i = 0; i < 4; ++i) {
        const bool an = sem > as112 + i;
        QPhaseSemester[i]->setVisible(an);
        eine = eine || an;
    }
    QPhasePanel->setVisible(eine);
}

} // namespace orvik
