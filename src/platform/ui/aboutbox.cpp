/*
 * Shows a fixed-size info dialog with a picture, the version, a file date, a data version and two
 * credit links. Both constructors first call build, which creates the widgets and sets the height
 * of each line, and then FormCreate, which fills in the texts and centres them. FormCreate writes
 * into labels that build creates, so this order must stay. A click on a credit travels as the
 * number in its href through JvLinkLabel1LinkClick to LinkUrl and from there to the desktop's
 * browser.
 */
#include "platform/ui/aboutbox.h"

#include "platform/ui/resourcepictures.h"
#include "platform/ui/zeqbuttoncheck.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLocale>
#include <QScreen>
#include <QVBoxLayout>

#include <cmath>

namespace orvik {

// Read each time the first constructor runs; while it is empty, that constructor uses data version
// 1.
std::function<int()> TAboutBox::DatenVersionReader;

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent)
{
    build();
    FormCreate(QCoreApplication::applicationVersion(), DatenVersionReader ? DatenVersionReader() : 1,
               QCoreApplication::applicationFilePath());
}

TAboutBox::TAboutBox(const QString& version, int datenVersion, const QString& programFile, QWidget* parent)
    : QDialog(parent)
{
    build();
    FormCreate(version, datenVersion, programFile);
}

void TAboutBox::build()
{
    setWindowTitle(QStringLiteral("Info"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    Panel = new QFrame(this);
    Panel->setObjectName(QStringLiteral("Panel"));
    Panel->setFrameShape(QFrame::StyledPanel);
    Panel->setFixedSize(300, 230);

    Image1 = new QLabel(Panel);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(ResourcePicture(QStringLiteral("PROGRAMM")).scaled(64, 64, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    // Centred by hand: 118 + 64 + 118 gives the panel width of 300.
    Image1->setGeometry(118, 12, 64, 64);

    ProductName = new QLabel(QStringLiteral("Sevrano"), Panel);
    ProductName->setObjectName(QStringLiteral("ProductName"));
    ProductName->hide();

    Version = new QLabel(Panel);
    Version->setObjectName(QStringLiteral("Version"));
    Version->move(0, 92);
    Datum = new QLabel(Panel);
    Datum->setObjectName(QStringLiteral("Datum"));
    Datum->move(0, 114);
    Datenversion = new QLabel(Panel);
    Datenversion->setObjectName(QStringLiteral("Datenversion"));
    Datenversion->move(0, 136);

    JvLinkLabel1 = new QLabel(Panel);
    JvLinkLabel1->setObjectName(QStringLiteral("JvLinkLabel1"));
    JvLinkLabel1->setTextFormat(Qt::RichText);
    JvLinkLabel1->setWordWrap(true);
    JvLinkLabel1->setAlignment(Qt::AlignCenter);
    JvLinkLabel1->setText(QStringLiteral("Erstellt mit <a href=\"0\">Qt</a> und <a href=\"1\">libzip</a>."));
    JvLinkLabel1->setGeometry(10, 166, 280, 50);
    // QLabel opens no links itself unless told to, so the href arrives here as text and is turned
    // into the link number.
    connect(JvLinkLabel1, &QLabel::linkActivated, this, [this](const QString& link) { JvLinkLabel1LinkClick(link.toInt()); });

    OKButton = new TZeqButtonCheck(this);
    OKButton->setObjectName(QStringLiteral("OKButton"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Panel);
    layout->addWidget(OKButton, 0, Qt::AlignHCenter);
    // Ties the dialog to its size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // centred on the screen
    adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TAboutBox::centreInPanel(QLabel* label)
{
    // The label must take the size of its new text first, since the position is computed from its
    // width. Exact halves round to the even number: a label 101 wide gives 99.5 and lands at 100,
    // one 103 wide gives 98.5 and lands at 98.
    label->adjustSize();
    label->move(int(std::nearbyint(Panel->width() / 2.0 - label->width() / 2.0)), label->y());
}

void TAboutBox::FormCreate(const QString& version, int datenVersion, const QString& programFile)
{
    QStringList parts = version.split(QLatin1Char('.'));
    // Guarantees the four parts the loop below reads: "5.12" becomes 5.12.0.0. Parts after the
    // fourth are dropped.
    while (parts.size() < 4)
        parts << QStringLiteral("0");
    QStringList numbers;
    // Going through int strips leading zeros ("07" becomes 7) and turns a part that is not a
    // number into 0.
    for (int i = 0; i < 4; ++i)
        numbers << QString::number(parts[i].toInt());
    Version->setText(QStringLiteral("Version ") + numbers.join(QLatin1Char('.')) + QStringLiteral(" Neujahrsversion"));
    centreInPanel(Version);

    Datenversion->setText(QStringLiteral("Datenversion ") + QString::number(datenVersion));
    centreInPanel(Datenversion);

    // For a file that does not exist the time is invalid, and the line shows "Datum: " with
    // nothing after it.
    const QDateTime modified = QFileInfo(programFile).lastModified();
    Datum->setText(QStringLiteral("Datum: ") + QLocale().toString(modified.date(), QLocale::ShortFormat));
    centreInPanel(Datum);
}

QUrl TAboutBox::LinkUrl(int linkNumber)
{
    switch (linkNumber) {
    case 0:
        return QUrl(QStringLiteral("https://www.qt.io/"));
    case 1:
        return QUrl(QStringLiteral("https://libzip.org/"));
    default:
        return {};
    }
}

void TAboutBox::JvLinkLabel1LinkClick(int linkNumber)
{
    const QUrl url = LinkUrl(linkNumber);
    if (!url.isEmpty())
        QDesktopServices::openUrl(url);
}

} // namespace orvik
