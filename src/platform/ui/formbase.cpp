#include "formbase.h"

#include <QCloseEvent>
#include <QDockWidget>
#include <QEvent>
#include <QMainWindow>
#include <QPointer>
#include <QVBoxLayout>

namespace orvik {

namespace {

QPointer<QWidget> g_mainForm;

// The dock panel of a window. It brings the main window forward when it
// closes and activates its window when it gets the focus. The window may be
// deleted while docked (its owner goes first): the window's destructor then
// takes the panel with it, so no empty panel is left behind.
class FormPanel : public QDockWidget {
public:
    FormPanel(const QString& title, QWidget* site, TFormBase* form, std::function<void()> activate)
        : QDockWidget(title, site), m_form(form), m_activate(std::move(activate))
    {
    }

protected:
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::Close && g_mainForm) {
            g_mainForm->show();
            g_mainForm->raise();
        } else if ((e->type() == QEvent::WindowActivate || e->type() == QEvent::FocusIn) && m_form) {
            m_activate();
        }
        return QDockWidget::event(e);
    }

private:
    QPointer<TFormBase> m_form;
    std::function<void()> m_activate;
};

} // namespace

TFormBase::TFormBase(QWidget* parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("BaseForm"));
}

TFormBase::~TFormBase()
{
    // deleted while docked: the panel goes too. A panel that is deleting its
    // window is no FormPanel any more here (its own destructor has run).
    auto* panel = dynamic_cast<FormPanel*>(parentWidget());
    if (panel) {
        panel->hide();
        panel->deleteLater();
    }
}

QWidget* TFormBase::ApplicationMainForm() { return g_mainForm.data(); }
void TFormBase::SetApplicationMainForm(QWidget* w) { g_mainForm = w; }

void TFormBase::AfterConstruction() { FormCreate(); }

void TFormBase::setFormVar(TFormBase*) {}

QString TFormBase::formClassName() const { return QString::fromLatin1(metaObject()->className()).section(QStringLiteral("::"), -1); }

bool TFormBase::excludedFromDocking() const
{
    if (!g_mainForm || FDockable || g_mainForm == this)
        return true;
    for (const char* n : {"FehlerBericht", "KopfForm", "CommonReportElements"})
        if (objectName().compare(QLatin1String(n), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QDockWidget* TFormBase::DockPanel() const { return fLmdDockSite ? qobject_cast<QDockWidget*>(parentWidget()) : nullptr; }

void TFormBase::FormCreate()
{
    fWidthOriginal = unsigned(width());
    fHeightOrignal = unsigned(height());
    if (excludedFromDocking())
        return;
    auto* site = g_mainForm->findChild<QMainWindow*>();
    if (!site)
        return;
    auto* panel = new FormPanel(windowTitle(), site, this, [this] { FormActivate(); });
    panel->setObjectName(QStringLiteral("Panel_") + objectName());
    panel->setAttribute(Qt::WA_DeleteOnClose);
    panel->setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable
                       | QDockWidget::DockWidgetFloatable);
    panel->setProperty("clientKind", formClassName() == QLatin1String("TSchuelerDlg") ? "document" : "tool");

    const bool unconstrained = maximumHeight() <= 10 || maximumWidth() <= 10
        || maximumHeight() == QWIDGETSIZE_MAX || maximumWidth() == QWIDGETSIZE_MAX;
    const int w = int(fWidthOriginal) + (unconstrained ? 200 : 0);
    const int h = int(fHeightOrignal) + (unconstrained ? 200 : 0);

    fLmdDockSite = site;
    ++fCounter;
    setWindowFlags(Qt::Widget);
    panel->setWidget(this);
    panel->setMinimumSize(minimumSize());
    if (objectName() == QLatin1String("PPKopfDlg")) {
        site->addDockWidget(Qt::TopDockWidgetArea, panel);
    } else {
        site->addDockWidget(Qt::RightDockWidgetArea, panel);
        panel->setFloating(true);
        panel->setGeometry(200, 200, w, h);
    }
}

void TFormBase::Show()
{
    show();
    if (excludedFromDocking())
        return;
    FDockManager = g_mainForm->findChild<QMainWindow*>();
    if (!fLmdDockSite || !FDockManager)
        return;
    for (QDockWidget* panel : FDockManager->findChildren<QDockWidget*>()) {
        auto* inner = qobject_cast<TFormBase*>(panel->widget());
        if (inner && inner->formClassName() == formClassName())
            panel->show();
    }
}

void TFormBase::closeEvent(QCloseEvent* event)
{
    if (!CloseQuery()) {
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
}

void TFormBase::FormClose()
{
    if (QDockWidget* panel = DockPanel()) {
        panel->close(); // frees the panel and this window with it
        return;
    }
    setAttribute(Qt::WA_DeleteOnClose);
}

} // namespace orvik
