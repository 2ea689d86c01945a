#pragma once

#include "data/sfoperator.h"

namespace orvik {

// The intersection of the children's lists, in the first child's order;
// every child is evaluated.
class TSFAND : public TSFOperator {
public:
    void writeXML(QXmlStreamWriter& parent) const override;
    void readXML(const SFXmlNode& element) override;
    QString getDisplayText() const override { return QStringLiteral("UND"); }
    bool canHaveChilds() const override { return true; }
    void calcFilterResult(QStringList& list, const QSqlDatabase& jahrgang) const override;
    QString className() const override { return QStringLiteral("TSFAND"); }
};

// The union of the children's lists, in order of first appearance.
class TSFOR : public TSFOperator {
public:
    void writeXML(QXmlStreamWriter& parent) const override;
    void readXML(const SFXmlNode& element) override;
    QString getDisplayText() const override { return QStringLiteral("ODER"); }
    bool canHaveChilds() const override { return true; }
    void calcFilterResult(QStringList& list, const QSqlDatabase& jahrgang) const override;
    QString className() const override { return QStringLiteral("TSFOR"); }
};

} // namespace orvik
