/*
 * Sets one Abitur certificate date for a chosen group of pupils. The dialog collects the group and
 * the date, and OKButtonClick() passes both to TZeugnisDatum::Setze(). After success the
 * application is told that pupil data changed and the dialog closes; after an exception it stays
 * open.
 */
#include "ui/zeugnisse/zeugnisdatumdlg.h"

#include "data/globaldm.h"
#include "platform/db/applicationcomponents.h"
#include "platform/db/notifications.h"
#include "platform/ui/errorbox.h"
#include "platform/ui/fehlerbericht.h"
#include "platform/ui/fortschrittanzeige.h"
#include "platform/util/exception.h"
#include "reports/zeugnisdatum.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace orvik {

TZeugnisDatumDlg::TZeugnisDatumDlg(TGlobalDM& global, QWidget* parent) : QDialog(parent), m_global(global)
{
    setObjectName(QStringLiteral("ZeugnisDatumDlg"));
    setWindowTitle(QStringLiteral("Abiturzeugnis-Datum setzen"));
    Hinweis1 = new QLabel(QStringLiteral("Mit Hilfe dieser Funktion können Sie das Abiturzeugnisdatum aller Schüler setzen"), this);
    Hinweis2 = new QLabel(QStringLiteral("Hinweis: Sie bearbeiten auch Schüler, die nicht im aktuellen Schüler-Filter sind."), this);
    for (QLabel* l : {Hinweis1, Hinweis2}) {
        l->setStyleSheet(QStringLiteral("color: green"));
        l->setWordWrap(true);
    }
    WelcheRG = new QGroupBox(QStringLiteral("Für welche Schüler soll das Zeugnisdatum überschrieben werden?"), this);
    auto* rg = new QVBoxLayout(WelcheRG);
    // The position in this list becomes the TZeugnisDatum::Auswahl value in OKButtonClick(), so
    // the order of the texts must match that enum.
    for (const char* t : {"Schüler ohne Zusatzprüfungen", "Schüler mit Zusatzprüfungen", "alle Schüler"}) {
        auto* b = new QRadioButton(QString::fromUtf8(t), WelcheRG);
        rg->addWidget(b);
        WelcheItems << b;
    }
    // One button is checked from the start. As siblings in one group box they exclude each other,
    // so there is always a choice.
    WelcheItems.first()->setChecked(true);
    DatumPicker = new QDateEdit(QDate::currentDate(), this);
    DatumPicker->setObjectName(QStringLiteral("DatumPicker"));
    // Uses the German long date format whatever the system locale is.
    DatumPicker->setDisplayFormat(QLocale(QLocale::German).dateFormat(QLocale::LongFormat));
    DatumPicker->setCalendarPopup(true);
    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setDefault(true);
    CancelButton = new QPushButton(QStringLiteral("Abbrechen"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);
    auto* main = new QVBoxLayout(this);
    main->addWidget(Hinweis1);
    main->addWidget(WelcheRG);
    main->addWidget(DatumPicker);
    main->addWidget(Hinweis2);
    main->addLayout(buttons);
    connect(OKButton, &QPushButton::clicked, this, &TZeugnisDatumDlg::OKButtonClick);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

// Turns the checked button into its index: with "alle Schüler" checked, the loop leaves auswahl at
// 2.
void TZeugnisDatumDlg::OKButtonClick()
{
    int auswahl = 0;
    for (int i = 0; i < WelcheItems.size(); ++i)
        if (WelcheItems[i]->isChecked())
            auswahl = i;
    // Passed to Setze() as the collector for errors, separate from the exceptions caught below.
    TFehlerBerichtSammler fehler(FehlerBericht());
    try {
        TZeugnisDatum::Setze(m_global.connectionJahrgangDB(), TZeugnisDatum::Auswahl(auswahl), DatumPicker->date(),
                             fehler);
    } catch (const Exception& e) {
        ShowErrorBox(this, e.message());
        // Returning here skips both the broadcast and accept(), so the user can change the input
        // and try again.
        return;
    }
    // Sent only after Setze() has returned normally, so that receivers learn of the new data.
    ApplicationComponents::instance().broadcast(msgSchuelerDataChanged);
    accept();
}

} // namespace orvik
