#include "ui/ordnersicherung/datensicherungdlg.h"

#include "data/globaldm.h"
#include "data/infodm.h"
#include "data/ordnersicherung.h"
#include "platform/ui/errorbox.h"
#include "ui/ordnersicherung/verzeichnisliste.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <exception>

namespace orvik {

TDatensicherungDlg::TDatensicherungDlg(TGlobalDM& global, TInfoDM& info, bool activeJg, Hooks hooks,
                                       QWidget* parent)
    : QDialog(parent)
    , m_global(global)
    , m_info(info)
    , FActiveJg(activeJg)
    , m_hooks(std::move(hooks))
{
    setWindowTitle(QStringLiteral("Datensicherung des akt. Jahrgangs"));
    lblInfo = new QLabel(QStringLiteral("Wählen Sie das Ziel-Laufwerk und -Verzeichnis aus!"), this);
    LaufwerkComboBox = new QComboBox(this);
    VerzeichnisListBox = new TVerzeichnisListe(this);
    lblVerzeichnis = new QLabel(this);
    KomprimierenCB = new QCheckBox(QStringLiteral("Daten &komprimieren"), this);
    KomprimierenCB->setChecked(true);
    WaitLabel = new QLabel(QStringLiteral("Bitte warten... Die Datensicherung wird durchgeführt."), this);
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
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKButton);
    buttons->addWidget(AbbrechenButton);
    auto* main = new QVBoxLayout(this);
    main->addWidget(lblInfo);
    main->addLayout(form);
    main->addWidget(VerzeichnisListBox);
    main->addWidget(KomprimierenCB);
    main->addWidget(WaitLabel);
    main->addLayout(buttons);

    connect(VerzeichnisListBox, &TVerzeichnisListe::directoryChanged, lblVerzeichnis, &QLabel::setText);
    connect(OKButton, &QPushButton::clicked, this, [this] {
        OKButtonClick();
        accept();
    });
    connect(AbbrechenButton, &QPushButton::clicked, this, &QDialog::reject);

    try {
        KomprimierenCB->setChecked(m_info.GetJahrgInfoBoolean(QStringLiteral("DatensicherungKomprimiert"), true));
    } catch (const std::exception&) {
    }
    VerzeichnisListBox->setDirectoryOrRoot(m_global.DatenSicherungsPfad());
    lblVerzeichnis->setText(VerzeichnisListBox->Directory());
    VerzeichnisListBox->bindDriveBox(LaufwerkComboBox);
}

int TDatensicherungDlg::Ausfuehren(TGlobalDM& global, TInfoDM& info, QWidget* parent)
{
    info.ExklusivZugriff();
    int result = QDialog::Rejected;
    try {
        TDatensicherungDlg dlg(global, info, true, {}, parent);
        result = dlg.exec();
    } catch (...) {
        info.KeinExklusivZugriff();
        throw;
    }
    info.KeinExklusivZugriff();
    return result;
}

bool TDatensicherungDlg::ask(const QString& text)
{
    return m_hooks.question ? m_hooks.question(text) : TVerzeichnisListe::JaNeinFrage(this, text);
}

void TDatensicherungDlg::OKButtonClick()
{
    if (!ask(QStringLiteral("Die eventl. vorhandenen Daten im Zielverzeichnis werden überschrieben.\n\rFortfahren?")))
        return;
    const QString ziel = VerzeichnisListBox->Directory();
    const bool komprimieren = KomprimierenCB->isChecked();
    WaitLabel->show();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString fehler;
    try {
        if (FActiveJg)
            m_global.SchliesseJahrgang();
        TOrdnerSicherung::Sichern(m_global.JahrgVerzeichnis(), ziel, komprimieren, m_global.AktJahrgang(),
                                  QDateTime::currentDateTime());
    } catch (const std::exception& e) {
        fehler = QString::fromUtf8(e.what());
    }
    try {
        if (FActiveJg && !m_global.isJahrgOffen())
            m_global.OeffneJahrgang();
    } catch (const std::exception& e) {
        if (fehler.isEmpty())
            fehler = QString::fromUtf8(e.what());
    }
    QApplication::restoreOverrideCursor();
    WaitLabel->hide();
    if (!fehler.isEmpty()) {
        ShowErrorBox(this, fehler);
        return;
    }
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
