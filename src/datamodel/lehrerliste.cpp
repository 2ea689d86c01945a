/*
 * Proposes abbreviations, clears the personal data of leavers and finds a teacher in the context's
 * list. The clean-up marks each leaver's data through TLehrer and then saves that teacher, all
 * inside one transaction.
 */
#include "datamodel/lehrerliste.h"

#include "datamodel/applicationdata.h"
#include "datamodel/persistencemanager.h"

namespace orvik {

QString TLehrerListe::GetGeneratedUniqueKuerzel(const TLehrer& lehrer)
{
    const QString praefix = lehrer.Nachname().left(2);
    // An empty prefix would turn into the pattern "%" and match every abbreviation.
    if (praefix.isEmpty())
        return {};
    return TLehrer::EindeutigesKuerzel(lehrer.OID(), praefix);
}

void TLehrerListe::ClearAndSaveDatenschutz()
{
    TPersistenceManager::Instance().RunInTransaction([this] {
        for (int i = Count() - 1; i >= 0; --i) {
            TLehrer* l = GetItems(i);
            if (!l->IstAbgegangen())
                continue;
            // Must come before the changes below, so that reading cannot overwrite them.
            if (l->ObjectState() == posPK)
                l->Read();
            // Resets the flag when the loop body is left, even if a step or Save() throws.
            struct Zuruecksetzen {
                TLehrer* l;
                ~Zuruecksetzen() { l->SetDatenschutz(false); }
            } zuruecksetzen{l};
            l->SetDatenschutz(true);
            l->SetObjectState(posUpdate);
            l->BildDatenschutz();
            l->AdressenDatenschutz();
            l->KontakteDatenschutz();
            l->SetDirty(true);
            // Saving comes last because the marks set above have to be in place by then.
            l->Save();
        }
    });
}

TLehrer* LehrerDerListe(const TtiOID& id)
{
    if (id.IsNull())
        return nullptr;
    try {
        TApplicationData& ad = ApplicationData();
        if (!ad.LehrerListe())
            return nullptr;
        // Reads the list on first use; an exception while reading also ends in null.
        if (ad.LehrerListe()->ObjectState() == posEmpty)
            ad.ReadLehrerListe();
        return ad.LehrerListe()->Find(id);
    } catch (...) {
        return nullptr;
    }
}

} // namespace orvik
