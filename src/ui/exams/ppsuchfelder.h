#pragma once

#include <QString>

class QFormLayout;
class QWidget;

namespace orvik {

class Dataset;
class TDatensatzNavigator;
class TExDBText;
class TSearchEdit;

// The search fields and data texts of the plan windows over a table of the
// plan's data module.
struct TPPSuchfelder {
    static TSearchEdit* Suchfeld(QWidget* parent, QFormLayout* form, const QString& label, Dataset* table,
                                 const QString& feld);
    static TExDBText* Datentext(QWidget* parent, QFormLayout* form, const QString& label, Dataset* table,
                                const QString& feld);
    // Moves through the table (first, prior, next, last); the plan's tables
    // are not edited from the plan windows.
    static TDatensatzNavigator* Navigator(QWidget* parent, QFormLayout* form, Dataset* table);
};

} // namespace orvik
