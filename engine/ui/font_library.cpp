/*
 * Finds font files, opens them at pixel sizes, shapes text and renders glyph coverage. A request
 * goes from FindFont or OpenFont to a FontId, from Face to a FaceId, and that id then selects the
 * face for Metrics, Shape and Rasterize. Both ids are indexes into tables that only grow, so they
 * stay valid as long as the library lives. Shape and Rasterize work on the same FreeType face with
 * the same load flags, which keeps advances and bitmaps in step.
 */
#include "engine/ui/font_library.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>

#include <cmath>
#include <fstream>

namespace lk::ui {
namespace {

// Unhinted outlines: HarfBuzz and FreeType then agree on every advance to the 1/64 px, and text
// measured at one scale lays out the same at another.
constexpr FT_Int32 kLoadFlags = FT_LOAD_NO_HINTING;

// A letter every font we accept must have: the game's texts are Russian as well as English.
constexpr FcChar32 kCyrillicProbe = 0x0416;  // Ж

// Converts 26.6 fixed point to pixels: 96 becomes 1.5.
float FromFixed(long v) {
    return float(v) / 64.0f;
}

// The bytes must outlive the faces made from them. Moving a FontFile when the table grows keeps
// the vector's heap block, so FreeType's pointer into it stays good.
struct FontFile {
    std::string path;
    int faceIndex = 0;
    std::vector<FT_Byte> bytes;  // FreeType reads memory faces in place
};

// Plain handles, copied freely; Impl's destructor releases them once per table entry.
struct SizedFace {
    FontId font;
    long size26_6;
    FT_Face face = nullptr;
    hb_font_t* hbFont = nullptr;
    FaceMetrics metrics;
};

// A remembered FindFont answer, including -1 for a failed search.
struct FontRequest {
    std::string family;
    bool bold;
    FontId font;
};

// Opens at the end so that tellg gives the size, then rewinds and reads the whole file. An empty
// file counts as a failure.
bool ReadFile(const std::string& path, std::vector<FT_Byte>& out) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in)
        return false;
    out.resize(size_t(in.tellg()));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(out.data()), std::streamsize(out.size()));
    return in && !out.empty();
}

// Follows the order fontconfig wants: substitute, default-substitute, match; then checks the
// match, since a match always returns something.
bool MatchFont(std::string_view family, bool bold, std::string& path, int& index) {
    FcPattern* pattern = FcPatternCreate();
    // An empty family adds no name, which leaves the choice to fontconfig's defaults.
    if (!family.empty())
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(std::string(family).c_str()));
    // The language only steers the match; the charset test below is what decides.
    FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>("ru"));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match)
        return false;
    FcCharSet* charset = nullptr;
    FcChar8* file = nullptr;
    // `charset` and `file` point into `match`, so the path is copied out before the match is
    // destroyed.
    bool ok = FcPatternGetCharSet(match, FC_CHARSET, 0, &charset) == FcResultMatch &&
              FcCharSetHasChar(charset, kCyrillicProbe) && FcCharSetHasChar(charset, 'A') &&
              FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch;
    if (ok) {
        path = reinterpret_cast<const char*>(file);
        // The index picks one face in a collection file; without one the first face is used.
        if (FcPatternGetInteger(match, FC_INDEX, 0, &index) != FcResultMatch)
            index = 0;
    }
    FcPatternDestroy(match);
    return ok;
}

}  // namespace

struct FontLibrary::Impl {
    FT_Library library = nullptr;
    hb_buffer_t* buffer = nullptr;
    std::vector<FontFile> files;
    std::vector<SizedFace> faces;
    std::vector<FontRequest> requests;

    Impl() {
        FT_Init_FreeType(&library);
        buffer = hb_buffer_create();
    }
    // HarfBuzz fonts go before their FreeType faces, and the library goes last because the faces
    // belong to it.
    ~Impl() {
        for (SizedFace& f : faces) {
            hb_font_destroy(f.hbFont);
            FT_Done_Face(f.face);
        }
        hb_buffer_destroy(buffer);
        FT_Done_FreeType(library);
    }

    // Returns the existing id when the same path and face index are already open, so a file is
    // held in memory once per face. Otherwise it opens a probe face to check the data, and stores
    // the bytes only if that succeeds; a failure leaves the table unchanged.
    FontId Open(const std::string& path, int faceIndex, std::string& error) {
        for (size_t i = 0; i < files.size(); ++i)
            if (files[i].path == path && files[i].faceIndex == faceIndex)
                return FontId(i);
        FontFile file{path, faceIndex, {}};
        FT_Face probe = nullptr;
        if (!ReadFile(path, file.bytes) ||
            FT_New_Memory_Face(library, file.bytes.data(), FT_Long(file.bytes.size()), faceIndex, &probe) !=
                0) {
            error = "cannot read font file '" + path + "'";
            return -1;
        }
        // Faces are made at arbitrary sizes, which needs outlines rather than fixed bitmap
        // strikes.
        const bool scalable = FT_IS_SCALABLE(probe);
        FT_Done_Face(probe);
        if (!scalable) {
            error = "font file '" + path + "' has no outlines";
            return -1;
        }
        files.push_back(std::move(file));
        return FontId(files.size() - 1);
    }

