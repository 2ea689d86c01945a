/*
 * Turns a filter's XML into a tree of operators in two stages. SFXmlNode::read first copies the
 * element into plain nodes and enforces the depth limit; fromXML then creates the operator for an
 * element name and lets it fill itself. Junctions call back into fromXML through
 * readChildOperators, so the tree grows recursively.
 */
#include "data/sfoperator.h"

#include "data/sfcomparison.h"
#include "data/sfjunction.h"
#include "data/sfquery.h"

#include "platform/util/exception.h"

#include <QXmlStreamReader>

namespace orvik {

QString compareRelationText(int relation)
{
    // The order must follow TCompareRelations, as the relation is the index.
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

SFXmlNode SFXmlNode::read(QXmlStreamReader& r, const QString& what)
{
    // a stack of open elements instead of recursion: a hostile file is deep
    SFXmlNode root;
    root.name = r.name().toString();
    QList<SFXmlNode*> open{&root};
    // Malformed XML ends the loop too; the nodes read so far are returned and the error stays with
    // the reader.
    while (!r.atEnd() && !open.isEmpty()) {
        r.readNext();
        if (r.isStartElement()) {
            // The root is already on the stack, so 200 nested elements pass and a start tag on
            // level 201 raises.
            if (open.size() >= MaxDepth)
                throw Exception(QStringLiteral("%1 ist zu tief verschachtelt (mehr als %2 Ebenen) und wird nicht "
                                               "gelesen. Die Datei ist beschädigt oder stammt nicht aus dem Programm.")
                                    .arg(what)
                                    .arg(MaxDepth));
            SFXmlNode& parent = *open.last();
            // Appending may move the siblings in memory, but these are closed by now and no longer
            // on the stack, so the pointers in `open` stay valid.
            parent.children.append(SFXmlNode());
            parent.children.last().name = r.name().toString();
            open.append(&parent.children.last());
        } else if (r.isCharacters()) {
            open.last()->text += r.text();
        } else if (r.isEndElement()) {
            open.removeLast();
        }
    }
    return root;
}

void TSFOperator::ReplaceChild(TSFOperator* oldOp, TSFOperator* newOp)
{
    const int i = FChilds.IndexOf(oldOp);
    // If oldOp is no child, newOp is appended, so the node takes it over in either case.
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
