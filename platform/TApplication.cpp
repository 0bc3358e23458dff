#include "TApplication.h"

#include "ErrorText.h"
#include "Exception.h"
#include "InputMethodPlace.h"
#include "LayoutFont.h"
#include "PlatformChoice.h"
#include "SessionClient.h"
#include "SingleInstance.h"
#include "TForm.h"
#include "Translations.h"
#include "Timing.h"
#include "WindowManagerHints.h"

#include <QFileInfo>
#include <QIcon>
#include <QKeyEvent>
#include <QMessageBox>
#include <QSocketNotifier>
#include <QWindow>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

TApplication *Application = nullptr;

namespace {

const QEvent::Type TerminateEvent = QEvent::Type(QEvent::User + 1);

int signalPipe[2] = {-1, -1};

void onTerminationSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] auto written = ::write(signalPipe[1], &byte, 1);
}

// A logout or kill becomes the application's terminate request, so the
// orderly tear-down still runs. Caught from the first moment of Main: a
// signal that comes while the application object is still being made waits
// in the pipe until the loop reads it.
void catchTerminationSignals()
{
    if (signalPipe[0] >= 0 || ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) != 0)
        return;
    struct sigaction action = {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGTERM, SIGINT, SIGHUP})
        sigaction(signal, &action, nullptr);
}

// Processes below this one, parents before their children.
std::vector<pid_t> descendantProcesses()
{
    std::multimap<pid_t, pid_t> childrenOf;
    std::error_code error;
    for (const auto &entry : std::filesystem::directory_iterator("/proc", error)) {
        std::ifstream stat(entry.path() / "stat");
        std::string line, state;
        pid_t parent = 0;
        // "pid (name) state ppid ...": the name may hold spaces and brackets.
        if (std::getline(stat, line) && line.rfind(')') != std::string::npos &&
            std::istringstream(line.substr(line.rfind(')') + 1)) >> state >> parent)
            childrenOf.emplace(parent, std::atoi(entry.path().filename().c_str()));
    }
    std::vector<pid_t> found{::getpid()};
    for (size_t i = 0; i < found.size(); ++i) {
        auto [first, last] = childrenOf.equal_range(found[i]);
        for (auto it = first; it != last; ++it)
            found.push_back(it->second);
    }
    found.erase(found.begin());
    return found;
}

// Reaps whatever of this process's children has ended; true once none is left.
bool reapChildren(std::chrono::milliseconds patience)
{
    const auto deadline = std::chrono::steady_clock::now() + patience;
    for (;;) {
        const pid_t pid = ::waitpid(-1, nullptr, WNOHANG);
        if (pid < 0)
            return true;
        if (pid == 0 && std::chrono::steady_clock::now() >= deadline)
            return false;
        if (pid == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

// The engine's helper processes (its zygotes and what they started) end only
// when they see this process gone, so they would outlive it as orphans. This
// process adopts its orphaned descendants from the start; once the engine has
// shut down with the application object, they are ended and reaped here.
void endHelperProcesses()
{
    using namespace std::chrono_literals;
    for (pid_t pid : descendantProcesses())
        ::kill(pid, SIGTERM);
    if (reapChildren(1000ms))
        return;
    for (pid_t pid : descendantProcesses())
        ::kill(pid, SIGKILL);
    reapChildren(1000ms);
}

// Messages Qt prints while it connects to the display are held back: if the
// connection fails, one clear line says so instead.
QStringList heldMessages;
QtMessageHandler previousHandler = nullptr;

void startupMessageHandler(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "daixi-shell: cannot open the display; set DISPLAY to a running X "
                             "server (or QT_QPA_PLATFORM to another platform).\n");
        std::fflush(stderr);
        ::_exit(1);
    }
    Q_UNUSED(context);
    heldMessages.append(text);
}

void showApplicationError(const QString &kind, const void *address, const QString &message)
{
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Application Error"),
                    applicationErrorText(kind, QFileInfo(QCoreApplication::applicationFilePath())
                                                   .fileName(),
                                         address, message),
                    QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

} // namespace

int TApplication::Main(int argc, char **argv, const std::function<void()> &body)
{
    timingMark("main");
    // The program reads no command line of its own, and none is handed to Qt.
    static int qtArgc = 1;
    static char *qtArgv[] = {argc > 0 ? argv[0] : const_cast<char *>("daixi-shell"), nullptr};
    // The embedded browser renders through a shared OpenGL context.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    applyPlatformChoice();
    catchTerminationSignals();
    ::prctl(PR_SET_CHILD_SUBREAPER, 1);

    const QByteArray sessionManager = SessionClient::takeAddress();
    int exitCode = 0;
    {
        previousHandler = qInstallMessageHandler(startupMessageHandler);
        TApplication app(qtArgc, qtArgv);
        timingMark("application");
        qInstallMessageHandler(previousHandler);
        for (const QString &text : std::as_const(heldMessages))
            qInfo("%s", qPrintable(text));
        heldMessages.clear();

        // A second launch brings the running copy forward and ends here,
        // before anything opens the engine's profile.
        SingleInstance instance;
        if (instance.handOver())
            return 0;
        QObject::connect(&instance, &SingleInstance::activationRequested, &app,
                         &TApplication::bringToFront);
        // The end of the session: the close query once; after Die, no question.
        SessionClient session(
            sessionManager,
            [&app] { return !app.MainForm() || app.MainForm()->sessionEndQuery(); },
            [&app] { app.Terminate(); });

        try {
            body();
        } catch (const Exception &error) {
            showApplicationError(error.kind(), error.address(), error.message());
            exitCode = 1;
        } catch (const std::exception &error) {
            showApplicationError(QStringLiteral("Exception"), nullptr,
                                 QString::fromUtf8(error.what()));
            exitCode = 1;
        }
        app.tearDown();
    }
    // The engine shuts down with the application object, leaving its helpers.
    endHelperProcesses();
    return exitCode;
}

TApplication::TApplication(int &argc, char **argv) : QApplication(argc, argv)
{
    Application = this;
    useProgramLanguage(this);
    keepInputMethodAtCaret(this);
    // A native child window (the status bar) leaves its siblings alone: the
    // web page stays in the window's own surface.
    setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
    substituteLayoutFontFamily();
    // Only the close query ends the program, never the last window closing.
    setQuitOnLastWindowClosed(false);
    // MAINICON: one picture at every size the frame and the task bar ask for.
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 72, 96, 128})
        icon.addFile(QStringLiteral(":/MAINICON-%1.png").arg(size), QSize(size, size));
    setWindowIcon(icon);
    watchTerminationSignals();
}

