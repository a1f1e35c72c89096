// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/MessageBox.h"

namespace Pellora::Views {

namespace {

// Created on the first call and shared by SetMessageHook and ShowMessage; it stays empty until a
// hook is set.
MessageHook& Hook()
{
    static MessageHook hook;
    return hook;
}

QuestionHook& Question()
{
    static QuestionHook hook;
    return hook;
}

} // namespace

// Passing an empty hook brings back the modal box, because AskQuestion tests the stored function
// before calling it.
void SetQuestionHook(QuestionHook hook)
{
    Question() = std::move(hook);
}

QMessageBox::StandardButton AskQuestion(QWidget* parent, const QString& text, const QString& caption,
    QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton)
{
    // The hook sees only the text, the caption and the question icon, not the buttons or the
    // default; its answer is returned unchanged.
    if (Question()) {
        return Question()({text, caption, QMessageBox::Question});
    }
    QMessageBox box(QMessageBox::Question, caption, text, buttons, parent);
    box.setDefaultButton(defaultButton);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

void SetMessageHook(MessageHook hook)
{
    Hook() = std::move(hook);
}

void ShowMessage(QWidget* parent, const QString& text, const QString& caption, QMessageBox::Icon icon)
{
    if (Hook()) {
        Hook()({text, caption, icon});
        return;
    }
    QMessageBox box(icon, caption, text, QMessageBox::Ok, parent);
    box.exec();
}

} // namespace Pellora::Views
