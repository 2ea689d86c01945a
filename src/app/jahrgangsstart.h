#pragma once

#include <QString>

namespace orvik {

// Opening the current year group from the main window (at start and with
// command 2124) and showing the year-group window in front of the user.
class TJahrgangsStart {
public:
    // Opens the current year group. When it cannot be opened (database
    // gone, no rights, damaged, server unreachable) the program goes on
    // without a year group: one message names the year group and the reason,
    // and the year-group window comes up.
    static void Oeffnen();
    // The year-group window, made when needed, raised and with the focus.
    static void ZeigeJahrgangDlg();
    // The message for a year group that cannot be opened.
    static QString NichtGeoeffnetText(int jahrgang, const QString& grund);
};

} // namespace orvik
