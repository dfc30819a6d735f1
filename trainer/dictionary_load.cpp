// The trainer's dictionary: loaded once at start-up, the fallback
// dictionary when the file is missing or fails its check.
#include <algorithm>
#include <cstring>

#include "dictionary/check_byte.h"
#include "dictionary/combined_dictionary.h"
#include "dictionary/fallback.h"
#include "dictionary/format.h"
#include "dictionary/word_text.h"
#include "platform/files.h"
#include "platform/random.h"
#include "platform/text.h"
#include "trainer/form2.h"

namespace {
// The credits line of the fallback dictionary: short enough to end at the
// title's right edge without reaching the date beside it.
const char* const kFallbackCredits = "(C) VRNQX32  built-in dic";
// The about label shows one short line: a version text is looked at only so
// far, and one whose "," lies further on shows "[DIC]" alone.
constexpr size_t kVersionTextShown = 256;
}

void TForm2::LoadDictionary() {
    Dictionary.Owned = std::make_unique<TMemoryStream>();
    TMemoryStream* stream = Dictionary.DictionaryStream = Dictionary.Owned.get();
    try {
        stream->LoadFromFile(ChangeFileExt(Application->ExeName(), ".bin"));
    } catch (...) {
        stream->Clear();
    }
    const std::vector<uint8_t>& image = stream->Bytes();
    if (dic::IsDictionaryInvalid(image.data(), image.size())) {
        dic::BuildFallbackImage(stream->Bytes(), [] { return crt::rand(); });
        stream->SetPosition(0);
        Label1->SetCaption(kFallbackCredits);
        F5L9->SetCaption("[DIC]Ver20120101|00:00:00");
    } else {
        F5L9->SetCaption(dic::DictionaryVersionLabel(
            image.data(), std::min(image.size(), dic::kVersionTextOffset + kVersionTextShown)));
    }
}

void TForm2::MakeEnglishText() {
    const std::vector<uint8_t>& image = Dictionary.DictionaryStream->Bytes();
    dic::ChooseAndBuildWordText(dic::WordKind::English, image.data(), image.size(), Practice.EnglishWordText,
                                sizeof Practice.EnglishWordText, Dictionary.WordTextState, [] { return crt::rand(); });
}

void TForm2::MakeKanaText() {
    const std::vector<uint8_t>& image = Dictionary.DictionaryStream->Bytes();
    dic::ChooseAndBuildWordText(dic::WordKind::Kana, image.data(), image.size(), Practice.KanaWordText,
                                sizeof Practice.KanaWordText, Dictionary.WordTextState, [] { return crt::rand(); });
}
