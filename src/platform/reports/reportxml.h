#pragma once

#include <QByteArray>
#include <QString>

namespace orvik {

class ReportDocument;

// The template XML (see docs/report-templates.md). The writer is canonical:
// a file it wrote reads back and writes again byte for byte.
class ReportXml {
public:
    static constexpr const char* Namespace = "urn:orvik:report-template:1";
    // Lengths lie within ±5 m, a band without dataset repeats at most
    // MaxRowCount times, fonts are at most MaxFontSize points.
    static constexpr int MaxUnits = 500000;
    static constexpr int MaxRowCount = 10000;
    static constexpr int MaxFontSize = 1000;
    static bool read(const QByteArray& data, ReportDocument& doc, QString* error);
    static QByteArray write(const ReportDocument& doc);
    // "12.50" for 1250; reads "12", "12.5", "-3.25" (false outside ±MaxUnits).
    static QString unitText(int units);
    static bool parseUnit(const QString& s, int& units);
};

} // namespace orvik
