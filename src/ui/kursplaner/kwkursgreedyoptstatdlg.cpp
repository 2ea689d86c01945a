#include "ui/kursplaner/kwkursgreedyoptstatdlg.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTime>
#include <QVBoxLayout>

namespace orvik {

TKWKursGreedyOptStatDlg::TKWKursGreedyOptStatDlg(QWidget* owner) : TKWGeneralOptStatDlg(owner)
{
    setWindowTitle(QStringLiteral("Anfangsverteilung der Kurse - Optimierungsstand"));
    memo = new QPlainTextEdit(this);
    memo->setObjectName(QStringLiteral("memo"));
    memo->setReadOnly(true);
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, memo, 1);
    resize(420, 300);
}

void TKWKursGreedyOptStatDlg::NewLine(const QString& s)
{
    QMetaObject::invokeMethod(this, [this, s] { memo->appendPlainText(s); }, Qt::QueuedConnection);
}

void TKWKursGreedyOptStatDlg::AddToLastLine(const QString& s)
{
    QMetaObject::invokeMethod(
        this,
        [this, s] {
            QTextCursor c(memo->document());
            c.movePosition(QTextCursor::End);
            c.insertText(s);
        },
        Qt::QueuedConnection);
}

void TKWKursGreedyOptStatDlg::FinishedImFenster()
{
    memo->appendPlainText(QStringLiteral("fertig / abgebrochen um ") + QTime::currentTime().toString(QStringLiteral("HH:mm:ss")));
    CancelButton->setText(QStringLiteral("OK"));
    CancelButton->setEnabled(true);
    Abbrechen();
    disconnect(CancelButton, nullptr, this, nullptr);
    connect(CancelButton, &QPushButton::clicked, this, [this] { accept(); });
}

} // namespace orvik
