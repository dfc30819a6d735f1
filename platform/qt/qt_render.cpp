#include "platform/qt/qt_render.h"

#include <QtGui/QFontMetrics>
#include <QtGui/QPainter>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <optional>
#include <tuple>
#include <unordered_map>

#include "platform/picture_codec.h"
#include "platform/text.h"

namespace qtvcl {

// ---------------------------------------------------------------- helpers
QString Utf8(const AnsiString& cp932) {
    bool ascii = std::all_of(cp932.begin(), cp932.end(), [](char c) { return static_cast<uint8_t>(c) < 0x80; });
    if (ascii) return QString::fromLatin1(cp932.data(), static_cast<qsizetype>(cp932.size()));
    std::string u = Utf8FromCp932(cp932);
    return QString::fromUtf8(u.data(), static_cast<qsizetype>(u.size()));
}
size_t ShownLength(const AnsiString& cp932) { return Cp932PrefixLength(cp932, 4000); }
QString ShownText(const AnsiString& cp932) {
    const size_t n = ShownLength(cp932);
    return Utf8(n < cp932.size() ? cp932.substr(0, n) : cp932);
}
QString ShownLine(const AnsiString& cp932) {
    return ShownLength(cp932) < cp932.size() ? ShownText(cp932) + QChar(0x2026) : ShownText(cp932);
}
AnsiString Cp932(const QString& s) {
    QByteArray u = s.toUtf8();
    return Cp932FromUtf8(std::string_view(u.constData(), static_cast<size_t>(u.size())));
}
QColor ToQColor(TColor c) { return QColor::fromRgb(ColorToRgb(c)); }

// ---------------------------------------------------------------- fonts
namespace {
struct FontEntry {
    QFont font;
    std::optional<QFontMetrics> metrics;
    // Texts measured in this font, as they are and with accelerator marks:
    // labels are measured again at every change of their font, and many
    // hold the same text.
    std::unordered_map<AnsiString, TextExtent> extents[2];
    // The Japanese fixed face: the advances of a single-byte and of a
    // double-byte character, in 64ths of a pixel; 0 until first needed.
    bool fixedPitch = false;
    int64_t half64 = 0, full64 = 0;
    // Per character, the rows its glyph reaches above the line's top and
    // below its bottom (negative: it stays inside).
    std::unordered_map<char16_t, std::pair<int, int>> reach;
};
using FontKey = std::tuple<AnsiString, int, unsigned>;
std::map<FontKey, FontEntry>& FontCache() {
    static std::map<FontKey, FontEntry> cache;
    return cache;
}
const char* const kJapaneseFace = "VL Gothic";
const char* const kSansFace = "DejaVu Sans";

QString FamilyFor(const AnsiString& name) {
    if (name == JapaneseFixedFontName() || name.find(J("ゴシック")) != AnsiString::npos) return kJapaneseFace;
    if (name == "Tahoma" || name == "MS Sans Serif" || name == "MS UI Gothic") return kSansFace;
    return Utf8(name);
}

FontEntry& EntryFor(const TFont& f) {
    FontKey key{f.Name(), f.Height(), f.Style()};
    auto& cache = FontCache();
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    QFont q(FamilyFor(f.Name()));
    if (f.Height() < 0) q.setPixelSize(-f.Height());
    else if (f.Height() > 0) q.setPointSize(f.Height());
    q.setBold(f.Style() & fsBold);
    q.setItalic(f.Style() & fsItalic);
    q.setUnderline(f.Style() & fsUnderline);
    q.setStrikeOut(f.Style() & fsStrikeOut);
    // Half-width characters must stay exactly half as wide as full-width ones.
    q.setKerning(false);
    FontEntry& e = cache[key];
    e.font = q;
    e.metrics.emplace(q);
    e.fixedPitch = FamilyFor(f.Name()) == QLatin1String(kJapaneseFace);
    return e;
}

// The signs of lead byte 0x81 (punctuation, brackets, arrows, stars) that
// the fixed face draws full-width: every assigned code but the half-width
// ´ ¨ ± × ÷ ° § ¶ and ・ ゝ ゞ ∴ ※ ∪ ∩ ∠ ⌒ ∵ Å ♭ of other widths.
bool FullWidthSign(uint8_t trail) {
    const bool assigned = (trail >= 0x40 && trail <= 0xAC && trail != 0x7F) || (trail >= 0xB8 && trail <= 0xBF) ||
                          (trail >= 0xC8 && trail <= 0xCE) || (trail >= 0xDA && trail <= 0xE8) ||
                          (trail >= 0xF0 && trail <= 0xF7) || trail == 0xFC;
    static constexpr uint8_t kOtherWidths[] = {0x45, 0x4C, 0x4E, 0x52, 0x53, 0x7D, 0x7E, 0x80, 0x88, 0x8B,
                                               0x98, 0xA6, 0xBE, 0xBF, 0xDA, 0xDC, 0xE6, 0xF0, 0xF3, 0xF7};
    return assigned && std::find(std::begin(kOtherWidths), std::end(kOtherWidths), trail) == std::end(kOtherWidths);
}

// Where the Japanese fixed face is known to hold a character at the width
// its code says, a single-byte one half as wide as a double-byte one:
// ASCII, half-width kana, most full-width signs, full-width letters, kana
// and kanji (each one measured). Greek, Cyrillic and the other signs are
// drawn half-width or by another face; so is the one kanji 0xE9C7.
bool FixedPitchChar(uint8_t lead, uint8_t trail, bool single) {
    if (single) return (lead >= 0x20 && lead <= 0x7E) || (lead >= 0xA1 && lead <= 0xDF);
    if (lead == 0x81) return FullWidthSign(trail);
    if (lead == 0x83) return trail <= 0x96;
    if (lead == 0xE9 && trail == 0xC7) return false;
    return lead == 0x82 || (lead >= 0x88 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xEA);
}

// The width of a line of the fixed face from its bytes, without loading a
// glyph; false when a character of it is not known to be fixed-pitch.
bool FixedPitchWidth(FontEntry& e, const AnsiString& text, size_t from, size_t to, int& width) {
    int64_t halves = 0, fulls = 0;
    for (size_t i = from; i < to; ++i) {
        const auto b = static_cast<uint8_t>(text[i]);
        if (IsCp932LeadByte(b)) {
            if (i + 1 >= to || !FixedPitchChar(b, static_cast<uint8_t>(text[i + 1]), false)) return false;
            ++fulls;
            ++i;
        } else {
            if (!FixedPitchChar(b, 0, true)) return false;
            ++halves;
        }
    }
    if (!e.half64) {
        QFontMetricsF fm(e.font);
        e.half64 = std::llround(fm.horizontalAdvance(QLatin1Char('0')) * 64);
        e.full64 = std::llround(fm.horizontalAdvance(QChar(0x6F22)) * 64);  // 漢
    }
    width = static_cast<int>((halves * e.half64 + fulls * e.full64 + 32) >> 6);
    return true;
}

}  // namespace

const QFont& FontFor(const TFont& f) { return EntryFor(f).font; }

InkSpan LineInk(const QFont& font, const QStringList& lines, int flags) {
    const QFontMetrics fm(font);
    int width = 0;
    for (const QString& l : lines) width = std::max(width, fm.horizontalAdvance(l));
    if (width == 0) return {};
    const int pad = fm.height(), height = fm.height();
    QImage img(width + 2 * pad, height + 2 * pad, QImage::Format_RGB32);
    img.fill(Qt::black);
    {
        QPainter p(&img);
        p.setFont(font);
        p.setPen(Qt::white);
        const QRect box(pad, pad, width, height);
        for (const QString& l : lines) p.drawText(box, flags | Qt::AlignTop | Qt::AlignLeft | Qt::TextDontClip, l);
    }
    auto inked = [&img](int y) {
        const auto* row = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        return std::any_of(row, row + img.width(), [](QRgb c) { return (c & 0xFFFFFF) != 0; });
    };
    InkSpan span;
    int y = 0;
    while (y < img.height() && !inked(y)) ++y;
    if (y == img.height()) return {};
    span.first = y - pad;
    y = img.height() - 1;
    while (!inked(y)) --y;
    span.last = y + 1 - pad;
    return span;
}

QMargins InkOverhang(const TFont& f, const QString& text) {
    FontEntry& e = EntryFor(f);
    const QFontMetrics& fm = *e.metrics;
    int above = 0, below = 0;
    for (const QChar c : text) {
        auto [it, fresh] = e.reach.try_emplace(c.unicode());
        if (fresh) {
            // The glyph's box in whole pixels, from the face that draws it
            // (a fallback face too): it holds all the glyph's ink.
            const QRect box = fm.boundingRect(c);
            it->second = box.isEmpty() ? std::pair{0, 0}
                                       : std::pair{-(fm.ascent() + box.top()), fm.ascent() + box.bottom() + 1 - fm.height()};
        }
        above = std::max(above, it->second.first);
        below = std::max(below, it->second.second);
    }
    return QMargins(0, above, 0, below);
}

void SetFontSubstitutes() {
    const char* japanese[] = {"ＭＳ ゴシック", "MS Gothic", "ＭＳ Ｐゴシック", "MS PGothic", "ＭＳ 明朝", "MS Mincho"};
    for (const char* n : japanese) QFont::insertSubstitution(QString::fromUtf8(n), kJapaneseFace);
    QFont::insertSubstitution("Tahoma", kSansFace);
    QFont::insertSubstitution("MS Sans Serif", kSansFace);
}

TextExtent Measure(const TFont& f, const AnsiString& caption, bool accelMarks) {
    FontEntry& entry = EntryFor(f);
    auto& extents = entry.extents[accelMarks];
    if (auto it = extents.find(caption); it != extents.end()) return it->second;
    const AnsiString text = CaptionAsShown(caption, accelMarks);
    const QFontMetrics& fm = *entry.metrics;
    int lines = 0, widest = 0;
    size_t start = 0;
    while (true) {
        size_t nl = text.find('\n', start);
        size_t end = nl == AnsiString::npos ? text.size() : nl;
        ++lines;
        int width = 0;
        if (end > start && !(entry.fixedPitch && FixedPitchWidth(entry, text, start, end, width)))
            width = fm.horizontalAdvance(Utf8(text.substr(start, end - start)));
        widest = std::max(widest, width);
        if (nl == AnsiString::npos) break;
        start = nl + 1;
    }
    const TextExtent extent{widest, fm.height() + (lines - 1) * fm.lineSpacing()};
    if (extents.size() >= 4096) extents.clear();  // texts made at run time stay few
    if (caption.size() <= 256) extents.emplace(caption, extent);
    return extent;
}

// ---------------------------------------------------------------- bitmaps
QImage RenderBitmap(const TBitmap& bmp) {
    if (bmp.Width() <= 0 || bmp.Height() <= 0) return QImage();
    QImage img(bmp.Width(), bmp.Height(), QImage::Format_RGB32);
    img.fill(Qt::white);  // a new bitmap is white, as in the class library
    QPainter p(&img);
    for (const DrawOp& op : bmp.Ops()) {
        const TRect& r = op.rect;
        QRect box(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top);
        switch (op.kind) {
        case DrawOp::Fill:
            if (box.isValid()) p.fillRect(box, ToQColor(op.color));
            break;
        case DrawOp::Text: {
            const FontEntry& fe = EntryFor(op.font);
            QString s = Utf8(op.text);
            if (op.background != clNone)
                p.fillRect(QRect(r.Left, r.Top, fe.metrics->horizontalAdvance(s), fe.metrics->height()),
                           ToQColor(op.background));
            p.setFont(fe.font);
            p.setPen(ToQColor(op.color));
            p.drawText(r.Left, r.Top + fe.metrics->ascent(), s);
            break;
        }
        case DrawOp::Frame: {
            if (!box.isValid()) break;
            int w = std::max(1, op.penWidth);
            QColor c = ToQColor(op.color);
            p.fillRect(QRect(box.left(), box.top(), box.width(), w), c);
            p.fillRect(QRect(box.left(), box.bottom() - w + 1, box.width(), w), c);
            p.fillRect(QRect(box.left(), box.top(), w, box.height()), c);
            p.fillRect(QRect(box.right() - w + 1, box.top(), w, box.height()), c);
            break;
        }
        case DrawOp::Line:
            p.setPen(QPen(ToQColor(op.color), std::max(1, op.penWidth)));
            p.drawLine(r.Left, r.Top, r.Right, r.Bottom);
            break;
        case DrawOp::Ellipse:
            if (!box.isValid()) break;
            p.setPen(QPen(ToQColor(op.color), std::max(1, op.penWidth)));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(box.adjusted(0, 0, -1, -1));
            break;
        case DrawOp::FillEllipse:
            if (!box.isValid()) break;
            p.setPen(Qt::NoPen);
            p.setBrush(ToQColor(op.color));
            p.drawEllipse(box.adjusted(0, 0, -1, -1));
            p.setBrush(Qt::NoBrush);
            break;
        case DrawOp::Image:
            if (op.image && op.image->Width > 0 && op.image->Height > 0 && box.isValid() &&
                op.image->Pixels.size() >= static_cast<size_t>(op.image->Width) * static_cast<size_t>(op.image->Height)) {
                QImage src(reinterpret_cast<const uchar*>(op.image->Pixels.data()), op.image->Width, op.image->Height,
                           op.image->Width * 4, QImage::Format_RGB32);
                p.drawImage(box, src);
            }
            break;
        }
    }
    return img;
}

}  // namespace qtvcl
