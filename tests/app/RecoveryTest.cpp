// SPDX-License-Identifier: GPL-3.0-or-later
// Unsaved changes survive a crash: a real process is killed with SIGKILL after a change, and the
// next window offers the change back.
#include "DesktopFixture.h"

#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

#include <csignal>

namespace {

using Pellora::Desktop::CPelloraDlg;

// Upper bound for every wait in this file: the child's pause after its change, its start, the
// recovery file appearing and its end after the kill. The child waits this long so it is still
// alive when the parent kills it.
constexpr int kWaitMs = 30000;
// Set only in the environment AChangeSurvivesSigkill gives its child; while it is unset,
// RecoveryChild skips itself.
const char* const kChildVariable = "PELLORA_RECOVERY_CHILD";

// The process that is killed: a window with one change, waiting. It only runs when the test below
// starts it.
TEST(RecoveryChild, ChangesTheTitleAndWaits)
{
    // Without this check, every ordinary test run would also run the child test and sit through
    // the kWaitMs pause.
    if (qEnvironmentVariableIsEmpty(kChildVariable)) {
        GTEST_SKIP() << "started by RecoveryTest.AChangeSurvivesSigkill";
    }
    Pellora::Testing::UsesApp app;
    Pellora::Testing::CapturedMessages messages;
    CPelloraDlg window;
    window.show();
    // This edit is the unsaved change the parent expects to find again after the kill.
    window.TitleEdit()->setText(QStringLiteral("Not saved yet"));
    // Keeps the process alive with the change unsaved until the parent kills it.
    QTest::qWait(kWaitMs);
}

class RecoveryTest : public ::testing::Test, public Pellora::Testing::DesktopFixture {
protected:
    // Polls up to kWaitMs for the file at RecoveryPath() and gives false on timeout, so callers
    // can assert on it.
    static bool RecoveryWritten()
    {
        return QTest::qWaitFor([] { return QFile::exists(CPelloraDlg::RecoveryPath()); }, kWaitMs);
    }
};

TEST_F(RecoveryTest, AChangeSurvivesSigkill)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kChildVariable), QStringLiteral("1"));
    // Re-inserted from the current value so the child writes its recovery file under the same data
    // folder this process reads from.
    environment.insert(QStringLiteral("XDG_DATA_HOME"), qEnvironmentVariable("XDG_DATA_HOME"));
    child.setProcessEnvironment(environment);
    // Starts this same test binary, filtered to the child test alone.
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=RecoveryChild.*")});
    ASSERT_TRUE(child.waitForStarted(kWaitMs));
    // On timeout the child's stderr is shown to explain why no recovery file appeared.
    ASSERT_TRUE(RecoveryWritten()) << child.readAllStandardError().toStdString();
    ::kill(static_cast<pid_t>(child.processId()), SIGKILL);
    ASSERT_TRUE(child.waitForFinished(kWaitMs));
    // CrashExit confirms the child died from the signal rather than reaching the end of its test.
    EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);

    // The single queued Yes accepts the recovery offer that OfferRecovery asks below.
    mQuestions.Answer({QMessageBox::Yes});
    CPelloraDlg& window = OpenWindow();
    EXPECT_EQ(window.TitleEdit()->text(), QStringLiteral("Pellora")) << "the kept show, before the offer";
    window.OfferRecovery();
    // The recovery offer is the one question asked.
    ASSERT_EQ(mQuestions.Asked().size(), 1u);
    EXPECT_EQ(window.TitleEdit()->text(), QStringLiteral("Not saved yet"));
    ASSERT_TRUE(window.UndoStack().canUndo()) << "the restored change is a step of its own";
    // Undo returns to the default title, so the restored text was pushed as its own undo step.
    window.UndoStack().undo();
    EXPECT_EQ(window.TitleEdit()->text(), QStringLiteral("Pellora"));
}

TEST_F(RecoveryTest, AChangeToANamedShowComesBackToThatShowMarkedUnsaved)
{
    const QString show = mPhotos.filePath(QStringLiteral("trip.pellora"));
    {
        CPelloraDlg& window = OpenWindow();
        ASSERT_TRUE(window.SaveShowAs(show));
        window.TitleEdit()->setText(QStringLiteral("Trip, edited"));
        ASSERT_TRUE(RecoveryWritten());
        // Destroying the window without reject() skips the close path, which leaves the recovery
        // file as a crash would.
        mWindow.reset(); // gone without closing, as after a crash
    }
    mQuestions.Answer({QMessageBox::Yes});
    CPelloraDlg& window = OpenWindow();
    window.OfferRecovery();
    EXPECT_EQ(window.ShowPath(), show);
    EXPECT_EQ(window.TitleEdit()->text(), QStringLiteral("Trip, edited"));
    // The asterisk shows the restored show counts as unsaved.
    EXPECT_EQ(window.windowTitle(), QStringLiteral("trip.pellora* \u2013 Pellora Beta"));
    ASSERT_TRUE(window.SaveShow());
    EXPECT_FALSE(QFile::exists(CPelloraDlg::RecoveryPath())) << "saved changes need no recovery";
}

TEST_F(RecoveryTest, DecliningRemovesTheRecoveryFileAndClosingLeavesNone)
{
    OpenWindow().TitleEdit()->setText(QStringLiteral("Lost on purpose"));
    ASSERT_TRUE(RecoveryWritten());
    mWindow.reset();
    // No declines the offer asked by OfferRecovery below.
    mQuestions.Answer({QMessageBox::No});
    CPelloraDlg& window = OpenWindow();
    window.OfferRecovery();
    EXPECT_FALSE(QFile::exists(CPelloraDlg::RecoveryPath()));
    EXPECT_EQ(window.TitleEdit()->text(), QStringLiteral("Pellora"));

    window.TitleEdit()->setText(QStringLiteral("Closed properly"));
    ASSERT_TRUE(RecoveryWritten());
    // reject() is the proper close, which removes the recovery file.
    window.reject();
    EXPECT_FALSE(QFile::exists(CPelloraDlg::RecoveryPath()));
    mQuestions.Answer({});
    OpenWindow().OfferRecovery();
    // Asked() still holds only the question from the earlier decline, so the new window asked
    // nothing.
    EXPECT_EQ(mQuestions.Asked().size(), 1u) << "no offer after a proper close";
}

} // namespace
