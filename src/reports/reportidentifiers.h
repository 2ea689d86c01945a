#pragma once

#include <QString>

#include <vector>

namespace orvik {

// The table of every report identifier of the program: the template file
// "<identifier>.fr3" in the standard layout folder, the window that prints
// it, whether the window's form or its code sets it, and the printout.
// `printed`: a window of the program prints it today, so its standard
// template ships with the program.
class TReportIdentifiers {
public:
    enum SetBy { Form = 1, Code = 2, FormAndCode = 3 };
    struct Entry {
        QString identifier;
        QString window;
        SetBy setBy;
        QString printout;
        bool printed;
    };
    static const std::vector<Entry>& All();
    static const Entry* Find(const QString& identifier);
    // Identifiers beginning with "Standard" get no template button and keep
    // no year-group assignment; "Abfrage..." always gets the button.
    static bool OffersTemplateButton(const QString& identifier, bool internalLayout);
};

} // namespace orvik
