/*
 * Checks the marks of one foreign language, works out the year up to which it was taken and words
 * the certificate text on the ancient languages. The three CheckNote methods here share one helper
 * that throws for a missing mark, while CalcDauer reads the pupil's courses through schueler and
 * overwrites bis. The wording function is static and uses none of that state.
 */
#include "rules/fremdsprache.h"

#include "domain/rulesettings.h"
#include "rules/checkkurs.h"
#include "rules/echeck.h"

namespace orvik {

namespace {
int pruefeNote(const std::optional<int>& note, const char* text, const QString& fach)
{
    if (!note)
        throw EFalscheDaten(QString::fromUtf8(text) + fach + QStringLiteral(" ist erforderlich."));
    return *note;
}
} // namespace

int TFremdsprache::CheckNote10() const
{
    return pruefeNote(note10, "Die Abschlussnote der letzten Klasse in der Fremdsprache ", fFach);
}

int TFremdsprache::CheckNote111() const
{
    return pruefeNote(note111, "Die Note des 1. Halbjahres der E-Phase in der Fremdsprache ", fFach);
}

int TFremdsprache::CheckNote112() const
{
    return pruefeNote(note112, "Die Note des 2. Halbjahres der E-Phase in der Fremdsprache ", fFach);
}

void TFremdsprache::CalcDauer()
{
    if (fFach.isEmpty())
        return;
    // Slot 0 stays unused so that the half-year is the index.
    bool hat[5] = {false, false, false, false, false};
    for (const TCheckKurs* k : schueler->GetAlleKurse()) {
        if (!k->VorKurs && k->sem >= 1 && k->sem <= 4
            && k->fach.compare(fFach, Qt::CaseInsensitive) == 0)
            hat[k->sem] = true;
    }
    // Counts only the unbroken run from half-year 1: courses in 1, 2 and 4 give 2.
    int n = 0;
    while (n < 4 && hat[n + 1])
        ++n;
    if (n == 0)
        return;

    const int e = schueler->GetEPhJGS();
    const bool hier = schueler->GetJahrgang11Teilgenommen();
    // bis must already reach year e, or e - 1 without participation in year 11; otherwise the
    // later courses do not extend it.
    if (bis < (hier ? e : e - 1))
        return;
    // With e = 11 and three half-years, this setting gives 13, the other branch 12.
    if (ruleSettings().GetZaehlBegonneneFSBelegung()) {
        bis = n <= 2 ? e + 1 : e + 2;
    } else if (n == 1) {
        bis = hier ? e : e - 1;
    } else {
        bis = n == 4 ? e + 2 : e + 1;
    }
}

QString TFremdsprache::generateFremdsprachenText(LatinumArten cLatinum, bool cGraecum, bool cHebraicum)
{
    static const QString kmk = QString::fromUtf8(
        "gemäß „Vereinbarung über das Latinum und das Graecum“ (Beschluss der KMK vom 22.9.2005)");
    QString s;
    switch (cLatinum) {
    case laklein: s = QStringLiteral("das Kleine Latinum"); break;
    case lanormal: s = QStringLiteral("das Latinum"); break;
    case lagross: s = QString::fromUtf8("das Große Latinum"); break;
    default: break;
    }
    // The KMK reference follows the Graecum and so also closes a Latinum named before it; without
    // a Graecum only lanormal gets it.
    if (cGraecum) {
        if (!s.isEmpty())
            s += QStringLiteral(" und ");
        s += QStringLiteral("das Graecum ") + kmk;
    } else if (cLatinum == lanormal) {
        s += QStringLiteral(" ") + kmk;
    }
    if (cHebraicum) {
        if (!s.isEmpty())
            s += QStringLiteral(" und ");
        s += QString::fromUtf8("das Hebraicum gemäß § 27 AVO-GOBAK");
    }
    return s;
}

} // namespace orvik
