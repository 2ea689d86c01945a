#pragma once

#include "platform/util/freelist.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>

class QXmlStreamReader;
class QXmlStreamWriter;

namespace orvik {

// How a comparison of the pupil filter compares its field with its value.
enum TCompareRelations : std::uint8_t {
    crEquals,
    crNotEquals,
    crLess,
    crGreater,
    crLessEqual,
    crGreaterEqual,
    crIsNull,
    crIsNotNull
};
constexpr int kCompareRelationCount = 8;
// "=", "<>", …, "isNull", "isNotNull"; empty for a value outside 0 to 7.
QString compareRelationText(int relation);

// An element of a filter's XML text, read before the tree is touched.
struct SFXmlNode {
    QString name;
    QString text; // the element's own character data
    QList<SFXmlNode> children;

    const SFXmlNode* child(const QString& childName) const;
    QString childText(const QString& childName) const;
    // Elements inside one another, the start element counted.
    static constexpr int MaxDepth = 200;
    // The element at the reader's start tag with everything below it; an
    // Exception names `what` ("Die Abfrage-Datei") when it is deeper than
    // MaxDepth.
    static SFXmlNode read(QXmlStreamReader& r, const QString& what);
};

// A node of a pupil filter's operator tree; owns its children.
class TSFOperator {
public:
    TSFOperator() = default;
    virtual ~TSFOperator() = default;
    TSFOperator(const TSFOperator&) = delete;
    TSFOperator& operator=(const TSFOperator&) = delete;

    virtual void writeXML(QXmlStreamWriter& parent) const = 0;
    virtual void readXML(const SFXmlNode& element) = 0;
    virtual QString getDisplayText() const = 0;
    virtual bool canHaveChilds() const { return false; }
    // Empties the list, then fills it with the pupil numbers of the node.
    virtual void calcFilterResult(QStringList& list, const QSqlDatabase& jahrgang) const = 0;
    // The element name ("TSFComparison", …).
    virtual QString className() const = 0;

    void AddChild(TSFOperator* op) { FChilds.Add(op); }
    void RemoveChild(TSFOperator* op) { FChilds.Erase(op); }
    // Puts newOp at oldOp's place; oldOp leaves the list without being freed.
    void ReplaceChild(TSFOperator* oldOp, TSFOperator* newOp);
    int childCount() const { return FChilds.Count(); }
    TSFOperator* getChild(int index) const { return FChilds[index]; }

    // A new operator of the element's class filled from it; nullptr for a
    // name that is no operator class.
    static std::unique_ptr<TSFOperator> fromXML(const SFXmlNode& element);
    // A new default operator of the class ("TSFComparison", …) or nullptr.
    static std::unique_ptr<TSFOperator> create(const QString& className);

protected:
    void freeChilds() { FChilds.FreeItems(); }
    // Frees the children, then adds one per operator element (others skipped).
    void readChildOperators(const SFXmlNode& element);

    TFreeList<TSFOperator> FChilds;
};

} // namespace orvik
