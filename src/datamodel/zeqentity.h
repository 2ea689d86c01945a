#pragma once

#include "datamodel/zeqglobaldatamodelmeta.h"

#include <QByteArray>
#include <QSet>
#include <QString>
#include <QUuid>

namespace orvik {

// Base of the maker-wide entities: the meta type and the attributes
// changed since creation (a setter records a change only when the value
// differs).
class TZeqEntity {
public:
    virtual ~TZeqEntity() = default;
    const TZeqMetaType* MetaType() const { return m_metaType; }
    bool IsChanged(const QString& attribute) const { return m_changed.contains(attribute); }
    QSet<QString> ChangedAttributes() const { return m_changed; }

protected:
    // Without a meta type the model's own of that name (null while no model exists).
    TZeqEntity(const TZeqMetaType* metaType, const QString& typeName)
        : m_metaType(metaType ? metaType : (ZeqGlobalDataModel() ? ZeqGlobalDataModel()->MetaType(typeName) : nullptr))
    {
    }
    static QByteArray NewGuid() { return QUuid::createUuid().toRfc4122(); }
    template <class T>
    void change(const QString& attribute, T& field, const T& value)
    {
        if (field == value)
            return;
        field = value;
        m_changed.insert(attribute);
    }

private:
    const TZeqMetaType* m_metaType;
    QSet<QString> m_changed;
};

} // namespace orvik
