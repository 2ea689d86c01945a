/*
 * Words the failures of the 2002 point conditions and rewraps a caught failure under a message
 * prefix. Text() chooses the wording from the set of conditions met, while ECheckMitPrefix copies
 * code and conditions from the original exception.
 */
#include "check/eabiturbed2002.h"

namespace orvik {

QString EAbiturBed2002::Text(AbiBedingungenSet erfuellt, bool nichtErreichbar, bool bll)
{
    const QString n = bll ? QStringLiteral("20") : QStringLiteral("25");
    // The first condition missing in this order decides the text: if both abLK25Punkte and
    // abPK25Punkte are missing, only the Leistungskurs is named. Block III is what remains when
    // both are met.
    if (!erfuellt.contains(abLK25Punkte))
        return nichtErreichbar
                   ? QStringLiteral("Es können keine %1 Punkte mehr in einem Leistungskurs erreicht werden").arg(n)
                   : QStringLiteral("Es wurden keine %1 Punkte in einem Leistungskurs erreicht").arg(n);
    if (!erfuellt.contains(abPK25Punkte))
        return nichtErreichbar
                   ? QStringLiteral("Es können keine %1 Punkte mehr in einem zweiten Prüfungsfach erreicht werden").arg(n)
                   : QStringLiteral("Es wurden keine %1 Punkte in einem zweiten Prüfungsfach erreicht").arg(n);
    return nichtErreichbar ? QStringLiteral("Es können keine 100 Punkte mehr in Block III erreicht werden")
                           : QStringLiteral("Es wurden keine 100 Punkte in Block III erreicht");
}

namespace {
QString meldung(const std::exception& e)
{
    if (const auto* x = dynamic_cast<const Exception*>(&e))
        return x->message();
    return QString::fromUtf8(e.what());
}
} // namespace

ECheckMitPrefix::ECheckMitPrefix(const QString& prefix, const std::exception& e)
    : ECheck(prefix + meldung(e)), m_code(FehlerCodeVon(e))
{
    // For an exception without this interface, or one reporting no conditions, m_hatBed stays
    // false, so readers do not take the empty set for a real result.
    if (const auto* info = dynamic_cast<const IAbiturBedInfo*>(&e); info && info->HatBedingungen()) {
        m_erfBed = info->ErfBed();
        m_bll = info->BLL();
        m_hatBed = true;
    }
}

EAbiturBed2002::EAbiturBed2002(AbiBedingungenSet erfuellt, bool nichtErreichbar, bool bll)
    : EAbiturBed(Text(erfuellt, nichtErreichbar, bll), CodeFuer(nichtErreichbar))
{
}

} // namespace orvik
