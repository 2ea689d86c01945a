/*
 * Searches the list from front to back, so the first match wins, and checks school-form names
 * before they are used. Both searches ignore case and return nullptr when nothing fits.
 */
#include "datamodel/nachbarschulenliste.h"

namespace orvik {

tNachbarschule* TNachbarschulenListe::FindeBySchulformName(const QString& name) const
{
    for (int i = 0; i < Count(); ++i)
        if (!GetItems(i)->Deleted() && GetItems(i)->SchulFormName().compare(name, Qt::CaseInsensitive) == 0)
            return GetItems(i);
    return nullptr;
}

// Unlike FindeBySchulformName this does not skip entries marked deleted.
tNachbarschule* TNachbarschulenListe::ItemKeine() const
{
    for (int i = 0; i < Count(); ++i)
        if (GetItems(i)->SchulFormName().compare(QLatin1String("keine"), Qt::CaseInsensitive) == 0)
            return GetItems(i);
    return nullptr;
}

bool TNachbarschulenListe::IstSchulformNameErlaubt(const QString& name, QString& meldung)
{
    // The beginnings are compared with regard to case and against the untrimmed name: "GS Nord"
    // passes, "gs Nord" and " GS" do not. Only "keine" may be written in either case.
    static const QStringList anfaenge = {QStringLiteral("GS"),   QStringLiteral("HS"),  QStringLiteral("RS"),
                                         QStringLiteral("GYM"),  QStringLiteral("IGS"), QStringLiteral("KGS"),
                                         QStringLiteral("KITA"), QStringLiteral("OBS"), QStringLiteral("BBS"),
                                         QStringLiteral("SKG"),  QStringLiteral("FÖS")};
    meldung.clear();
    if (!name.trimmed().isEmpty()) {
        if (name.compare(QLatin1String("Keine"), Qt::CaseInsensitive) == 0)
            return true;
        for (const QString& a : anfaenge)
            if (name.startsWith(a))
                return true;
    }
    meldung = QStringLiteral("Der Schulformname muss mit BBS, GS, GYM, HS, IGS, KGS, KITA, OBS, RS, SKG oder FÖS beginnen.");
    return false;
}

} // namespace orvik
