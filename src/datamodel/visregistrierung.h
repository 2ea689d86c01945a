#pragma once

#include "datamodel/persistencemanager.h"

namespace orvik {

// Registers visitor class V under the task with its class name.
template <class V>
void RegisterVisitorClass(TPersistenceManager& m, const char* task, const char* className)
{
    m.RegisterVisitor(QString::fromLatin1(task), QString::fromLatin1(className),
                      [] { return std::unique_ptr<TtiVisitor>(new V); });
}

// The visitor units, each in its task's order.
void RegisterVisBenutzerRead(TPersistenceManager& m);
void RegisterVisBenutzerWrite(TPersistenceManager& m);
void RegisterVisRechtRead(TPersistenceManager& m);
void RegisterVisRechtWrite(TPersistenceManager& m);
void RegisterVisRolleRead(TPersistenceManager& m);
void RegisterVisRolleWrite(TPersistenceManager& m);

} // namespace orvik
