/*
 * Builds a text editor with an activation check box and buttons for loading and saving, and
 * converts between the editor's text, a list of lines and text files. The button handlers run a
 * file dialog and pass the chosen name to LoadFromFile or SaveToFile. The event filter places the
 * widgets that have no layout and switches the check box on when the editor gets the focus. Lines
 * are separated by a plain newline in memory and ended by CR LF in saved files.
 */
#include "platform/ui/abipersistablememo.h"

#include "platform/ui/resourcepictures.h"

#include <QCheckBox>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringDecoder>
#include <QVBoxLayout>

namespace orvik {

std::function<QString()> TAbiPersistableMemo::TextVerzeichnis;

namespace {

// With "Öffnen|Vorhandene Datei öffnen" the tool tip is "Öffnen" and the status tip the rest; a
// hint without a bar serves as both.
void setHint(QWidget* w, const QString& hint)
{
    // short and long hint separated by the bar
    const qsizetype bar = hint.indexOf(QLatin1Char('|'));
    w->setToolTip(bar < 0 ? hint : hint.left(bar));
    w->setStatusTip(bar < 0 ? hint : hint.mid(bar + 1));
}

QFileDialog* makeDialog(QWidget* parent, QFileDialog::AcceptMode mode)
{
    auto* d = new QFileDialog(parent);
    d->setOption(QFileDialog::DontUseNativeDialog);
    d->setAcceptMode(mode);
    // A name typed without an extension gets ".txt" appended.
    d->setDefaultSuffix(QStringLiteral("txt"));
    d->setNameFilter(QStringLiteral("Textdatei (*.txt)"));
    d->setOption(QFileDialog::ReadOnly, false);
    d->setSizeGripEnabled(true);
    if (mode == QFileDialog::AcceptOpen) {
        d->setFileMode(QFileDialog::ExistingFile);
    } else {
        d->setFileMode(QFileDialog::AnyFile);
        // The dialog does not ask before an existing file is chosen, and SaveToFile then replaces
        // its contents.
        d->setOption(QFileDialog::DontConfirmOverwrite);
    }
    return d;
}

QString startFolder()
{
    // Calling an empty std::function throws, so an unset TextVerzeichnis is answered with an empty
    // string.
    return TAbiPersistableMemo::TextVerzeichnis ? TAbiPersistableMemo::TextVerzeichnis() : QString();
}

} // namespace

TAbiPersistableMemo::TAbiPersistableMemo(QWidget* parent) : QWidget(parent)
{
    GroupBox1 = new QGroupBox(QStringLiteral("Informationstext"), this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(GroupBox1);

    TopPanel = new QWidget(GroupBox1);
    TopPanel->setFixedHeight(30);
    TextPanel = new QWidget(GroupBox1);
    auto* inner = new QVBoxLayout(GroupBox1);
    inner->setContentsMargins(0, 0, 0, 0);
    inner->setSpacing(0);
    inner->addWidget(TopPanel);
    // The stretch of 1 gives the text panel all height left over by the fixed top panel.
    inner->addWidget(TextPanel, 1);

    // The command panel and the editor are in no layout; eventFilter sets their geometry whenever
    // their parent panel is resized.
    CommandPanel = new QWidget(TopPanel);
    CommandPanel->resize(200, 30);

    InfoTextAktivCheckBox = new QCheckBox(QStringLiteral("akti&viert"), TopPanel);
    InfoTextAktivCheckBox->setGeometry(16, 6, 73, 17);
    InfoTextAktivCheckBox->setChecked(false);

    InfoTextMemo = new QPlainTextEdit(TextPanel);
    InfoTextMemo->setLineWrapMode(QPlainTextEdit::NoWrap);

    BitBtnLoad = new QPushButton(QStringLiteral("Ö&ffnen..."), CommandPanel);
    BitBtnLoad->setGeometry(0, 0, 75, 25);
    BitBtnLoad->setIcon(QIcon(ResourcePicture(QStringLiteral("BMP_OPEN_16"))));
    setHint(BitBtnLoad, QStringLiteral("Öffnen|Vorhandene Datei öffnen"));
    BitBtnSave = new QPushButton(QStringLiteral("Speichern &unter..."), CommandPanel);
    BitBtnSave->setGeometry(80, 0, 113, 25);
    BitBtnSave->setIcon(QIcon(ResourcePicture(QStringLiteral("BMP_SAVE_16"))));
    setHint(BitBtnSave, QStringLiteral("Speichern unter|Aktive Datei unter einem neuen Namen speichern"));

    OpenDialog = makeDialog(this, QFileDialog::AcceptOpen);
    SaveDialog = makeDialog(this, QFileDialog::AcceptSave);

    connect(BitBtnLoad, &QPushButton::clicked, this, &TAbiPersistableMemo::BitBtnLoadClick);
    connect(BitBtnSave, &QPushButton::clicked, this, &TAbiPersistableMemo::BitBtnSaveClick);
    // The filters go in after the child widgets exist, because eventFilter uses them without a
    // null check.
    TopPanel->installEventFilter(this);
    TextPanel->installEventFilter(this);
    InfoTextMemo->installEventFilter(this);
    resize(420, 200);
}

bool TAbiPersistableMemo::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == TextPanel && event->type() == QEvent::Resize) {
        // Keeps a border of 6 pixels on each side: a panel of 400 x 150 gives an editor of 388 x
        // 138.
        InfoTextMemo->setGeometry(6, 6, TextPanel->width() - 12, TextPanel->height() - 12);
    } else if (watched == TopPanel && event->type() == QEvent::Resize) {
        // Keeps the buttons at the right edge: a top panel 420 wide puts the command panel at x =
        // 220. Its width of 200 holds both buttons, the second ending at 193.
        CommandPanel->setGeometry(TopPanel->width() - 200, 0, 200, TopPanel->height());
    } else if (watched == InfoTextMemo && event->type() == QEvent::FocusIn) {
        InfoTextAktivCheckBox->setChecked(true);
    }
    // The base result is passed on, so the watched widgets still process these events themselves.
    return QWidget::eventFilter(watched, event);
}

