/*
 * Offers one getter and one setter per value type, all static and working on a node list and a
 * node name. Enumerations share a single implementation: the named functions made by the macro
 * call the templates, which fetch the table of the enumeration type and pass it with a plain int
 * to getEnum and setEnum. The text conversions for dates and integers can also be called without a
 * node list.
 */
#pragma once

// Typed values of the exchange file to element or attribute text and back,
// independent of the locale. A read finds the first node of the name (a
// missing one gives the type's default); a write sets the node's text when
// required or not empty and deletes the node otherwise.

#include "domain/currency.h"
#include "domain/kolvistypes.h"
#include "platform/xml/xmlnodelist.h"

#include <QDate>
#include <QString>

#include <cstdint>

namespace orvik {

// Holds no state, so calls depend only on their arguments and the nodes. Typed reads throw
// EConvertError when the text is present but cannot be parsed; enumerations are the exception and
// give -1.
class TKolViSValueHelper
{
public:
    // The text is returned as it stands, with leading and trailing blanks.
    static QString GetStringValue(const XmlNodeList& AXMLNodeList, const char* ANodeName);
    static void SetStringValue(const XmlNodeList& AXMLNodeList, const char* ANodeName,
                               const QString& Value, bool ARequired);
    // Carries a date only, despite the name: text with a time part is refused. The empty date
    // stands for no value in both directions.
    static QDate GetDateTimeValue(const XmlNodeList& AXMLNodeList, const char* ANodeName);
    static void SetDateTimeValue(const XmlNodeList& AXMLNodeList, const char* ANodeName,
                                 const QDate& Value, bool ARequired);
    // Accepts true and false in any case, and plain decimal numbers, where everything but zero is
    // true.
    static bool GetBooleanValue(const XmlNodeList& AXMLNodeList, const char* ANodeName);
    static void SetBooleanValue(const XmlNodeList& AXMLNodeList, const char* ANodeName,
                                bool Value, bool ARequired);
    // Numbers too large for 32 bits are cut to their low 32 bits without an error, so 4294967297
    // reads as 1.
    static std::int32_t GetIntegerValue(const XmlNodeList& AXMLNodeList, const char* ANodeName);
    static void SetIntegerValue(const XmlNodeList& AXMLNodeList, const char* ANodeName,
                                std::int32_t Value, bool ARequired);
    static std::uint32_t GetCardinalValue(const XmlNodeList& AXMLNodeList, const char* ANodeName);
    static void SetCardinalValue(const XmlNodeList& AXMLNodeList, const char* ANodeName,
                                 std::uint32_t Value, bool ARequired);
    static Currency GetCurrencyValue(const XmlNodeList& AXMLNodeList, const char* ANodeName);
    static void SetCurrencyValue(const XmlNodeList& AXMLNodeList, const char* ANodeName,
                                 Currency Value, bool ARequired);

    // Enumerations by member name, read without regard to case; a name that
    // is no member reads as -1.
    template <typename T>
    static T GetEnumValue(const XmlNodeList& AXMLNodeList, const char* ANodeName)
    {
        // The cast does not check the number, so an unknown name yields a T of -1 that matches no
        // member. Callers that switch on the value or use it as an index must allow for it.
        return static_cast<T>(getEnum(kolvisEnumInfo<T>(), AXMLNodeList, ANodeName));
    }
    template <typename T>
    static void SetEnumValue(const XmlNodeList& AXMLNodeList, const char* ANodeName, T Value,
                             bool ARequired)
    {
        setEnum(kolvisEnumInfo<T>(), AXMLNodeList, ANodeName, static_cast<int>(Value), ARequired);
    }

// Pastes the name into the type and both functions: Geschlecht gives GetGeschlechtValue and
// SetGeschlechtValue for TGeschlecht. A new enumeration needs a line before the #undef and a
// kolvisEnumInfo for its type.
#define ORVIK_KOLVIS_ENUM_VALUE(Name)                                                         \
    static T##Name Get##Name##Value(const XmlNodeList& l, const char* n)                     \
    {                                                                                          \
        return GetEnumValue<T##Name>(l, n);                                                    \
    }                                                                                          \
    static void Set##Name##Value(const XmlNodeList& l, const char* n, T##Name v, bool r)     \
    {                                                                                          \
        SetEnumValue<T##Name>(l, n, v, r);                                                     \
    }
    ORVIK_KOLVIS_ENUM_VALUE(Geschlecht)
    ORVIK_KOLVIS_ENUM_VALUE(VerantwortlichenArt)
    ORVIK_KOLVIS_ENUM_VALUE(JahrgangsdatenStatus)
    ORVIK_KOLVIS_ENUM_VALUE(KursNiveau)
    ORVIK_KOLVIS_ENUM_VALUE(BelegungsArt)
    ORVIK_KOLVIS_ENUM_VALUE(FremdsprachenTyp)
    ORVIK_KOLVIS_ENUM_VALUE(BewertungsArt)
    ORVIK_KOLVIS_ENUM_VALUE(Empfehlung)
    ORVIK_KOLVIS_ENUM_VALUE(KontaktArt)
    ORVIK_KOLVIS_ENUM_VALUE(JGDKlassensprecher)
    ORVIK_KOLVIS_ENUM_VALUE(JGDKreisschuelerrat)
    ORVIK_KOLVIS_ENUM_VALUE(JGDSchuelersprecher)
    ORVIK_KOLVIS_ENUM_VALUE(JGDStadtschuelerrat)
#undef ORVIK_KOLVIS_ENUM_VALUE

    // The text forms on their own.
    static QString DateToText(const QDate& value);
    // The node name is used only in the error message; no node is looked up.
    static QDate TextToDate(const QString& text, const char* ANodeName);
    // Gives the full signed 64-bit value; narrowing to 32 bits is left to the callers.
    static std::int64_t TextToInt64(const QString& text, const char* ANodeName);

private:
    // Works on int so that the code exists once and not per enumeration type.
    static int getEnum(const KolvisEnumInfo& info, const XmlNodeList& list, const char* name);
    static void setEnum(const KolvisEnumInfo& info, const XmlNodeList& list, const char* name,
                        int value, bool required);
};

} // namespace orvik
