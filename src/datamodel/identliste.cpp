/*
 * Reads and writes the ident rows as a list, through the same task names that TIdent uses for a
 * single row; saving checks the write permission before the task runs.
 */
#include "datamodel/identliste.h"

#include "datamodel/persistencemanager.h"

#include <memory>

namespace orvik {

void TIdentListe::Read() { TPersistenceManager::Instance().Execute(QStringLiteral("IdentTask_Read"), *this); }

void TIdentListe::Save()
{
    PruefeSchreibrecht();
    TPersistenceManager::Instance().Execute(QStringLiteral("IdentTask_Write"), *this);
}

void TIdentListe::UpdateAllSequences()
{
    auto liste = std::make_unique<TIdentListe>();
    liste->Read();
    for (int i = 0; i < liste->Count(); ++i)
        liste->GetItems(i)->UpdateSequence();
}

} // namespace orvik
