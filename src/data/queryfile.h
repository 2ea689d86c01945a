#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace orvik {

// Kinds of a query file ("AbfrageTyp").
enum TQueryKind {
    qkDatenanzeige = 0,     // display
    qkDatenveraenderung = 1, // a statement that changes data
    qkMehrschritt = 2       // preparatory statements, then a total statement
};

// One result column of a query: a data column or a lookup column that shows
// the "Bezeichnung" of a catalogue row whose "ID" is the key field's value.
struct TQueryField {
    QString name;
    int fieldType = 1;           // ordinal of the field type table (ftString)
    int size = 0;
    std::optional<int> precision; // floating-point fields only
    bool lookup = false;
    QString keyFields;   // "SchluesselFeld"
    QString lookupTable; // "SchluesselTabelle"

    bool operator==(const TQueryField&) const = default;

    static TQueryField data(const QString& name, int fieldType, int size, std::optional<int> precision = {});
    // A wide-string column of 40 characters on "ID" and "Bezeichnung".
    static TQueryField lookupColumn(const QString& name, const QString& keyFields, const QString& lookupTable);
};

// The content of a query file ("SevranoAbfrage").
struct TQueryFileContent {
    int version = -1; // layout generation: -1, 1 or 2
    int kind = qkDatenanzeige;
    QString title;
    QString subtitle;
    QList<TQueryField> fields; // empty: every column of the statement
    QStringList description;
    QStringList sql;                       // kinds 0 and 1
    std::array<QStringList, 4> subSql;     // kind 2: "Lines1" to "Lines4"
    QStringList total;                     // kind 2: "Gesamt"
    QByteArray layout;                     // the report layout's stream
    QString layoutError;                   // set when "Layout" is no Base64

    bool operator==(const TQueryFileContent&) const = default;
};

// Reading and writing query files.
class TQueryFile {
public:
    // The field type names by ordinal ("ftUnknown" … "ftSingle").
    static const QStringList& fieldTypeNames();
    static bool isFloatType(int fieldType);

    // The comma form of a string list and back.
    static QString toCommaText(const QStringList& lines);
    static QStringList fromCommaText(const QString& text);
    // Base64 in lines of 76 characters ending with CR LF, the last one without.
    static QByteArray toBase64Lines(const QByteArray& bytes);

    // Throws Exception with a German message for a file that is not a query
    // file (no XML, a non-integer "version" or "AbfrageTyp", an unknown "FieldType").
    static TQueryFileContent parse(const QByteArray& xml);
    static TQueryFileContent read(const QString& fileName);
    static QByteArray toXml(const TQueryFileContent& content);

    // Where a save of fileName goes: a path in the standard folder (without
    // regard to case) moves to the same relative place in the user's folder.
    static QString targetPath(const QString& fileName, const QString& standardDir, const QString& userDir);
    // Writes through a temporary file and a rename, creating the folders;
    // returns the path written. Throws Exception when it cannot write.
    static QString save(const QString& fileName, const TQueryFileContent& content, const QString& standardDir,
                        const QString& userDir);
};

} // namespace orvik