QString TAbiPersistableMemo::Caption() const
{
    return GroupBox1->title();
}

void TAbiPersistableMemo::setCaption(const QString& caption)
{
    GroupBox1->setTitle(caption);
}

QStringList TAbiPersistableMemo::InfoText() const
{
    const QString text = InfoTextMemo->toPlainText();
    // Splitting an empty string would give one empty line, so an empty editor is answered with an
    // empty list.
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

void TAbiPersistableMemo::setInfoText(const QStringList& lines)
{
    InfoTextMemo->setPlainText(lines.join(QLatin1Char('\n')));
}

bool TAbiPersistableMemo::InfoTextAktiv() const
{
    return InfoTextAktivCheckBox->isChecked();
}

void TAbiPersistableMemo::setInfoTextAktiv(bool aktiv)
{
    InfoTextAktivCheckBox->setChecked(aktiv);
}

void TAbiPersistableMemo::setInfoAbwaehlbar(bool abwaehlbar)
{
    // Only the visibility of the check box changes; its checked state stays, and focusing the
    // editor still sets it while hidden.
    m_abwaehlbar = abwaehlbar;
    InfoTextAktivCheckBox->setVisible(abwaehlbar);
}

// The editor is changed only after the whole file has been read, so a failure leaves the present
// text in place.
bool TAbiPersistableMemo::LoadFromFile(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return false;
    // UTF-8 where the bytes are valid UTF-8, else the Windows code page
    QStringDecoder utf8(QStringDecoder::Utf8);
    // Invalid sequences show up only through hasError after decoding. A lone byte 0xE4, for
    // example, is no valid UTF-8, so the data is decoded again as Latin-1, where it is "ä".
    QString text = utf8.decode(data);
    if (utf8.hasError())
        text = QString::fromLatin1(data);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // Drops just one final line end, the one SaveToFile puts after the last line: "a\r\nb\r\n"
    // loads as two lines, not three, while further blank lines at the end survive.
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    InfoTextMemo->setPlainText(text);
    return true;
}

// Opening already truncates the file, so the old contents are gone even if writing fails
// afterwards. An empty text writes zero bytes and still returns true.
bool TAbiPersistableMemo::SaveToFile(const QString& fileName) const
{
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QByteArray data;
    for (const QString& line : InfoText())
        data += line.toUtf8() + "\r\n";
    // Flushing hands the buffered bytes to the system, so an error there also turns the result
    // into false.
    return file.write(data) == data.size() && file.flush();
}

void TAbiPersistableMemo::BitBtnLoadClick()
{
    // Set before the dialog opens, so the text stays activated even if the user cancels.
    InfoTextAktivCheckBox->setChecked(true);
    try {
        // Set anew on each click, so the dialog does not stay in the folder last browsed to. The
        // call is inside the try because the callback may throw.
        OpenDialog->setDirectory(startFolder());
        if (OpenDialog->exec() == QDialog::Accepted && !OpenDialog->selectedFiles().isEmpty())
            LoadFromFile(OpenDialog->selectedFiles().first());
    } catch (...) {
        // loading fails silently
    }
}

void TAbiPersistableMemo::BitBtnSaveClick()
{
    InfoTextAktivCheckBox->setChecked(true);
    try {
        SaveDialog->setDirectory(startFolder());
        if (SaveDialog->exec() == QDialog::Accepted && !SaveDialog->selectedFiles().isEmpty())
            SaveToFile(SaveDialog->selectedFiles().first());
    } catch (...) {
        // saving fails silently
    }
}

} // namespace orvik
