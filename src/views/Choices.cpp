// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/Choices.h"

#include <QCoreApplication>

namespace Pellora::Views {

void AddChoices(QComboBox* combo, const char* context, std::initializer_list<const char*> englishTexts)
{
    for (const char* english : englishTexts) {
        // The user sees the translation looked up under context. The English text is stored as
        // item data, and ChoiceText and FindChoice read it back from there.
        combo->addItem(QCoreApplication::translate(context, english), QString::fromUtf8(english));
    }
}

QString ChoiceText(const QComboBox* combo)
{
    const QString shown = combo->currentText();
    // The lookup uses the shown text, not currentIndex, so typed text equal to an item's
    // translation still maps to that item's English. Typed text matching no item is returned
    // unchanged.
    const int index = combo->findText(shown, Qt::MatchExactly);
    const QVariant english = index >= 0 ? combo->itemData(index) : QVariant();
    return english.isValid() ? english.toString() : shown;
}

int FindChoice(const QComboBox* combo, const QString& englishText)
{
    // Only looks up the index; the current item is not changed.
    return combo->findData(englishText);
}

} // namespace Pellora::Views
