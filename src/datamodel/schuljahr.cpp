/*
 * Works out a school year's start from its text and saves the year together with the flags of the
 * others. The number is not stored: TranslateBezeichnung parses the text and throws on a bad one,
 * Schuljahr turns that into -1, and IsValid takes the -1 as a format error. Save also changes
 * other TSchuljahr objects in the context's list, so it remembers their states in case the
 * transaction fails.
 */
#include "datamodel/schuljahr.h"

#include "datamodel/applicationdata.h"
#include "datamodel/persistencemanager.h"
#include "datamodel/schuljahrliste.h"
#include "datamodel/textfunktionen.h"

namespace orvik {

TSchuljahr::TSchuljahr() : FSchulgliederungen(std::make_unique<TSchulgliederungsListe>(this)) {}

void TSchuljahr::SetBezeichnung(const QString& v) { SetField(FBezeichnung, v); }

void TSchuljahr::SetAktuell(bool v) { SetField(FAktuell, v); }

int TSchuljahr::Schuljahr() const
{
    if (FBezeichnung.isEmpty())
        return -1;
    try {
        return TranslateBezeichnung(FBezeichnung);
    } catch (const ESchulgliederungBezeichnungError&) {
        return -1;
    }
}

int TSchuljahr::Schuljahr4() const { return Jahr4Stellen(Schuljahr()); }

int TSchuljahr::Jahr4Stellen(int jahr) { return orvik::Jahr4Stellen(jahr); }

int TSchuljahr::TranslateBezeichnung(const QString& bezeichnung)
{
    const QString s = bezeichnung.trimmed();
    // Reading position shared by both lambdas: ziffern returns the run of digits from here and
    // moves past it, blanks moves past spaces.
    qsizetype i = 0;
    const auto ziffern = [&] {
        const qsizetype start = i;
        while (i < s.size() && s[i].isDigit())
            ++i;
        return s.mid(start, i - start);
    };
    const auto blanks = [&] {
        while (i < s.size() && s[i] == u' ')
            ++i;
    };
    const QString anfang = ziffern();
    if (anfang.size() < 2)
        throw ESchulgliederungBezeichnungError(QStringLiteral("%1 ist kein zwei- oder mehrstelliges Anfangsjahr.").arg(anfang));
    bool ok = false;
    // Fails for a run of digits too long for an int, such as 99999999999.
    int jahr = anfang.toInt(&ok);
    if (!ok)
        throw ESchulgliederungBezeichnungError(QStringLiteral("Das Anfangsjahr ist keine gültige Zahl."));
    // Two digits get a century: 11 becomes 2011, 69 becomes 2069 and 70 becomes 1970. Longer years
    // stay as written.
    if (anfang.size() == 2)
        jahr += jahr >= 70 ? 1900 : 2000;
    blanks();
    if (i >= s.size() || s[i] != u'/')
        throw ESchulgliederungBezeichnungError(
            QStringLiteral("Das Anfangs- und das Endjahr eines Jahrgangs müssen durch einen Schrägstrich getrennt sein."));
    ++i;
    blanks();
    const QString ende = ziffern();
    if (ende.size() < 2)
        throw ESchulgliederungBezeichnungError(QStringLiteral("Es ist kein zwei- oder mehrstelliges Endjahr vorhanden."));
    // The end year only has to be readable as a number and does not enter the result, so "2011/12"
    // and "2011/2012" both give 2011.
    ende.toInt(&ok);
    if (!ok)
        throw ESchulgliederungBezeichnungError(QStringLiteral("Das Endjahr ist keine gültige Zahl."));
    return jahr;
}

bool TSchuljahr::IsValid(TtiObjectErrors& errors) const
{
    if (!Deleted()) {
        if (FBezeichnung.trimmed().isEmpty())
            errors << TtiObjectError{QStringLiteral("Bezeichnung"), QStringLiteral("Schuljahr: Es wurde keine Bezeichnung angegeben.")};
        else if (Schuljahr() == -1)
            errors << TtiObjectError{QStringLiteral("Bezeichnung"),
                                     QStringLiteral("Schuljahr: Die Bezeichnung entspricht nicht dem vorgegebenen Format (YY[YY]/YY[YY])")};
    }
    // Errors already in the list count as well, so the caller needs an empty list to judge this
    // year alone.
    return errors.isEmpty();
}

void TSchuljahr::Save()
{
    PruefeSchreibrecht();
    TPersistenceManager& pm = TPersistenceManager::Instance();
    // Filled before each change with the year and its state, so that the handler can undo exactly
    // the years touched so far.
    std::vector<std::pair<TSchuljahr*, TPerObjectState>> geaendert;
    try {
        pm.RunInTransaction([&] {
            if (FAktuell) {
                TSchuljahrListe* liste = ApplicationData().SchuljahrListe();
                for (int i = 0; i < liste->Count(); ++i) {
                    TSchuljahr* anderes = liste->GetItems(i);
                    // The list may hold another object for this same record; comparing the OID
                    // keeps its flag from being cleared in the row that is about to be saved as
                    // current.
                    if (anderes == this || anderes->OID() == OID() || !anderes->Aktuell())
                        continue;
                    geaendert.emplace_back(anderes, anderes->ObjectState());
                    anderes->SetAktuell(false);
                    pm.Execute(SaveTaskName(), *anderes);
                }
            }
            TBaseObject::Save();
        });
    } catch (...) {
        // The other years keep their flag as stored.
        for (const auto& [jahr, state] : geaendert) {
            // The rollback restores the rows, but not the objects in memory. The flag is set
            // directly and the remembered state put back, so the years do not look changed.
            jahr->FAktuell = true;
            jahr->SetObjectState(state);
        }
        throw;
    }
}

void TSchuljahr::AssignPublishedProps(const TtiObject& source)
{
    if (const auto* s = dynamic_cast<const TSchuljahr*>(&source)) {
        SetBezeichnung(s->FBezeichnung);
        SetAktuell(s->FAktuell);
    }
}

void TSchuljahr::AssignClassProps(const TtiObject& source)
{
    // A flat assignment copies the year's own fields only and leaves the divisions alone.
    if (const auto* s = dynamic_cast<const TSchuljahr*>(&source); s && !AssignFlatActive())
        FSchulgliederungen->Assign(*s->FSchulgliederungen);
}

QVariant TSchuljahr::GetPropValue(const QString& name) const
{
    if (PropIs(name, "Bezeichnung"))
        return FBezeichnung;
    if (PropIs(name, "Aktuell"))
        return FAktuell;
    return TBaseObject::GetPropValue(name);
}

} // namespace orvik
