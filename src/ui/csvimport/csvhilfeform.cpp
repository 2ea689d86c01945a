/*
 * Shows the fixed steps of the CSV import as one block of text with a button that closes the
 * dialog.
 */
#include "ui/csvimport/csvhilfeform.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvik {

// Static, so the text can be read without creating a dialog. The leading blanks in some entries
// indent continuation lines and are part of the text.
QStringList TfoCSVHilfe::Zeilen()
{
    return {QStringLiteral("Anleitung"),
            QStringLiteral("1. KolViS-Datensicherung erstellen"),
            QStringLiteral("2. CSV-Datei öffnen "),
            QStringLiteral("Trennzeichen einstellen,falls nicht automatisch erkannt"),
            QStringLiteral("3. Die CSV-Felder mit der Maus  auf die entsprechenden "),
            QStringLiteral("  KolViS-Feldern in der Zuordnungstabelle ziehen."),
            QStringLiteral("4. Die Zuordnung speichern "),
            QStringLiteral("5. Falls alles korrekt ist, auf "),
            QStringLiteral("  Import klicken.")};
}

TfoCSVHilfe::TfoCSVHilfe(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("CSV-Import Hilfe"));
    auto* layout = new QVBoxLayout(this);
    lbText = new QLabel(Zeilen().join(u'\n'), this);
    // Plain text keeps the line breaks from join and the leading blanks, which rich text would
    // collapse.
    lbText->setTextFormat(Qt::PlainText);
    layout->addWidget(lbText);
    auto* schliessen = new QPushButton(QStringLiteral("Schließen"), this);
    layout->addWidget(schliessen, 0, Qt::AlignRight);
    connect(schliessen, &QPushButton::clicked, this, &QDialog::accept);
}

} // namespace orvik
