/*
 * Asks for the new course number and the half-year range, then starts the copy. The dialog keeps
 * only the abbreviation of the source course and looks the course up when asked. WeiterClick
 * passes the inputs to Kopieren, closes the dialog on success, and on failure shows the message
 * and leaves the inputs in place for another try.
 */
#include "ui/kursplaner/kwkurskopierendlg.h"

#include "data/dm.h"
#include "planner/kw.h"
#include "planner/kwkurs.h"
#include "platform/dataset/datasetexception.h"
#include "platform/ui/errorbox.h"
#include "platform/util/exception.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace orvik {

TKWKursKopierenDlg::TKWKursKopierenDlg(TDM& dm, TKWKurs* kurs, QWidget* parent) : QDialog(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("KWKursKopierenDlg"));
    setWindowTitle(QStringLiteral("Kurs kopieren"));
    auto* haupt = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    KursLabel = new QLabel(this);
    form->addRow(QStringLiteral("aktueller Kurs:"), KursLabel);
    NummerEdit = new QSpinBox(this);
    NummerEdit->setRange(1, 999);
    NummerEdit->setValue(1);
    form->addRow(QStringLiteral("neue Kursnummer:"), NummerEdit);
    VonEdit = new QSpinBox(this);
    // Half-years run from 1 to 4; the defaults 1 and 4 move every choice of the course as a whole,
    // without splitting.
    VonEdit->setRange(1, 4);
    VonEdit->setValue(1);
    form->addRow(QStringLiteral("Von:"), VonEdit);
    BisEdit = new QSpinBox(this);
    BisEdit->setRange(1, 4);
    BisEdit->setValue(4);
    form->addRow(QStringLiteral("Bis:"), BisEdit);
    haupt->addLayout(form);
    auto* hinweis = new QLabel(QStringLiteral("Alle Kurswahlen, die zwischen den Semestern \"Von\" und \"Bis\" liegen, "
                                              "werden übertragen. Wo dies notwendig ist, wird eine Kurswahl gesplittet "
                                              "und auf Original und Kopie verteilt."),
                               this);
    hinweis->setWordWrap(true);
    haupt->addWidget(hinweis);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    WeiterButton = new QPushButton(QStringLiteral("Weiter"), this);
    WeiterButton->setDefault(true);
    AbbrechenButton = new QPushButton(QStringLiteral("Abbrechen"), this);
    knoepfe->addWidget(WeiterButton);
    knoepfe->addWidget(AbbrechenButton);
    haupt->addLayout(knoepfe);
    connect(WeiterButton, &QPushButton::clicked, this, &TKWKursKopierenDlg::WeiterClick);
    connect(AbbrechenButton, &QPushButton::clicked, this, &QDialog::reject);
    setKurs(kurs);
}

TKWKurs* TKWKursKopierenDlg::Kurs() const
{
    return m_dm.aktkw && !m_kuerzel.isEmpty() ? m_dm.aktkw->kursliste.FindKurs(m_kuerzel) : nullptr;
}

void TKWKursKopierenDlg::setKurs(TKWKurs* kurs)
{
    // Null is allowed and clears the abbreviation; Kurs then returns null as well.
    m_kuerzel = kurs ? kurs->kuerzel : QString();
    KursLabel->setText(m_kuerzel);
}

void TKWKursKopierenDlg::WeiterClick()
{
    try {
        // Two nested blocks, because the inner handler throws a new Exception that the outer one
        // has to catch and show.
        try {
            Kopieren(m_kuerzel, NummerEdit->value(), VonEdit->value(), BisEdit->value());
        } catch (const DatasetError& e) {
            bool zahl = false;
            const int code = e.nativeCode().toInt(&zahl);
            // Only a numeric database code of 1 or more is reported as a course number already in
            // use. Code 0 or a code that is not a number goes on unchanged.
            if (!zahl || code < 1)
                throw;
            throw Exception(QStringLiteral("Die Kursnummer muss eindeutig sein. Code") + QString::number(code));
        }
    } catch (const Exception& e) {
        ShowErrorBox(this, e.message());
        return;
    }
    accept();
}

} // namespace orvik
