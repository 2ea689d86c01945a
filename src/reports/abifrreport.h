#pragma once

#include "reports/abibasefrreport.h"

namespace orvik {

// The report object of every printout: adds the merge of the school's
// standard page header and footer into templates that ask for them with a
// marker memo.
class TAbiFRReport : public TAbiBaseFRReport {
    Q_OBJECT
public:
    using TAbiBaseFRReport::TAbiBaseFRReport;

    static TAbiBaseFRReport* GetHeaderReport();
    static TAbiBaseFRReport* GetFooterReport();

    // The merge; always true. Never writes a template file.
    bool PrepareReport();
    // Copies all objects below Source into Dest (a page or a band of this
    // report); pictures come along from the source's document.
    void MovePageObjects(const ReportObject* Source, ReportObject* Dest, const ReportDocument* sourceDoc = nullptr);

    static bool IsMarker(const ReportObject& o, const QString& marker);
    static const QString HeaderMarker;
    static const QString FooterMarker;
};

} // namespace orvik
