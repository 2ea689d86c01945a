/*
 * Shows the start of a text source and lets the user set how it is to be split. UseFile fills the
 * preview, and the getters read the controls at the moment of the call, so they work whether or
 * not the dialog was accepted.
 */
#include "ui/tabimport/textimportdlg.h"

#include "platform/tables/codepage.h"
#include "platform/util/exception.h"

#include <QComboBox>
#include <QFile>
#include <QFontDatabase>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace orvik {

TTextImportDlg::TTextImportDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Text-Import"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Voransicht"), this));
    Voransicht = new QPlainTextEdit(this);
    Voransicht->setReadOnly(true);
    Voransicht->setLineWrapMode(QPlainTextEdit::NoWrap);
    Voransicht->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    Voransicht->setMinimumSize(520, 220);
    layout->addWidget(Voransicht);
    auto* form = new QFormLayout;
    Beginn = new QSpinBox(this);
    Beginn->setRange(1, 1000000);
    Beginn->setValue(1);
    form->addRow(QStringLiteral("Import beginnen bei Zeile:"), Beginn);
    StringCombo = new QComboBox(this);
    StringCombo->setEditable(true);
    StringCombo->addItems({QStringLiteral("\""), QStringLiteral("'")});
    form->addRow(QStringLiteral("Zeichen zur Markierung von Strings:;"), StringCombo);
    DelimCombo = new QComboBox(this);
    DelimCombo->setEditable(true);
    DelimCombo->addItems({QStringLiteral(";"), QStringLiteral(",")});
    form->addRow(QStringLiteral("Zeichen zur Trennung der Felder:"), DelimCombo);
    layout->addLayout(form);
    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setDefault(true);
    layout->addWidget(OKBtn, 0, Qt::AlignRight);
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
}

void TTextImportDlg::UseFile(const QString& path)
{
    QFile f(path);
    QStringList lines;
    // A file that cannot be opened leaves the preview empty, without a message.
    if (f.open(QIODevice::ReadOnly))
        while (lines.size() < PreviewLines && !f.atEnd()) {
            QByteArray line = f.readLine();
            // Removes LF and CR in either order, so files with CRLF and with LF look the same.
            while (line.endsWith('\n') || line.endsWith('\r'))
                line.chop(1);
            lines << Codepage::windows1252().decode(line);
        }
    Voransicht->setPlainText(lines.join(u'\n'));
}

int TTextImportDlg::TextBeginn() const
{
    bool ok = false;
    // Takes the typed text, not value(), because a spin box keeps a valid number there even while
    // the entry is not one.
    const QString text = Beginn->cleanText();
    const int n = text.trimmed().toInt(&ok);
    if (!ok)
        throw Exception(QStringLiteral("'%1' ist kein gültiger Integerwert").arg(text));
    return n;
}

QChar TTextImportDlg::StringChar() const
{
    const QString t = StringCombo->currentText();
    // The combo box is editable, so longer entries are possible; "';" gives the apostrophe.
    return t.isEmpty() ? QChar() : t[0];
}

QChar TTextImportDlg::DelimChar() const
{
    // Works like StringChar: ";;" gives a single semicolon.
    const QString t = DelimCombo->currentText();
    return t.isEmpty() ? QChar() : t[0];
}

} // namespace orvik
