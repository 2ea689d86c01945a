/*
 * Shows what backup the chosen folder holds and, on OK, puts it in place of the current year
 * group. Every change of folder runs VerzeichnisListBoxChange, which reads the backup's
 * description into the labels and into verfuegbar, storedJahrgang and komprimiert. OKButtonClick
 * decides from these fields and does not read the description again, so they must match the folder
 * in the list.
 */
#include "ui/ordnersicherung/datenwiederherstellungdlg.h"

#include "data/globaldm.h"
#include "data/infodm.h"
#include "data/ordnersicherung.h"
#include "platform/ui/errorbox.h"
#include "ui/ordnersicherung/verzeichnisliste.h"

#include <QApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPalette>
#include <QPushButton>

namespace orvik {

namespace {
const QString NichtVerfuegbar = QStringLiteral("nicht verfügbar");
}

// The base class receives a copy of hooks.question. Bases are initialised before members, so the
// move into m_hooks empties the parameter after that copy has been made.
TDatenWiederherstellungDlg::TDatenWiederherstellungDlg(TGlobalDM& global, TInfoDM& info, Hooks hooks,
                                                       QWidget* parent)
    : TOrdnerSicherungDlgBase(global, info, hooks.question, parent)
    , m_hooks(std::move(hooks))
{
    setWindowTitle(QStringLiteral("Zurückspielen von einer Datensicherung"));
    lblInfo = new QLabel(QStringLiteral("Wählen Sie das Quell-Laufwerk und -Verzeichnis aus!"), this);
    lblWarnung = new QLabel(QStringLiteral("Vorsicht! Mit dieser Operation überspielen Sie den gesamten aktuellen Jahrgang!"), this);
    QPalette red = lblWarnung->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    lblWarnung->setPalette(red);
    erzeugeVerzeichnisWahl();
    JahrgangLabel = new QLabel(NichtVerfuegbar, this);
    SicherungsZeitpunktLabel = new QLabel(NichtVerfuegbar, this);
    SicherungKomprimiertLabel = new QLabel(NichtVerfuegbar, this);
    AktualisierenButton = new QPushButton(QStringLiteral("&Aktualisieren"), this);
    erzeugeKnoepfe(QStringLiteral("Bitte warten... Die Daten werden überspielt."));

    auto* panel = new QGroupBox(this);
    auto* pf = new QFormLayout(panel);
    pf->addRow(QStringLiteral("Sicherung des Jahrgangs:"), JahrgangLabel);
    pf->addRow(QStringLiteral("Sicherung vom:"), SicherungsZeitpunktLabel);
    pf->addRow(QStringLiteral("komprimiert:"), SicherungKomprimiertLabel);
    pf->addRow(QString(), AktualisierenButton);
    baueLayout(lblWarnung, panel);

    connect(VerzeichnisListBox, &TVerzeichnisListe::directoryChanged, this, [this](const QString& p) {
        lblVerzeichnis->setText(p);
        VerzeichnisListBoxChange();
    });
    connect(AktualisierenButton, &QPushButton::clicked, this, &TDatenWiederherstellungDlg::AktualisierenButtonClick);
    verbindeUndStarte();
    // Fills the panel for the starting folder even if setting it sent no directoryChanged.
    VerzeichnisListBoxChange();
}

int TDatenWiederherstellungDlg::Ausfuehren(TGlobalDM& global, TInfoDM& info, QWidget* parent)
{
    return imExklusivZugriff(info, [&] {
        TDatenWiederherstellungDlg dlg(global, info, {}, parent);
        return dlg.exec();
    });
}

// Resets the display first, so a folder without a description shows nothing of the one before. On
// that early return storedJahrgang and komprimiert keep their old values; verfuegbar stays false
// and keeps OKButtonClick from using them.
void TDatenWiederherstellungDlg::VerzeichnisListBoxChange()
{
    verfuegbar = false;
    JahrgangLabel->setText(NichtVerfuegbar);
    SicherungsZeitpunktLabel->setText(NichtVerfuegbar);
    SicherungKomprimiertLabel->setText(NichtVerfuegbar);
    JahrgangLabel->setPalette(palette());
    const std::optional<TOrdnerSicherungInfo> info = TOrdnerSicherung::LiesInfo(VerzeichnisListBox->Directory());
    if (!info)
        return;
    storedJahrgang = info->Jahrgang;
    // A stored year of 0 shows as "nicht verfügbar", yet the backup still counts as available.
    // With 2020 as the current year, the 0 also differs from it, so the label turns red and OK
    // asks its second question.
    JahrgangLabel->setText(storedJahrgang == 0 ? NichtVerfuegbar : QString::number(storedJahrgang));
    QPalette p = palette();
    p.setColor(QPalette::WindowText, storedJahrgang == m_global.AktJahrgang() ? Qt::black : Qt::red);
    JahrgangLabel->setPalette(p);
    SicherungsZeitpunktLabel->setText(info->Zeitpunkt.isEmpty() ? NichtVerfuegbar : info->Zeitpunkt);
    komprimiert = info->komprimiert;
    SicherungKomprimiertLabel->setText(komprimiert ? QStringLiteral("komprimiert") : QStringLiteral("unkomprimiert"));
    verfuegbar = true;
}

// Update() refills the list without sending directoryChanged, as the folder itself stays the same.
// The description therefore has to be read by a call of its own, for example after a medium was
// changed.
void TDatenWiederherstellungDlg::AktualisierenButtonClick()
{
    VerzeichnisListBox->Update();
    VerzeichnisListBoxChange();
}

void TDatenWiederherstellungDlg::OKButtonClick()
{
    if (!verfuegbar) {
        if (m_hooks.beep)
            m_hooks.beep();
        else
            QApplication::beep();
        return;
    }
    if (!ask(QStringLiteral("Mit dieser Operation überschreiben Sie die Daten\n\rdes gesamten aktiven Jahrgangs.\n\rFortfahren?")))
        return;
    // The second question comes up when the years differ: a backup of 2019 restored into 2020
    // needs two confirmations, one of 2020 a single one.
    if (storedJahrgang != m_global.AktJahrgang()
        && !ask(QStringLiteral("Das Archiv, aus dem Sie wiederherstellen wollen, stammt aus einem anderen "
                               "Jahrgang.\n\rWollen Sie wirklich fortfahren?")))
        return;
    const QString quelle = VerzeichnisListBox->Directory();
    // The year group is closed in every case here, because its own directory is the one being
    // replaced.
    const QString fehler = mitGeschlossenemJahrgang(true, [&] {
        // the old directory stays until the new one is complete
        TOrdnerSicherung::Wiederherstellen(quelle, komprimiert, m_global.JahrgVerzeichnis());
    });
    if (!fehler.isEmpty())
        ShowErrorBox(this, fehler);
}

} // namespace orvik
