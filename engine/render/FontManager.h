#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/render/FontFace.h"

namespace engine {

// Finds fonts without a font configuration service: platform font names map to the sans
// faces installed here (DejaVu Sans for Latin, WenQuanYi Micro Hei for Chinese), and font
// files are used first with those faces behind them for the characters they lack.
class FontManager {
  public:
    static FontManager* getInstance();
    ~FontManager();
    FontManager(const FontManager&) = delete;
    FontManager& operator=(const FontManager&) = delete;

    // Every name gives the installed sans chain; a name that is not a usual platform sans
    // is logged once, so a typo in a font name shows up.
    FontChain chainForSystemFont(const std::string& name);
    // Through the search paths. A missing or unreadable file is logged once and leaves the
    // system chain.
    FontChain chainForFontFile(const std::string& path);

  private:
    FontManager();
    std::vector<FontFace*> systemFaces();
    // The first of the candidate files that opens, or null.
    FontFace* firstInstalled(std::initializer_list<const char*> candidates);
    // Cached, including failures, so every file is opened (and reported) only once.
    FontFace* face(const std::string& path);
    void reportOnce(const std::string& message);

    FT_LibraryRec_* m_library = nullptr;
    std::map<std::string, std::unique_ptr<FontFace>> m_faces;
    std::set<std::string> m_reported;
};

}  // namespace engine
