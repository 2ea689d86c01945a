/*
 * Runs the import of exam grades from chosen Excel files and shows its progress. The start button
 * asks m_auswahl for the files, hands them to a KlausurNotenImport, which reports back line by
 * line through AppendLogLine, and ends with m_abschluss. File choice and closing box are
 * exchangeable functions, with the usual Qt dialogs as default.
 */
#include "ui/abiimport/klausurnotenimportdlg.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTextEdit>
#include <QVBoxLayout>

namespace orvik {

TKlausurNotenImport::TKlausurNotenImport(TDM* dm, QWidget* parent) : QDialog(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("KlausurNotenImport"));
    setWindowTitle(QStringLiteral("Klausurnoten importieren"));
    setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    Log = new QTextEdit(this);
    Log->setReadOnly(true);
    Log->setLineWrapMode(QTextEdit::NoWrap);
    Log->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Log->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    btnStart = new QPushButton(QStringLiteral("Importieren"), this);
    btnClose = new QPushButton(QStringLiteral("Schließen"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnStart);
    buttons->addWidget(btnClose);
    auto* main = new QVBoxLayout(this);
    main->addWidget(Log);
    main->addLayout(buttons);
    resize(632, 251);
    connect(btnStart, &QPushButton::clicked, this, &TKlausurNotenImport::btnStartClick);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::close);
    btnStart->setDefault(true);
    btnStart->setFocus();
    // Focus given to the dialog itself goes on to the start button.
    setFocusProxy(btnStart);
    m_auswahl = [](QWidget* p) {
        return QFileDialog::getOpenFileNames(p, QStringLiteral("Rückmeldungsdateien auswählen"), QString(),
                                             QStringLiteral("Excel-Dateien (*.xls *.xlsx)"));
    };
    m_abschluss = [](QWidget* p, const QString& t) { QMessageBox::information(p, QString(), t, QMessageBox::Ok); };
}

void TKlausurNotenImport::AppendLogLine(const QString& text, KlausurNotenImport::LogStyle style)
{
    QTextCharFormat f;
    // Red lines are red and bold; a style that is neither Red nor Plain is bold in the normal text
    // colour.
    f.setForeground(style == KlausurNotenImport::LogStyle::Red ? QBrush(Qt::red) : palette().text());
    f.setFontWeight(style == KlausurNotenImport::LogStyle::Plain ? QFont::Normal : QFont::Bold);
    QTextCursor c(Log->document());
    c.movePosition(QTextCursor::End);
    // An empty document already has one block, so a new one before the first line would leave a
    // blank line at the top.
    if (!Log->document()->isEmpty())
        c.insertBlock();
    c.insertText(QString(text).replace(QLatin1String("\r\n"), QLatin1String("\n")), f);
    // Keeps the newest line in view.
    Log->verticalScrollBar()->setValue(Log->verticalScrollBar()->maximum());
}

void TKlausurNotenImport::btnStartClick()
{
    const QStringList files = m_auswahl(this);
    // Returns before the log is cleared, so cancelling keeps the log of the previous run.
    if (files.isEmpty())
        return;
    Log->clear();
    KlausurNotenImport imp(m_dm, [this](const QString& t, KlausurNotenImport::LogStyle s) { AppendLogLine(t, s); });
    imp.Run(files);
    m_abschluss(this, QStringLiteral("Das Importieren der Klausurnoten ist abgeschlossen."));
}

} // namespace orvik
