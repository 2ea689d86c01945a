#pragma once

// The state's addresses and the number format of the Abitur return files.

#include <QString>

namespace orvik {

inline constexpr const char* DNotenSchemaFileName = "dnoten.xsd";
inline constexpr const char* ZAbiRMSchemaFileName = "zabirm.xsd";
inline constexpr const char* XsiNamespaceUri = "http://www.w3.org/2001/XMLSchema-instance";
inline constexpr const char* XPathNamespaceUri = "http://www.w3.org/TR/xpath";

// "<scheme>://<namespace host><path>", e.g. ("https", "/DNoten").
QString LandNamespace(const char* scheme, const char* path);
// The upload page of the year: ".../upload2025/upload_daten_neu5.php".
QString LandUploadAdresse(int jahr);
// The state's check page.
QString LandPruefAdresse();

// Decimals in fixed notation, "." as separator, no grouping, whatever the locale.
QString DezimalText(double wert, int stellen);
// Reads a decimal written with "."; false when the text is none.
bool DezimalLesen(const QString& text, double& wert);

// The schema file beside the program (the folder of the running program).
QString SchemaBeimProgramm(const char* dateiName);

} // namespace orvik
