#pragma once

#include "datamodel/tivisitor.h"

#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace orvik {

// The model's persistence manager: the tasks with their visitor classes in
// registration order, the model's connection, and the running of a task as
// one transaction. Task names compare without regard to case.
class TPersistenceManager {
public:
    using VisitorFactory = std::function<std::unique_ptr<TtiVisitor>()>;

    static TPersistenceManager& Instance();

    // The connection every task runs on (a Qt Sql connection name).
    void SetConnectionName(const QString& connectionName);
    QString ConnectionName() const { return m_connectionName; }
    QSqlDatabase Database() const;

    // Raises EVisitorRegistryError when the class is registered under the
    // task already.
    void RegisterVisitor(const QString& task, const QString& className, VisitorFactory factory);
    bool IsRegistered(const QString& task) const;
    // Classes of a task in registration order (empty for an unknown task).
    QStringList RegisteredClasses(const QString& task) const;
    QStringList Tasks() const;
    int RegistrationCount() const;
    // A new visitor of every registration (for the statement test).
    std::vector<std::pair<QString, std::unique_ptr<TtiVisitor>>> CreateVisitors(const QString& task) const;

    // Runs the task over the object: one transaction; the visitors one after
    // the other over the whole tree; commit; then the final steps. A failure
    // rolls back, restores every reached object's state and counters, and
    // passes the error on. An unknown task raises EVisitorRegistryError.
    // A task run while another runs joins its transaction.
    void Execute(const QString& task, TtiObject& object);
    // Runs work as one transaction: the tasks it runs join it (their final
    // steps run at once, so a later task sees the states); a failure rolls
    // all of them back and restores their objects' states and counters.
    // Inside another unit it joins that one.
    void RunInTransaction(const std::function<void()>& work);
    bool InTransaction() const { return m_unit != nullptr; }

    // Whether the readers that can load the rows of their unread siblings
    // at once do so (on by default; off reads every object by itself).
    void SetPrefetch(bool on) { m_prefetch = on; }
    bool Prefetch() const { return m_prefetch; }

    // Whether the connection's account may write (asked once per
    // connection name; false without a connection).
    bool ConnectionWritable();
    // Raises when the account may not write, before any statement.
    void CheckWritable();

private:
    struct Registration {
        QString className;
        VisitorFactory factory;
    };
    struct Task {
        QString name;
        std::vector<Registration> visitors;
    };

    struct Unit;

    QHash<QString, Task> m_tasks; // lower-case name
    QStringList m_taskOrder;
    QString m_connectionName;
    std::optional<bool> m_writable;
    Unit* m_unit = nullptr;
    int m_depth = 0;
    bool m_prefetch = true;
};

} // namespace orvik
