// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/desktop/CPelloraApp.h"

#include "app/desktop/CPelloraDlg.h"
#include "app/services/DataFolder.h"
#include "app/services/NumericLocale.h"
#include "app/services/Translations.h"
#include "views/MessageBox.h"

#include <QFileInfo>
#include <QIcon>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

#include <iostream>

namespace Pellora::Desktop {

namespace {

// This bounds each separate wait on the socket, one for connecting and one for each write, so a
// copy that does not answer delays startup by about a second per wait.
constexpr int kConnectTimeoutMs = 1000;
// Requests are single lines. HandleRequest compares this one without its line feed, because the
// reader strips the last byte of every line.
const QByteArray kRaiseRequest = QByteArrayLiteral("raise\n");
// Followed by the show's absolute path in UTF-8 and a line feed.
const QByteArray kOpenRequest = QByteArrayLiteral("open ");
// QT_TRANSLATE_NOOP only marks the text under this class's context; tr(kAlreadyRunning) translates
// it where it is used.
const char* const kAlreadyRunning =
    QT_TRANSLATE_NOOP("Pellora::Desktop::CPelloraApp", "Another instance of Pellora is already running!");

} // namespace

CPelloraApp::CPelloraApp(int& argc, char** argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Pellora"));
    setApplicationVersion(QStringLiteral(PELLORA_VERSION));
    setDesktopFileName(QStringLiteral(PELLORA_APP_ID));
    setWindowIcon(QIcon(QStringLiteral(":/" PELLORA_APP_ID ".png")));
    SetNumericLocale();
    InstallTranslations(*this);
}

CPelloraApp::~CPelloraApp() = default;

// If the runtime location is empty, the bare name is used and QLocalServer resolves it itself.
QString CPelloraApp::InstanceSocketName()
{
    // In the user's runtime folder, so that copies run by other users do not count.
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    const QString name = QString::fromLatin1(kInstanceName);
    return runtime.isEmpty() ? name : runtime + QLatin1Char('/') + name;
}

// The path is made absolute here because the running copy that receives it may have a different
// working directory. Only the first argument is used; with none, the result is empty.
QString CPelloraApp::ShowArgument() const
{
    const QStringList arguments = QCoreApplication::arguments();
    return arguments.size() > 1 ? QFileInfo(arguments.at(1)).absoluteFilePath() : QString();
}

// True means another copy answered and was sent a request, so this process should quit. False
// means nobody is listening, and this process carries on as the only copy.
bool CPelloraApp::TellRunningCopy()
{
    QLocalSocket socket;
    socket.connectToServer(InstanceSocketName());
    if (!socket.waitForConnected(kConnectTimeoutMs)) {
        return false;
    }
    const QString show = ShowArgument();
    if (!show.isEmpty()) {
        // The running copy opens the show and comes to the front: that is what was asked for.
        socket.write(kOpenRequest + show.toUtf8() + '\n');
        socket.waitForBytesWritten(kConnectTimeoutMs);
        socket.disconnectFromServer();
        return true;
    }
    const QString message = tr(kAlreadyRunning);
    std::cerr << "pellora: " << message.toStdString() << "\n";
    // Nobody could see or answer a message box on the off-screen platform.
    if (platformName() != QLatin1String("offscreen")) {
        Views::ShowMessage(nullptr, message, QStringLiteral("Pellora Beta"));
    }
    // After the message, the running copy is still asked to come to the front.
    socket.write(kRaiseRequest);
    socket.waitForBytesWritten(kConnectTimeoutMs);
    socket.disconnectFromServer();
    return true;
}

bool CPelloraApp::ListenForOthers()
{
    mServer = std::make_unique<QLocalServer>();
    mServer->setSocketOptions(QLocalServer::UserAccessOption);
    // UserAccessOption limits connections to the same user.
    if (!mServer->listen(InstanceSocketName())) {
        // Nobody answered, so the socket file is left over from a copy that crashed.
        QLocalServer::removeServer(InstanceSocketName());
        if (!mServer->listen(InstanceSocketName())) {
            return false;
        }
    }
    connect(mServer.get(), &QLocalServer::newConnection, this, [this] {
        // Bytes can arrive in pieces, so a request is handled only once canReadLine sees its whole
        // line; chopped(1) drops the line feed. Each socket deletes itself on disconnect.
        while (QLocalSocket* other = mServer->nextPendingConnection()) {
            connect(other, &QLocalSocket::readyRead, this, [this, other] {
                while (other->canReadLine()) {
                    HandleRequest(other->readLine().chopped(1));
                }
            });
            connect(other, &QLocalSocket::disconnected, other, &QObject::deleteLater);
        }
    });
    return true;
}

// Unknown requests are ignored. An open request is also dropped while there is no main window.
void CPelloraApp::HandleRequest(const QByteArray& request)
{
    if (request == kRaiseRequest.chopped(1)) {
        RaiseMainWindow();
    } else if (request.startsWith(kOpenRequest) && mMainWindow != nullptr) {
        // Queued, so that the question about unsaved changes does not run inside the socket's handler.
        const QString show = QString::fromUtf8(request.mid(kOpenRequest.size()));
        QMetaObject::invokeMethod(
            mMainWindow, [window = mMainWindow, show] { window->OpenFromOutside(show); }, Qt::QueuedConnection);
    }
}

void CPelloraApp::RaiseMainWindow()
{
    // The window is raised only while its title contains "Pellora Beta"; otherwise the request
    // does nothing.
    if (mMainWindow != nullptr && mMainWindow->windowTitle().contains(QStringLiteral("Pellora Beta"))) {
        mMainWindow->showNormal();
        mMainWindow->raise();
        mMainWindow->activateWindow();
    }
}

// The order matters: first hand off to a copy that is already running, then listen before the
// window exists. mMainWindow stays set only while the local window lives, and is cleared before
// the window is destroyed at return.
int CPelloraApp::InitInstance()
{
    if (TellRunningCopy()) {
        return 0;
    }
    if (!ListenForOthers()) {
        std::cerr << "pellora: cannot watch for other copies at " << InstanceSocketName().toStdString()
                  << "; going on without\n";
    }
    GetDataFolder();
    CPelloraDlg window;
    mMainWindow = &window;
    window.show();
    window.OfferRecovery();
    // This runs after the recovery offer, so a show named on the command line is opened last.
    if (const QString show = ShowArgument(); !show.isEmpty()) {
        window.OpenShowFile(show);
    }
    window.exec();
    mMainWindow = nullptr;
    return 0;
}

} // namespace Pellora::Desktop
