#pragma once

#include "platform/util/exception.h"

namespace orvik {

// The failure of a validating (or plain) XML load, with the parser's position.
class EValidateXMLError : public Exception
{
public:
    EValidateXMLError(int AErrorCode, const QString& AURL, const QString& AReason,
                      const QString& ASrcText, int ALine, int ALinePos, int AFilePos);

    int ErrorCode() const { return FErrorCode; }
    QString URL() const { return FURL; }
    QString Reason() const { return FReason; }
    QString SrcText() const { return FSrcText; }
    int Line() const { return FLine; }          // from 1
    int LinePos() const { return FLinePos; }    // column, from 1
    int FilePos() const { return FFilePos; }    // characters before the position

private:
    int FErrorCode;
    QString FURL;
    QString FReason;
    QString FSrcText;
    int FLine;
    int FLinePos;
    int FFilePos;
};

} // namespace orvik
