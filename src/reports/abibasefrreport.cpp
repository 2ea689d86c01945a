/*
 * Finds and loads a report's template: the file that the year group's info assigns under the
 * report's layout key, or else the standard template named after ReportID. The assignment is a
 * bare file name, joined to the layout folder on reading, and it is set, read and deleted through
 * the shared report environment. With InternalLayout set, neither loading nor deleting the
 * assignment does anything.
 */
#include "abibasefrreport.h"

#include "platform/files/pathhelpers.h"
#include "reports/reportenvironment.h"

namespace orvik {

TAbiBaseFRReport::TAbiBaseFRReport(QObject* parent) : Report(parent) {}
TAbiBaseFRReport::~TAbiBaseFRReport() = default;

void TAbiBaseFRReport::LoadLayout()
{
    if (InternalLayout)
        return;
    TReportEnvironment& env = TReportEnvironment::Current();
    const QString value = env.GetJahrgInfoString(LayoutKey());
    if (!value.isEmpty()) {
        if (loadFromFile(PfadAnhaengen(env.LayoutVerzeichnis(), value)))
            return;
        env.ShowInformation(QString(), QStringLiteral("Layout-Datei ") + value
                                           + QStringLiteral(" wurde nicht gefunden. Standard-Layout wird verwendet."));
        // Drops the assignment, so the message doesn't come again at the next load.
        SetStandardLayout();
    }
    // also when deleting the key did not take: no second message
    LoadStandardLayout();
}

void TAbiBaseFRReport::LoadStandardLayout()
{
    // a missing standard template keeps what the report held
    loadFromFile(PfadAnhaengen(TReportEnvironment::Current().StandLayoutVerzeichnis(), ReportID + QStringLiteral(".fr3")));
}

QString TAbiBaseFRReport::LayoutName(const QString& fileName)
{
    QString name = fileName;
    const qsizetype cut = std::max(name.lastIndexOf(u'/'), name.lastIndexOf(u'\\'));
    if (cut >= 0)
        name = name.mid(cut + 1);
    // "C:\Vorlagen\Zeugnis" gives "Zeugnis.fr3"; "Zeugnis.v2" has a dot and stays as it is.
    if (!name.contains(u'.'))
        name += QStringLiteral(".fr3");
    return name;
}

void TAbiBaseFRReport::SetLayout(const QString& fileName)
{
    if (fileName.isEmpty()) {
        SetStandardLayout();
        return;
    }
    TReportEnvironment::Current().SetJahrgInfoString(LayoutKey(), LayoutName(fileName));
}

QString TAbiBaseFRReport::GetLayoutFilename()
{
    TReportEnvironment& env = TReportEnvironment::Current();
    const QString value = env.GetJahrgInfoString(LayoutKey());
    return value.isEmpty() ? QString() : PfadAnhaengen(env.LayoutVerzeichnis(), value);
}

void TAbiBaseFRReport::SetStandardLayout()
{
    if (!InternalLayout)
        TReportEnvironment::Current().DeleteJahrgInfo(LayoutKey());
}

void TAbiBaseFRReport::ExcludePages()
{
    ReportDocument& doc = document();
    // Pages count from 0 and an empty selection means all: "0" and "2" hide the second of three
    // pages. A page hidden earlier is shown again when selected.
    for (int i = 0; i < doc.pageCount(); ++i)
        doc.page(i)->visible = FUseOnlyPages.isEmpty() || FUseOnlyPages.contains(QString::number(i));
}

void TAbiBaseFRReport::SetEnabledDatasets(const std::vector<Dataset*>& datasets) { FEnabledDatasets = datasets; }

} // namespace orvik
