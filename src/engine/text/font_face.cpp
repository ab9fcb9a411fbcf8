/*
 * Resolves a family name to a font file. Names from Windows documents are first mapped through a
 * fixed substitute table. Fontconfig then picks the best scalable face for the family, weight and
 * slant, and an unmatched family is retried with the default family. FindFontFile caches every
 * result, including an empty one, per exact name and style under one mutex, so fontconfig is
 * queried at most twice per key.
 */
#include "engine/text/font_face.h"

#include <fontconfig/fontconfig.h>

#include <array>
#include <cstdlib>
#include <map>
#include <mutex>
#include <tuple>

#include "platform/text_utils.h"

namespace vantrel {
namespace {

struct TFamilySubstitute {
    std::string_view windowsName;
    std::string_view installedName;
};

// Metric-compatible faces first; the rest to faces of a similar look.
constexpr std::array kSubstitutes = {
    TFamilySubstitute{"Arial", "Liberation Sans"},
    TFamilySubstitute{"Helvetica", "Liberation Sans"},
    TFamilySubstitute{"Times New Roman", "Liberation Serif"},
    TFamilySubstitute{"Times", "Liberation Serif"},
    TFamilySubstitute{"Courier New", "Liberation Mono"},
    TFamilySubstitute{"Courier", "Liberation Mono"},
    TFamilySubstitute{"Tahoma", "DejaVu Sans"},
    TFamilySubstitute{"Verdana", "DejaVu Sans"},
    TFamilySubstitute{"MS Sans Serif", "DejaVu Sans"},
    TFamilySubstitute{"Microsoft Sans Serif", "DejaVu Sans"},
    TFamilySubstitute{"Segoe UI", "DejaVu Sans"},
    TFamilySubstitute{"SimSun", "Noto Sans CJK SC"},
    TFamilySubstitute{"NSimSun", "Noto Sans CJK SC"},
    TFamilySubstitute{"SimHei", "Noto Sans CJK SC"},
    TFamilySubstitute{"Microsoft YaHei", "Noto Sans CJK SC"},
    TFamilySubstitute{"\xE5\xAE\x8B\xE4\xBD\x93", "Noto Sans CJK SC"},              // SimSun
    TFamilySubstitute{"\xE9\xBB\x91\xE4\xBD\x93", "Noto Sans CJK SC"},              // SimHei
    TFamilySubstitute{"\xE5\xBE\xAE\xE8\xBD\xAF\xE9\x9B\x85\xE9\xBB\x91", "Noto Sans CJK SC"},  // YaHei
    TFamilySubstitute{"MingLiU", "Noto Sans CJK TC"},
    TFamilySubstitute{"PMingLiU", "Noto Sans CJK TC"},
};

constexpr std::string_view kDefaultFamily = "DejaVu Sans";

// The file fontconfig matches for the family, or empty when it picks none.
// Loads fontconfig's configuration once; it is released at exit.
bool InitFontconfig() {
    // A function-local static is initialised only once, even across threads. A failed FcInit is
    // remembered and never retried, and FcFini is registered to run at exit.
    static const bool ready = [] {
        if (FcInit() == FcFalse) return false;
        std::atexit(FcFini);
        return true;
    }();
    return ready;
}

TFontFile MatchFontFile(std::string_view family, bool bold, bool italic) {
    if (!InitFontconfig()) return {};
    FcPattern* pattern = FcPatternCreate();
    const std::string name(family);
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    // Applies the configuration's rules and fills in unset properties before matching.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    // The query pattern is freed right after matching. The match itself is freed only after its
    // file string has been copied into file.Path, because path points into the match.
    FcPatternDestroy(pattern);
    TFontFile file;
    if (match != nullptr) {
        FcChar8* path = nullptr;
        if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path != nullptr) {
            file.Path = reinterpret_cast<const char*>(path);
            // Index keeps 0 when the match carries no face index.
            FcPatternGetInteger(match, FC_INDEX, 0, &file.Index);
        }
        FcPatternDestroy(match);
    }
    return file;
}

}  // namespace

std::string SubstituteFamily(std::string_view family) {
    // The first entry whose name matches wins.
    for (const TFamilySubstitute& substitute : kSubstitutes) {
        if (SameText(substitute.windowsName, family)) return std::string(substitute.installedName);
    }
    return std::string(family);
}

TFontFile FindFontFile(std::string_view family, bool bold, bool italic) {
    static std::mutex guard;
    // The key is the name as given, before substitution, so "Arial" and "Liberation Sans" get
    // separate cache entries.
    static std::map<std::tuple<std::string, bool, bool>, TFontFile> found;
    const std::lock_guard lock(guard);
    const auto key = std::make_tuple(std::string(family), bold, italic);
    if (auto it = found.find(key); it != found.end()) return it->second;
    TFontFile file = MatchFontFile(family.empty() ? kDefaultFamily : SubstituteFamily(family), bold, italic);
    // If the default family also yields no path, the empty result is cached like any other.
    if (file.Path.empty()) file = MatchFontFile(kDefaultFamily, bold, italic);
    found.emplace(key, file);
    return file;
}

}  // namespace vantrel
