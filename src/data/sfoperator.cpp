#include "data/sfoperator.h"

#include "data/sfcomparison.h"
#include "data/sfjunction.h"
#include "data/sfquery.h"

#include <QXmlStreamReader>

namespace orvik {

QString compareRelationText(int relation)
{
    static const char* const texts[kCompareRelationCount] = {"=", "<>", "<", ">", "<=", ">=", "isNull", "isNotNull"};
    if (relation < 0 || relation >= kCompareRelationCount)
        return {};
    return QString::fromLatin1(texts[relation]);
}

const SFXmlNode* SFXmlNode::child(const QString& childName) const
{
    for (const SFXmlNode& c : children)
        if (c.name == childName)
            return &c;
    return nullptr;
}

QString SFXmlNode::childText(const QString& childName) const
{
    const SFXmlNode* c = child(childName);
    return c ? c->text : QString();
}

SFXmlNode SFXmlNode::read(QXmlStreamReader& r)
{
    SFXmlNode node;
    node.name = r.name().toString();
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement())
            node.children << read(r);
        else if (r.isCharacters())
            node.text += r.text();
        else if (r.isEndElement())
            break;
    }
    return node;
}

void TSFOperator::ReplaceChild(TSFOperator* oldOp, TSFOperator* newOp)
{
    const int i = FChilds.IndexOf(oldOp);
    if (i < 0) {
        FChilds.Add(newOp);
        return;
    }
    FChilds.Delete(i);
    FChilds.Insert(i, newOp);
}

void TSFOperator::readChildOperators(const SFXmlNode& element)
{
    freeChilds();
    for (const SFXmlNode& c : element.children)
        if (std::unique_ptr<TSFOperator> op = fromXML(c))
            AddChild(op.release());
}

std::unique_ptr<TSFOperator> TSFOperator::create(const QString& className)
{
    if (className == QLatin1String("TSFComparison"))
        return std::make_unique<TSFComparison>();
    if (className == QLatin1String("TSFQuery"))
        return std::make_unique<TSFQuery>();
    if (className == QLatin1String("TSFAND"))
        return std::make_unique<TSFAND>();
    if (className == QLatin1String("TSFOR"))
        return std::make_unique<TSFOR>();
    return nullptr;
}

std::unique_ptr<TSFOperator> TSFOperator::fromXML(const SFXmlNode& element)
{
    std::unique_ptr<TSFOperator> op = create(element.name);
    if (op)
        op->readXML(element);
    return op;
}

} // namespace orvik