    // `font` must be an id that Open returned successfully, since it indexes `files` directly.
    FaceId MakeFace(FontId font, long size26_6) {
        const FontFile& file = files[size_t(font)];
        SizedFace sized{font, size26_6, nullptr, nullptr, {}};
        FT_New_Memory_Face(library, file.bytes.data(), FT_Long(file.bytes.size()), file.faceIndex,
                           &sized.face);
        // At 72 dpi a point equals a pixel, so 16 px is passed as 1024. The zero width means "same
        // as the height".
        FT_Set_Char_Size(sized.face, 0, size26_6, 72, 72);
        sized.hbFont = hb_ft_font_create_referenced(sized.face);
        hb_ft_font_set_load_flags(sized.hbFont, kLoadFlags);
        hb_ft_font_changed(sized.hbFont);
        const FT_Size_Metrics& m = sized.face->size->metrics;
        // FreeType's descender is negative below the baseline; the sign is flipped here, so -256
        // becomes 4 px.
        sized.metrics = {FromFixed(m.ascender), -FromFixed(m.descender), FromFixed(m.height)};
        faces.push_back(sized);
        return FaceId(faces.size() - 1);
    }
};

FontLibrary::FontLibrary() : impl_(std::make_unique<Impl>()) {}
FontLibrary::~FontLibrary() = default;

// Answers repeated requests from the list, so fontconfig is searched once per family and weight.
// Different families may share one FontId when they match the same file.
FontId FontLibrary::FindFont(std::string_view family, bool bold, std::string& error) {
    for (const FontRequest& r : impl_->requests)
        if (r.family == family && r.bold == bold)
            return r.font;
    std::string path;
    int index = 0;
    FontId font = -1;
    if (MatchFont(family, bold, path, index)) {
        font = impl_->Open(path, index, error);
    } else {
        error = "no installed font for '" + std::string(family.empty() ? "sans-serif" : family) +
                "' covers Cyrillic";
    }
    impl_->requests.push_back({std::string(family), bold, font});
    return font;
}

FontId FontLibrary::OpenFont(const std::string& path, std::string& error) {
    return impl_->Open(path, 0, error);
}

// Rounds the size to 1/64 px before the lookup, so nearly equal sizes share a face: 13.3 px gives
// 851.2, kept as 851. The floor of 1 keeps the size above zero.
FaceId FontLibrary::Face(FontId font, float pixelSize) {
    const long size26_6 = std::max(1L, std::lround(pixelSize * 64.0f));
    for (size_t i = 0; i < impl_->faces.size(); ++i)
        if (impl_->faces[i].font == font && impl_->faces[i].size26_6 == size26_6)
            return FaceId(i);
    return impl_->MakeFace(font, size26_6);
}

// The reference points into the face table; copy the metrics before calling Face, which may grow
// the table and move them.
const FaceMetrics& FontLibrary::Metrics(FaceId face) const {
    return impl_->faces[face].metrics;
}

void FontLibrary::Shape(FaceId face, std::string_view text, uint32_t begin, uint32_t end,
                        std::vector<ShapedGlyph>& out) {
    hb_buffer_t* buffer = impl_->buffer;
    // Clearing also drops the previous run's script and direction, which are guessed again below
    // for this run.
    hb_buffer_clear_contents(buffer);
    // The whole text is passed with a range, so neighbouring letters can affect joining, and
    // clusters count bytes from the start of `text`, not from `begin`.
    hb_buffer_add_utf8(buffer, text.data(), int(text.size()), begin, int(end - begin));
    hb_buffer_guess_segment_properties(buffer);
    hb_shape(impl_->faces[face].hbFont, buffer, nullptr, 0);
    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
    for (unsigned i = 0; i < count; ++i) {
        // After shaping, `codepoint` holds a glyph index in the font, no longer a Unicode
        // character.
        out.push_back({infos[i].codepoint, infos[i].cluster, FromFixed(positions[i].x_advance),
                       Vec2(FromFixed(positions[i].x_offset), FromFixed(positions[i].y_offset))});
    }
}

// Copies the pixels out because the face has a single glyph slot that the next load overwrites.
// `out` is untouched when this returns false.
bool FontLibrary::Rasterize(FaceId face, uint32_t glyph, GlyphBitmap& out) {
    FT_Face ft = impl_->faces[face].face;
    if (FT_Load_Glyph(ft, glyph, kLoadFlags | FT_LOAD_RENDER) != 0)
        return false;
    const FT_Bitmap& bitmap = ft->glyph->bitmap;
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY)
        return false;
    out.width = int(bitmap.width);
    out.height = int(bitmap.rows);
    out.left = ft->glyph->bitmap_left;
    out.top = ft->glyph->bitmap_top;
    out.pixels.resize(size_t(out.width) * size_t(out.height));
    // Rows by pitch: FreeType pads them.
    for (int row = 0; row < out.height; ++row) {
        const uint8_t* src = bitmap.buffer + ptrdiff_t(row) * bitmap.pitch;
        std::copy(src, src + out.width, out.pixels.begin() + ptrdiff_t(row) * out.width);
    }
    return true;
}

}  // namespace lk::ui
