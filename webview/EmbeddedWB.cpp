/*
 * Hosts a browser engine inside a frame and turns the layout's settings into engine calls. Every
 * option setter stores its value and calls recomputeAndApply. That method folds the border and
 * scroll-bar switches into the user-interface set, records the numeric values, picks the frame
 * style and pushes everything to the engine. Loaded runs once the layout has set every property.
 * It re-applies the options, starts watching the enclosing window, installs key routing that maps
 * unconsumed keys to shortcuts, and appends the user-agent token. When the watched window is
 * deactivated, a standard dialog gets the application icon and a rewritten caption.
 */
#include "EmbeddedWB.h"

#include "CaptionRule.h"
#include "EngineFactory.h"
#include "Exception.h"
#include "FloatingPoint.h"
#include "TApplication.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// Gives an empty title when no application object exists, so the caption replacement then inserts
// nothing.
QString applicationTitle() { return Application ? Application->Title() : QString(); }

QString statusText(EngineStatus status)
{
    // Shows the status as its unsigned 32-bit pattern in eight zero-padded hex digits;
    // kStatusFail, for example, prints as 0x80004005.
    const QString code = QStringLiteral("0x%1").arg(quint32(status), 8, 16, QLatin1Char('0'));
    switch (status) {
    case kStatusInvalidArg:
        return QStringLiteral("参数错误 (%1)").arg(code);
    case kStatusUnexpected:
        return QStringLiteral("灾难性故障 (%1)").arg(code);
    case kStatusFail:
        return QStringLiteral("未指定的错误 (%1)").arg(code);
    default:
        return QStringLiteral("错误 %1").arg(code);
    }
}

} // namespace

TEmbeddedWB::TEmbeddedWB(QWidget *parent) : TEmbeddedWB(nullptr, parent) {}

TEmbeddedWB::TEmbeddedWB(std::unique_ptr<BrowserEngine> engine, QWidget *parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("WebBrowser"));
    // A null engine means the build's own engine is created, with this host as the widget it
    // belongs to.
    m_engine = engine ? std::move(engine) : createBrowserEngine(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The engine's widget fills the frame with no margins, and the focus proxy passes any focus
    // given to the host on to that widget.
    layout->addWidget(m_engine->widget());
    setFocusProxy(m_engine->widget());
    setFocusPolicy(Qt::StrongFocus);
    // The defaults of a fresh host, told to the engine at once.
    recomputeAndApply();
}

TEmbeddedWB::~TEmbeddedWB()
{
    if (m_watchedWindow)
        m_watchedWindow->removeEventFilter(this);
    m_engine.reset(); // pages, then the profile, while the engine still runs
}

void TEmbeddedWB::Navigate2(const QString &url)
{
    // Strict parsing rejects malformed input. A relative or invalid address never reaches the
    // engine and is reported as kStatusInvalidArg.
    const QUrl target(url, QUrl::StrictMode);
    const EngineStatus status = target.isValid() && !target.isRelative()
                                    ? m_engine->navigate(target)
                                    : kStatusInvalidArg;
    // Only negative statuses throw; zero and positive engine results count as success.
    if (status < 0)
        throw EOleError(QStringLiteral("无法打开网址“%1”：%2").arg(url, statusText(status)));
}

void TEmbeddedWB::Loaded()
{
    recomputeAndApply();
    // The watch is an event filter on the window that holds the host; it
    // needs no native window, so it is in place from here on.
    QWidget *mainWindow = window();
    // The watch is installed only once. A second Loaded call keeps the existing watch, and a host
    // that is its own window watches nothing.
    if (!m_watchedWindow && mainWindow != this) {
        m_watchedWindow = mainWindow;
        mainWindow->installEventFilter(this);
    }
    // For each key the page left unconsumed, the handler calls back into this host.
    m_engine->installKeyRouting(
        [this](int key, Qt::KeyboardModifiers modifiers) { return RouteUnhandledKey(key, modifiers); });
    m_engine->appendUserAgentToken(m_userAgent);
}

bool TEmbeddedWB::ExecuteCommand(BrowserCommand command) { return m_engine->execute(command); }

bool TEmbeddedWB::RouteUnhandledKey(int key, Qt::KeyboardModifiers modifiers)
{
    const BrowserCommand command = unhandledKeyCommand(key, modifiers);
    // This short-circuits: with no matching command the engine is never asked, and the result is
    // false.
    return command != BrowserCommand::None && ExecuteCommand(command);
}

bool TEmbeddedWB::PrintTo(QPrinter *printer) { return m_engine->printTo(printer); }

void TEmbeddedWB::setDownloadOptions(DownloadOptions options)
{
    m_download = options;
    recomputeAndApply();
}

void TEmbeddedWB::setUserInterfaceOptions(UserInterfaceOptions options)
{
    m_userInterface = options;
    recomputeAndApply();
}

void TEmbeddedWB::setHideBorders(bool hide)
{
    m_hideBorders = hide;
    recomputeAndApply();
}

void TEmbeddedWB::setHideScrollBars(bool hide)
{
    m_hideScrollBars = hide;
    recomputeAndApply();
}

void TEmbeddedWB::setDisableRightClickMenu(bool disable)
{
    m_disableRightClickMenu = disable;
    recomputeAndApply();
}

void TEmbeddedWB::setFpExceptions(bool exceptions)
{
    m_fpExceptions = exceptions;
    // This takes effect at once on the floating-point state and does not go through
    // recomputeAndApply, because the engine is not told.
    if (exceptions)
        restoreFloatingPointEnvironment();
    else
        maskAllFloatingPointExceptions();
}

void TEmbeddedWB::recomputeAndApply()
{
    // The stored user-interface set is overwritten, so the getter returns the adjusted set. With
    // hideBorders true, both border flags are present even if the layout left them out.
    m_userInterface = adjustedUserInterfaceOptions(m_userInterface, m_hideBorders, m_hideScrollBars);
    m_downloadValue = optionValue(m_download);
    m_userInterfaceValue = optionValue(m_userInterface);
    // The page keeps a thin sunken border unless the border flags say otherwise.
    if (m_userInterface.testAnyFlags(UserInterfaceOption::NO3DBORDER |
                                     UserInterfaceOption::NO3DOUTERBORDER))
        setFrameStyle(QFrame::NoFrame);
    else
        setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    // The flag is inverted here: DisableRightClickMenu true means the engine offers no standard
    // menu.
    m_engine->applyOptions(m_download, m_userInterface, !m_disableRightClickMenu);
}

bool TEmbeddedWB::eventFilter(QObject *watched, QEvent *event)
{
    // The main window's messages are only looked at; its own handling follows.
    if (watched == m_watchedWindow && event->type() == QEvent::WindowDeactivate && m_replaceCaption)
        rewriteDialog(QApplication::activeWindow());
    return QFrame::eventFilter(watched, event);
}

void TEmbeddedWB::rewriteDialog(QWidget *dialog)
{
    // Anything other than a standard dialog box is left untouched, including a null window and the
    // program's own forms.
    if (!isStandardDialogBox(dialog))
        return;
    dialog->setWindowIcon(QApplication::windowIcon());
    dialog->setWindowTitle(replacedDialogCaption(dialog->windowTitle(), applicationTitle()));
}

bool isStandardDialogBox(const QWidget *window)
{
    // The check combines a QDialog cast with a class-name test, so a TForm that is also a QDialog
    // is excluded.
    return window && window->isWindow() && qobject_cast<const QDialog *>(window) &&
           !window->inherits("TForm");
}
