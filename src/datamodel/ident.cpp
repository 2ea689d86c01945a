/*
 * Reads and writes the highest sequence number of a year through named tasks of the persistence
 * manager. The stored number can also be raised from an imported ident number: that path parses
 * the text, checks the write permission and then locks, reads and writes inside one transaction.
 */
#include "datamodel/ident.h"

#include "datamodel/identfactory.h"
#include "datamodel/identliste.h"
#include "datamodel/persistencemanager.h"
#include "datamodel/visquery.h"

#include <memory>

namespace orvik {

namespace {

bool alsZahl(const QString& text, int& out)
{
    bool ok = false;
    out = text.toInt(&ok);
    // toInt ignores surrounding blanks, so the comparison with the trimmed text is what rejects
    // them.
    return ok && !text.isEmpty() && text.trimmed() == text;
}

} // namespace

void TIdent::SetSequenz(int v) { SetField(FSequenz, v); }

void TIdent::Read() { TPersistenceManager::Instance().Execute(QStringLiteral("IdentTask_Read"), *this); }

void TIdent::Save()
{
    PruefeSchreibrecht();
    TPersistenceManager::Instance().Execute(QStringLiteral("IdentTask_Write"), *this);
}

void TIdent::UpdateSequence() { TPersistenceManager::Instance().Execute(QStringLiteral("IdentTask_UpdateAll"), *this); }

void TIdent::UpdateSequenceByIdentnummer(const QString& identNummer)
{
    // The prefix takes nine characters, then come two for the year, and the last five are the
    // sequence: 1000 01234 25 00017 gives year 25 and sequence 17.
    int jahr = 0;
    int sequenz = 0;
    // The school part is compared with the padded school number, as the
    // numbers are made.
    if (!identNummer.startsWith(TIdentFactory::IdentPraefix()) || !alsZahl(identNummer.mid(9, 2), jahr))
        return;
    if (!alsZahl(identNummer.right(5), sequenz))
        return;
    PruefeSchreibrecht();
    TPersistenceManager& pm = TPersistenceManager::Instance();
    // Alive until the final steps after the commit.
    auto liste = std::make_unique<TIdentListe>();
    auto neu = std::make_unique<TIdent>();
    pm.RunInTransaction([&] {
        // The row lock is taken before the list is read, so the comparison below uses a number
        // that no other transaction can change in between.
        TVisQuery sperre(pm.Database(), QStringLiteral("SELECT SEQUENZ FROM ident WHERE JAHR = :Jahr FOR UPDATE"));
        sperre.SetParamInteger(QStringLiteral("Jahr"), jahr);
        sperre.Open();
        liste->Read();
        TIdent* eintrag = nullptr;
        for (int i = 0; i < liste->Count() && !eintrag; ++i)
            if (liste->GetItems(i)->Jahr() == jahr)
                eintrag = liste->GetItems(i);
        if (!eintrag) {
            neu->SetSequenz(sequenz);
            neu->SetJahr(jahr);
            pm.Execute(QStringLiteral("IdentTask_Write"), *neu);
        } else if (eintrag->Sequenz() < sequenz) {
            // Only a smaller stored number is replaced, so 20 stays when 17 comes in.
            eintrag->SetSequenz(sequenz);
            pm.Execute(QStringLiteral("IdentTask_Write"), *eintrag);
        }
    });
}

QVariant TIdent::GetPropValue(const QString& name) const
{
    if (PropIs(name, "Sequenz"))
        return FSequenz;
    if (PropIs(name, "Jahr"))
        return FJahr;
    return TBaseObject::GetPropValue(name);
}

} // namespace orvik
