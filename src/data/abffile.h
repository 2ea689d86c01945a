#pragma once

#include "data/queryfile.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace orvik {

// The typed values of the binary component stream of ".abf" query files:
// one type byte, then the value's data, little-endian.
class TAbfStreamWriter {
public:
    void writeInteger(qint32 value);
    void writeExtended(double value);
    void writeBoolean(bool value);
    void writeString(const QString& text);
    void writeIdent(const QString& ident);
    void writeSet(const QStringList& members);

    // A component block: "TPF0", class name, name, properties, end markers.
    void beginComponent(const QString& className, const QString& name);
    void writePropertyName(const QString& name);
    void endComponent();

    const QByteArray& bytes() const { return m_out; }

    // The ten bytes of an extended-precision float.
    static QByteArray extendedBytes(double value);

private:
    void writeShortString(const QByteArray& bytes);
    void writeUInt32(quint32 v);
    QByteArray m_out;
};

// Reads what TAbfStreamWriter writes. Every read throws Exception with a
// German message for a value of another type or a stream that ends early.
class TAbfStreamReader {
public:
    explicit TAbfStreamReader(QByteArray bytes) : m_in(std::move(bytes)) {}

    qint32 readInteger();
    double readExtended();
    bool readBoolean();
    QString readString(); // also an identifier
    QStringList readSet();
    // The value of any supported type, for the properties of a component.
    QVariant readValue();

    // Reads the component header; returns the class name, name in *name.
    QString beginComponent(QString* name = nullptr);
    // The next property's name, or empty at the end of the property list
    // (the end markers are consumed then).
    QString nextPropertyName();

    bool atEnd() const { return m_pos >= m_in.size(); }
    static double fromExtendedBytes(const QByteArray& ten);

private:
    quint8 readType();
    QByteArray take(qsizetype n);
    quint32 readUInt32();
    QString readShortString();
    [[noreturn]] void fail(const QString& why) const;

    QByteArray m_in;
    qsizetype m_pos = 0;
};

// A column of the older editor: a query column with its print settings.
struct TAbfField {
    TQueryField field;
    QString displayLabel;
    int width = 0; // 0: from the number of characters
    bool visible = true;
    int alignment = 0; // 0 left, 1 right, 2 centre

    bool operator==(const TAbfField&) const = default;
};

struct TAbfFont {
    QString name = QStringLiteral("Times New Roman");
    int height = 11; // pixels
    bool bold = false;
    bool italic = false;
    bool underline = false;
    qint32 color = 0;

    bool operator==(const TAbfFont&) const = default;
};

// The content of an ".abf" file.
struct TAbfContent {
    QString title = QStringLiteral("Abfragen-Bezeichnung");
    QString subtitle;
    int widthMode = 0;   // 0 by need, 1 as set per column
    int orientation = 0; // 0 portrait, 1 landscape
    bool headings = true;
    TAbfFont headingFont;
    TAbfFont dataFont;
    bool horizontalRule = false;
    bool verticalRule = false;
    QString leftMargin = QStringLiteral("5");
    int kind = qkDatenanzeige;
    QStringList description;
    QStringList sql{QStringLiteral("SELECT *"), QStringLiteral("FROM ..."), QStringLiteral("WHERE ..."),
                    QStringLiteral("ORDER BY ...")};
    std::array<QStringList, 4> subSql;
    QStringList total;
    QList<TAbfField> fields;

    bool operator==(const TAbfContent&) const = default;
};

class TAbfFile {
public:
    static constexpr double FileVersion = 1.0;

    static QByteArray toBytes(const TAbfContent& content);
    // Fills content in file order; a wrong version ("Falsche File-Version")
    // changes nothing, a truncated file keeps the values read before.
    static void fromBytes(const QByteArray& bytes, TAbfContent& content);

    static void save(const QString& fileName, const TAbfContent& content);
    static void load(const QString& fileName, TAbfContent& content);

    // "TWideStringField" and the like for a field type ordinal, and back (-1: none).
    static QString fieldClassName(int fieldType);
    static int fieldTypeOfClass(const QString& className);
};

} // namespace orvik
