#pragma once

#include <QByteArray>
#include <QUndoCommand>

#include <functional>

namespace orvik {

class Report;

// One edit of the template editor: the template before and after it, so
// undo and redo restore exactly what the template held.
class TDesignerSnapshotCommand : public QUndoCommand {
public:
    TDesignerSnapshotCommand(Report& report, QByteArray before, QByteArray after, const QString& text,
                             std::function<void()> changed);
    void undo() override;
    void redo() override;

private:
    void load(const QByteArray& data);

    Report& m_report;
    QByteArray m_before, m_after;
    std::function<void()> m_changed;
    bool m_applied = true; // the edit is in the template when pushed
};

} // namespace orvik
