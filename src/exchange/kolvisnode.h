#pragma once

// Base of the exchange binding's handles: a libxml2 element of an exchange
// file and the binding variant. Handles are copied freely; the document owns
// the nodes. A null handle (a missing complex child on the import side)
// reads defaults and refuses writes.

#include "exchange/tkolvisvaluehelper.h"
#include "platform/xml/xmlnode.h"

namespace orvik {

// The two bindings of the exchange file: written by the program, or read
// from a file of any source (https namespace accepted, no special-needs list).
enum class KolvisVariant { Export, Import };

class KolvisNode
{
public:
    KolvisNode() = default;
    KolvisNode(const XmlNode& node, KolvisVariant variant) : m_node(node), m_variant(variant) {}

    bool isNull() const { return m_node.isNull(); }
    explicit operator bool() const { return !m_node.isNull(); }
    XmlNode node() const { return m_node; }
    KolvisVariant variant() const { return m_variant; }

protected:
    XmlNodeList children() const { return XmlNodeList::childElements(m_node); }
    XmlNodeList attributes() const { return XmlNodeList::attributes(m_node); }
    // The child element of that name; created (appended) when missing and the
    // document creates nodes on access, null otherwise.
    XmlNode complexChild(const char* name) const;
    template <class T>
    T complex(const char* name) const { return T(complexChild(name), m_variant); }
    // Sets the element's own text (coded texts, country codes).
    void setOwnText(const QString& text) const;

private:
    XmlNode m_node;
    KolvisVariant m_variant = KolvisVariant::Export;
};

// Accessor pairs of simple children; `R` is true for children written always.
#define ORVIK_KOLVIS_VALUE(Type, Kind, Name, tag, R)                                          \
    Type Name() const { return TKolViSValueHelper::Get##Kind##Value(children(), tag); }       \
    void Set##Name(const Type& v) const                                                        \
    {                                                                                          \
        TKolViSValueHelper::Set##Kind##Value(children(), tag, v, R);                           \
    }
#define ORVIK_KOLVIS_TEXT(Name, tag, R) ORVIK_KOLVIS_VALUE(QString, String, Name, tag, R)
#define ORVIK_KOLVIS_DATE(Name, tag, R) ORVIK_KOLVIS_VALUE(QDate, DateTime, Name, tag, R)
#define ORVIK_KOLVIS_BOOL(Name, tag) ORVIK_KOLVIS_VALUE(bool, Boolean, Name, tag, false)
#define ORVIK_KOLVIS_INT(Name, tag, R) ORVIK_KOLVIS_VALUE(std::int32_t, Integer, Name, tag, R)
#define ORVIK_KOLVIS_CARD(Name, tag, R) ORVIK_KOLVIS_VALUE(std::uint32_t, Cardinal, Name, tag, R)
#define ORVIK_KOLVIS_CURR(Name, tag) ORVIK_KOLVIS_VALUE(Currency, Currency, Name, tag, false)
#define ORVIK_KOLVIS_ENUM(Type, Name, tag, R)                                                 \
    Type Name() const { return TKolViSValueHelper::GetEnumValue<Type>(children(), tag); }     \
    void Set##Name(Type v) const { TKolViSValueHelper::SetEnumValue<Type>(children(), tag, v, R); }
#define ORVIK_KOLVIS_CHILD(Type, Name, tag)                                                   \
    Type Name() const { return complex<Type>(tag); }

} // namespace orvik
