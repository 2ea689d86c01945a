/*
 * Builds a form for the sport fields of the pupil dataset and keeps a red warning in step with the
 * total grade. The inputs are bound to their fields, and the dataset's dataChange signal leads
 * back to warnungZeigen(), which decides whether the warning shows. The subject label is not bound
 * to a field and gets its text through setSportFach().
 */
#include "ui/kartei/sportpanel.h"

#include "platform/dataset/dataset.h"
#include "ui/kartei/feldverknuepfung.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

namespace orvik {

TSportPanel::TSportPanel(Dataset* schueler, QWidget* parent) : QGroupBox(parent), m_schueler(schueler)
{
    auto* l = new QFormLayout(this);
    SportFach = new QLabel(this);
    l->addRow(QStringLiteral("Sport Prüfungsfach:"), SportFach);
    SportPraktisch = new QLineEdit(this);
    TFeldVerknuepfung::binde(SportPraktisch, schueler, QStringLiteral("SportPraktisch"), TFeldVerknuepfung::Zahl);
    l->addRow(QStringLiteral("Praktischer Anteil in Sport:"), SportPraktisch);
    SportAttest = new QCheckBox(QStringLiteral("Attest"), this);
    TFeldVerknuepfung::binde(SportAttest, schueler, QStringLiteral("SportAttest"));
    l->addRow(QString(), SportAttest);
    SportGesamt = new QLineEdit(this);
    TFeldVerknuepfung::binde(SportGesamt, schueler, QStringLiteral("SportGesamt"), TFeldVerknuepfung::Zahl);
    l->addRow(QStringLiteral("Gesamtnote in Sport:"), SportGesamt);
    auto* hinweis = new QLabel(QStringLiteral("Sie haben die Möglichkeit, die Gesamtnote direkt einzugeben (Sperrklausel)"), this);
    hinweis->setWordWrap(true);
    l->addRow(hinweis);
    Warnung = new QLabel(QStringLiteral("Eine Gesamtnote wurde für das Fach Sport vorgegeben.\nWeitere angegebene "
                                        "Prüfungsleistungen werden nun ignoriert."),
                         this);
    QPalette p = Warnung->palette();
    p.setColor(QPalette::WindowText, Qt::red);
    Warnung->setPalette(p);
    l->addRow(Warnung);
    // The dataset may be null. A change that names no field also triggers the check, since the
    // total grade may have changed with it.
    if (schueler)
        connect(schueler, &Dataset::dataChange, this, [this](Field* f) {
            if (!f || f->name().compare(QLatin1String("SportGesamt"), Qt::CaseInsensitive) == 0)
                warnungZeigen();
        });
    warnungZeigen();
}

void TSportPanel::warnungZeigen()
{
    // Tests the text and not the number, so a stored 0 still counts as a given grade. Without a
    // pupil row the warning stays hidden.
    const bool gesetzt = m_schueler && m_schueler->isActive() && !m_schueler->isEmpty()
        && !m_schueler->value(QStringLiteral("SportGesamt")).toString().isEmpty();
    Warnung->setVisible(gesetzt);
}

void TSportPanel::setSportFach(const QString& fach) { SportFach->setText(fach); }

} // namespace orvik
