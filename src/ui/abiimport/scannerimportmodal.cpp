/*
 * Embeds the scanner dialog in a modal frame that fits it without margins. The inner dialog is a
 * child of the frame, and its close button is rewired to end the frame.
 */
#include "ui/abiimport/scannerimportmodal.h"

#include "ui/abiimport/scannerimportdlg.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvik {

TScannerImportModal::TScannerImportModal(TDM& dm, TInfoDM* info, QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("ScannerImportModal"));
    setWindowTitle(QStringLiteral("Scanner-Import"));
    m_dlg = new TScannerImportDlg(dm, info, this);
    // The inner constructor makes itself a window of its own; without this it would not sit inside
    // the layout.
    m_dlg->setWindowFlags(Qt::Widget);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_dlg);
    resize(m_dlg->size());
    // The old connection would only close the inner widget and leave an empty frame open.
    disconnect(m_dlg->btnClose, &QPushButton::clicked, m_dlg, &QWidget::close);
    connect(m_dlg->btnClose, &QPushButton::clicked, this, &QDialog::accept);
    m_dlg->InputMemo->setFocus();
}

} // namespace orvik
