#pragma once

#include <functional>

class QString;
class QWidget;

namespace orvik {

enum class TDatensicherungBefehl { Save, Restore, RestoreAblage, RestorePlanungsdaten };

// One backup command of the main window: closes the open year group, runs
// the operation on the closed data, then (also after a failure) opens the
// same year group again and writes the activity-log row.
void DatensicherungAusfuehren(QWidget* parent, TDatensicherungBefehl befehl);

// Restoring a year-group archive with no year group open asks for the year
// group to restore into (proposed: the archive's); false when cancelled.
// Replaceable by tests.
extern std::function<bool(QWidget* parent, int archivJahrgang, int& ziel)> JahrgangFuerWiederherstellung;

// The texts for a command without an open year group and for a failed
// reopen afterwards.
QString KeinJahrgangText();
QString WiederoeffnenFehlerText(int jahrgang, const QString& fehler);

// The backup before a conversion: the year group is not open yet.
void DatensicherungVorKonvertierung(QWidget* parent);

} // namespace orvik