TApplication::~TApplication()
{
    tearDown();
    Application = nullptr;
}

void TApplication::Initialize()
{
    // The browser engine needs no per-thread set-up beyond the application
    // object itself (see the shared OpenGL context in Main).
}

void TApplication::buildForm(const std::function<TForm *()> &create,
                             const std::function<void()> &forget)
{
    TForm *form = create();
    try {
        form->Build();
    } catch (...) {
        delete form;
        forget();
        throw;
    }
    if (!m_mainForm)
        m_mainForm = form;
}

void TApplication::Run()
{
    if (!m_mainForm)
        return;
    if (m_mainForm->startsMaximized())
        m_mainForm->showMaximized();
    else
        m_mainForm->show();
    timingMark("shown");
    if (!m_terminated)
        exec();
}

void TApplication::bringToFront()
{
    if (!m_mainForm || !m_mainForm->isVisible())
        return;
    if (m_mainForm->isMinimized() && !mapFromMinimized(m_mainForm))
        m_mainForm->setWindowState(m_mainForm->windowState() & ~Qt::WindowMinimized);
    m_mainForm->raise();
    m_mainForm->activateWindow();
    TForm::raiseModalForm();
}

void TApplication::Terminate()
{
    postEvent(this, new QEvent(TerminateEvent));
}

void TApplication::customEvent(QEvent *event)
{
    if (event->type() == TerminateEvent) {
        m_terminated = true;
        exit(0);
        return;
    }
    QApplication::customEvent(event);
}

void TApplication::ShowException(const std::exception &error)
{
    if (dynamic_cast<const EAbort *>(&error))
        return;
    const auto *own = dynamic_cast<const Exception *>(&error);
    const QString message = own ? own->message() : QString::fromUtf8(error.what());
    QMessageBox box(QMessageBox::Critical, m_title, errorBoxText(message), QMessageBox::Ok);
    box.exec();
}

bool TApplication::RunHandler(const std::function<void()> &handler)
{
    try {
        handler();
        return true;
    } catch (const std::exception &error) {
        ShowException(error);
        return false;
    }
}

bool TApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        if (event->type() == QEvent::Close && receiver->isWindowType() &&
            refuseNestedClose(static_cast<QWindow *>(receiver))) {
            event->ignore();
            return true;
        }
        if (event->type() == QEvent::KeyPress && receiver->isWidgetType()) {
            if (auto *form = qobject_cast<TForm *>(static_cast<QWidget *>(receiver)->window());
                form && form->preprocessKeyPress(static_cast<QKeyEvent *>(event)))
                return true;
        }
        return QApplication::notify(receiver, event);
    } catch (const std::exception &error) {
        ShowException(error);
        return false;
    }
}

bool TApplication::refuseNestedClose(QWindow *window)
{
    // Qt takes a close request that reaches a window while an earlier one
    // is still being answered as granted, and destroys the native window
    // under the open question. Such a request only shows the question.
    for (const auto &form : std::as_const(m_forms)) {
        if (form && form->windowHandle() == window && form->closeQueryOpen()) {
            TForm::raiseModalForm();
            return true;
        }
    }
    return false;
}

void TApplication::insertForm(TForm *form)
{
    m_forms.append(form);
}

void TApplication::removeForm(TForm *form)
{
    m_forms.removeAll(form);
    if (m_mainForm == form)
        m_mainForm = nullptr;
}

TForm *TApplication::modalForm() const
{
    for (const auto &form : m_forms) {
        if (form && form->isModal())
            return form;
    }
    return nullptr;
}

void TApplication::tearDown()
{
    if (QWidget *popup = activePopupWidget())
        popup->close();
    // Most recently created first; the main window goes with its components.
    while (!m_forms.isEmpty()) {
        QPointer<TForm> form = m_forms.takeLast();
        delete form.data();
    }
}

void TApplication::watchTerminationSignals()
{
    catchTerminationSignals();
    if (signalPipe[0] < 0)
        return;
    auto *notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, [this] {
        char byte;
        [[maybe_unused]] auto read = ::read(signalPipe[0], &byte, 1);
        Terminate();
    });
}
