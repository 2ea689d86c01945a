/*
 * Carries the steps that the backup and the restore dialog have in common. A derived constructor
 * sets lblInfo, calls erzeugeVerzeichnisWahl and erzeugeKnoepfe, then baueLayout and at the end
 * verbindeUndStarte; the later two use the widgets of the earlier ones without checking them.
 */
#include "ui/ordnersicherung/ordnersicherungdlgbase.h"

#include "data/globaldm.h"
#include "data/infodm.h"
#include "ui/ordnersicherung/verzeichnisliste.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <exception>

namespace orvik {

TOrdnerSicherungDlgBase::TOrdnerSicherungDlgBase(TGlobalDM& global, TInfoDM& info, Frage frage, QWidget* parent)
    : QDialog(parent)
    , m_global(global)
    , m_info(info)
    , m_frage(std::move(frage))
{
}

int TOrdnerSicherungDlgBase::imExklusivZugriff(TInfoDM& info, const std::function<int()>& dialog)
{
    // Stands outside the try, so a lock that could not be taken is not released either. Once it is
    // held, both the normal return and an exception give it back.
    info.ExklusivZugriff();
    int result = QDialog::Rejected;
    try {
        result = dialog();
    } catch (...) {
        info.KeinExklusivZugriff();
        throw;
    }
    info.KeinExklusivZugriff();
    return result;
}

void TOrdnerSicherungDlgBase::erzeugeVerzeichnisWahl()
{
    LaufwerkComboBox = new QComboBox(this);
    VerzeichnisListBox = new TVerzeichnisListe(this);
    lblVerzeichnis = new QLabel(this);
}

void TOrdnerSicherungDlgBase::erzeugeKnoepfe(const QString& warteText)
{
    WaitLabel = new QLabel(warteText, this);
    WaitLabel->hide();
    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setDefault(true);
    AbbrechenButton = new QPushButton(QStringLiteral("Abbrechen"), this);
}

void TOrdnerSicherungDlgBase::baueLayout(QWidget* warnung, QWidget* details)
{
    auto* form = new QFormLayout;
    auto* lw = new QLabel(QStringLiteral("&Laufwerk:"), this);
    lw->setBuddy(LaufwerkComboBox);
    auto* vz = new QLabel(QStringLiteral("&Verzeichnis:"), this);
    // The row itself holds a mere label, so Alt+V takes the focus to the list below it.
    vz->setBuddy(VerzeichnisListBox);
    form->addRow(lw, LaufwerkComboBox);
    form->addRow(vz, lblVerzeichnis);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKButton);
    buttons->addWidget(AbbrechenButton);
    auto* main = new QVBoxLayout(this);
    main->addWidget(lblInfo);
    if (warnung)
        main->addWidget(warnung);
    main->addLayout(form);
    main->addWidget(VerzeichnisListBox);
    // Unlike `warnung`, `details` is added without a check and must be given.
    main->addWidget(details);
    main->addWidget(WaitLabel);
    main->addLayout(buttons);
}

void TOrdnerSicherungDlgBase::verbindeUndStarte()
{
    // accept() follows whenever OKButtonClick returns, so the dialog also closes after a declined
    // question or a reported error.
    connect(OKButton, &QPushButton::clicked, this, [this] {
        OKButtonClick();
        accept();
    });
    connect(AbbrechenButton, &QPushButton::clicked, this, &QDialog::reject);
    // The folder is set before the drive box is bound, since bindDriveBox ends by selecting the
    // drive of the current folder.
    VerzeichnisListBox->setDirectoryOrRoot(m_global.DatenSicherungsPfad());
    lblVerzeichnis->setText(VerzeichnisListBox->Directory());
    VerzeichnisListBox->bindDriveBox(LaufwerkComboBox);
}

bool TOrdnerSicherungDlgBase::ask(const QString& text)
{
    return m_frage ? m_frage(text) : TVerzeichnisListe::JaNeinFrage(this, text);
}

QString TOrdnerSicherungDlgBase::mitGeschlossenemJahrgang(bool schliessen, const std::function<void()>& kopie)
{
    WaitLabel->show();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString fehler;
    try {
        if (schliessen)
            m_global.SchliesseJahrgang();
        kopie();
    } catch (const std::exception& e) {
        // Kept as text rather than passed on, so that the reopening below still takes place.
        fehler = QString::fromUtf8(e.what());
    }
    try {
        // If closing itself failed, the year group may still be open and must not be opened a
        // second time.
        if (schliessen && !m_global.isJahrgOffen())
            m_global.OeffneJahrgang();
    } catch (const std::exception& e) {
        // The earlier error wins: if the copy fails with "A" and the reopening with "B", the
        // caller gets "A".
        if (fehler.isEmpty())
            fehler = QString::fromUtf8(e.what());
    }
    QApplication::restoreOverrideCursor();
    WaitLabel->hide();
    return fehler;
}

} // namespace orvik
