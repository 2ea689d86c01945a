/*
 * Turns typed values into node text and back. Getters fetch the text through read(), which keeps a
 * missing node apart from an empty one, and then parse it; setters format the value first and let
 * write() store it or delete the node. Whether a value is stored depends on ARequired and on a
 * test for emptiness that each type defines for itself. Text that cannot be parsed as a date,
 * boolean, number or amount ends in conversionFailed(), which throws EConvertError with the text
 * and the element name.
 */
#include "exchange/tkolvisvaluehelper.h"

#include "exchange/econverterror.h"

#include <QRegularExpression>

namespace orvik {

namespace {

// Being noreturn, it lets callers go on to use the parsed value without another branch. The three
// texts go into one arg call, because with chained calls a "%2" inside the element's text would be
// taken for a placeholder.
[[noreturn]] void conversionFailed(const char* what, const QString& text, const char* name)
{
    throw EConvertError(QString::fromUtf8("Der Text \"%1\" im Element \"%2\" ist %3.")
                            .arg(text, QString::fromUtf8(name), QString::fromUtf8(what)));
}

// The node's text, or nothing when the node is missing.
std::optional<QString> read(const XmlNodeList& list, const char* name)
{
    // Uses find, which reports a missing node as null, and not get, with which write() obtains a
    // node to fill.
    const XmlNode node = list.find(name);
    if (node.isNull())
        return std::nullopt;
    return node.text();
}

// The text is already formatted when store is false and is then ignored. Removing the node also
// clears a value that an earlier write left behind.
void write(const XmlNodeList& list, const char* name, const QString& text, bool store)
{
    if (store)
        list.get(name).setText(text);
    else
        list.remove(name);
}

} // namespace

// A missing and an empty element both read as an empty string, so <s/> written for a required
// value cannot be told from no element at all.
QString TKolViSValueHelper::GetStringValue(const XmlNodeList& AXMLNodeList, const char* ANodeName)
{
    return read(AXMLNodeList, ANodeName).value_or(QString());
}

void TKolViSValueHelper::SetStringValue(const XmlNodeList& AXMLNodeList, const char* ANodeName,
                                        const QString& Value, bool ARequired)
{
    write(AXMLNodeList, ANodeName, Value, ARequired || !Value.isEmpty());
}

QString TKolViSValueHelper::DateToText(const QDate& value)
{
    // An invalid QDate has no year, month or day to print, so it is written as the empty date,
    // 1899-12-30.
    const QDate d = value.isValid() ? value : emptyDate();
    return QString::asprintf("%04d-%02d-%02d", d.year(), d.month(), d.day());
}

QDate TKolViSValueHelper::TextToDate(const QString& text, const char* ANodeName)
{
    // Month and day may have one digit, so 2001-2-3 reads as 3 February 2001, though DateToText
    // always pads. A time after the date is refused.
    static const QRegularExpression form(QStringLiteral("^\\s*(\\d{4})-(\\d{1,2})-(\\d{1,2})\\s*$"));
    const QRegularExpressionMatch m = form.match(text);
    // A text of the wrong form and an impossible day such as 2001-02-30 both end as an invalid
    // QDate, so one check covers both.
    const QDate date = m.hasMatch()
        ? QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt()) : QDate();
    if (!date.isValid())
        conversionFailed("kein gültiges Datum", text, ANodeName);
    return date;
}

QDate TKolViSValueHelper::GetDateTimeValue(const XmlNodeList& AXMLNodeList, const char* ANodeName)
{
    const auto text = read(AXMLNodeList, ANodeName);
    return text ? TextToDate(*text, ANodeName) : emptyDate();
}

void TKolViSValueHelper::SetDateTimeValue(const XmlNodeList& AXMLNodeList, const char* ANodeName,
                                          const QDate& Value, bool ARequired)
{
    // Invalid dates and the empty date are treated alike: left out when optional, written as
    // 1899-12-30 when required.
    const bool empty = !Value.isValid() || Value == emptyDate();
    write(AXMLNodeList, ANodeName, DateToText(Value), ARequired || !empty);
}

