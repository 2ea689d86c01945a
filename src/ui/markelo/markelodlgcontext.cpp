/*
 * Connects the grade-file exchange to the running program by passing its calls on. Database,
 * settings and log calls go to the data modules, while questions and progress go to the user
 * interface. The object holds only references and pointers to things it does not own, so it must
 * not outlive them.
 */
#include "ui/markelo/markelodlgcontext.h"

#include "data/dm.h"
#include "data/sevranodatabasenames.h"
#include "platform/dataset/sqldataset.h"
#include "platform/settings/sevranoinfodata.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QProgressBar>

namespace orvik {

namespace {
DlgAntwort systemQuestion(QWidget* parent, const QString& text)
{
    QMessageBox box(QMessageBox::Warning, QString(), text,
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel | QMessageBox::YesToAll, parent);
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    // Cancel, Escape and closing the box all end in the default branch and count as cancelling.
    switch (box.exec()) {
    case QMessageBox::Yes: return DlgAntwort::Ja;
    case QMessageBox::YesToAll: return DlgAntwort::JaAlle;
    case QMessageBox::No: return DlgAntwort::Nein;
    default: return DlgAntwort::Abbrechen;
    }
}
} // namespace

MarkeloDlgContext::Question& MarkeloDlgContext::question()
{
    // Shared by all contexts; assigning to the returned reference replaces it for later questions
    // too.
    static Question q = systemQuestion;
    return q;
}

MarkeloDlgContext::MarkeloDlgContext(TGlobalDM& global, TInfoDM& info, TDM& dm, QProgressBar* bar, QWidget* parent)
    : m_global(global)
    , m_info(info)
    , m_dm(dm)
    , m_bar(bar)
    , m_parent(parent)
{
}

QSqlDatabase MarkeloDlgContext::connectionJahrgangDB()
{
    return m_global.connectionJahrgangDB();
}

QString MarkeloDlgContext::jahrgangDBName()
{
    // Worked out on each call, so the name follows the year group that is current at that moment.
    return TSevranoInfoDatabaseNames(GetSevranoInfoData()).jahrgangDBName(m_global.AktJahrgang());
}

QString MarkeloDlgContext::getJahrgInfoString(const QString& key)
{
    return m_info.GetJahrgInfoString(key);
}

void MarkeloDlgContext::setJahrgInfoString(const QString& key, const QString& value)
{
    m_info.SetJahrgInfoString(key, value);
}

void MarkeloDlgContext::logActivity(TLogTyp typ, TLogAktion aktion, const QString& wert, const QString& text)
{
    m_info.LogActivity(typ, aktion, wert, text);
}

DlgAntwort MarkeloDlgContext::askOverwrite(const QString& text)
{
    return question()(m_parent, text);
}

void MarkeloDlgContext::progress(int percent)
{
    m_bar->setValue(percent);
    // Lets the bar repaint during the work. User input is held back, but timers and other events
    // still run, so slots can be called in the middle of an exchange.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

QString MarkeloDlgContext::telvarProgramFile()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/Telvar");
}

void MarkeloDlgContext::refreshGradeTables()
{
    // Tables that are not found or not open are skipped; the others reload to show imported
    // grades.
    for (SqlDataset* t : {m_dm.SLDTable(), m_dm.table(QStringLiteral("Leistg11Table")),
                          m_dm.table(QStringLiteral("LeistVorkurseTable"))})
        if (t && t->isActive())
            t->refresh();
}

} // namespace orvik
