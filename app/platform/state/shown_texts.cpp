/*
 * Announces language changes through one shared object, created on first use.
 */
#include "platform/state/shown_texts.h"

ShownTexts &ShownTexts::instance()
{
    static ShownTexts texts;
    return texts;
}

void ShownTexts::announceLanguageChange()
{
    emit languageChanged();
}
