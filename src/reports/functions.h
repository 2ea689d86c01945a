#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <vector>

namespace orvik {

// The program's functions and constants of report templates: code tables
// turned into texts, the school's configured texts, the Abitur year, the
// template folders, and every entry of the program's constant table as a
// named constant. Registered with the report engine's expression evaluator
// when the program starts.
class TFunctions {
public:
    struct Declaration {
        QString name;
        QString declaration;
        QString category;
        QString description;
    };
    static const QString CatDekodierungen;
    static const QString CatKonfiguration;
    static const QString CatLayoutPfad;
    // The 25 functions in their order, as the template editor lists them.
    static const std::vector<Declaration>& Declarations();

    static void Register();
    static void Unregister();

    // The function of that name (any case) of the arguments; "" for a name
    // it does not know.
    static QString CallMethod(const QString& name, const QVariantList& args);
    // The text of `code` in a code table; "" outside the table.
    static QString CodeText(const QStringList& table, const QVariant& code);

    static const QStringList PKTexte, KATexte, WFTexte, SPTexte, LATexte, MPATexte, SWPTexte, SchulformTexte;
};

} // namespace orvik
