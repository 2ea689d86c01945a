/*
 * Lets the user pick a target folder and copies the directory of the year group there, packed or
 * plain. The constructor creates its widgets with the helpers of the base class, lays them out and
 * starts the list last. OK then asks, copies through mitGeschlossenemJahrgang and, after a copy
 * without error, stores the time, the packing choice and the folder for the next run.
 */
#include "ui/ordnersicherung/datensicherungdlg.h"

#include "data/globaldm.h"
#include "data/infodm.h"
#include "data/ordnersicherung.h"
#include "platform/ui/errorbox.h"
#include "ui/ordnersicherung/verzeichnisliste.h"

#include <QCheckBox>
#include <QDateTime>
#include <QLabel>

#include <exception>

namespace orvik {

TDatensicherungDlg::TDatensicherungDlg(TGlobalDM& global, TInfoDM& info, bool activeJg, Hooks hooks,
                                       QWidget* parent)
    : TOrdnerSicherungDlgBase(global, info, std::move(hooks.question), parent)
    , FActiveJg(activeJg)
{
    setWindowTitle(QStringLiteral("Datensicherung des akt. Jahrgangs"));
    lblInfo = new QLabel(QStringLiteral("Wählen Sie das Ziel-Laufwerk und -Verzeichnis aus!"), this);
    erzeugeVerzeichnisWahl();
    KomprimierenCB = new QCheckBox(QStringLiteral("Daten &komprimieren"), this);
    KomprimierenCB->setChecked(true);
    erzeugeKnoepfe(QStringLiteral("Bitte warten... Die Datensicherung wird durchgeführt."));

    // Places widgets that must already exist: lblInfo and those made by erzeugeVerzeichnisWahl and
    // erzeugeKnoepfe.
    baueLayout(nullptr, KomprimierenCB);

    connect(VerzeichnisListBox, &TVerzeichnisListe::directoryChanged, lblVerzeichnis, &QLabel::setText);
    try {
        KomprimierenCB->setChecked(m_info.GetJahrgInfoBoolean(QStringLiteral("DatensicherungKomprimiert"), true));
    } catch (const std::exception&) {
        // no stored choice readable: the box keeps its default
    }
    verbindeUndStarte();
}

int TDatensicherungDlg::Ausfuehren(TGlobalDM& global, TInfoDM& info, QWidget* parent)
{
    return imExklusivZugriff(info, [&] {
        // Empty hooks make ask() fall back to the message box.
        TDatensicherungDlg dlg(global, info, true, {}, parent);
        return dlg.exec();
    });
}

void TDatensicherungDlg::OKButtonClick()
{
    if (!ask(QStringLiteral("Die eventl. vorhandenen Daten im Zielverzeichnis werden überschrieben.\n\rFortfahren?")))
        return;
    const QString ziel = VerzeichnisListBox->Directory();
    const bool komprimieren = KomprimierenCB->isChecked();
    const QString fehler = mitGeschlossenemJahrgang(FActiveJg, [&] {
        TOrdnerSicherung::Sichern(m_global.JahrgVerzeichnis(), ziel, komprimieren, m_global.AktJahrgang(),
                                  QDateTime::currentDateTime());
    });
    if (!fehler.isEmpty()) {
        ShowErrorBox(this, fehler);
        return;
    }
    // Reached after a copy that reported no error, when the year group is open again. The three
    // calls share one try, so a failing one skips those after it, while the finished copy is left
    // as it is.
    if (FActiveJg) {
        try {
            m_info.SetJahrgInfoDateTime(QStringLiteral("LetzteDatensicherung"), QDateTime::currentDateTime());
            m_info.SetJahrgInfoBoolean(QStringLiteral("DatensicherungKomprimiert"), komprimieren);
            m_global.setDatenSicherungsPfad(ziel);
        } catch (const std::exception& e) {
            ShowErrorBox(this, QString::fromUtf8(e.what()));
        }
    }
}

} // namespace orvik
