#pragma once
// The dictionary image, loaded once at start-up.
#include <memory>

#include "dictionary/word_text.h"
#include "platform/vcl.h"

struct DictionaryState {
    TMemoryStream* DictionaryStream = nullptr;
    dic::WordTextState WordTextState;
    std::unique_ptr<TMemoryStream> Owned;
};
