/*
 * Builds font chains and owns the faces in them. Both chain functions start from systemFaces, and
 * font files are opened through face, which keeps the result in m_faces. Chains hold plain
 * pointers to those faces; entries are removed only in the destructor, so the pointers are good
 * for as long as the manager lives. If FreeType does not start, each open yields null and the
 * chains are empty.
 */
#include "engine/render/FontManager.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <array>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {
namespace {

// Platform names the game uses or might use for a plain sans; they draw in DejaVu Sans.
constexpr std::array kSansAliases = {"Verdana", "Arial", "DejaVu Sans"};

}  // namespace

FontManager* FontManager::getInstance() {
    static FontManager instance;
    return &instance;
}

FontManager::FontManager() {
    if (FT_Init_FreeType(&m_library) != 0) {
        logTagged(LogPriority::Error, "font", "FreeType does not start; text draws nothing");
        m_library = nullptr;
    }
}

FontManager::~FontManager() {
    // Faces belong to the library and must go first.
    m_faces.clear();
    if (m_library)
        FT_Done_FreeType(m_library);
}

FontChain FontManager::chainForSystemFont(const std::string& name) {
    // An exact, case-sensitive match: "arial" is reported, "Arial" is not. The chain is the same
    // either way.
    if (std::find(kSansAliases.begin(), kSansAliases.end(), name) == kSansAliases.end())
        reportOnce("no font named \"" + name + "\" here; using the installed sans");
    return FontChain(systemFaces());
}

FontChain FontManager::chainForFontFile(const std::string& path) {
    std::vector<FontFace*> faces = systemFaces();
    std::string fullPath = FileUtils::getInstance()->fullPathForFilename(path);
    // A path that does not resolve is not opened. A usable file goes to the front, where it is the
    // primary face and sets the line metrics.
    if (FontFace* file = fullPath.empty() ? nullptr : face(fullPath))
        faces.insert(faces.begin(), file);
    else
        reportOnce("font file \"" + path + "\" unusable; using the installed sans");
    return FontChain(std::move(faces));
}

std::vector<FontFace*> FontManager::systemFaces() {
    std::vector<FontFace*> faces;
    // The order decides who draws: DejaVu comes first, so it takes the characters that both faces
    // have.
    for (FontFace* installed : {firstInstalled({"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"}),
                                firstInstalled({"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
                                                "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc"})})
        if (installed)
            faces.push_back(installed);
    if (faces.empty())
        reportOnce("no sans font installed; text draws nothing");
    return faces;
}

FontFace* FontManager::firstInstalled(std::initializer_list<const char*> candidates) {
    for (const char* candidate : candidates)
        if (FontFace* found = face(candidate))
            return found;
    return nullptr;
}

FontFace* FontManager::face(const std::string& path) {
    auto found = m_faces.find(path);
    if (found == m_faces.end())
        found = m_faces.emplace(path, FontFace::open(m_library, path)).first;
    return found->second.get();
}

void FontManager::reportOnce(const std::string& message) {
    // insert tells whether the text is new. The message goes through %s, so a percent sign in a
    // font name is not taken as a format.
    if (m_reported.insert(message).second)
        logTagged(LogPriority::Warn, "font", "%s", message.c_str());
}

}  // namespace engine
