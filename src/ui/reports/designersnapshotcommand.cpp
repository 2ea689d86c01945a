/*
 * Undoes and redoes an editor step by loading a whole saved template into the report, then calls a
 * callback so that the editor can follow.
 */
#include "designersnapshotcommand.h"

#include "platform/reports/report.h"

namespace orvik {

TDesignerSnapshotCommand::TDesignerSnapshotCommand(Report& report, QByteArray before, QByteArray after,
                                                   const QString& text, std::function<void()> changed)
    : m_report(report), m_before(std::move(before)), m_after(std::move(after)), m_changed(std::move(changed))
{
    setText(text);
}

void TDesignerSnapshotCommand::undo() { load(m_before); }

void TDesignerSnapshotCommand::redo()
{
    // QUndoStack::push calls redo at once while the edit is already in the template, so this first
    // call only clears the flag.
    if (m_applied) {
        m_applied = false;
        return;
    }
    load(m_after);
}

void TDesignerSnapshotCommand::load(const QByteArray& data)
{
    // the file name is the editor's, not the template's
    const QString file = m_report.fileName;
    m_report.loadFromData(data);
    m_report.fileName = file;
    if (m_changed)
        m_changed();
}

} // namespace orvik
