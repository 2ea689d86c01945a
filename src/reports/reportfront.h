#pragma once

#include <QString>
#include <QStringList>

namespace orvik {

// What the report data module sees of the front that shows a report.
class TReportFront {
public:
    virtual ~TReportFront() = default;
    virtual QString ReportID() const = 0;
    virtual bool InternalLayout() const = 0;
    virtual QString GetAbfragePfad() const = 0;
    virtual QStringList GetUseOnlyPagesIntern() const = 0;
    virtual void SetChangedLayout(bool changed) = 0;
    // Shows the report again (direct: print without preview).
    virtual void ShowReport(bool direct) = 0;
};

// The "Vorlage..." button of an open preview, as the module drives it.
class TLayoutButton {
public:
    virtual ~TLayoutButton() = default;
    virtual void SetCaption(const QString& caption) = 0;
    virtual void SetEnabled(bool enabled) = 0;
    virtual void SetHint(const QString& hint) = 0;
};

} // namespace orvik
