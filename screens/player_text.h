// The player's language on screen: the string table's text of an id in it, and the one rule
// that picks a font face for it (Han characters are drawn differently in Chinese and
// Japanese, and a CJK language keeps its face for Latin letters so a screen never mixes two).
#pragma once

#include <string>

#include "data/language.h"
#include "data/string_id.h"
#include "platform/text.h"

namespace widgets {

// The player's display language (English for a damaged record's number).
Language PlayerLanguage();
// The text of `id` in the player's language.
std::string Localized(StringId id);
// The font rule: the face a text in `language` is drawn with. Latin for English, German and
// Russian, whose letters the Latin face has (for the engine that is the same face as choosing
// by the characters alone).
eng::TextLanguage TextLanguageOf(Language language);
// The face of the player's language.
eng::TextLanguage PlayerTextLanguage();

}  // namespace widgets
