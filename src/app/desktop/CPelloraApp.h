// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>

#include <memory>

class QLocalServer;

namespace Pellora::Desktop {

class CPelloraDlg;

// The application object: one running copy per user, the numeric locale, the main window.
class CPelloraApp : public QApplication {
    Q_OBJECT

public:
    static constexpr const char* kInstanceName = "CPelloraAppApp";

    CPelloraApp(int& argc, char** argv);
    ~CPelloraApp() override;

    // Runs the main window, opening the show named on the command line; a second copy hands that
    // show to the first (or just tells it to come to the front) and returns 0 without a window.
    int InitInstance();

    // The per-user name of the single-instance socket.
    static QString InstanceSocketName();

private:
    // The show named on the command line, as an absolute path; empty when none is.
    QString ShowArgument() const;
    bool TellRunningCopy();
    void HandleRequest(const QByteArray& request);
    bool ListenForOthers();
    void RaiseMainWindow();

    std::unique_ptr<QLocalServer> mServer;
    CPelloraDlg* mMainWindow = nullptr;
};

} // namespace Pellora::Desktop
