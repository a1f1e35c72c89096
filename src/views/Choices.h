// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QComboBox>
#include <QString>

#include <initializer_list>

namespace Pellora::Views {

// A list whose items are shown in the user's language but read back in English, the form the project
// file and the export settings store and parse. Each item keeps its English text as its data. The
// texts are marked with QT_TR_NOOP where they are written; context is the class whose translations
// hold them (its staticMetaObject.className()).
void AddChoices(QComboBox* combo, const char* context, std::initializer_list<const char*> englishTexts);

// The English text of the item shown, or what was typed into an editable list when it is no item.
QString ChoiceText(const QComboBox* combo);

// Shows the item whose English text is englishText; -1 when there is none.
int FindChoice(const QComboBox* combo, const QString& englishText);

} // namespace Pellora::Views
