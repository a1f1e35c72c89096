// SPDX-License-Identifier: GPL-3.0-or-later
// One running copy per user: the real program, started twice.
#include <QCoreApplication>
#include <QFile>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Upper bound for every start, wait and poll here.
constexpr int kTimeoutMs = 30000;

class SingleInstanceTest : public ::testing::Test {
protected:
    // Each test gets its own runtime folder for the socket and its own data folder, so it does not
    // meet another copy of the program; offscreen lets the window open without a display.
    SingleInstanceTest()
    {
        mEnvironment.insert(QStringLiteral("XDG_RUNTIME_DIR"), mRuntime.path());
        mEnvironment.insert(QStringLiteral("XDG_DATA_HOME"), mData.path());
        mEnvironment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    }

    ~SingleInstanceTest() override
    {
        // Kills whichever copy still runs so none outlives the test; mFirst normally does.
        for (QProcess* process : {&mFirst, &mSecond}) {
            if (process->state() != QProcess::NotRunning) {
                process->kill();
                process->waitForFinished(kTimeoutMs);
            }
        }
    }

    void Start(QProcess& process, const QStringList& arguments = {})
    {
        process.setProcessEnvironment(mEnvironment);
        // PELLORA_PATH gives the path of the program under test.
        process.start(QStringLiteral(PELLORA_PATH), arguments);
        ASSERT_TRUE(process.waitForStarted(kTimeoutMs));
    }

    // The running copy answers on its socket once its window is about to open.
    bool Listening() const
    {
        QLocalSocket socket;
        // The socket sits in this test's runtime folder; each attempt waits 200 ms and callers
        // repeat it through qWaitFor.
        socket.connectToServer(mRuntime.filePath(QStringLiteral("CPelloraAppApp")));
        return socket.waitForConnected(200);
    }

    QString WriteShow(const QString& fileName) const
    {
        const QString path = mData.filePath(fileName);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        // The smallest show the tests need: the header line and a title.
        file.write("App=vidorra\nPlainTextTitle=Holiday\n");
        return path;
    }

    // The running copy lists every show it opened among its recent shows.
    bool Opened(const QString& show) const
    {
        return QTest::qWaitFor(
            [&] {
                // Re-read on every poll, since the running copy writes the list as it opens a
                // show.
                QFile recent(mData.filePath(QStringLiteral("Pellora/recent.txt")));
                return recent.open(QIODevice::ReadOnly) && recent.readAll().contains(show.toUtf8());
            },
            kTimeoutMs);
    }

    // QCoreApplication keeps a reference to argc and the argv array, so both are members declared
    // before mApp and live as long as it does.
    int argc = 1;
    char name[5] = "test";
    char* argv[2] = {name, nullptr};
    // The event loop this application provides is what the QProcess and QLocalSocket waits run on.
    QCoreApplication mApp{argc, argv};
    QTemporaryDir mRuntime;
    QTemporaryDir mData;
    QProcessEnvironment mEnvironment = QProcessEnvironment::systemEnvironment();
    QProcess mFirst;
    QProcess mSecond;
};

TEST_F(SingleInstanceTest, ASecondCopySaysSoAndExitsWhileTheFirstRuns)
{
    Start(mFirst);
    ASSERT_TRUE(QTest::qWaitFor([this] { return Listening(); }, kTimeoutMs));
    Start(mSecond);
    // The second copy ends by itself with exit code 0 and the message, while the first keeps
    // running.
    ASSERT_TRUE(mSecond.waitForFinished(kTimeoutMs));
    EXPECT_EQ(mSecond.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(mSecond.exitCode(), 0);
    EXPECT_TRUE(mSecond.readAllStandardError().contains("Another instance of Pellora is already running!"));
    EXPECT_EQ(mFirst.state(), QProcess::Running);
}

TEST_F(SingleInstanceTest, AShowNamedOnTheCommandLineOpensAlsoInTheRunningCopy)
{
    const QString first = WriteShow(QStringLiteral("first.pellora"));
    const QString second = WriteShow(QStringLiteral("holiday.pellora"));
    Start(mFirst, {first});
    ASSERT_TRUE(QTest::qWaitFor([this] { return Listening(); }, kTimeoutMs));
    // The first copy's own command-line show is listed before the second copy starts.
    EXPECT_TRUE(Opened(first));
    Start(mSecond, {second});
    ASSERT_TRUE(mSecond.waitForFinished(kTimeoutMs));
    EXPECT_EQ(mSecond.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(mSecond.exitCode(), 0);
    // When it hands over a show, the second copy prints no "already running" message.
    EXPECT_FALSE(mSecond.readAllStandardError().contains("already running")) << "no message in this case";
    // The second show reaches the recent list although the second copy has already exited.
    EXPECT_TRUE(Opened(second));
    EXPECT_EQ(mFirst.state(), QProcess::Running);
}

TEST_F(SingleInstanceTest, ASocketLeftByACrashedCopyDoesNotBlockTheNextStart)
{
    Start(mFirst);
    ASSERT_TRUE(QTest::qWaitFor([this] { return Listening(); }, kTimeoutMs));
    mFirst.kill();
    ASSERT_TRUE(mFirst.waitForFinished(kTimeoutMs));
    // The killed copy left its socket file behind.
    ASSERT_TRUE(QFile::exists(mRuntime.filePath(QStringLiteral("CPelloraAppApp"))));
    Start(mSecond);
    // The second copy starts listening despite the leftover file.
    EXPECT_TRUE(QTest::qWaitFor([this] { return Listening(); }, kTimeoutMs));
    EXPECT_EQ(mSecond.state(), QProcess::Running);
}

} // namespace