bool TKolViSValueHelper::GetBooleanValue(const XmlNodeList& AXMLNodeList, const char* ANodeName)
{
    const auto text = read(AXMLNodeList, ANodeName);
    if (!text)
        return false;
    const QString t = text->trimmed();
    if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)$"));
    if (!number.match(t).hasMatch())
        conversionFailed("kein gültiger Wahrheitswert", *text, ANodeName);
    return t.toDouble() != 0.0;   // QString::toDouble reads the C form
}

void TKolViSValueHelper::SetBooleanValue(const XmlNodeList& AXMLNodeList, const char* ANodeName,
                                         bool Value, bool ARequired)
{
    write(AXMLNodeList, ANodeName, Value ? QStringLiteral("true") : QStringLiteral("false"),
          ARequired || Value);
}

// Base 10 is fixed, so "010" is ten and "0x10" an error. Empty text and values beyond 64 bits fail
// as well.
std::int64_t TKolViSValueHelper::TextToInt64(const QString& text, const char* ANodeName)
{
    bool ok = false;
    const qlonglong v = text.trimmed().toLongLong(&ok, 10);
    if (!ok)
        conversionFailed("keine gültige ganze Zahl", text, ANodeName);
    return v;
}

// Values outside the 32-bit range wrap and do not fail: 2147483648 reads as -2147483648. Only text
// that does not fit 64 bits is refused.
std::int32_t TKolViSValueHelper::GetIntegerValue(const XmlNodeList& AXMLNodeList, const char* ANodeName)
{
    const auto text = read(AXMLNodeList, ANodeName);
    // read as 64 bits, keep the low 32
    return text ? static_cast<std::int32_t>(static_cast<std::uint32_t>(TextToInt64(*text, ANodeName)))
                : 0;
}

void TKolViSValueHelper::SetIntegerValue(const XmlNodeList& AXMLNodeList, const char* ANodeName,
                                         std::int32_t Value, bool ARequired)
{
    write(AXMLNodeList, ANodeName, QString::number(Value), ARequired || Value != 0);
}

std::uint32_t TKolViSValueHelper::GetCardinalValue(const XmlNodeList& AXMLNodeList, const char* ANodeName)
{
    const auto text = read(AXMLNodeList, ANodeName);
    // Wraps in the same way: -1 gives 4294967295 and 4294967296 gives 0.
    return text ? static_cast<std::uint32_t>(TextToInt64(*text, ANodeName)) : 0u;
}

void TKolViSValueHelper::SetCardinalValue(const XmlNodeList& AXMLNodeList, const char* ANodeName,
                                          std::uint32_t Value, bool ARequired)
{
    write(AXMLNodeList, ANodeName, QString::number(Value), ARequired || Value != 0);
}

Currency TKolViSValueHelper::GetCurrencyValue(const XmlNodeList& AXMLNodeList, const char* ANodeName)
{
    const auto text = read(AXMLNodeList, ANodeName);
    if (!text)
        return Currency();
    // The result is empty when the text is no amount; that includes the empty text of <c/>.
    const auto value = Currency::fromString(*text);
    if (!value)
        conversionFailed("kein gültiger Geldbetrag", *text, ANodeName);
    return *value;
}

void TKolViSValueHelper::SetCurrencyValue(const XmlNodeList& AXMLNodeList, const char* ANodeName,
                                          Currency Value, bool ARequired)
{
    write(AXMLNodeList, ANodeName, Value.toString(), ARequired || !Value.isZero());
}

int TKolViSValueHelper::getEnum(const KolvisEnumInfo& info, const XmlNodeList& list, const char* name)
{
    const auto text = read(list, name);
    // The default stands in for a missing node only; the text of an empty element goes through the
    // name lookup like any other.
    return text ? kolvisEnumFromName(info, *text) : info.defaultMember;
}

void TKolViSValueHelper::setEnum(const KolvisEnumInfo& info, const XmlNodeList& list,
                                 const char* name, int value, bool required)
{
    // Leaving out depends on emptyMember, while getEnum fills in defaultMember. An omitted value
    // comes back unchanged only where both are the same, as with vaSonstige.
    write(list, name, kolvisEnumName(info, value), required || value != info.emptyMember);
}

} // namespace orvik
