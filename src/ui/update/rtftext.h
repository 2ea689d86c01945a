#pragma once

#include <QByteArray>
#include <QString>

namespace orvik {

// The readable text of an RTF document (release notes): paragraphs and
// tabs kept, control words, pictures and other hidden groups dropped,
// "\'hh" read as Windows-1252.
QString RtfToPlainText(const QByteArray& rtf);

} // namespace orvik
