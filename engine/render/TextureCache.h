#pragma once

#include <cstddef>
#include <map>
#include <string>

namespace engine {

class Texture2D;

// Shares one texture per picture file. Keys are full paths.
class TextureCache {
  public:
    static TextureCache* getInstance();

    // The cached texture for the file, loading it on first use; null (logged) when the file
    // is missing or cannot be decoded.
    Texture2D* addImage(const std::string& path);
    Texture2D* getTextureForKey(const std::string& fullPath) const;
    void removeTextureForKey(const std::string& fullPath);
    // Drops every texture that only the cache still holds; textures nodes use stay.
    void removeUnusedTextures();
    void removeAllTextures();

    size_t getTextureCount() const { return m_textures.size(); }
    // GPU bytes of the cached textures (RGBA8).
    size_t getCachedTextureBytes() const;

  private:
    TextureCache() = default;
    ~TextureCache();

    // Retained. Not released at process exit: the GL context may be gone by then.
    std::map<std::string, Texture2D*> m_textures;
};

}  // namespace engine
