#include "ui/ordnersicherung/datenwiederherstellungdlg.h"

#include "data/globaldm.h"
#include "data/infodm.h"
#include "data/ordnersicherung.h"
#include "platform/ui/errorbox.h"
#include "ui/ordnersicherung/verzeichnisliste.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QVBoxLayout>

#include <exception>

namespace orvik {

namespace {
const QString NichtVerfuegbar = QStringLiteral("nicht verfügbar");
}

TDatenWiederherstellungDlg::TDatenWiederherstellungDlg(TGlobalDM& global, TInfoDM& info, Hooks hooks,
                                                       QWidget* parent)
    : QDialog(parent)
    , m_global(global)
    , m_info(info)
    , m_hooks(std::move(hooks))
{
    setWindowTitle(QStringLiteral("Zurückspielen von einer Datensicherung"));
    lblInfo = new QLabel(QStringLiteral("Wählen Sie das Quell-Laufwerk und -Verzeichnis aus!"), this);
    lblWarnung = new QLabel(QStringLiteral("Vorsicht! Mit dieser Operation überspielen Sie den gesamten aktuellen Jahrgang!"), this);
    QPalette red = lblWarnung->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    lblWarnung->setPalette(red);
    LaufwerkComboBox = new QComboBox(this);
    VerzeichnisListBox = new TVerzeichnisListe(this);
    lblVerzeichnis = new QLabel(this);
    JahrgangLabel = new QLabel(NichtVerfuegbar, this);
    SicherungsZeitpunktLabel = new QLabel(NichtVerfuegbar, this);
    SicherungKomprimiertLabel = new QLabel(NichtVerfuegbar, this);
    AktualisierenButton = new QPushButton(QStringLiteral("&Aktualisieren"), this);
    WaitLabel = new QLabel(QStringLiteral("Bitte warten... Die Daten werden überspielt."), this);
    WaitLabel->hide();
    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setDefault(true);
    AbbrechenButton = new QPushButton(QStringLiteral("Abbrechen"), this);

    auto* form = new QFormLayout;
    auto* lw = new QLabel(QStringLiteral("&Laufwerk:"), this);
    lw->setBuddy(LaufwerkComboBox);
    auto* vz = new QLabel(QStringLiteral("&Verzeichnis:"), this);
    vz->setBuddy(VerzeichnisListBox);
    form->addRow(lw, LaufwerkComboBox);
    form->addRow(vz, lblVerzeichnis);
    auto* panel = new QGroupBox(this);
    auto* pf = new QFormLayout(panel);
    pf->addRow(QStringLiteral("Sicherung des Jahrgangs:"), JahrgangLabel);
    pf->addRow(QStringLiteral("Sicherung vom:"), SicherungsZeitpunktLabel);
    pf->addRow(QStringLiteral("komprimiert:"), SicherungKomprimiertLabel);
    pf->addRow(QString(), AktualisierenButton);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKButton);
    buttons->addWidget(AbbrechenButton);
    auto* main = new QVBoxLayout(this);
    main->addWidget(lblInfo);
    main->addWidget(lblWarnung);
    main->addLayout(form);
    main->addWidget(VerzeichnisListBox);
    main->addWidget(panel);
    main->addWidget(WaitLabel);
    main->addLayout(buttons);

    connect(VerzeichnisListBox, &TVerzeichnisListe::directoryChanged, this, [this](const QString& p) {
        lblVerzeichnis->setText(p);
        VerzeichnisListBoxChange();
    });
    connect(AktualisierenButton, &QPushButton::clicked, this, &TDatenWiederherstellungDlg::AktualisierenButtonClick);
    connect(OKButton, &QPushButton::clicked, this, [this] {
        OKButtonClick();
        accept();
    });
    connect(AbbrechenButton, &QPushButton::clicked, this, &QDialog::reject);

    VerzeichnisListBox->setDirectoryOrRoot(m_global.DatenSicherungsPfad());
    lblVerzeichnis->setText(VerzeichnisListBox->Directory());
    VerzeichnisListBox->bindDriveBox(LaufwerkComboBox);
    VerzeichnisListBoxChange();
}

int TDatenWiederherstellungDlg::Ausfuehren(TGlobalDM& global, TInfoDM& info, QWidget* parent)
{
    info.ExklusivZugriff();
    int result = QDialog::Rejected;
    try {
        TDatenWiederherstellungDlg dlg(global, info, {}, parent);
        result = dlg.exec();
    } catch (...) {
        info.KeinExklusivZugriff();
        throw;
    }
    info.KeinExklusivZugriff();
    return result;
}

bool TDatenWiederherstellungDlg::ask(const QString& text)
{
    return m_hooks.question ? m_hooks.question(text) : TVerzeichnisListe::JaNeinFrage(this, text);
}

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
    JahrgangLabel->setText(storedJahrgang == 0 ? NichtVerfuegbar : QString::number(storedJahrgang));
    QPalette p = palette();
    p.setColor(QPalette::WindowText, storedJahrgang == m_global.AktJahrgang() ? Qt::black : Qt::red);
    JahrgangLabel->setPalette(p);
    SicherungsZeitpunktLabel->setText(info->Zeitpunkt.isEmpty() ? NichtVerfuegbar : info->Zeitpunkt);
    komprimiert = info->komprimiert;
    SicherungKomprimiertLabel->setText(komprimiert ? QStringLiteral("komprimiert") : QStringLiteral("unkomprimiert"));
    verfuegbar = true;
}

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
    if (storedJahrgang != m_global.AktJahrgang()
        && !ask(QStringLiteral("Das Archiv, aus dem Sie wiederherstellen wollen, stammt aus einem anderen "
                               "Jahrgang.\n\rWollen Sie wirklich fortfahren?")))
        return;
    const QString quelle = VerzeichnisListBox->Directory();
    QString fehler;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        m_global.SchliesseJahrgang();
        WaitLabel->show();
        // the old directory stays until the new one is complete
        TOrdnerSicherung::Wiederherstellen(quelle, komprimiert, m_global.JahrgVerzeichnis());
    } catch (const std::exception& e) {
        fehler = QString::fromUtf8(e.what());
    }
    try {
        if (!m_global.isJahrgOffen())
            m_global.OeffneJahrgang();
    } catch (const std::exception& e) {
        if (fehler.isEmpty())
            fehler = QString::fromUtf8(e.what());
    }
    QApplication::restoreOverrideCursor();
    WaitLabel->hide();
    if (!fehler.isEmpty())
        ShowErrorBox(this, fehler);
}

} // namespace orvik
